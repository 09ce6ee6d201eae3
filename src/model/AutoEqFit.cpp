#include "model/AutoEqFit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace AutoEqFit {
namespace {

using FilterResponse::Grid;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A residual this small needs no band.
constexpr double kNothingLeftDb = 0.2;
// A fitted band with less gain than this is left out.
constexpr double kUnusedGainDb = 0.05;
// Fewer measured points in the range than this is no measurement.
constexpr int kMinUsablePoints = 8;
// A run below the local trend at least this deep is a dip.
constexpr double kDipDepthDb = 2.0;
// Width of the trend a dip is measured against, in octaves.
constexpr double kTrendOctaves = 1.0;
// Search steps after each placed band, and at the end.
constexpr int kStepIterations = 8;
constexpr int kFinalIterations = 40;
// A step that lowers the error by less than this share ends the search.
constexpr double kConverged = 1e-5;

// A band in the search's coordinates: log frequency, gain, log Q.
struct Params
{
    double logF = 0.0;
    double gain = 0.0;
    double logQ = 0.0;

    double& operator[](int k) { return k == 0 ? logF : k == 1 ? gain : logQ; }
};
constexpr int kParamsPerBand = 3;
// Steps of the numeric derivatives, per coordinate.
constexpr double kDerivativeStep[kParamsPerBand] = {0.005, 0.02, 0.005};

// What the search works on: the raw response, the target and the weight of
// every point (1 inside the range, 0 outside and in narrow dips). The points
// are evenly spaced on a logarithmic axis, so equal weights give every octave
// the same say.
class Problem
{
public:
    Problem(const Request& request, QVector<double> raw, QVector<double> weight,
            QVector<bool> noBoost)
        : m_grid(request.grid), m_raw(std::move(raw)), m_target(request.targetDb),
          m_weight(std::move(weight)), m_noBoost(std::move(noBoost)), m_limits(request.limits),
          m_logFrom(std::log(request.fromHz)), m_logTo(std::log(request.toHz))
    {
        for (double w : m_weight)
            m_weightSum += w;
        for (int i = 0; i < size(); ++i) {
            const double w = 2.0 * M_PI * m_grid.frequencyAt(i) / m_grid.sampleRateHz();
            m_cos1.append(std::cos(w));
            m_cos2.append(std::cos(2.0 * w));
        }
    }

    int size() const { return m_grid.size(); }
    double weight(int i) const { return m_weight.at(i); }
    bool boostAllowedAt(int i) const { return !m_noBoost[i]; }
    double frequencyAt(int i) const { return m_grid.frequencyAt(i); }
    const QVector<double>& raw() const { return m_raw; }

    // A band's power response |H|^2 is (n0 + n1 cos w + n2 cos 2w) /
    // (d0 + d1 cos w + d2 cos 2w); these six numbers describe it.
    struct Power
    {
        double n0, n1, n2, d0, d1, d2;
    };
    Power powerOf(const Params& p) const
    {
        const FilterResponse::Biquad s = FilterResponse::peaking(
            std::exp(p.logF), p.gain, std::exp(p.logQ), m_grid.sampleRateHz());
        return {s.b0 * s.b0 + s.b1 * s.b1 + s.b2 * s.b2,
                2.0 * (s.b0 * s.b1 + s.b1 * s.b2),
                2.0 * s.b0 * s.b2,
                1.0 + s.a1 * s.a1 + s.a2 * s.a2,
                2.0 * (s.a1 + s.a1 * s.a2),
                2.0 * s.a2};
    }
    double numeratorAt(const Power& w, int i) const
    {
        return w.n0 + w.n1 * m_cos1[i] + w.n2 * m_cos2[i];
    }
    double denominatorAt(const Power& w, int i) const
    {
        return w.d0 + w.d1 * m_cos1[i] + w.d2 * m_cos2[i];
    }

    QVector<double> curveOf(const Params& p) const
    {
        const Power w = powerOf(p);
        QVector<double> db(size());
        for (int i = 0; i < size(); ++i)
            db[i] = 10.0 * std::log10(numeratorAt(w, i) / denominatorAt(w, i));
        return db;
    }
    // d(dB)/d(coordinate k) of a band at every point. |H|^2 is linear in the
    // six numbers, so a nudge of the coordinate changes the numerator and the
    // denominator by the nudge's difference of them: no logarithm per point.
    QVector<double> derivativeOf(const Params& p, int k, double step) const
    {
        Params nudged = p;
        nudged[k] += step;
        const Power w = powerOf(p);
        const Power v = powerOf(nudged);
        const Power dw{(v.n0 - w.n0) / step, (v.n1 - w.n1) / step, (v.n2 - w.n2) / step,
                       (v.d0 - w.d0) / step, (v.d1 - w.d1) / step, (v.d2 - w.d2) / step};
        constexpr double kDbPerNeper = 10.0 / M_LN10;
        QVector<double> column(size());
        for (int i = 0; i < size(); ++i)
            column[i] = kDbPerNeper * (numeratorAt(dw, i) / numeratorAt(w, i) -
                                       denominatorAt(dw, i) / denominatorAt(w, i));
        return column;
    }

    // The target's level that fits the raw response with the bands best (least
    // squares): the weighted mean of raw + bands - target.
    double levelOffset(const QVector<double>& bandsDb) const
    {
        double sum = 0.0;
        for (int i = 0; i < size(); ++i)
            if (m_weight[i] > 0.0)
                sum += m_weight[i] * (m_raw[i] + bandsDb[i] - m_target[i]);
        return m_weightSum > 0.0 ? sum / m_weightSum : 0.0;
    }
    // The target's level at the middle of raw + bands - target: where most of
    // the response lies, whatever a few strong features do to the mean.
    double baselineOffset(const QVector<double>& bandsDb) const
    {
        QVector<double> levels;
        for (int i = 0; i < size(); ++i)
            if (m_weight[i] > 0.0)
                levels.append(m_raw[i] + bandsDb[i] - m_target[i]);
        if (levels.isEmpty())
            return 0.0;
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        return levels[levels.size() / 2];
    }
    // Target at its best level - raw - bands, at every point of the range
    // (0 elsewhere).
    QVector<double> residual(const QVector<double>& bandsDb) const
    {
        return residual(bandsDb, levelOffset(bandsDb));
    }
    QVector<double> residual(const QVector<double>& bandsDb, double offset) const
    {
        QVector<double> r(size(), 0.0);
        for (int i = 0; i < size(); ++i)
            if (m_weight[i] > 0.0)
                r[i] = m_target[i] + offset - m_raw[i] - bandsDb[i];
        return r;
    }
    double cost(const QVector<double>& r) const
    {
        double sum = 0.0;
        for (int i = 0; i < size(); ++i)
            sum += m_weight[i] * r[i] * r[i];
        return sum;
    }
    double rms(const QVector<double>& r) const
    {
        return m_weightSum > 0.0 ? std::sqrt(cost(r) / m_weightSum) : 0.0;
    }
    // Subtracts the weighted mean: the level offset follows every change.
    void centre(QVector<double>& column) const
    {
        double sum = 0.0;
        for (int i = 0; i < size(); ++i)
            sum += m_weight[i] * column[i];
        const double mean = m_weightSum > 0.0 ? sum / m_weightSum : 0.0;
        for (double& v : column)
            v -= mean;
    }

    // Holds a band inside the range and the limits; a boost keeps at least the
    // narrowest allowed width and stays out of narrow dips.
    void clamp(Params& p) const
    {
        p.logF = std::clamp(p.logF, m_logFrom, m_logTo);
        p.gain = std::clamp(p.gain, m_limits.minGainDb, m_limits.maxGainDb);
        if (p.gain > 0.0 && m_noBoost[nearestPoint(p.logF)])
            p.gain = 0.0;
        const double maxQ = p.gain > 0.0
                                ? std::min(m_limits.maxQ, qForOctaves(kNarrowestBoostOctaves))
                                : m_limits.maxQ;
        p.logQ = std::clamp(p.logQ, std::log(m_limits.minQ), std::log(maxQ));
    }

private:
    int nearestPoint(double logF) const
    {
        const double step = std::log(m_grid.toHz() / m_grid.fromHz()) / (size() - 1);
        const int i = int(std::lround((logF - std::log(m_grid.fromHz())) / step));
        return std::clamp(i, 0, size() - 1);
    }

    const Grid& m_grid;
    QVector<double> m_raw;
    QVector<double> m_target;
    QVector<double> m_weight;
    QVector<bool> m_noBoost;
    QVector<double> m_cos1; // cos w per point
    QVector<double> m_cos2; // cos 2w
    double m_weightSum = 0.0;
    Limits m_limits;
    double m_logFrom;
    double m_logTo;
};

QVector<double> sumOf(const QVector<QVector<double>>& curves, int size)
{
    QVector<double> sum(size, 0.0);
    for (const QVector<double>& c : curves)
        for (int i = 0; i < size; ++i)
            sum[i] += c[i];
    return sum;
}

// Solves a x = b by Gaussian elimination with partial pivoting; false when a
// is singular.
using Matrix = std::vector<std::vector<double>>;

bool solve(Matrix a, std::vector<double> b, std::vector<double>& x)
{
    const int n = int(b.size());
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int row = col + 1; row < n; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        if (std::abs(a[pivot][col]) < 1e-300)
            return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (int row = col + 1; row < n; ++row) {
            const double f = a[row][col] / a[col][col];
            for (int k = col; k < n; ++k)
                a[row][k] -= f * a[col][k];
            b[row] -= f * b[col];
        }
    }
    x.assign(n, 0.0);
    for (int row = n - 1; row >= 0; --row) {
        double sum = b[row];
        for (int k = row + 1; k < n; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return true;
}

// Damped least squares (Levenberg-Marquardt) over every band's frequency, gain
// and Q, with numeric derivatives; each band's curve is computed once per
// step and its derivatives from three nudged copies.
void refine(const Problem& problem, QVector<Params>& bands, int iterations)
{
    const int n = int(bands.size()) * kParamsPerBand;
    const int points = problem.size();
    QVector<QVector<double>> curves;
    for (const Params& p : bands)
        curves.append(problem.curveOf(p));
    QVector<double> r = problem.residual(sumOf(curves, points));
    double cost = problem.cost(r);
    double damping = 1e-3;

    for (int iteration = 0; iteration < iterations; ++iteration) {
        QVector<QVector<double>> jacobian; // columns: d(bands) / d(parameter)
        for (int b = 0; b < bands.size(); ++b) {
            for (int k = 0; k < kParamsPerBand; ++k) {
                QVector<double> column = problem.derivativeOf(bands[b], k, kDerivativeStep[k]);
                problem.centre(column);
                jacobian.append(column);
            }
        }
        Matrix normal(n, std::vector<double>(n, 0.0));
        std::vector<double> gradient(n, 0.0);
        for (int p = 0; p < n; ++p) {
            const double* jp = jacobian[p].constData();
            for (int i = 0; i < points; ++i)
                gradient[p] += problem.weight(i) * jp[i] * r.at(i);
            for (int q = p; q < n; ++q) {
                const double* jq = jacobian[q].constData();
                double sum = 0.0;
                for (int i = 0; i < points; ++i)
                    sum += problem.weight(i) * jp[i] * jq[i];
                normal[p][q] = normal[q][p] = sum;
            }
        }

        bool improved = false;
        for (int attempt = 0; attempt < 8 && !improved; ++attempt) {
            Matrix damped = normal;
            for (int p = 0; p < n; ++p)
                damped[p][p] += damping * std::max(normal[p][p], 1e-6);
            std::vector<double> step;
            if (!solve(damped, gradient, step)) {
                damping *= 4.0;
                continue;
            }
            QVector<Params> trial = bands;
            QVector<QVector<double>> trialCurves;
            for (int b = 0; b < trial.size(); ++b) {
                for (int k = 0; k < kParamsPerBand; ++k)
                    trial[b][k] += step[b * kParamsPerBand + k];
                problem.clamp(trial[b]);
                trialCurves.append(problem.curveOf(trial[b]));
            }
            const QVector<double> trialR = problem.residual(sumOf(trialCurves, points));
            const double trialCost = problem.cost(trialR);
            if (trialCost < cost) {
                bands = trial;
                curves = trialCurves;
                r = trialR;
                const double gain = cost - trialCost;
                cost = trialCost;
                damping = std::max(damping / 3.0, 1e-7);
                improved = true;
                if (gain < kConverged * cost)
                    return;
            } else {
                damping *= 4.0;
            }
        }
        if (!improved)
            return;
    }
}

// Points in dips narrower than the narrowest allowed boost at half their
// depth, measured against the response's trend (the response smoothed over an
// octave); the points below the trend around such a dip are left out too,
// widened by half the smoothing window on each side, where smoothing spreads
// the dip.
QVector<bool> narrowDips(const Grid& grid, const QVector<double>& raw, const QVector<bool>& inRange)
{
    const QVector<double> trend = smoothed(grid, raw, kTrendOctaves);
    const auto below = [&](int i) {
        return inRange[i] && std::isfinite(raw[i]) && trend[i] - raw[i] > 0.0;
    };
    QVector<bool> dip(raw.size(), false);
    int i = 0;
    while (i < raw.size()) {
        if (!below(i)) {
            ++i;
            continue;
        }
        int end = i;
        double depth = 0.0;
        while (end < raw.size() && below(end)) {
            depth = std::max(depth, trend[end] - raw[end]);
            ++end;
        }
        // The dip's width at half its depth.
        int halfFirst = i;
        while (trend[halfFirst] - raw[halfFirst] < depth / 2.0)
            ++halfFirst;
        int halfLast = end - 1;
        while (trend[halfLast] - raw[halfLast] < depth / 2.0)
            --halfLast;
        const double width = std::log2(grid.frequencyAt(halfLast) / grid.frequencyAt(halfFirst));
        const double low = grid.frequencyAt(i);
        const double high = grid.frequencyAt(end - 1);
        if (depth >= kDipDepthDb && width < kNarrowestBoostOctaves) {
            const double spread = std::exp2(kSmoothingOctaves / 2.0);
            for (int k = 0; k < raw.size(); ++k) {
                const double f = grid.frequencyAt(k);
                if (f >= low / spread && f <= high * spread)
                    dip[k] = true;
            }
        }
        i = end;
    }
    return dip;
}

// The next band: at the point where the error is largest, as high as the
// error there and as wide as the error stays above half of it. The error is
// measured from the target at the response's baseline (its median) rather than
// at its mean level, so that strong features do not hide each other.
bool placeBand(const Problem& problem, const QVector<double>& bandsDb, const Limits& limits,
               Params& band)
{
    const QVector<double> r = problem.residual(bandsDb, problem.baselineOffset(bandsDb));
    int peak = -1;
    for (int i = 0; i < problem.size(); ++i) {
        if (problem.weight(i) <= 0.0)
            continue;
        // Where the bands already boost as far as allowed, more boost is no
        // help; near a narrow dip no boost is allowed.
        if (r[i] > 0.0 &&
            (bandsDb[i] >= limits.maxGainDb - kNothingLeftDb || !problem.boostAllowedAt(i)))
            continue;
        if (peak < 0 || std::abs(r[i]) > std::abs(r[peak]))
            peak = i;
    }
    if (peak < 0 || std::abs(r[peak]) < kNothingLeftDb)
        return false;
    const auto halfOrMore = [&](int i) {
        return problem.weight(i) > 0.0 && r[i] * r[peak] > 0.0 &&
               std::abs(r[i]) >= std::abs(r[peak]) / 2.0;
    };
    int low = peak;
    while (low > 0 && halfOrMore(low - 1))
        --low;
    int high = peak;
    while (high + 1 < problem.size() && halfOrMore(high + 1))
        ++high;
    const double octaves = std::max(
        std::log2(problem.frequencyAt(high) / problem.frequencyAt(low)), kSmoothingOctaves);
    band.logF = std::log(problem.frequencyAt(peak));
    band.gain = r[peak];
    band.logQ = std::log(qForOctaves(octaves));
    problem.clamp(band);
    return true;
}

QVector<double> bandsDbOf(const Problem& problem, const QVector<Params>& bands)
{
    QVector<QVector<double>> curves;
    for (const Params& p : bands)
        curves.append(problem.curveOf(p));
    return sumOf(curves, problem.size());
}

double costOf(const Problem& problem, const QVector<Params>& bands)
{
    return problem.cost(problem.residual(bandsDbOf(problem, bands)));
}

// Places bands one at a time where the error is largest, refining all of
// them after each. Then moves each band once to where the error is largest
// without it, keeping the move when it fits better: greedy placement can
// settle where one band serves two features poorly.
QVector<Params> placeAndRefine(const Problem& problem, const Request& request)
{
    QVector<Params> bands;
    while (bands.size() < request.bandBudget) {
        Params next;
        if (!placeBand(problem, bandsDbOf(problem, bands), request.limits, next))
            break;
        bands.append(next);
        refine(problem, bands, kStepIterations);
    }
    refine(problem, bands, kStepIterations);
    double cost = costOf(problem, bands);
    for (int b = 0; b < bands.size(); ++b) {
        QVector<Params> trial = bands;
        trial.removeAt(b);
        Params next;
        if (!placeBand(problem, bandsDbOf(problem, trial), request.limits, next))
            continue;
        trial.append(next);
        refine(problem, trial, kStepIterations);
        const double trialCost = costOf(problem, trial);
        if (trialCost < cost) {
            bands = trial;
            cost = trialCost;
        }
    }
    refine(problem, bands, kFinalIterations);
    // Bands that ended without gain do nothing.
    bands.erase(std::remove_if(bands.begin(), bands.end(),
                               [](const Params& p) { return std::abs(p.gain) < kUnusedGainDb; }),
                bands.end());
    return bands;
}

QString refusal(const char* text)
{
    return QCoreApplication::translate("AutoEqFit", text);
}

} // namespace

double qForOctaves(double octaves)
{
    const double ratio = std::exp2(octaves);
    return std::sqrt(ratio) / (ratio - 1.0);
}

QVector<double> smoothed(const Grid& grid, const QVector<double>& db, double octaves)
{
    QVector<double> out(db.size(), kNaN);
    const double half = octaves / 2.0;
    for (int i = 0; i < db.size(); ++i) {
        const double centre = std::log2(grid.frequencyAt(i));
        double sum = 0.0;
        int count = 0;
        for (int k = i; k >= 0 && centre - std::log2(grid.frequencyAt(k)) <= half; --k)
            if (std::isfinite(db[k]))
                sum += db[k], ++count;
        for (int k = i + 1; k < db.size() && std::log2(grid.frequencyAt(k)) - centre <= half; ++k)
            if (std::isfinite(db[k]))
                sum += db[k], ++count;
        if (count > 0)
            out[i] = sum / count;
    }
    return out;
}

namespace {

// Measurement (smoothed) minus target at the points of the range where both
// are known, and their mean.
struct Differences
{
    QVector<double> values;
    double mean = 0.0;
};
Differences differencesOf(const Grid& grid, const QVector<double>& measuredDb,
                          const QVector<double>& targetDb, double fromHz, double toHz)
{
    Differences d;
    if (measuredDb.size() != grid.size() || targetDb.size() != grid.size())
        return d;
    const QVector<double> level = smoothed(grid, measuredDb, kSmoothingOctaves);
    for (int i = 0; i < grid.size(); ++i) {
        const double f = grid.frequencyAt(i);
        const double difference = level[i] - targetDb[i];
        if (f >= fromHz && f <= toHz && std::isfinite(difference)) {
            d.values.append(difference);
            d.mean += difference;
        }
    }
    if (!d.values.isEmpty())
        d.mean /= d.values.size();
    return d;
}

} // namespace

QVector<double> alignedTarget(const Grid& grid, const QVector<double>& measuredDb,
                              const QVector<double>& targetDb, double fromHz, double toHz)
{
    const double offset = differencesOf(grid, measuredDb, targetDb, fromHz, toHz).mean;
    QVector<double> aligned = targetDb;
    for (double& t : aligned)
        t += offset;
    return aligned;
}

double deviationDb(const Grid& grid, const QVector<double>& measuredDb,
                   const QVector<double>& targetDb, double fromHz, double toHz)
{
    const Differences d = differencesOf(grid, measuredDb, targetDb, fromHz, toHz);
    if (d.values.isEmpty())
        return kNaN;
    double sum = 0.0;
    for (double v : d.values)
        sum += (v - d.mean) * (v - d.mean);
    return std::sqrt(sum / d.values.size());
}

Result fit(const Request& request)
{
    Result result;
    const Grid& grid = request.grid;
    const int points = grid.size();
    if (request.bandBudget < 1) {
        result.refusal = refusal(QT_TRANSLATE_NOOP("AutoEqFit", "No EQ band may be used."));
        return result;
    }
    if (request.measuredDb.size() != points || request.targetDb.size() != points ||
        !(request.fromHz < request.toHz)) {
        result.refusal = refusal(QT_TRANSLATE_NOOP("AutoEqFit", "The measurement does not match the frequency range."));
        return result;
    }

    // The raw response: the measurement without the channel's present EQ bands.
    FilterResponse::ChannelFilters eqOnly = request.present;
    eqOnly.highPass.order = 0;
    eqOnly.lowPass.order = 0;
    const QVector<double> presentEq =
        grid.magnitudeDb(FilterResponse::chainOf(eqOnly, grid.sampleRateHz()));
    QVector<double> raw(points);
    for (int i = 0; i < points; ++i)
        raw[i] = request.measuredDb[i] - presentEq[i];
    const QVector<double> unsmoothed = raw;
    raw = smoothed(grid, raw, kSmoothingOctaves);

    QVector<bool> inRange(points);
    int usable = 0;
    for (int i = 0; i < points; ++i) {
        const double f = grid.frequencyAt(i);
        inRange[i] = f >= request.fromHz && f <= request.toHz && std::isfinite(raw[i]) &&
                     std::isfinite(request.targetDb[i]);
        usable += inRange[i] && std::isfinite(request.measuredDb[i]);
    }
    if (usable < kMinUsablePoints) {
        result.refusal = refusal(QT_TRANSLATE_NOOP("AutoEqFit", "The measurement holds no usable levels in the frequency range."));
        return result;
    }
    const QVector<bool> dips = narrowDips(grid, unsmoothed, inRange);
    QVector<double> weight(points, 0.0);
    for (int i = 0; i < points; ++i)
        weight[i] = inRange[i] && !dips[i] ? 1.0 : 0.0;

    // A boost centred this close to a narrow dip would fill it with its skirt.
    QVector<bool> noBoost = dips;
    const double reach = std::exp2(kNarrowestBoostOctaves / 2.0);
    for (int i = 0; i < points; ++i) {
        if (!dips[i])
            continue;
        for (int k = 0; k < points; ++k) {
            const double ratio = grid.frequencyAt(k) / grid.frequencyAt(i);
            if (ratio >= 1.0 / reach && ratio <= reach)
                noBoost[k] = true;
        }
    }
    const Problem problem(request, raw, weight, noBoost);
    result.rmsBeforeDb = problem.rms(problem.residual(presentEq));
    QVector<Params> bands = placeAndRefine(problem, request);

    // The amplifier keeps whole hertz.
    for (Params& p : bands) {
        p.logF = std::log(std::round(std::exp(p.logF)));
        result.bands.append({std::exp(p.logF), p.gain, std::exp(p.logQ)});
    }
    std::sort(result.bands.begin(), result.bands.end(),
              [](const Band& a, const Band& b) { return a.freqHz < b.freqHz; });
    const QVector<double> finalBands = bandsDbOf(problem, bands);
    const double offset = problem.levelOffset(finalBands);
    result.targetDb.resize(points);
    result.predictedDb.resize(points);
    for (int i = 0; i < points; ++i) {
        result.targetDb[i] = request.targetDb[i] + offset;
        result.predictedDb[i] = raw[i] + finalBands[i];
    }
    result.rmsAfterDb = problem.rms(problem.residual(finalBands));
    return result;
}

} // namespace AutoEqFit
