#pragma once

#include "model/EqBand.h"

#include <QVector>

#include <complex>

// What an output channel's filters do to the sound, free of widgets. Every
// filter is a cascade of digital biquad sections, each made from its analogue
// prototype by the bilinear transform at the amplifier's sample rate (the
// corner or centre frequency pre-warped, so it lands where it is set).
namespace FilterResponse {

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
struct Biquad
{
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};
using Chain = QVector<Biquad>;

// Crossover families as the filter record's Q carries them.
enum Family
{
    Butterworth = 0,
    Bessel = 1,
    LinkwitzRiley = 2
};
enum class Pass
{
    HighPass,
    LowPass
};
constexpr int kFamilies = 3;
constexpr int kMaxOrder = 8; // 48 dB per octave

// Q a family is stored with, in single precision as the amplifier keeps it.
double qOfFamily(int family);
// Family a stored Q reads as: truncated distance from the Butterworth Q in
// family steps, held to Butterworth .. LinkwitzRiley.
int familyOfQ(double q);

// One pole pair (or a single real pole) of a low-pass prototype whose corner
// is 1 rad/s: the section's natural frequency and Q (0 for a real pole).
struct PrototypeSection
{
    double omega = 1.0;
    double q = 0.0;
};
// Sections of a family's low-pass of order 1..kMaxOrder. Butterworth and
// Bessel are 3 dB down at the corner; Linkwitz-Riley is a Butterworth of half
// the order applied twice, 6 dB down. Linkwitz-Riley exists only for even
// orders: odd orders fall back to Butterworth.
QVector<PrototypeSection> prototypeOf(int family, int order);

// Peaking band: the gain at its centre and half the gain (in dB) at the
// frequencies f (sqrt(1 + 1/4Q^2) -+ 1/2Q).
Biquad peaking(double freqHz, double gainDb, double q, double sampleRateHz);
Chain crossover(Pass pass, int family, int order, double freqHz, double sampleRateHz);

// A running crossover; order 0 is off.
struct Crossover
{
    double freqHz = 1000.0;
    int order = 0;
    int family = Butterworth;
};
// A channel's filters. Bands that are off, all-pass bands (flat in magnitude)
// and every band of a bypassed EQ contribute nothing; the crossovers act
// whether the EQ is bypassed or not. Values that are not finite, frequencies
// that are not positive and a Q that is not positive contribute nothing.
struct ChannelFilters
{
    QVector<EqBand> bands;
    Crossover highPass;
    Crossover lowPass;
    bool eqBypassed = false;
};
Chain chainOf(const ChannelFilters& filters, double sampleRateHz);

std::complex<double> responseAt(const Chain& chain, double freqHz, double sampleRateHz);
double magnitudeDbAt(const Chain& chain, double freqHz, double sampleRateHz);

// Fixed frequencies at which many chains are evaluated: the cosines are
// worked out once, a chain costs a few multiplications per section and point.
class Grid
{
public:
    Grid() = default;
    // Points spaced evenly on a logarithmic axis, both ends included.
    Grid(double fromHz, double toHz, int points, double sampleRateHz);

    int size() const { return int(m_cos1.size()); }
    double fromHz() const { return m_fromHz; }
    double toHz() const { return m_toHz; }
    double sampleRateHz() const { return m_sampleRateHz; }
    // The frequency of point i.
    double frequencyAt(int i) const;
    // Level in dB at every point, held to kFloorDb from below.
    QVector<double> magnitudeDb(const Chain& chain) const;

    static constexpr double kFloorDb = -300.0;

private:
    double m_fromHz = 0.0;
    double m_toHz = 0.0;
    double m_sampleRateHz = 0.0;
    QVector<double> m_cos1; // cos(w) per point
    QVector<double> m_cos2; // cos(2w)
};

} // namespace FilterResponse
