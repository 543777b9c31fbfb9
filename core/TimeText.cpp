#include "TimeText.h"

namespace TimeText {

QDateTime typed(const QString &text)
{
    const QString typed = text.trimmed();
    for (const char *format : { "yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss" }) {
        const QString f = QLatin1String(format);
        if (typed.size() != f.size())
            continue;
        const QDateTime time = QDateTime::fromString(typed, f);
        // Read back the same, or the text was not what the format spells (a sign, a blank).
        if (time.isValid() && time.toString(f) == typed)
            return time;
    }
    return QDateTime();
}

} // namespace TimeText
