/*
 * Two functions each return one source string, looked up in the "Words" translation context.
 */
#include <QCoreApplication>

QString first()
{
    return QCoreApplication::translate("Words", "温度");
}
QString second()
{
    return QCoreApplication::translate("Words", "压力");
}
