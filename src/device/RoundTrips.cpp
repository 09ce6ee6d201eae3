/*
 * Keeps a ring of recent round-trip times and derives from it the median and the growing silences
 * before resending.
 */
#include "device/RoundTrips.h"

#include <algorithm>

void RoundTrips::record(double ms)
{
    m_samples[size_t(m_next)] = ms;
    m_next = (m_next + 1) % kWindow;
    m_count = std::min(m_count + 1, kWindow);
}

void RoundTrips::clear()
{
    m_next = 0;
    m_count = 0;
}

double RoundTrips::medianMs() const
{
    if (m_count == 0)
        return 0.0;
    // Sorts a copy, because nth_element reorders elements and the ring must stay in place for
    // m_next.
    std::array<double, kWindow> sorted = m_samples;
    const auto end = sorted.begin() + m_count;
    const auto middle = sorted.begin() + m_count / 2;
    std::nth_element(sorted.begin(), middle, end);
    return *middle;
}

std::optional<double> RoundTrips::silenceBeforeResend(int resendsSoFar) const
{
    if (m_count < kMinSamples || resendsSoFar >= kMaxEarlyResends)
        return std::nullopt;
    const double first = std::max(kSilenceFactor * medianMs(), kMinSilenceMs);
    // Example: with a median of 2 ms, the first silence is max(20, 15) = 20 ms, then 40 ms, then
    // 80 ms. A resendsSoFar of 3 or more gives none.
    return first * double(1 << resendsSoFar);
}
