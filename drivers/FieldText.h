#pragma once

#include <QString>

// Number texts shared by the temperature-source drivers.
namespace FieldText {

// A set point as every source is sent it: fixed notation, two decimals.
QString setPointText(double setPoint);

// A temperature or set point answered by a source. Blanks around it and a trailing unit
// ("C", "F", "℃", "℉", with or without "°") are allowed, because a source switched to
// Fahrenheit appends its unit; anything else that is not a finite number is refused, so a
// garbled answer can never pass as 0 ℃.
bool toNumber(const QString &text, double &value);

// True when `answer` is a number equal to the set point as it was sent (`sentText`), so an
// instrument that echoes fewer digits ("150" for "150.00") still confirms it.
bool confirmsSetPoint(const QString &answer, const QString &sentText);

} // namespace FieldText
