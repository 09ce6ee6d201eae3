/*
 * Collects the sweeps of one channel, up to kMaxPositions and all of the first sweep's length, and
 * averages them in power point by point.
 */
#include "model/SweepPositions.h"

#include <cmath>
#include <limits>

void SweepPositions::restart(int channel, const QVector<double>& sweepDb)
{
    m_channel = channel;
    m_sweeps = {sweepDb};
}

bool SweepPositions::add(const QVector<double>& sweepDb)
{
    // Without a restart there is no first sweep to fix the channel and the length, so add refuses.
    if (m_sweeps.isEmpty() || isFull() || sweepDb.size() != m_sweeps.first().size())
        return false;
    m_sweeps.append(sweepDb);
    return true;
}

void SweepPositions::clear()
{
    m_channel = -1;
    m_sweeps.clear();
}

QVector<double> SweepPositions::average() const
{
    if (m_sweeps.isEmpty())
        return {};
    // Every point starts as NaN, so a point that no sweep measured stays not finite.
    QVector<double> out(m_sweeps.first().size(), std::numeric_limits<double>::quiet_NaN());
    for (int i = 0; i < out.size(); ++i) {
        double power = 0.0;
        int count = 0;
        for (const QVector<double>& sweep : m_sweeps) {
            if (std::isfinite(sweep[i])) {
                // For example, -10 dB and -20 dB give powers of 0.1 and 0.01, with a mean of
                // 0.055, which is about -12.6 dB rather than the -15 dB of a plain dB mean.
                power += std::pow(10.0, sweep[i] / 10.0);
                ++count;
            }
        }
        if (count > 0)
            out[i] = 10.0 * std::log10(power / count);
    }
    return out;
}
