#include "ReportFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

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
