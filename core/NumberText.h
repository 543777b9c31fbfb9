#pragma once

#include <QString>

// Fixed-point number texts, character for character what QString::number(x, 'f', decimals)
// gives (halves rounded away from zero, no sign on a negative zero), written without a heap
// allocation for the tables of long reports.
namespace NumberText {

// Enough for any double with up to 60 decimals, and a terminating NUL.
constexpr int BufferSize = 400;

// Writes the text of x with `decimals` decimals (0 to 60) and a terminating NUL into `out`
// (BufferSize bytes); returns its length. Values from 1e21 on, infinities and non-numbers are
// rare in tables and go through QString::number.
int fixed(double x, int decimals, char *out);

} // namespace NumberText
