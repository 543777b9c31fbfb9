#pragma once

#include <QFile>
#include <QString>

// Damages one page of a database file the way a failing disk would: bytes in the middle of the
// page flipped, the rest of the file intact. SQLCipher then refuses that page (its checksum no
// longer matches) when a statement reaches it, and not before.
namespace CorruptPage {

// The page size of the files made by the project's driver (SQLCipher 3's default).
constexpr qint64 PageSize = 1024;

inline qint64 pageCount(const QString &path)
{
    return QFile(path).size() / PageSize;
}

// Flips 16 bytes in the middle of page `page` (1 = the first page of the file).
inline bool flip(const QString &path, qint64 page)
{
    QFile file(path);
    if (page < 1 || page > pageCount(path) || !file.open(QIODevice::ReadWrite))
        return false;
    const qint64 offset = (page - 1) * PageSize + PageSize / 2;
    if (!file.seek(offset))
        return false;
    QByteArray bytes = file.read(16);
    for (char &b : bytes)
        b = static_cast<char>(~b);
    return file.seek(offset) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace CorruptPage
