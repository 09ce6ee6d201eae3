/*
 * Scales nominal intervals by one process-wide atomic factor.
 */
#include "base/Timing.h"

#include <QtGlobal>

#include <atomic>
#include <cmath>

namespace {
std::atomic<double> g_scale{1.0};
}

double Timing::scale()
{
    return g_scale.load();
}

void Timing::setScale(double factor)
{
    // A zero or negative factor is stored as 1.0.
    g_scale.store(factor > 0.0 ? factor : 1.0);
}

int Timing::ms(int nominalMs)
{
    if (nominalMs <= 0)
        return nominalMs;
    // Rounded up, capped at the int maximum and raised to at least 1: 5 ms at scale 0.01 gives
    // ceil(0.05) = 1.
    const double scaled = std::ceil(nominalMs * g_scale.load());
    return qBound(1, static_cast<int>(qMin(scaled, 2147483647.0)), 2147483647);
}
