#pragma once

#include <QString>

// Fixed-point number texts, the one place every printed or shown value is formatted: character
// for character what QString::number(x, 'f', decimals) gives (halves rounded away from zero),
// except that a value that rounds to zero never carries a sign ("0.00", never "-0.00"). The
// char form writes without a heap allocation, for the tables of long reports.
namespace NumberText {

// Enough for any double with up to 60 decimals, and a terminating NUL.
constexpr int BufferSize = 400;

// Writes the text of x with `decimals` decimals (0 to 60) and a terminating NUL into `out`
// (BufferSize bytes); returns its length. Values from 1e21 on, infinities and non-numbers are
// rare in tables and go through QString::number.
int fixed(double x, int decimals, char *out);

// The same text as a QString.
QString fixed(double x, int decimals);

} // namespace NumberText
