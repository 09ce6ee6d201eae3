#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

#include <optional>

// How a text typed into a number box becomes a number, the same in every box:
// a plain decimal number (in the box's locale or with a decimal point), or
// kilo notation with the unit letter ("2k5", "2.5k", "20K" are 2500, 2500 and
// 20000). Surrounding blanks are ignored. No number when the text cannot be
// read or is not finite; the box then keeps its value and shows the refusal.
// A value that can be read but lies beyond the box's range is the box's
// business: it takes the nearest limit.
std::optional<double> readTypedNumber(const QString& text, const QLocale& locale, QChar unit);
