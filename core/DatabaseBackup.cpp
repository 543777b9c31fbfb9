#include "DatabaseBackup.h"

#include <QDir>
#include <QFileInfo>

namespace DatabaseBackup {

QString databaseFileName()
{
    return QStringLiteral("RM-740KD.db3");
}

QString fileName(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy_MM_dd_hh_mm")) + QLatin1Char('_')
        + databaseFileName();
}

QString targetPath(const QString &folder, const QDateTime &time)
{
    return QDir::cleanPath(QDir(folder).filePath(fileName(time)));
}

bool folderExists(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool isDue(const QDateTime &lastBackup, int cycleDays, const QDateTime &now)
{
    // Checked first: Qt would turn an invalid time plus days into a valid one thousands of years
    // ago or ahead, and the backup would never (or always) be due.
    if (!lastBackup.isValid())
        return true;
    return lastBackup.addDays(cycleDays).secsTo(now) >= 0;
}

} // namespace DatabaseBackup
