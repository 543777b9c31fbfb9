#pragma once

#include <QString>

// Whether the program's working folder takes writes, and why not, in the words the program
// tells the user.
namespace FolderCheck {

// The error (errno) of a trial write of a few bytes into `folder` (a hidden file made, written,
// synced and removed); 0 when the folder took it. A check of the permission bits would say
// nothing of a full or read-only disk, and root passes it everywhere.
int writeError(const QString &folder);

// Why a folder takes no writes: "存储空间已满", "存储位置只读", "没有写入权限", else the system's
// text for the error.
QString reasonText(int error);

// The bytes an unprivileged writer may still put on the disk of `folder`; -1 when not known.
qint64 freeBytes(const QString &folder);

// A size as the program tells it: whole kilobytes (rounded up) below a megabyte, megabytes with
// one decimal from there.
QString sizeText(qint64 bytes);

} // namespace FolderCheck
