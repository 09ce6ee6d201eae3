/*
 * Below 1000 uses Hz, otherwise kHz, with four significant digits: 1500 gives 1.5 kHz.
 */
#include "model/FrequencyText.h"

QString frequencyText(double hz)
{
    if (hz < 1000.0)
        return QStringLiteral("%1 Hz").arg(QString::number(hz, 'g', 4));
    return QStringLiteral("%1 kHz").arg(QString::number(hz / 1000.0, 'g', 4));
}
