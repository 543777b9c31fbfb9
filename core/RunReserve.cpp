#include "RunReserve.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The head of the file: this line, then the JSON of what it keeps, then zero bytes to its end.
const char Magic[] = "MERVO-RUN-RESERVE 1\n";

const QRegularExpression &namePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\.MERVO_Temp\\.[0-9a-f]{16}\\.reserve$"));
    return pattern;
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
    QJsonObject object { { QStringLiteral("projects"), QJsonArray::fromStringList(m_projects) } };
    if (mark.ended())
        object.insert(QStringLiteral("mark"), mark.toText());
    return QByteArray(Magic) + QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

bool RunReserve::make(const QString &folder, const QStringList &projects, qint64 bytes)
{
    remove();
    m_projects = projects;
    const QString name
        = QStringLiteral(".MERVO_Temp.%1.reserve")
              .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    m_path = QDir(folder).absoluteFilePath(name);
    const QByteArray path = QFile::encodeName(m_path);
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return false;
    // Written out, not a hole: only bytes the disk has given are room to give back.
    const QByteArray head = content(Tool::OpenRunMark());
    QByteArray block(64 * 1024, '\0');
    bool written = writeAll(m_fd, head.constData(), head.size(), 0);
    for (qint64 at = head.size(); written && at < bytes; at += block.size())
        written = writeAll(m_fd, block.constData(), qMin<qint64>(block.size(), bytes - at), at);
    if (!written || ::fsync(m_fd) != 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(path.constData());
        m_path.clear();
        return false;
    }
    m_size = qMax<qint64>(bytes, head.size());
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

QList<RunReserve::Left> RunReserve::leftIn(const QString &folder)
{
    QList<Left> left;
    QDir dir(folder);
    const QStringList names = dir.entryList(
        { QStringLiteral(".MERVO_Temp.*.reserve") }, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!isReserveName(name))
            continue;
        Left entry;
        entry.path = dir.absoluteFilePath(name);
        QFile file(entry.path);
        if (file.open(QIODevice::ReadOnly)) {
            // The head only: what follows the first zero byte is room.
            QByteArray head = file.read(DefaultBytes);
            const int zero = head.indexOf('\0');
            if (zero >= 0)
                head.truncate(zero);
            if (head.startsWith(Magic)) {
                const QJsonObject object
                    = QJsonDocument::fromJson(head.mid(int(sizeof Magic) - 1)).object();
                for (const QJsonValue &project : object.value(QStringLiteral("projects")).toArray())
                    entry.projects << project.toString();
                entry.mark
                    = Tool::OpenRunMark::fromText(object.value(QStringLiteral("mark")).toString());
            }
        }
        left << entry;
    }
    return left;
}
