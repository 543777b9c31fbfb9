/*
 * Each call translates in the RunMode context, so the words follow the language in effect at that
 * moment.
 */
#include "RunModeWords.h"

#include <QCoreApplication>

namespace RunModeWords {

QString online()
{
    return QCoreApplication::translate("RunMode", "在线");
}

QString offline()
{
    return QCoreApplication::translate("RunMode", "脱机");
}

QString import()
{
    return QCoreApplication::translate("RunMode", "导入");
}

} // namespace RunModeWords
