/*
 * Registers the fallback families Qt uses when "宋体" is requested.
 */
#include "Fonts.h"

#include <QFont>
#include <QStringList>

namespace Fonts {

void installSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("宋体"),
        { QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei") });
}

} // namespace Fonts
