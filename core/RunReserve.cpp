#include "RunReserve.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FolderCheck.h"

namespace {

// The head of the file: this line, then the JSON of what it keeps, then zero bytes to its end.
const char Magic[] = "MERVO-RUN-RESERVE 1\n";
// The line after the JSON: the check of all before it. Heads written before it had none.
const char CheckTag[] = "check ";

const QRegularExpression &namePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\.MERVO_Temp\\.[0-9a-f]{16}\\.reserve$"));
    return pattern;
}

const QRegularExpression &elsewherePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{16}\\.ending$"));
    return pattern;
}

QString randomName(const QString &pattern)
{
    return pattern.arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

QByteArray headText(
    const QStringList &projects, const Tool::OpenRunMark &mark, const QString &database = QString())
{
    QJsonObject object { { QStringLiteral("projects"), QJsonArray::fromStringList(projects) } };
    if (mark.ended())
        object.insert(QStringLiteral("mark"), mark.toText());
    if (!database.isEmpty())
        object.insert(QStringLiteral("database"), database);
    const QByteArray text
        = QByteArray(Magic) + QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    // A garbled byte may still leave whole JSON (inside a name, a row): the check tells.
    return text + CheckTag + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()
        + '\n';
}

// The database a head names, read from its text where the head is not whole JSON (empty: none
// found).
QString namedDatabase(const QByteArray &head)
{
    static const QRegularExpression pattern(
        QStringLiteral("\"database\"\\s*:\\s*(\"(?:[^\"\\\\]|\\\\.)*\")"));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(head));
    if (!match.hasMatch())
        return QString();
    // The string as JSON reads it, escapes and all.
    const QJsonDocument one = QJsonDocument::fromJson(("[" + match.captured(1) + "]").toUtf8());
    return one.array().at(0).toString();
}

// What a kept head says; the database it names, if any, in `database`.
RunReserve::Left readHead(const QString &path, QString *database = nullptr)
{
    RunReserve::Left entry;
    entry.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        entry.fault
            = QCoreApplication::translate("RunReserve", "无法打开：%1").arg(file.errorString());
        return entry;
    }
    // The head only: what follows the first zero byte is room.
    QByteArray head = file.read(RunReserve::DefaultBytes);
    const int zero = head.indexOf('\0');
    if (zero >= 0)
        head.truncate(zero);
    if (!head.startsWith(Magic)) {
        entry.fault = head.isEmpty() ? QCoreApplication::translate("RunReserve", "文件为空")
                                     : QCoreApplication::translate("RunReserve", "文件头不符");
        if (database)
            *database = namedDatabase(head);
        return entry;
    }
    // The check line, where the head has one, covers all before it.
    const int check = head.lastIndexOf(QByteArray("\n") + CheckTag);
    if (check >= 0) {
        const QByteArray text = head.left(check + 1);
        const QByteArray sum = head.mid(check + 1 + int(sizeof CheckTag) - 1).trimmed();
        if (sum != QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()) {
            entry.fault = QCoreApplication::translate("RunReserve", "内容不完整或已损坏（校验不符）");
            if (database)
                *database = namedDatabase(head);
            return entry;
        }
        head = text;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(head.mid(int(sizeof Magic) - 1), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // Cut short or garbled: what it kept cannot be told from what it lost.
        entry.fault = QCoreApplication::translate("RunReserve", "内容不完整或已损坏，第%1字节")
                          .arg(error.error != QJsonParseError::NoError
                                  ? qint64(error.offset) + qint64(sizeof Magic) - 1
                                  : qint64(head.size()));
        if (database)
            *database = namedDatabase(head);
        return entry;
    }
    const QJsonObject object = document.object();
    for (const QJsonValue &project : object.value(QStringLiteral("projects")).toArray())
        entry.projects << project.toString();
    entry.mark = Tool::OpenRunMark::fromText(object.value(QStringLiteral("mark")).toString());
    if (database)
        *database = object.value(QStringLiteral("database")).toString();
    return entry;
}

std::function<void(qint64)> &blockHook()
{
    static std::function<void(qint64)> hook;
    return hook;
}

bool writeAll(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

} // namespace

RunReserve::~RunReserve()
{
    // The file stays: a program ending without closing its run leaves it for the next start.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RunReserve::isReserveName(const QString &name)
{
    return namePattern().match(name).hasMatch();
}

QByteArray RunReserve::content(const Tool::OpenRunMark &mark) const
{
    return headText(m_projects, mark, m_database);
}

qint64 RunReserve::endingNeed(qint64 pageSize, const QList<qint64> &projectRowBytes)
{
    const qint64 page = pageSize >= 512 ? pageSize : 4096;
    // A page's payload, less its header and cell pointers, and of an overflow page its link.
    const qint64 payload = page - 64;
    // The file's first page, the audit table's last leaf and its parent, the settings' leaf and
    // its index, the free-list trunk, the journal's header.
    qint64 pages = 8;
    for (qint64 bytes : projectRowBytes)
        pages += qMax<qint64>(0, bytes) / payload + 2;
    // The log's lines of an ending and the reserve's own head with the ending in it.
    constexpr qint64 lines = 16 * 1024;
    return 2 * pages * page + lines;
}

qint64 RunReserve::firstScansNeed(qint64 pageSize, int projectCount)
{
    const qint64 page = pageSize >= 512 ? pageSize : 4096;
    // The file's first page, the journal's header and the index's parent, then per project its
    // data page, its index page and the data page's parent.
    const qint64 pages = 3 + 3 * qMax(1, projectCount);
    return 2 * pages * page;
}

void RunReserve::setBlockHook(std::function<void(qint64)> hook)
{
    blockHook() = std::move(hook);
}

bool RunReserve::make(const QString &folder, const QStringList &projects, qint64 need,
    qint64 most, qint64 scans, const QString &database)
{
    remove();
    m_error = 0;
    m_projects = projects;
    m_database = database.isEmpty() ? QString() : QFileInfo(database).absoluteFilePath();
    const QByteArray head = content(Tool::OpenRunMark());
    need = qMax<qint64>(need, head.size() + 1);
    most = qMax(most, need);
    const qint64 free = FolderCheck::freeBytes(folder);
    scans = qMax<qint64>(0, scans);
    if (free >= 0 && free < need + scans) {
        // Nothing is written: a file that cannot hold the ending would only take the run's room,
        // and one that leaves no room for the scans would keep the ending of a run that stores
        // nothing.
        m_error = ENOSPC;
        return false;
    }
    const qint64 bytes = free < 0 ? most : qMin(free - scans, qMin(most, qMax(need, free / 2)));
    m_path = QDir(folder).absoluteFilePath(randomName(QStringLiteral(".MERVO_Temp.%1.reserve")));
    const QByteArray path = QFile::encodeName(m_path);
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = errno;
        m_path.clear();
        return false;
    }
    // Written out, not a hole: only bytes the disk has given are room to give back. Another
    // writer may take room meanwhile: what was written is kept when it holds the need.
    QByteArray block(64 * 1024, '\0');
    errno = 0;
    bool written = writeAll(m_fd, head.constData(), head.size(), 0);
    qint64 size = head.size();
    while (written && size < bytes) {
        const qint64 part = qMin<qint64>(block.size(), bytes - size);
        written = writeAll(m_fd, block.constData(), part, size);
        if (written) {
            size += part;
            if (blockHook())
                blockHook()(size);
        }
    }
    if (!written) {
        m_error = errno != 0 ? errno : EIO;
        // A write cut short may have taken part of its block: the whole blocks before it are
        // what the disk gave.
        written = (m_error == ENOSPC || m_error == EDQUOT) && size >= need
            && ::ftruncate(m_fd, off_t(size)) == 0;
    }
    if (!written || ::fsync(m_fd) != 0) {
        if (written || m_error == 0)
            m_error = errno != 0 ? errno : EIO;
        ::close(m_fd);
        m_fd = -1;
        ::unlink(path.constData());
        m_path.clear();
        return false;
    }
    m_error = 0;
    m_size = qMax<qint64>(size, head.size());
    m_kept = head.size();
    return true;
}

bool RunReserve::keep(const Tool::OpenRunMark &mark)
{
    if (m_fd < 0)
        return false;
    const QByteArray text = content(mark);
    // The end of what it keeps is the first zero byte: one must follow the text.
    if (text.size() + 1 > m_size)
        return false;
    QByteArray bytes = text;
    bytes.append('\0');
    // A write cut short leaves a head that reads as no ending (not whole JSON): the start then
    // tells what the stored rows show.
    if (!writeAll(m_fd, bytes.constData(), bytes.size(), 0) || ::fdatasync(m_fd) != 0)
        return false;
    // Read back from the file before it is called kept.
    QByteArray back(bytes.size(), '\0');
    qint64 got = 0;
    while (got < back.size()) {
        const ssize_t n = ::pread(m_fd, back.data() + got, size_t(back.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    if (got != back.size() || back != bytes)
        return false;
    m_kept = text.size();
    return true;
}

bool RunReserve::giveBack()
{
    if (m_fd < 0 || m_size <= m_kept + 1)
        return false;
    if (::ftruncate(m_fd, off_t(m_kept + 1)) != 0)
        return false;
    m_size = m_kept + 1;
    return true;
}

void RunReserve::remove()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    m_path.clear();
    m_size = 0;
    m_kept = 0;
}

QList<RunReserve::Left> RunReserve::leftIn(const QString &folder, const QString &database)
{
    QList<Left> left;
    QDir dir(folder);
    const QStringList names = dir.entryList(
        { QStringLiteral(".MERVO_Temp.*.reserve") }, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    const QString ours = database.isEmpty() ? QString() : QFileInfo(database).absoluteFilePath();
    for (const QString &name : names) {
        if (!isReserveName(name))
            continue;
        QString named;
        const Left entry = readHead(dir.absoluteFilePath(name), &named);
        // Only a whole head that names another database beside this one is that database's.
        if (!ours.isEmpty() && entry.fault.isEmpty() && !named.isEmpty()
            && QFileInfo(named).absoluteFilePath() != ours)
            continue;
        left << entry;
    }
    return left;
}

QString RunReserve::elsewhereFolder()
{
    // One folder whichever of the program's builds runs: not named after the executable.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .absoluteFilePath(QStringLiteral("MERVO_Temp/kept-endings"));
}

bool RunReserve::keepElsewhere(const QString &database, const QStringList &projects,
    const Tool::OpenRunMark &mark, QString &path, const QString &folder)
{
    const QString where = folder.isEmpty() ? elsewhereFolder() : folder;
    if (!QDir().mkpath(where))
        return false;
    const QString target = path.isEmpty()
        ? QDir(where).absoluteFilePath(randomName(QStringLiteral("%1.ending")))
        : path;
    // Written beside its place, synced, then put in its place and read back: a cut or refused
    // write leaves the file it replaces, or none, and nothing is called kept that a start could
    // not read whole. A buffered write on a full disk fails only at its flush, after it was
    // called written.
    const QByteArray text = headText(projects, mark, database);
    const QString scratch = target + QStringLiteral(".new");
    const QByteArray scratchName = QFile::encodeName(scratch);
    const int fd
        = ::open(scratchName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, text.constData(), text.size(), 0) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(scratchName.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(scratchName.constData());
        return false;
    }
    // The folder's entry too: a file renamed into place is there after a power cut only then.
    const int dirFd
        = ::open(QFile::encodeName(where).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    QString named;
    const Left back = readHead(target, &named);
    if (!back.fault.isEmpty() || back.projects != projects
        || back.mark.toText() != mark.toText() || named != database) {
        ::unlink(QFile::encodeName(target).constData());
        return false;
    }
    path = target;
    return true;
}

QList<RunReserve::Left> RunReserve::keptElsewhere(
    const QString &database, const QString &folder, QList<Left> *unreadable)
{
    QList<Left> left;
    const QDir dir(folder.isEmpty() ? elsewhereFolder() : folder);
    const QStringList names = dir.entryList({ QStringLiteral("*.ending") }, QDir::Files);
    const QString ours = QFileInfo(database).absoluteFilePath();
    for (const QString &name : names) {
        if (!elsewherePattern().match(name).hasMatch())
            continue;
        QString named;
        Left entry = readHead(dir.absoluteFilePath(name), &named);
        // Another database's runs are no business of this start, but only a whole head says
        // whose it is: a name read out of a damaged one may be damaged itself.
        if (entry.fault.isEmpty() && !named.isEmpty()
            && QFileInfo(named).absoluteFilePath() != ours)
            continue;
        // Every such file is written with its database and its ending: one without either was
        // not written whole.
        if (entry.fault.isEmpty() && named.isEmpty())
            entry.fault = QCoreApplication::translate("RunReserve", "未写明数据库");
        else if (entry.fault.isEmpty() && !entry.mark.ended())
            entry.fault = QCoreApplication::translate("RunReserve", "无采集结束记录");
        // What cannot be read whole keeps no ending.
        if (!entry.fault.isEmpty())
            entry.mark = Tool::OpenRunMark();
        if (entry.fault.isEmpty())
            left << entry;
        else if (unreadable)
            *unreadable << entry;
    }
    return left;
}

QString RunReserve::asideName(const QString &path)
{
    // Not "*.ending" any more: no start reads it again, and the user still finds it.
    QString target = path + QStringLiteral(".unreadable");
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".unreadable%1").arg(n);
    return target;
}
