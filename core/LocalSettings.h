#pragma once

#include <QString>

// Settings that must be known before the database is open, kept in "MERVO_Temp.ini" in the working
// folder. The database key lives here and not in the program, so a site can re-key its file;
// the defaults are the values the supplied database was made with.
namespace LocalSettings {

QString iniFileName(); // "MERVO_Temp.ini"

// [Database] Password; default "583946". Never log it.
QString databaseKey();

// [Login] FactoryPassword: the password the "Admin" account is delivered with.
QString factoryPassword();

} // namespace LocalSettings
