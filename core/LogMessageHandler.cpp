#include "LogMessageHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LogFile {

static QDateTime realClock()
{
    return QDateTime::currentDateTime();
}

static std::atomic<Clock> s_clock { &realClock };

QString fileName(const QDate &day)
{
    return QStringLiteral("log_") + day.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(".log");
}

static QString levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug:");
    case QtWarningMsg:
        return QStringLiteral("Warning:");
    case QtCriticalMsg:
        return QStringLiteral("Critical:");
    case QtFatalMsg:
        return QStringLiteral("Fatal:");
    case QtInfoMsg:
        break;
    }
    return QString();
}

QString formatLine(
    QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &now)
{
    const QString time
        = QStringLiteral("(%1)").arg(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd")));
    // Multi-argument arg() fills every place marker in one pass, so a "%1" inside a file name or
    // a message is written as it is.
    const QString position
        = QStringLiteral("File:(%1) Line:(%2)")
              .arg(QString::fromUtf8(context.file), QString::number(context.line));
    return QStringLiteral("%1 %2   %3 %4").arg(levelWord(type), time, position, message);
}

void setClock(Clock clock)
{
    s_clock = clock ? clock : &realClock;
}

int removeOld(const QDir &dir, const QDate &today)
{
    QDir listing(dir);
    listing.setFilter(QDir::Files | QDir::NoSymLinks);
    listing.setSorting(QDir::Name);
    listing.setNameFilters({ QStringLiteral("*.log") });
    int removed = 0;
    const QFileInfoList entries = listing.entryInfoList();
    for (const QFileInfo &entry : entries) {
        const QString base = entry.completeBaseName();
        if (!base.startsWith(QLatin1String("log_")))
            continue;
        const QDate day = QDate::fromString(base.mid(4), QStringLiteral("yyyy-MM-dd"));
        // An invalid date counts 0 days and a future one a negative count: both stay.
        if (day.daysTo(today) > 31 && listing.remove(entry.fileName()))
            ++removed;
    }
    return removed;
}

} // namespace LogFile

namespace {

// A line the disk refused (full, read-only, the file could not be opened), as it is to be written.
struct KeptLine
{
    // The file of the line's own day: a line kept over midnight still goes to its day.
    QString file;
    // Encoded as written, line end included: the bound counts what the disk is to take.
    QByteArray bytes;
};

// Lines the disk refused, oldest first: written, as many as find room, ahead of the next line, so
// that what was logged while the disk was full (a run's ending among it) is not lost once room is
// back. Bounded in bytes: beyond it the oldest go, and their number is written once room is back.
struct Backlog
{
    // Held from building a line until its file is closed, and over the kept lines.
    QBasicMutex mutex;
    std::deque<KeptLine> lines;
    qint64 bytes = 0;
    int dropped = 0;
    // The file of the last dropped line: the note of the dropped lines stands where they would.
    QString droppedFile;
    // The error of the last refused write, for telling what could not be written.
    int error = 0;
    bool endHookSet = false;
};

// Never destroyed: a message logged while the program's statics are being destroyed still finds it.
Backlog &backlog()
{
    static Backlog *const kept = new Backlog;
    return *kept;
}

QByteArray encodeLine(const QString &line)
{
    // The text stream's own default encoding, so a kept line is written as any other.
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out << line << "\n";
    out.flush();
    return bytes;
}

QString droppedNote(int dropped)
{
    return QStringLiteral("（日志写入失败，%1行未能保存）").arg(dropped);
}

// The log file of one day while lines are written to it. A file made here that got no byte is
// removed again: a disk that refuses every write is left without an empty log file.
class DayFile
{
public:
    DayFile() = default;
    DayFile(const DayFile &) = delete;
    DayFile &operator=(const DayFile &) = delete;
    ~DayFile() { close(); }

    // Appends `bytes` whole, or nothing of them; 0, or the error that refused them.
    int append(const QString &name, const QByteArray &bytes)
    {
        if (name != m_name || m_fd < 0) {
            close();
            m_name = name;
            const int error = open();
            if (error != 0)
                return error;
        }
        struct stat before;
        if (::fstat(m_fd, &before) != 0)
            return errno;
        const char *data = bytes.constData();
        qint64 left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const int error = n < 0 ? errno : ENOSPC;
                // No part of a line stays: the whole of it is written later.
                while (::ftruncate(m_fd, before.st_size) != 0 && errno == EINTR) { }
                return error;
            }
            data += n;
            left -= n;
        }
        m_written = true;
        return 0;
    }

private:
    int open()
    {
        const QByteArray path = QFile::encodeName(m_name);
        m_created = false;
        m_written = false;
        m_fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (m_fd < 0 && errno == ENOENT) {
            m_fd = ::open(
                path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
            m_created = m_fd >= 0;
            // Made meanwhile by another writer: appended to as it is.
            if (m_fd < 0 && errno == EEXIST)
                m_fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        }
        return m_fd < 0 ? errno : 0;
    }

    void close()
    {
        if (m_fd < 0)
            return;
        ::close(m_fd);
        m_fd = -1;
        if (m_created && !m_written)
            ::unlink(QFile::encodeName(m_name).constData());
    }

    QString m_name;
    int m_fd = -1;
    bool m_created = false;
    bool m_written = false;
};

// Lines of one file written together while the disk takes them; a refused batch is written again
// line by line, so that every line that fits is written.
constexpr qint64 BatchBytes = 64 * 1024;

// Writes the note of dropped lines, then the kept lines oldest first, each whole, up to the first
// one the disk refuses; what follows it stays kept, so the order in the file is the order logged.
void writeKeptLocked(Backlog &kept)
{
    DayFile out;
    if (kept.dropped > 0) {
        const int error = out.append(kept.droppedFile, encodeLine(droppedNote(kept.dropped)));
        if (error != 0) {
            kept.error = error;
            return;
        }
        kept.dropped = 0;
        kept.droppedFile.clear();
    }
    bool lineByLine = false;
    while (!kept.lines.empty()) {
        const QString file = kept.lines.front().file;
        size_t count = 1;
        QByteArray batch;
        if (!lineByLine) {
            batch = kept.lines.front().bytes;
            while (count < kept.lines.size() && kept.lines[count].file == file
                && batch.size() + kept.lines[count].bytes.size() <= BatchBytes)
                batch += kept.lines[count++].bytes;
        }
        int error = 0;
        if (count > 1) {
            error = out.append(file, batch);
            if (error != 0) {
                lineByLine = true;
                count = 1;
            }
        }
        if (count == 1)
            error = out.append(file, kept.lines.front().bytes);
        if (error != 0) {
            kept.error = error;
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            kept.bytes -= kept.lines.front().bytes.size();
            kept.lines.pop_front();
        }
    }
}

void writeToStderr(const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// The last place the lines go when no log file takes them: the program's error output, which a
// terminal or the system's journal keeps. They are forgotten then.
void tellUnwrittenLocked(Backlog &kept)
{
    if (kept.lines.empty() && kept.dropped == 0)
        return;
    const int lines = int(kept.lines.size()) + kept.dropped;
    writeToStderr(encodeLine(QStringLiteral("（日志写入失败（%1），%2行未能写入日志文件，如下）")
                                 .arg(QString::fromLocal8Bit(std::strerror(kept.error)))
                                 .arg(lines)));
    if (kept.dropped > 0)
        writeToStderr(encodeLine(droppedNote(kept.dropped)));
    for (const KeptLine &line : kept.lines)
        writeToStderr(line.bytes);
    std::fflush(stderr);
    kept.lines.clear();
    kept.bytes = 0;
    kept.dropped = 0;
    kept.droppedFile.clear();
}

// At the program's end, also through std::exit: the kept lines get a last try, then are told.
void writeKeptAtEnd()
{
    Backlog &kept = backlog();
    QMutexLocker locker(&kept.mutex);
    writeKeptLocked(kept);
    tellUnwrittenLocked(kept);
}

void keepWithinBound(Backlog &kept)
{
    while (kept.bytes > LogFile::KeptBytes && !kept.lines.empty()) {
        kept.droppedFile = kept.lines.front().file;
        kept.bytes -= kept.lines.front().bytes.size();
        kept.lines.pop_front();
        ++kept.dropped;
    }
}

} // namespace

namespace LogFile {

int refusedLines()
{
    Backlog &kept = backlog();
    QMutexLocker locker(&kept.mutex);
    return int(kept.lines.size());
}

qint64 refusedBytes()
{
    Backlog &kept = backlog();
    QMutexLocker locker(&kept.mutex);
    return kept.bytes;
}

int writeRefused(int *error)
{
    Backlog &kept = backlog();
    QMutexLocker locker(&kept.mutex);
    writeKeptLocked(kept);
    if (error)
        *error = kept.lines.empty() && kept.dropped == 0 ? 0 : kept.error;
    return int(kept.lines.size()) + kept.dropped;
}

} // namespace LogFile

void LogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Backlog &kept = backlog();
    QMutexLocker locker(&kept.mutex);
    // One time for the line and its file, so a message never lands in the file of another day.
    const QDateTime now = LogFile::s_clock.load()();
    const QString line = LogFile::formatLine(type, context, message, now);
    // The new line goes behind the kept ones: written when they all are, kept otherwise.
    QString file = LogFile::fileName(now.date());
    // Kept lines of one day share one name.
    if (!kept.lines.empty() && kept.lines.back().file == file)
        file = kept.lines.back().file;
    kept.lines.push_back({ file, encodeLine(line) });
    kept.bytes += kept.lines.back().bytes.size();
    writeKeptLocked(kept);
    if (kept.lines.empty() && kept.dropped == 0)
        return;
    keepWithinBound(kept);
    if (!kept.endHookSet) {
        kept.endHookSet = true;
        std::atexit(&writeKeptAtEnd);
    }
    // Qt ends the program right after a fatal message, without the end's own try.
    if (type == QtFatalMsg)
        tellUnwrittenLocked(kept);
}
