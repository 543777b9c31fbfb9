#include "ReportFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdio>

#include <dirent.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FolderCheck.h"

namespace ReportFile {

namespace {

// Enough for the many small writes of a PDF writer to reach the disk in few calls.
constexpr int BufferSize = 256 * 1024;

constexpr const char *TemporaryPrefix = ".mervo-report-";
constexpr int TemporaryRandom = 8;

// The links in a row the system follows before it gives up with ELOOP.
constexpr int MaxLinksFollowed = 40;

// A link another user left in a folder everyone may write to (sticky, as /tmp): followed, it
// would have the report replace whatever file that user chose. Such a link is followed only when
// it is the writer's own or the folder owner's, as the system itself follows them where it
// protects links.
bool plantedInASharedFolder(const QString &link, const struct stat &linkStat)
{
    struct stat folder;
    if (::stat(QFile::encodeName(QFileInfo(link).path()).constData(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && linkStat.st_uid != ::geteuid() && linkStat.st_uid != folder.st_uid;
}

// A name of the temporaries' pattern in `dir`, not yet looked at.
QString randomPath(const QDir &dir)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QLatin1String(TemporaryPrefix);
    for (int i = 0; i < TemporaryRandom; ++i)
        name += QLatin1Char(letters[QRandomGenerator::system()->bounded(36)]);
    return dir.absoluteFilePath(name);
}

// Whether `fd` is open on the very thing `path` names now (not followed if a link).
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Removes the files in the scratch folder held open as `fd` and then the folder itself, named
// `path`. A folder holding a folder is not one of ours as we left it, and stays.
bool removeScratch(int fd, const QByteArray &path)
{
    const int listed = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (listed < 0)
        return false;
    DIR *dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return false;
    }
    while (const dirent *entry = ::readdir(dir)) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
    return ::rmdir(path.constData()) == 0;
}

} // namespace

QString writtenPath(const QString &target, int *error)
{
    if (error)
        *error = 0;
    const QString given = QFileInfo(target).absoluteFilePath();
    QString path = given;
    // As the system follows links: where it gives up (a loop, or more links in a row than it
    // follows) the report is not written, rather than replacing a link of the loop with a file.
    for (int hops = 0;; ++hops) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st;
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            if (hops == 0)
                return path;
            // The target's folder as the system finds it, for the messages that name it.
            const QFileInfo reached(path);
            const QString folder = QFileInfo(reached.path()).canonicalFilePath();
            return folder.isEmpty() ? path : folder + QLatin1Char('/') + reached.fileName();
        }
        if (hops == MaxLinksFollowed) {
            if (error)
                *error = ELOOP;
            return given;
        }
        if (plantedInASharedFolder(path, st)) {
            if (error)
                *error = EACCES;
            return given;
        }
        QByteArray to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.constData(), to.data(), size_t(to.size()));
        if (n <= 0 || n >= to.size())
            return path;
        to.truncate(int(n));
        const QString next = QFile::decodeName(to);
        if (QDir::isAbsolutePath(next)) {
            path = next;
            continue;
        }
        // A relative link is read from the link's own folder as the system reaches it: its ".."
        // leads out of the folder a linked folder leads to, not back along the name.
        const QString folder = QFileInfo(QFileInfo(path).path()).canonicalFilePath();
        path = (folder.isEmpty() ? QFileInfo(path).absolutePath() : folder) + QLatin1Char('/')
            + next;
    }
}

bool isTemporaryName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^%1[a-z0-9]{%2}$")
            .arg(QRegularExpression::escape(QLatin1String(TemporaryPrefix)))
            .arg(TemporaryRandom));
    return pattern.match(name).hasMatch();
}

Temporary::Temporary(const QString &folder, int mode)
{
    const QDir dir(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = randomPath(dir);
        const QByteArray encoded = QFile::encodeName(path);
        const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            m_error = errno;
            return;
        }
        // Held from here on. Between the making and the lock another export's clean-up may
        // have taken the file for a dead one's: then it is held there, or gone from its name,
        // and another name is tried.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        if (!stillNamed(fd, encoded)) {
            ::close(fd);
            continue;
        }
        // The lock goes with the open file, not with one descriptor: a second one keeps it
        // while the first is closed before the rename, its error checked.
        m_hold = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (m_hold < 0) {
            m_error = errno;
            ::unlink(encoded.constData());
            ::close(fd);
            return;
        }
        m_fd = fd;
        m_path = path;
        return;
    }
    m_error = EEXIST;
}

Temporary::~Temporary()
{
    // Removed while still held: a clean-up meanwhile never takes it.
    if (m_hold >= 0 && !m_kept)
        ::unlink(QFile::encodeName(m_path).constData());
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_hold >= 0)
        ::close(m_hold);
}

int Temporary::closeWriting()
{
    if (m_fd < 0)
        return 0;
    const int fd = m_fd;
    m_fd = -1;
    // A close cut short by a signal has still closed the file on Linux.
    if (::close(fd) != 0 && errno != EINTR)
        return errno;
    return 0;
}

ScratchFolder::ScratchFolder(const QString &folder)
{
    const QDir dir(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray encoded = QFile::encodeName(randomPath(dir));
        if (::mkdir(encoded.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            m_error = errno;
            return;
        }
        // As with a Temporary: a clean-up between the making and the lock may hold it or have
        // removed it, and then another name is tried. A folder that cannot be opened for another
        // reason (no descriptor left) goes again, and that reason is told.
        const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            m_error = errno;
            ::rmdir(encoded.constData());
            return;
        }
        if ((::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            || !stillNamed(fd, encoded)) {
            ::close(fd);
            continue;
        }
        m_hold = fd;
        m_path = QFile::decodeName(encoded);
        return;
    }
    m_error = EEXIST;
}

ScratchFolder::~ScratchFolder()
{
    if (m_hold < 0)
        return;
    // Emptied and removed while still held.
    removeScratch(m_hold, QFile::encodeName(m_path));
    ::close(m_hold);
}

QStringList removeLeftovers(const QString &folder)
{
    QStringList removed;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return removed;
    for (const QString &name : dir.entryList(
             QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!isTemporaryName(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.absoluteFilePath(name));
        // Never through a link: only a file or folder of its own is a temporary of ours.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat held;
        // Free means its writer is gone. Removed while held here, so that no other export
        // removes it meanwhile, and only the very one that was locked. A disk without advisory
        // locks keeps its temporaries rather than lose a live export's.
        if (::fstat(fd, &held) == 0 && (S_ISREG(held.st_mode) || S_ISDIR(held.st_mode))
            && held.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && stillNamed(fd, path)
            && (S_ISREG(held.st_mode) ? ::unlink(path.constData()) == 0 : removeScratch(fd, path)))
            removed << name;
        ::close(fd);
    }
    return removed;
}

int folderError(const QString &target)
{
    int linkError = 0;
    const QFileInfo info(writtenPath(target, &linkError));
    if (linkError != 0)
        return linkError;
    if (!info.absoluteDir().exists())
        return ENOENT;
    removeLeftovers(info.absolutePath());
    // The error of the very call that fails: a check of permission bits says nothing of a
    // read-only or full disk, and root passes it everywhere. An empty file still fits on a full
    // disk; one byte does not.
    Temporary probe(info.absolutePath(), 0600);
    if (!probe.isValid())
        return probe.error();
    ssize_t n;
    do {
        n = ::write(probe.fd(), "", 1);
    } while (n < 0 && errno == EINTR);
    const int error = n == 1 ? 0 : (n < 0 ? errno : ENOSPC);
    const int closed = probe.closeWriting();
    return error != 0 ? error : closed;
}

bool Fault::isNoRoom() const
{
    return error == ENOSPC || error == EDQUOT;
}

Output::Output(const QString &target)
{
    int linkError = 0;
    if (!target.isEmpty())
        m_written = writtenPath(target, &linkError);
    if (m_written.isEmpty()) {
        fail(ENOENT);
        return;
    }
    m_fault.folder = QFileInfo(m_written).absolutePath();
    if (linkError != 0) {
        fail(linkError);
        return;
    }
    struct stat folder;
    if (::stat(QFile::encodeName(m_fault.folder).constData(), &folder) != 0) {
        fail(errno);
        return;
    }
    if (!S_ISDIR(folder.st_mode)) {
        fail(ENOTDIR);
        return;
    }
    // What a killed export left here goes first: it may hold the room this report needs.
    removeLeftovers(m_fault.folder);
    m_file.reset(new Temporary(m_fault.folder, 0666));
    if (!m_file->isValid()) {
        fail(m_file->error() != 0 ? m_file->error() : EIO);
        m_file.reset();
        return;
    }
    // A report it replaces keeps its mode: one kept private stays private.
    struct stat replaced;
    if (::stat(QFile::encodeName(m_written).constData(), &replaced) == 0
        && S_ISREG(replaced.st_mode))
        ::fchmod(m_file->fd(), replaced.st_mode & 0777);
    QIODevice::open(QIODevice::WriteOnly);
}

Output::~Output()
{
    discard();
}

qint64 Output::readData(char *, qint64)
{
    return -1;
}

qint64 Output::writeData(const char *data, qint64 size)
{
    m_offered += size;
    // Taken as written, so that the writer goes on and its whole size is known; the file is
    // never committed.
    if (m_fault.error != 0)
        return size;
    m_buffer.append(data, int(size));
    if (m_buffer.size() >= BufferSize)
        flushBuffer();
    return size;
}

bool Output::flushBuffer()
{
    if (m_fault.error != 0 || !m_file)
        return false;
    const char *at = m_buffer.constData();
    qint64 left = m_buffer.size();
    while (left > 0) {
        const ssize_t n = ::write(m_file->fd(), at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that took nothing without an error is a disk with no room left.
            fail(n < 0 ? errno : ENOSPC);
            m_buffer.clear();
            return false;
        }
        at += n;
        left -= n;
    }
    m_buffer.clear();
    return true;
}

void Output::fail(int error)
{
    // The first failure is the reason; what fails after it only follows from it.
    if (m_fault.error == 0)
        m_fault.error = error;
}

void Output::closeFile()
{
    if (!m_file)
        return;
    // A share may tell its write errors only at the close.
    const int error = m_file->closeWriting();
    if (error != 0)
        fail(error);
}

bool Output::commit()
{
    if (isOpen())
        QIODevice::close();
    if (!m_file) {
        fail(EIO);
        return false;
    }
    if (flushBuffer() && ::fsync(m_file->fd()) != 0)
        fail(errno);
    closeFile();
    // rename() replaces the report in one step within one folder.
    if (m_fault.error == 0
        && std::rename(QFile::encodeName(m_file->path()).constData(),
               QFile::encodeName(m_written).constData())
            != 0)
        fail(errno);
    if (m_fault.error != 0) {
        // The room is told as it is once this report's temporaries are gone.
        discard();
        if (m_fault.isNoRoom()) {
            m_fault.free = FolderCheck::freeBytes(m_fault.folder);
            m_fault.needed = m_offered;
        }
        return false;
    }
    m_file->keep();
    m_file.reset();
    // The new name reaches the disk too (best effort: the file itself is there already).
    const int folder = ::open(QFile::encodeName(m_fault.folder).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void Output::discard()
{
    if (isOpen())
        QIODevice::close();
    m_buffer.clear();
    m_file.reset();
}

} // namespace ReportFile
