#include "ReportFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ReportFile {

namespace {

// Enough for the many small writes of a PDF writer to reach the disk in few calls.
constexpr int BufferSize = 256 * 1024;

} // namespace

QString temporaryPath(const QString &target)
{
    const QFileInfo info(target);
    if (target.isEmpty() || !info.absoluteDir().exists())
        return QString();
    QTemporaryFile file(
        info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    // The finished report is an ordinary file, not a private temporary one.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther);
    return file.fileName();
}

int folderError(const QString &target)
{
    const QFileInfo info(target);
    if (!info.absoluteDir().exists())
        return ENOENT;
    // The error of the very call that fails: a check of permission bits says nothing of a
    // read-only or full disk, and root passes it everywhere. An empty file still fits on a full
    // disk; one byte does not.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString probe = info.absoluteDir().filePath(
            QStringLiteral(".%1.probe%2").arg(info.fileName()).arg(attempt));
        const QByteArray name = QFile::encodeName(probe);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        int error = 0;
        ssize_t n;
        do {
            n = ::write(fd, "", 1);
        } while (n < 0 && errno == EINTR);
        if (n != 1)
            error = n < 0 ? errno : ENOSPC;
        if (::close(fd) != 0 && error == 0 && errno != EINTR)
            error = errno;
        ::unlink(name.constData());
        return error;
    }
    return EEXIST;
}

void discard(const QString &temporary)
{
    if (!temporary.isEmpty())
        QFile::remove(temporary);
}

qint64 freeRoom(const QString &folder)
{
    struct statvfs st;
    if (::statvfs(QFile::encodeName(folder).constData(), &st) != 0)
        return -1;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

bool Fault::isNoRoom() const
{
    return error == ENOSPC || error == EDQUOT;
}

Output::Output(const QString &target)
    : m_target(target)
{
    m_fault.folder = QFileInfo(target).absolutePath();
    m_temporary = temporaryPath(target);
    if (m_temporary.isEmpty()) {
        const int error = target.isEmpty() ? ENOENT : folderError(target);
        fail(error != 0 ? error : EIO);
        return;
    }
    m_fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (m_fd < 0) {
        fail(errno);
        discard();
        return;
    }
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
    if (m_fault.error != 0)
        return false;
    const char *at = m_buffer.constData();
    qint64 left = m_buffer.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, at, size_t(left));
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
    if (m_fault.error == 0)
        m_fault.error = error;
}

void Output::closeFile()
{
    if (m_fd < 0)
        return;
    // A share may tell its write errors only at the close.
    if (::close(m_fd) != 0 && errno != EINTR)
        fail(errno);
    m_fd = -1;
}

bool Output::commit()
{
    if (isOpen())
        QIODevice::close();
    if (m_temporary.isEmpty()) {
        fail(EIO);
        return false;
    }
    if (flushBuffer() && ::fsync(m_fd) != 0)
        fail(errno);
    closeFile();
    // rename() replaces the target in one step within one folder.
    if (m_fault.error == 0
        && std::rename(
               QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData())
            != 0)
        fail(errno);
    if (m_fault.error != 0) {
        discard();
        if (m_fault.isNoRoom()) {
            m_fault.free = freeRoom(m_fault.folder);
            m_fault.needed = m_offered;
        }
        return false;
    }
    m_temporary.clear();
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
    closeFile();
    ReportFile::discard(m_temporary);
    m_temporary.clear();
}

} // namespace ReportFile
