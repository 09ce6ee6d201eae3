/*
 * Turns typed text into a number. Kilo notation goes to the kilo parser; any other text is tried
 * in the box's locale, then in the C locale. A non-finite result gives no number.
 */
#include "ui/logic/TypedNumber.h"

#include "ui/logic/KiloNotation.h"

#include <cmath>

std::optional<double> readTypedNumber(const QString& text, const QLocale& locale, QChar unit)
{
    const QString trimmed = text.trimmed();
    if (hasKiloUnit(trimmed, unit))
        return parseKiloText(trimmed, unit);
    for (const QLocale& reading : {locale, QLocale::c()}) {
        bool ok = false;
        const double value = reading.toDouble(trimmed, &ok);
        if (ok)
            return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    return std::nullopt;
}
