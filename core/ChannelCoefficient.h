#pragma once

#include <QString>

// The correction coefficients of one channel. Stored readings stay raw; every reader (the run
// windows, the verification reports, the calibration run and its report) corrects them with the
// coefficients stored beside them, through the one function below, so live and reported values
// agree to the last bit.
struct ChannelCoefficient
{
    double A = 0;
    double B = 0;
    double C = 0;
};

namespace Correction {

// A = 0 leaves v; B = 0 gives v - A; otherwise v - (A + B*v + C*v*v), summed in this order.
double apply(double v, const ChannelCoefficient &c);

// The instruments' overload marker (an open thermocouple reads +9.9E+37).
constexpr double OverloadMarker = 9.9e37;

// A reading that can be used in statistics and F-values: finite and below the overload marker.
bool isReadable(double v);

// The reading text as QString::toDouble reads it ("" and other non-numbers give 0, as the live
// views show them), corrected.
double correctedText(const QString &text, const ChannelCoefficient &c);

} // namespace Correction
