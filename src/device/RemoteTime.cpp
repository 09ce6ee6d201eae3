/*
 * Converts a menu entry to milliseconds. For example, "5s" gives 5 seconds and so 5000 ms. The
 * product is formed in 64 bits, so a result too large for an int is rejected instead of wrapping.
 */
#include "device/RemoteTime.h"

#include <limits>

std::optional<int> remoteMsOfEntry(const QString& text)
{
    bool ok = false;
    const int seconds = QString(text).remove(QLatin1Char('s')).toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    const qint64 ms = qint64(seconds) * 1000;
    if (ms < std::numeric_limits<int>::min() || ms > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(ms);
}
