/*
 * Points TZ at the system zone file unless TZ is already set or the file is missing.
 */
#include "LocalZone.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

namespace LocalZone {

void pinSystemZone()
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace LocalZone
