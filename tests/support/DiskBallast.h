#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// Takes every byte a disk has left with one file in `folder` (named "ballast"), as another
// program filling the disk would. True when the disk then refuses a write.
inline bool fillDisk(const QString &folder)
{
    const QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("ballast")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray chunk(4096, '\0');
    bool full = false;
    for (;;) {
        const ssize_t n = ::write(fd, chunk.constData(), size_t(chunk.size()));
        if (n == chunk.size())
            continue;
        if (n >= 0) // the last few bytes went in; the next write says whether any room is left
            continue;
        full = errno == ENOSPC;
        break;
    }
    ::close(fd);
    return full;
}
