/*
 * Reads pre-database settings from an INI file in the working folder, returning built-in values
 * for missing keys.
 */
#include "LocalSettings.h"

#include <QSettings>

namespace LocalSettings {

QString iniFileName()
{
    return QStringLiteral("MERVO_Temp.ini");
}

// Opens the file on every call, and an empty stored value also yields the fallback.
static QString value(const QString &key, const QString &fallback)
{
    const QSettings ini(iniFileName(), QSettings::IniFormat);
    const QString v = ini.value(key).toString();
    return v.isEmpty() ? fallback : v;
}

QString databaseKey()
{
    return value(QStringLiteral("Database/Password"), QStringLiteral("583946"));
}

QString factoryPassword()
{
    return value(QStringLiteral("Login/FactoryPassword"), QStringLiteral("123456"));
}

} // namespace LocalSettings
