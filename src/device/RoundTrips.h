#pragma once

#include <array>
#include <optional>

// The round trips of one connection's reads (from writing a request to reading
// its answer), the most recent kWindow of them, and the silences they size: a
// read whose answer has not come after ten times the median round trip (at
// least 15 ms) is sent again, and each further copy waits twice as long as
// the one before, up to kMaxEarlyResends copies. Until kMinSamples round
// trips are known nothing is sent early.
//
// The floor is real time, not scaled by Timing: it keeps the host's own
// scheduling delays from looking like a lost answer, and they do not shrink
// when a test runs the protocol's time-outs faster. At 15 ms a block read
// that loses one answer in ten takes well under three times as long as one
// that loses none (bench/README.md), and an amplifier that suddenly answers
// in 40 ms has at most one copy out per request (15, then 45 ms) until the
// median has caught up.
class RoundTrips
{
public:
    static constexpr int kWindow = 32;
    static constexpr int kMinSamples = 8;
    static constexpr double kSilenceFactor = 10.0;
    static constexpr double kMinSilenceMs = 15.0;
    static constexpr int kMaxEarlyResends = 3;

    void record(double ms);
    void clear();

    int count() const { return m_count; }
    // The median of the remembered round trips (the upper middle one for an
    // even count); 0 without any.
    double medianMs() const;
    // The silence after the last copy of a read before copy number
    // `resendsSoFar + 1` is sent; none when too few round trips are known or
    // the read has had all its early copies.
    std::optional<double> silenceBeforeResend(int resendsSoFar) const;

private:
    std::array<double, kWindow> m_samples{};
    int m_next = 0;
    int m_count = 0;
};
