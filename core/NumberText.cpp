#include "NumberText.h"

#include <double-conversion/double-to-string.h>

#include <cmath>
#include <cstring>

namespace NumberText {

int fixed(double x, int decimals, char *out)
{
    using double_conversion::DoubleToStringConverter;
    if (decimals < 0 || decimals > DoubleToStringConverter::kMaxFixedDigitsAfterPoint
        || !std::isfinite(x) || std::fabs(x) >= 1e21) {
        // Never zero here: no sign to drop.
        const QByteArray text = QString::number(x, 'f', decimals).toLatin1();
        const int n = qMin(text.size(), BufferSize - 1);
        std::memcpy(out, text.constData(), size_t(n));
        out[n] = '\0';
        return n;
    }
    // The digits without sign or point, and where the point goes among them.
    char digits[DoubleToStringConverter::kMaxFixedDigitsBeforePoint
        + DoubleToStringConverter::kMaxFixedDigitsAfterPoint + 2];
    bool sign = false;
    int length = 0;
    int point = 0;
    DoubleToStringConverter::DoubleToAscii(x, DoubleToStringConverter::FIXED, decimals, digits,
        int(sizeof digits), &sign, &length, &point);
    const bool zero = length == 0; // rounds to zero: printed without a sign
    if (zero) {
        digits[0] = '0';
        length = 1;
        point = 1;
    }
    int n = 0;
    if (x < 0 && !zero)
        out[n++] = '-';
    // Whole part.
    if (point <= 0) {
        out[n++] = '0';
    } else {
        for (int i = 0; i < point; ++i)
            out[n++] = i < length ? digits[i] : '0';
    }
    if (decimals > 0) {
        out[n++] = '.';
        for (int k = 0; k < decimals; ++k) {
            const int i = point + k; // index of this decimal among the digits
            out[n++] = i >= 0 && i < length ? digits[i] : '0';
        }
    }
    out[n] = '\0';
    return n;
}

QString fixed(double x, int decimals)
{
    char text[BufferSize];
    const int n = fixed(x, decimals, text);
    return QString::fromLatin1(text, n);
}

} // namespace NumberText
