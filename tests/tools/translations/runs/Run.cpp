/*
 * start() returns one string looked up in the "Run" context, or the source text when untranslated.
 */
#include <QCoreApplication>

QString start()
{
    return QCoreApplication::translate("Run", "开始");
}
