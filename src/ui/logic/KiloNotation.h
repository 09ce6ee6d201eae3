#pragma once

#include <QChar>
#include <QString>

#include <optional>

// Kilo notation of numbers from 1000 on: the thousands, the unit letter and the
// hundreds digit when it is not zero (1500 -> "1K5", 2050 -> "2K", 12300 ->
// "12K3"). Kept free of widgets so that it can be checked on its own.

// Text of a value whose magnitude is at least 1000.
QString kiloText(double value, QChar unit);

// True when the text holds the unit letter (in either case).
bool hasKiloUnit(const QString& text, QChar unit);

// True when the text may stand in the editor: at most one unit letter.
bool isKiloTextAcceptable(const QString& text, QChar unit);

// Value of a text holding the unit letter; "1K5", "1.5K" and "1.5k" all give
// 1500, "-1K5" gives -1500. No value (keep the current one) when a part between
// the letters is not a finite number, when there are no parts or more than two,
// or when the value itself is not finite.
std::optional<double> parseKiloText(const QString& text, QChar unit);
