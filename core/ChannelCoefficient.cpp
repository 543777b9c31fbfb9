/*
 * Corrects raw channel readings with quadratic coefficients and tells usable readings from
 * non-finite or overload values.
 */
#include "ChannelCoefficient.h"

#include <cmath>

namespace Correction {

double apply(double v, const ChannelCoefficient &c)
{
    if (c.A == 0)
        return v;
    if (c.B == 0)
        return v - c.A;
    // With A=0.1, B=0.01, C=0 and v=100, this gives 100-(0.1+1+0)=98.9.
    return v - (c.A + c.B * v + c.C * v * v);
}

bool isReadable(double v)
{
    return std::isfinite(v) && std::fabs(v) < OverloadMarker;
}

double correctedText(const QString &text, const ChannelCoefficient &c)
{
    return apply(text.toDouble(), c);
}

} // namespace Correction
