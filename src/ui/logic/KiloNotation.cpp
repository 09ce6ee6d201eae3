/*
 * Writes and reads numbers in kilo notation with a given unit letter, matching the letter in
 * either case.
 */
#include "ui/logic/KiloNotation.h"

#include <QStringList>

#include <cmath>

QString kiloText(double value, QChar unit)
{
    const double thousands = std::trunc(value / 1000);
    // Hundreds come from the magnitude and thousands keep the sign: -1500 gives -1 and 5, "-1K5".
    const int hundreds = static_cast<int>(std::fmod(std::trunc(std::fabs(value)), 1000.0) / 100);
    const QString text = QString::number(thousands, 'f', 0) + unit;
    return hundreds != 0 ? text + QString::number(hundreds) : text;
}

bool hasKiloUnit(const QString& text, QChar unit)
{
    return text.contains(unit, Qt::CaseInsensitive);
}

bool isKiloTextAcceptable(const QString& text, QChar unit)
{
    return text.count(unit, Qt::CaseInsensitive) <= 1;
}

std::optional<double> parseKiloText(const QString& text, QChar unit)
{
    // Both sides are upper-cased, and empty pieces dropped: "1.5K" gives one part, "K5" gives the
    // part "5" and so 5000.
    const QStringList parts = text.toUpper().split(unit.toUpper(), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return std::nullopt;
    double numbers[2] = {0.0, 0.0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(numbers[i]))
            return std::nullopt;
    }
    // A lone part counts thousands: "1.5K" gives 1500.
    double value = std::trunc(numbers[0] * 1000);
    if (parts.size() == 2) {
        // The hundreds belong to the thousands' side of zero: "-1K5" is -1500.
        const double hundreds = numbers[1] * 100;
        // signbit also catches "-0K5", giving -500.
        value = std::trunc(std::signbit(numbers[0]) ? value - hundreds : value + hundreds);
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}
