#include "ReportFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace ReportFile {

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
    // read-only or full disk, and root passes it everywhere.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString probe = info.absoluteDir().filePath(
            QStringLiteral(".%1.probe%2").arg(info.fileName()).arg(attempt));
        const QByteArray name = QFile::encodeName(probe);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(name.constData());
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

bool commit(const QString &temporary, const QString &target)
{
    // rename() replaces the target atomically within one folder.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData())
        == 0)
        return true;
    discard(temporary);
    return false;
}

void discard(const QString &temporary)
{
    if (!temporary.isEmpty())
        QFile::remove(temporary);
}

} // namespace ReportFile
