/*
 * Maps frequency to x on a log2 axis and gain to y on a linear axis, and builds on that the shapes
 * and handle positions of the response display. Plot::of derives every place and scale from the
 * panel size and scale factors, and every other function here takes that Plot. curveOf sums cosine
 * roll-offs of the running crossovers and raised-cosine bumps of the shown bands into one y per
 * column L..R. calculatedCurveOf instead interpolates magnitudes sampled by the response unit.
 * Filters are read by index: entries below kHighPassFilter are bands, then the high-pass and the
 * low-pass.
 */
#include "ui/logic/EqDisplayMath.h"

#include "ui/logic/CrossoverMath.h"

#include <algorithm>
#include <cmath>

namespace EqDisplayMath {

namespace {

double log2Of(double v)
{
    return std::log(v) / std::log(2.0);
}

bool finite(const Filter& f)
{
    return std::isfinite(f.gain) && std::isfinite(f.q) && std::isfinite(f.enable);
}

double boundedFreq(int freq)
{
    return std::clamp(double(freq), kFreqLow, kFreqHigh);
}

} // namespace

Plot Plot::of(QSize size, double sx, double sy)
{
    Plot p;
    const int w0 = size.width() - 2 * int(2 * sx);
    const int h0 = size.height() - 2 * int(2 * sy);
    p.axisLeft = int(40 * sx);
    p.axisRight = int(w0 - 20 * sx);
    p.bottom = int(h0 - 36 * sy);
    p.top = int(5 * sy);
    p.left = int(p.axisLeft + 20 * sx);
    p.right = int(p.axisRight - 20 * sx);
    p.logOffset = int(426 * sx);
    // The octave scale is chosen so that x(kFreqHigh) lands exactly on right: left - logOffset +
    // (right - left + logOffset) = right.
    p.pxPerOctave = (p.right - p.left + p.logOffset) / log2Of(kFreqHigh);
    // Rows are shared out over the kDbMin..kDbMax integer values, 36 of them, so pxPerDb = (bottom
    // - top + 1) / 36; zeroY then lies 18 dB worth of pixels above bottom.
    p.pxPerDb = (p.bottom - p.top + 1) / double(kDbMax - kDbMin + 1);
    p.zeroY = p.bottom - (0 - kGainBottom) * p.pxPerDb;
    p.x20 = p.x(kFreqLow);
    return p;
}

double Plot::x(double freqHz) const
{
    return left - logOffset + pxPerOctave * log2Of(freqHz);
}

double Plot::y(double gainDb) const
{
    return bottom - (gainDb - kGainBottom) * pxPerDb;
}

double Plot::freqAt(double px) const
{
    return std::pow(2.0, (px - left + logOffset) / pxPerOctave);
}

double Plot::gainAt(double py) const
{
    return (bottom - py) / pxPerDb + kGainBottom;
}

bool isBandOn(const Filter& band)
{
    // A NaN enable fails both comparisons and counts as on; bumpOf then drops such a band as not
    // finite.
    return !(band.enable > -0.1 && band.enable < 0.1);
}

bool isCrossoverOn(const Filter& crossover)
{
    return crossover.enable != 0.0;
}

double Bump::offsetAt(double x) const
{
    // The phase runs 0..kTwoPi from xa to xb, so the offset is 0 at both ends and -2 amp at the
    // middle; a NaN phase also falls outside.
    const double a = (x - xa) * kTwoPi / (xb - xa);
    if (!(a >= 0.0 && a <= kTwoPi))
        return 0.0;
    return amp * (std::cos(a) - 1.0);
}

std::optional<Bump> bumpOf(const Plot& plot, const Filter& band, double qMin, double qMax)
{
    if (!finite(band))
        return std::nullopt;
    const double f = boundedFreq(band.freq);
    const double q = std::clamp(band.q, qMin, qMax);
    // The lower edge lies f / (2q) below f, so a Q of 0.5 or less gives no edge above 0 Hz and no
    // bump.
    const double lower = f - f / (2 * q);
    if (!(lower > 0.0))
        return std::nullopt;
    Bump b;
    // Half the pixel rise, so that the centre offset -2 amp puts the curve at y(gain). Example: 6
    // dB at 10 px per dB gives amp 30 and -60 px at xc.
    b.amp = (plot.zeroY - plot.y(band.gain)) / 2;
    b.xc = plot.x(f);
    b.xa = plot.x(lower);
    // xb mirrors xa about xc in pixels. At f = 1000 and q = 1, xa = x(500), one octave left of xc,
    // and xb = x(2000).
    b.xb = 2 * b.xc - b.xa;
    return b;
}

double RollOff::offsetAt(double x) const
{
    const double a = (x - x0) * scale;
    if (!(a >= aFrom && a <= aTo))
        return 0.0;
    return amp * (std::cos(a) - 1.0);
}

int widthDivisor(double q)
{
    static constexpr int kDivisors[CrossoverMath::kFamilies] = {30, 38, 25};
    return kDivisors[CrossoverMath::familyOfQ(q)];
}

std::optional<RollOff> rollOffOf(const Plot& plot, int filter, const Filter& crossover)
{
    if (!finite(crossover))
        return std::nullopt;
    const double wd = widthDivisor(crossover.q);
    const double period = 2.26 * (plot.x(kFreqHigh) - plot.x20);
    const double corner = plot.x(boundedFreq(crossover.freq));
    RollOff r;
    r.scale = kTwoPi / period;
    // Scaled so that the offset at the corner is exactly -gain * pxPerDb: in both branches the
    // corner sits at phase kTwoPi / wd or kTwoPi - kTwoPi / wd, where cos(a) - 1 equals the
    // divisor's denominator.
    r.amp = crossover.gain * plot.pxPerDb / (1.0 - std::cos(kTwoPi / wd));
    if (filter == kHighPassFilter) {
        // The high-pass uses the phase half pi..2pi, so its shape starts half a period left of x0
        // and turns flat period / wd right of the corner.
        r.x0 = corner + period / wd - period;
        r.aFrom = M_PI;
    } else {
        // The low-pass uses the whole period, starting period / wd left of the corner.
        r.x0 = corner - period / wd;
        r.aFrom = 0.0;
    }
    r.aTo = kTwoPi;
    return r;
}

QVector<double> curveOf(const Plot& plot, const Filters& filters, double qMin, double qMax)
{
    const int columns = plot.right - plot.left + 1;
    QVector<double> ys(columns, plot.zeroY);
    // Fewer than three columns leave no column strictly inside the plot; a short filter list gives
    // the flat 0 dB line.
    if (columns < 3 || filters.size() < kFilters)
        return ys;
    // A shape covers the columns from floor(from) while below to, and only
    // those strictly inside the plot: the first and last point stay put.
    const auto add = [&](double from, double to, const auto& shape) {
        const int first = std::max(int(std::floor(from)), plot.left + 1);
        // Columns below to only: from = 100.4, to = 150.2 gives columns 100..150, while to = 150
        // gives 100..149.
        const int last = std::min(int(std::ceil(to)) - 1, plot.right - 1);
        for (int x = first; x <= last; ++x)
            ys[x - plot.left] += shape.offsetAt(x);
    };
    for (int filter : {kHighPassFilter, kLowPassFilter}) {
        if (!isCrossoverOn(filters[filter]))
            continue;
        if (const auto r = rollOffOf(plot, filter, filters[filter]))
            add(r->firstColumn(), r->lastColumn(), *r);
    }
    for (int band = 0; band < kHighPassFilter; ++band) {
        if (!isBandOn(filters[band]))
            continue;
        if (const auto b = bumpOf(plot, filters[band], qMin, qMax))
            add(b->xa, b->xb, *b);
    }
    return ys;
}

FilterResponse::Grid responseGrid(const Plot& plot, double sampleRateHz)
{
    return {plot.freqAt(plot.left), plot.freqAt(plot.right), kResponsePoints, sampleRateHz};
}

namespace {

EqBand bandOf(const Filter& f)
{
    return {f.freq, f.gain, f.q, f.type, isBandOn(f)};
}

FilterResponse::Crossover crossoverOf(const Filter& f)
{
    // The order is |enable| rounded, 0 for a non-finite enable, and capped at kMaxOrder: enable
    // -2.4 gives order 2.
    const double order = std::isfinite(f.enable) ? std::round(std::abs(f.enable)) : 0.0;
    return {double(f.freq), int(std::min(order, double(FilterResponse::kMaxOrder))),
            CrossoverMath::familyOfQ(f.q)};
}

} // namespace

FilterResponse::ChannelFilters responseFiltersOf(const Filters& filters, bool eqBypassed)
{
    FilterResponse::ChannelFilters response;
    response.eqBypassed = eqBypassed;
    if (filters.size() < kFilters)
        return response;
    for (int band = 0; band < kHighPassFilter; ++band)
        response.bands.append(bandOf(filters[band]));
    response.highPass = crossoverOf(filters[kHighPassFilter]);
    response.lowPass = crossoverOf(filters[kLowPassFilter]);
    return response;
}

FilterResponse::Chain responseChainOf(int filter, const Filter& values, double sampleRateHz)
{
    FilterResponse::ChannelFilters alone;
    // Any index other than the two crossovers is taken as a band.
    if (filter == kHighPassFilter)
        alone.highPass = crossoverOf(values);
    else if (filter == kLowPassFilter)
        alone.lowPass = crossoverOf(values);
    else
        alone.bands = {bandOf(values)};
    return FilterResponse::chainOf(alone, sampleRateHz);
}

QVector<double> calculatedCurveOf(const Plot& plot, const FilterResponse::Grid& grid,
                                  const FilterResponse::Chain& chain)
{
    const int columns = plot.right - plot.left + 1;
    QVector<double> ys(columns, plot.zeroY);
    if (columns < 2 || grid.size() < 2)
        return ys;
    const QVector<double> levels = grid.magnitudeDb(chain);
    // The points are spaced evenly on the log axis, as the columns are.
    const double pointsPerColumn = double(grid.size() - 1) / (columns - 1);
    for (int i = 0; i < columns; ++i) {
        const double at = i * pointsPerColumn;
        // Capped so that below + 1 stays a valid point; at the last column below is 398 and t is
        // 1, giving the last level.
        const int below = std::min(int(at), grid.size() - 2);
        const double t = at - below;
        ys[i] = plot.y(levels[below] + t * (levels[below + 1] - levels[below]));
    }
    return ys;
}

bool hasHandle(int filter, const Filter& values)
{
    return filter < kHighPassFilter || isCrossoverOn(values);
}

QPointF handleCentre(const Plot& plot, int filter, const Filter& values)
{
    const double x = plot.x(boundedFreq(values.freq));
    if (filter >= kHighPassFilter)
        return {x, plot.zeroY};
    // A non-finite gain puts the band's handle on the 0 dB line.
    const double gain = std::isfinite(values.gain) ? values.gain : 0.0;
    return {x, plot.y(gain)};
}

bool hitsHandle(QPointF centre, QPointF press, double sx)
{
    const double half = 5 * sx;
    // Both edges of the square count as hits.
    return std::abs(press.x() - centre.x()) <= half && std::abs(press.y() - centre.y()) <= half;
}

int dragFrequency(const Plot& plot, double px, double freqMin, double freqMax)
{
    // Truncated toward zero before the clamp: a pointer at 999.7 Hz gives 999 Hz.
    return int(std::clamp(std::trunc(plot.freqAt(px)), freqMin, freqMax));
}

double dragGain(const Plot& plot, double py, double gainMin, double gainMax)
{
    return std::clamp(plot.gainAt(py), gainMin, gainMax);
}

} // namespace EqDisplayMath
