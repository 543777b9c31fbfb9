#pragma once

#include <QDateTime>
#include <QString>

// The automatic and manual database backups share these rules.
namespace DatabaseBackup {

// The database file of the working folder that a backup copies.
QString databaseFileName(); // "RM-740KD.db3"

// "yyyy_MM_dd_hh_mm_RM-740KD.db3" for the time of the copy.
QString fileName(const QDateTime &time);

// The backup file in `folder`, joined with Qt's path rules.
QString targetPath(const QString &folder, const QDateTime &time);

// Whether `folder` names an existing directory; the empty text names none.
bool folderExists(const QString &folder);

// A backup is due `cycleDays` after the last one, to the second. Without a valid time of the last
// backup (an empty or malformed setting) one is due at once.
bool isDue(const QDateTime &lastBackup, int cycleDays, const QDateTime &now);

} // namespace DatabaseBackup
