#pragma once

#include "model/FilterResponse.h"
#include "params/DspParamBlock.h"

#include <QPointF>
#include <QSize>
#include <QVector>

#include <optional>

// Geometry of the EQ response display, free of widgets: the plot rectangle,
// the frequency and dB mappings, the drawn shapes of bands and crossovers and
// the handle hit test. The painter and the mouse handlers share it.
namespace EqDisplayMath {

// Period constant of every cosine shape (this value, not the exact 2 pi).
constexpr double kTwoPi = 6.2831852;
constexpr int kDbMin = -20;
constexpr int kDbMax = 15;
constexpr int kDbStep = 5;
// Gain at the plot bottom: the lowest EQ gain.
constexpr int kGainBottom = -18;
constexpr int kFilters = kLowPassFilter + 1; // 31 bands, high-pass, low-pass
constexpr double kFreqLow = 20.0;
constexpr double kFreqHigh = 20000.0;

// Places and scales for a panel of the given size and window scale factors.
struct Plot
{
    int axisLeft = 0;
    int axisRight = 0;
    int left = 0;   // L, x of the first curve column
    int right = 0;  // R, x of 20 kHz
    int top = 0;
    int bottom = 0; // B, y of kGainBottom
    int logOffset = 0;
    double pxPerOctave = 1.0;
    double pxPerDb = 1.0;
    double zeroY = 0.0;
    double x20 = 0.0;

    static Plot of(QSize size, double sx, double sy);

    double x(double freqHz) const;
    double y(double gainDb) const;
    // Inverse mappings of a pointer position.
    double freqAt(double px) const;
    double gainAt(double py) const;
};

// One filter record as the display reads it (for the crossovers gain is the
// slope, -6 x order dB per octave, and enable the order).
struct Filter
{
    double gain = 0.0;
    int freq = 1000;
    double q = 1.0;
    double enable = 0.0;
    int type = EqBand::Peak;

    bool operator==(const Filter&) const = default;
};
using Filters = QVector<Filter>; // kFilters entries

// Whether a band is drawn: its enable lies outside (-0.1, 0.1).
bool isBandOn(const Filter& band);
// Whether a crossover runs: its enable is not 0.
bool isCrossoverOn(const Filter& crossover);

// Raised-cosine bump of a band: 0 dB at xa and xb, the gain at xc.
struct Bump
{
    double xa = 0.0;
    double xc = 0.0;
    double xb = 0.0;
    double amp = 0.0;

    // Pixel offset from the 0 dB line at column x; 0 outside the bump.
    double offsetAt(double x) const;
};
// The bump of a band, with frequency held to 20 .. 20000 Hz and Q to
// [qMin, qMax]; none for values that are not finite.
std::optional<Bump> bumpOf(const Plot& plot, const Filter& band, double qMin, double qMax);

// Cosine roll-off of a crossover (kHighPassFilter or kLowPassFilter).
struct RollOff
{
    double x0 = 0.0;
    double scale = 1.0;
    double amp = 0.0;
    double aFrom = 0.0; // the phase range the shape covers
    double aTo = 0.0;

    double offsetAt(double x) const;
    // First and last column (inclusive) where the shape is not flat.
    double firstColumn() const { return x0 + aFrom / scale; }
    double lastColumn() const { return x0 + aTo / scale; }
};
// Width divisor of a crossover family read from its Q: 30 Butterworth,
// 38 Bessel, 25 Linkwitz.
int widthDivisor(double q);
std::optional<RollOff> rollOffOf(const Plot& plot, int filter, const Filter& crossover);

// The y of every column L..R of a channel's curve.
QVector<double> curveOf(const Plot& plot, const Filters& filters, double qMin, double qMax);

// The calculated drawing: the level a channel's filters give, sampled at
// kResponsePoints frequencies spaced evenly over the plot columns and
// interpolated to one y per column L..R.
constexpr int kResponsePoints = 400;
FilterResponse::Grid responseGrid(const Plot& plot, double sampleRateHz);
// The filters as the response unit takes them: a band runs while isBandOn, a
// crossover's order is its enable rounded (0 .. 8) and its family is read from Q.
FilterResponse::ChannelFilters responseFiltersOf(const Filters& filters, bool eqBypassed);
// A crossover or band alone (for the picked handle's own shape).
FilterResponse::Chain responseChainOf(int filter, const Filter& values, double sampleRateHz);
QVector<double> calculatedCurveOf(const Plot& plot, const FilterResponse::Grid& grid,
                                  const FilterResponse::Chain& chain);

// Whether a filter shows a handle (and can be picked): every band, a
// crossover only while it runs.
bool hasHandle(int filter, const Filter& values);
// Centre of a filter's handle (unrounded): bands at their gain, crossovers on
// the 0 dB line.
QPointF handleCentre(const Plot& plot, int filter, const Filter& values);
// Whether a press point picks a handle: within a square of half side 5 sx.
bool hitsHandle(QPointF centre, QPointF press, double sx);

// Drag targets of a pointer position: whole Hz within the frequency limits,
// gain within the band gain limits (not rounded).
int dragFrequency(const Plot& plot, double px, double freqMin, double freqMax);
double dragGain(const Plot& plot, double py, double gainMin, double gainMax);

} // namespace EqDisplayMath
