/*
 * Tests a folder by creating, writing, syncing and deleting a hidden file, and turns the resulting
 * errno into the program's user text through reasonText. It also reports free space and formats
 * sizes for the same messages.
 */
#include "FolderCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

int FolderCheck::writeError(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return ENOENT;
    // Tries the names .write-trial0 to .write-trial99. A leftover file under a name makes O_EXCL
    // fail with EEXIST, so the next number is tried, and EEXIST is returned if all 100 exist.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = QFile::encodeName(
            dir.absoluteFilePath(QStringLiteral(".write-trial%1").arg(attempt)));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        // An empty file still fits on a full disk: its bytes must go to the disk too.
        const char bytes[64] = {};
        int error = 0;
        // errno is cleared so a short write that sets no errno reports EIO instead of a stale
        // value.
        errno = 0;
        if (::write(fd, bytes, sizeof bytes) != ssize_t(sizeof bytes) || ::fsync(fd) != 0)
            error = errno != 0 ? errno : EIO;
        ::close(fd);
        ::unlink(name.constData());
        return error;
    }
    return EEXIST;
}

QString FolderCheck::reasonText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("FolderCheck", "没有写入权限");
    case EROFS:
        return QCoreApplication::translate("FolderCheck", "存储位置只读");
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("FolderCheck", "存储空间已满");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

qint64 FolderCheck::freeBytes(const QString &folder)
{
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return -1;
    // Multiplies the blocks free to unprivileged users by the fragment size; for example, 1000
    // blocks of 4096 bytes give 4096000.
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

QString FolderCheck::sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    // Below a megabyte, 1500 bytes gives (1500+1023)/1024 = 2 kilobytes and a negative size gives
    // 0. From a megabyte up, 3145728 bytes gives "3.0" megabytes.
    if (bytes < megabyte)
        return QCoreApplication::translate("FolderCheck", "%1千字节")
            .arg((qMax<qint64>(0, bytes) + 1023) / 1024);
    return QCoreApplication::translate("FolderCheck", "%1兆字节")
        .arg(double(bytes) / megabyte, 0, 'f', 1);
}
