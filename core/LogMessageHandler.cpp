#include "LogMessageHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <atomic>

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

// Lines the disk refused (full, or the file could not be opened), oldest first: written ahead of
// the next line that finds room, so that what was logged while the disk was full (a run's ending
// among it) is not lost once room is back. Bounded: beyond it the oldest go, counted.
constexpr int BacklogChars = 1024 * 1024;
// Held from building a line until its file is closed, and over the kept lines.
QBasicMutex s_mutex;
QStringList s_backlog;
int s_backlogChars = 0;
int s_backlogDropped = 0;

void keepRefused(const QString &line)
{
    s_backlog << line;
    s_backlogChars += line.size();
    while (s_backlogChars > BacklogChars && s_backlog.size() > 1) {
        s_backlogChars -= s_backlog.takeFirst().size();
        ++s_backlogDropped;
    }
}

} // namespace

namespace LogFile {

int refusedLines()
{
    QMutexLocker locker(&s_mutex);
    return s_backlog.size();
}

} // namespace LogFile

void LogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker locker(&s_mutex);
    // One time for the line and its file, so a message never lands in the file of another day.
    const QDateTime now = LogFile::s_clock.load()();
    const QString line = LogFile::formatLine(type, context, message, now);
    QFile file(LogFile::fileName(now.date()));
    // Unbuffered: a refused write is seen at the write, and nothing is left to a later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        keepRefused(line);
        return;
    }
    QByteArray bytes;
    {
        QTextStream out(&bytes, QIODevice::WriteOnly);
        if (s_backlogDropped > 0)
            out << QStringLiteral("（日志写入失败，%1行未能保存）").arg(s_backlogDropped) << "\n";
        for (const QString &kept : qAsConst(s_backlog))
            out << kept << "\n";
        out << line << "\n";
        out.flush();
    }
    const qint64 before = file.size();
    if (file.write(bytes) != bytes.size()) {
        // No part of a line stays: the whole of it is written later.
        file.resize(before);
        keepRefused(line);
        return;
    }
    s_backlog.clear();
    s_backlogChars = 0;
    s_backlogDropped = 0;
}
