#include "model/FilterResponse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace FilterResponse {

namespace {

using Complex = std::complex<double>;

// Highest frequency a filter is placed at, as a part of the sample rate: the
// bilinear transform maps the sample rate's half to infinity.
constexpr double kHighestPart = 0.499;
constexpr double kFloorPower = 1e-30; // Grid::kFloorDb
// The stored Q of Butterworth, and the step to the next family.
constexpr double kButterworthQ = 0.7071067690849304;
constexpr double kFamilyStep = 0.013000000268220901;

// Analogue section (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0) in the
// pre-warped frequency scale of the bilinear transform s = (1 - z^-1) / (1 + z^-1).
struct Analog
{
    double n2, n1, n0;
    double d2, d1, d0;
};

Biquad bilinear(const Analog& a)
{
    double b0, b1, b2, a0, a1, a2;
    if (a.n2 == 0.0 && a.d2 == 0.0) { // first order: one factor (1 + z^-1)
        b0 = a.n1 + a.n0;
        b1 = a.n0 - a.n1;
        b2 = 0.0;
        a0 = a.d1 + a.d0;
        a1 = a.d0 - a.d1;
        a2 = 0.0;
    } else {
        b0 = a.n2 + a.n1 + a.n0;
        b1 = 2.0 * (a.n0 - a.n2);
        b2 = a.n2 - a.n1 + a.n0;
        a0 = a.d2 + a.d1 + a.d0;
        a1 = 2.0 * (a.d0 - a.d2);
        a2 = a.d2 - a.d1 + a.d0;
    }
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// Pre-warped angular frequency of f; 0 when f cannot be placed.
double warped(double freqHz, double sampleRateHz)
{
    if (!(freqHz > 0.0) || !(sampleRateHz > 0.0) || !std::isfinite(freqHz))
        return 0.0;
    return std::tan(M_PI * std::min(freqHz, kHighestPart * sampleRateHz) / sampleRateHz);
}

QVector<PrototypeSection> sectionsOf(const std::vector<Complex>& poles)
{
    QVector<PrototypeSection> sections;
    for (const Complex& p : poles) {
        const double omega = std::abs(p);
        if (std::abs(p.imag()) < 1e-9 * omega)
            sections.append({omega, 0.0});
        else if (p.imag() > 0.0)
            sections.append({omega, omega / (-2.0 * p.real())});
    }
    return sections;
}

std::vector<Complex> butterworthPoles(int order)
{
    std::vector<Complex> poles;
    for (int k = 1; k <= order; ++k)
        poles.push_back(std::polar(1.0, M_PI / 2 + M_PI * (2 * k - 1) / (2.0 * order)));
    return poles;
}

double factorial(int n)
{
    double f = 1.0;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

// Poles of the Bessel low-pass: the roots of the reverse Bessel polynomial,
// found together (Durand-Kerner), then scaled so the level is 3 dB down at 1 rad/s.
std::vector<Complex> besselPoles(int order)
{
    std::vector<double> coefficients(order + 1); // of s^k
    for (int k = 0; k <= order; ++k)
        coefficients[k] = factorial(2 * order - k) /
                          (std::pow(2.0, order - k) * factorial(k) * factorial(order - k));
    const auto polynomial = [&](Complex s) {
        Complex sum = 0.0;
        for (int k = order; k >= 0; --k)
            sum = sum * s + coefficients[k];
        return sum;
    };
    std::vector<Complex> roots(order);
    for (int i = 0; i < order; ++i)
        roots[i] = std::pow(Complex(0.4, 0.9), i);
    for (int iteration = 0; iteration < 500; ++iteration) {
        for (int i = 0; i < order; ++i) {
            Complex others = coefficients[order];
            for (int j = 0; j < order; ++j) {
                if (j != i)
                    others *= roots[i] - roots[j];
            }
            roots[i] -= polynomial(roots[i]) / others;
        }
    }
    // |H(jw)|^2 = c0^2 / |theta(jw)|^2 falls steadily: bisect for one half.
    const auto power = [&](double w) { return std::norm(coefficients[0] / polynomial({0.0, w})); };
    double low = 0.0;
    double high = 10.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = (low + high) / 2;
        (power(mid) > 0.5 ? low : high) = mid;
    }
    for (Complex& root : roots)
        root /= low;
    return roots;
}

QVector<PrototypeSection> computePrototype(int family, int order)
{
    if (family == Bessel)
        return sectionsOf(besselPoles(order));
    if (family == LinkwitzRiley && order % 2 == 0) {
        const QVector<PrototypeSection> half = sectionsOf(butterworthPoles(order / 2));
        return half + half;
    }
    return sectionsOf(butterworthPoles(order));
}

int boundedFamily(int family)
{
    return std::clamp(family, int(Butterworth), int(LinkwitzRiley));
}

// Level of a power ratio, held to the floor (a value that is not a number too).
double decibels(double power)
{
    return 10.0 * std::log10(power > kFloorPower ? power : kFloorPower);
}

bool isAllPass(int type)
{
    return type == EqBand::AllPass1 || type == EqBand::AllPass2;
}

} // namespace

double qOfFamily(int family)
{
    return double(float(kButterworthQ + kFamilyStep * family));
}

int familyOfQ(double q)
{
    const double steps = std::trunc((q - kButterworthQ) / kFamilyStep);
    if (!(steps > 0.0))
        return Butterworth;
    return steps >= kFamilies - 1 ? kFamilies - 1 : int(steps);
}

QVector<PrototypeSection> prototypeOf(int family, int order)
{
    if (order < 1 || order > kMaxOrder)
        return {};
    static const auto table = [] {
        std::array<std::array<QVector<PrototypeSection>, kMaxOrder>, kFamilies> t;
        for (int f = Butterworth; f <= LinkwitzRiley; ++f) {
            for (int o = 1; o <= kMaxOrder; ++o)
                t[f][o - 1] = computePrototype(f, o);
        }
        return t;
    }();
    return table[boundedFamily(family)][order - 1];
}

Biquad peaking(double freqHz, double gainDb, double q, double sampleRateHz)
{
    const double w = warped(freqHz, sampleRateHz);
    if (w == 0.0 || !(q > 0.0) || !std::isfinite(q) || !std::isfinite(gainDb))
        return {};
    const double a = std::pow(10.0, gainDb / 40.0);
    return bilinear({1.0, a * w / q, w * w, 1.0, w / (a * q), w * w});
}

Chain crossover(Pass pass, int family, int order, double freqHz, double sampleRateHz)
{
    const double corner = warped(freqHz, sampleRateHz);
    if (corner == 0.0)
        return {};
    Chain chain;
    for (const PrototypeSection& s : prototypeOf(family, order)) {
        const bool high = pass == Pass::HighPass;
        // A high-pass is the low-pass with s replaced by corner / s.
        const double w = high ? corner / s.omega : corner * s.omega;
        if (s.q == 0.0)
            chain.append(bilinear({0.0, high ? 1.0 : 0.0, high ? 0.0 : w, 0.0, 1.0, w}));
        else
            chain.append(
                bilinear({high ? 1.0 : 0.0, 0.0, high ? 0.0 : w * w, 1.0, w / s.q, w * w}));
    }
    return chain;
}

Chain chainOf(const ChannelFilters& filters, double sampleRateHz)
{
    Chain chain;
    if (!filters.eqBypassed) {
        for (const EqBand& band : filters.bands) {
            if (band.on && !isAllPass(band.type) && band.gainDb != 0.0)
                chain.append(peaking(band.freqHz, band.gainDb, band.q, sampleRateHz));
        }
    }
    const auto addCrossover = [&](Pass pass, const Crossover& c) {
        chain += crossover(pass, c.family, c.order, c.freqHz, sampleRateHz);
    };
    addCrossover(Pass::HighPass, filters.highPass);
    addCrossover(Pass::LowPass, filters.lowPass);
    return chain;
}

std::complex<double> responseAt(const Chain& chain, double freqHz, double sampleRateHz)
{
    const Complex z1 = std::polar(1.0, -2.0 * M_PI * freqHz / sampleRateHz); // z^-1
    const Complex z2 = z1 * z1;
    Complex h = 1.0;
    for (const Biquad& s : chain)
        h *= (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2);
    return h;
}

double magnitudeDbAt(const Chain& chain, double freqHz, double sampleRateHz)
{
    return decibels(std::norm(responseAt(chain, freqHz, sampleRateHz)));
}

Grid::Grid(double fromHz, double toHz, int points, double sampleRateHz)
    : m_fromHz(fromHz), m_toHz(toHz), m_sampleRateHz(sampleRateHz)
{
    points = std::max(points, 2);
    m_cos1.resize(points);
    m_cos2.resize(points);
    for (int i = 0; i < points; ++i) {
        const double w = 2.0 * M_PI * frequencyAt(i) / sampleRateHz;
        m_cos1[i] = std::cos(w);
        m_cos2[i] = std::cos(2.0 * w);
    }
}

double Grid::frequencyAt(int i) const
{
    return m_fromHz * std::exp(std::log(m_toHz / m_fromHz) * i / (size() - 1));
}

// |b0 + b1 z^-1 + b2 z^-2|^2 on the unit circle is
// b0^2 + b1^2 + b2^2 + 2 (b0 b1 + b1 b2) cos w + 2 b0 b2 cos 2w; the same for
// the denominator with b0 = 1.
QVector<double> Grid::magnitudeDb(const Chain& chain) const
{
    QVector<double> power(size(), 1.0);
    for (const Biquad& s : chain) {
        const double n0 = s.b0 * s.b0 + s.b1 * s.b1 + s.b2 * s.b2;
        const double n1 = 2.0 * (s.b0 * s.b1 + s.b1 * s.b2);
        const double n2 = 2.0 * s.b0 * s.b2;
        const double d0 = 1.0 + s.a1 * s.a1 + s.a2 * s.a2;
        const double d1 = 2.0 * (s.a1 + s.a1 * s.a2);
        const double d2 = 2.0 * s.a2;
        for (int i = 0; i < power.size(); ++i)
            power[i] *=
                (n0 + n1 * m_cos1[i] + n2 * m_cos2[i]) / (d0 + d1 * m_cos1[i] + d2 * m_cos2[i]);
    }
    for (double& p : power)
        p = decibels(p);
    return power;
}

} // namespace FilterResponse
