/*
 * Tests AutoEqFit::fit against synthetic responses built from peaking filters on a 400-point grid
 * from 20 Hz to 20 kHz at 48 kHz. responseOf turns bands into a magnitude curve in dB. requestFor
 * wraps a curve with a flat 0 dB target and a band budget. rmsOver recomputes the residual apart
 * from the fit's own figure. The cases cover recovering known bands, limits on gain, Q and
 * frequency, leaving narrow dips alone, removing the present EQ and the target level, refusing
 * unusable input, and the smoothing width.
 */
#include "model/AutoEqFit.h"

#include <QtTest>

#include <cmath>

using namespace AutoEqFit;
using FilterResponse::Grid;

// Registering Band lets QVector<Band> serve as a QTest data column.
Q_DECLARE_METATYPE(AutoEqFit::Band)

namespace {

constexpr double kRate = 48000.0;
// With about ten octaves in 400 points, the grid holds roughly 40 points per octave.
const Grid kSweepGrid(20.0, 20000.0, 400, kRate);

QVector<double> responseOf(const QVector<Band>& bands)
{
    FilterResponse::Chain chain;
    for (const Band& b : bands)
        chain.append(FilterResponse::peaking(b.freqHz, b.gainDb, b.q, kRate));
    return kSweepGrid.magnitudeDb(chain);
}

Request requestFor(const QVector<double>& measured, int budget)
{
    Request r;
    r.grid = kSweepGrid;
    r.measuredDb = measured;
    // The flat target has one entry per measured point.
    r.targetDb = QVector<double>(measured.size(), 0.0);
    r.bandBudget = budget;
    return r;
}

// Deviation of raw + bands from the level-aligned target over the range,
// without smoothing.
double rmsOver(const Request& r, const QVector<double>& raw, const QVector<Band>& bands)
{
    const QVector<double> eq = responseOf(bands);
    QVector<double> diff;
    double mean = 0.0;
    for (int i = 0; i < raw.size(); ++i) {
        const double f = kSweepGrid.frequencyAt(i);
        // Only points inside the request's frequency range count.
        if (f < r.fromHz || f > r.toHz)
            continue;
        diff.append(raw[i] + eq[i] - r.targetDb[i]);
        mean += diff.last();
    }
    // Subtracting the mean makes a constant level offset between response and target count for
    // nothing.
    mean /= diff.size();
    double sum = 0.0;
    for (double d : diff)
        sum += (d - mean) * (d - mean);
    // Root-mean-square deviation of the level-aligned residual.
    return std::sqrt(sum / diff.size());
}

} // namespace

class TestAutoEqFit : public QObject
{
    Q_OBJECT

private slots:
    void fitsKnownBandsBack_data()
    {
        QTest::addColumn<QVector<Band>>("room");
        QTest::newRow("one wide peak") << QVector<Band>{{200, 8.0, 1.5}};
        QTest::newRow("peaks and wide dips") << QVector<Band>{
            {90, 7.0, 2.0}, {450, -5.0, 1.2}, {2200, 6.0, 3.0}, {7000, -4.0, 1.0}};
        QTest::newRow("eight features") << QVector<Band>{
            {60, 6.0, 1.0},  {150, -4.0, 2.0}, {320, 5.0, 4.0},  {700, -3.0, 1.0},
            {1500, 4.0, 2.5}, {3000, -5.0, 1.5}, {5500, 6.0, 5.0}, {11000, -3.0, 1.2}};
    }
    // A response made of known peaking filters is brought back to the target
    // with as many bands as made it.
    void fitsKnownBandsBack()
    {
        QFETCH(QVector<Band>, room);
        const QVector<double> raw = responseOf(room);
        // The budget equals the number of bands that built the response.
        const Request request = requestFor(raw, int(room.size()));
        const Result result = fit(request);
        QVERIFY2(result.ok(), qPrintable(result.refusal));
        QVERIFY(result.bands.size() <= room.size());
        QVERIFY2(result.rmsAfterDb < 0.5, qPrintable(QString::number(result.rmsAfterDb)));
        // An independent check that the returned bands really flatten the raw response, not just
        // the fit's own figure.
        QVERIFY2(rmsOver(request, raw, result.bands) < 0.5,
                 qPrintable(QString::number(rmsOver(request, raw, result.bands))));
        // Guards against a case that was already flat before fitting.
        QVERIFY(result.rmsBeforeDb > 1.0);
    }

    // Gains, Q and frequencies stay within the limits and the range, however
    // far the response is from the target; a boost is never narrower than a
    // third of an octave.
    void keepsTheLimits()
    {
        // A +20 dB boost, a -18 dB cut and Q 9 go past what the fit may use, so the limits must
        // clip them.
        const QVector<Band> room{{100, 20.0, 1.0}, {1000, -18.0, 0.8}, {5000, 15.0, 9.0}};
        Request request = requestFor(responseOf(room), 8);
        request.fromHz = 50.0;
        request.toHz = 10000.0;
        const Result result = fit(request);
        QVERIFY(result.ok());
        QVERIFY(!result.bands.isEmpty());
        for (const Band& b : result.bands) {
            // Gains stay between -12 and +6 dB.
            QVERIFY2(b.gainDb >= -12.0 && b.gainDb <= 6.0, qPrintable(QString::number(b.gainDb)));
            // Q stays between 0.7 and 9, with a small allowance for rounding.
            QVERIFY(b.q >= 0.7 - 1e-9 && b.q <= 9.0 + 1e-9);
            QVERIFY(b.freqHz >= 50.0 && b.freqHz <= 10000.0);
            // Frequencies come out in whole hertz.
            QCOMPARE(b.freqHz, std::round(b.freqHz));
            if (b.gainDb > 0.0)
                QVERIFY(b.q <= qForOctaves(kNarrowestBoostOctaves) + 1e-9);
        }
    }

    // A null narrower than a third of an octave gets no boost: the bands
    // together add (almost) nothing at its centre. A narrow peak is still cut.
    void leavesNarrowDipsAlone()
    {
        // A -15 dB dip at Q 12 at 1 kHz and a +8 dB peak at Q 6 at 4 kHz.
        const QVector<Band> room{{1000, -15.0, 12.0}, {4000, 8.0, 6.0}};
        const Result result = fit(requestFor(responseOf(room), 4));
        QVERIFY(result.ok());
        // The lambda rebuilds the fitted chain so its response can be read at the dip's centre.
        const double atDip = FilterResponse::magnitudeDbAt(
            [&] {
                FilterResponse::Chain chain;
                for (const Band& b : result.bands)
                    chain.append(FilterResponse::peaking(b.freqHz, b.gainDb, b.q, kRate));
                return chain;
            }(),
            1000.0, kRate);
        QVERIFY2(atDip < 0.5, qPrintable(QString::number(atDip)));
        bool cutsPeak = false;
        for (const Band& b : result.bands)
            cutsPeak |= b.gainDb < -3.0 && std::abs(std::log2(b.freqHz / 4000.0)) < 0.2;
        QVERIFY(cutsPeak);
    }

    // The channel's present EQ bands are taken out first, and only the target's
    // shape counts, not its level.
    void startsFromTheRawResponse()
    {
        const QVector<Band> room{{250, 6.0, 2.0}, {3000, -4.0, 1.5}};
        const QVector<double> raw = responseOf(room);
        const Result plain = fit(requestFor(raw, 2));

        FilterResponse::ChannelFilters present;
        present.bands = {{400, -6.0, 2.0}, {8000, 3.0, 1.0}};
        QVector<double> measured = raw;
        // This is the response of the same bands given as the present EQ, added to the raw curve
        // as if the microphone heard them.
        const QVector<double> eq = responseOf({{400, -6.0, 2.0}, {8000, 3.0, 1.0}});
        for (int i = 0; i < measured.size(); ++i)
            measured[i] += eq[i] - 30.0; // and a lower microphone level
        Request request = requestFor(measured, 2);
        request.present = present;
        for (double& t : request.targetDb)
            t += 12.0;
        const Result withPresent = fit(request);

        QVERIFY(plain.ok() && withPresent.ok());
        QCOMPARE(withPresent.bands.size(), plain.bands.size());
        for (int b = 0; b < plain.bands.size(); ++b) {
            // The fit must match the plain one within 2 Hz and 0.1 dB per band.
            QVERIFY(std::abs(withPresent.bands[b].freqHz - plain.bands[b].freqHz) <= 2.0);
            QVERIFY(std::abs(withPresent.bands[b].gainDb - plain.bands[b].gainDb) < 0.1);
        }
    }

    void refusesWhatCannotBeFitted_data()
    {
        QTest::addColumn<QVector<double>>("measured");
        QTest::addColumn<int>("budget");
        const double nan = std::nan("");
        QTest::newRow("empty") << QVector<double>() << 8;
        QTest::newRow("all NaN") << QVector<double>(400, nan) << 8;
        QTest::newRow("all infinite") << QVector<double>(400, INFINITY) << 8;
        QTest::newRow("no band") << QVector<double>(400, 0.0) << 0;
    }
    void refusesWhatCannotBeFitted()
    {
        QFETCH(QVector<double>, measured);
        QFETCH(int, budget);
        Request request = requestFor(measured, budget);
        // The target always has 400 points, so only the measured data or the budget makes each row
        // unusable.
        request.targetDb = QVector<double>(400, 0.0);
        const Result result = fit(request);
        QVERIFY(!result.ok());
        QVERIFY(result.bands.isEmpty());
    }

    void smoothingAveragesASixthOfAnOctave()
    {
        QVector<double> spike(400, 0.0);
        // A single 60 dB spike at the middle point.
        spike[200] = 60.0;
        const QVector<double> s = smoothed(kSweepGrid, spike, kSmoothingOctaves);
        // About 40 points per octave: a sixth of an octave holds seven of them.
        QVERIFY(s[200] > 60.0 / 8.0 && s[200] < 60.0 / 6.0);
        // Point 190 is ten points, about a quarter octave, away and lies outside the window, so it
        // stays exactly zero.
        QCOMPARE(s[190], 0.0);
        // One octave corresponds to a Q of √2.
        QCOMPARE(qForOctaves(1.0), std::sqrt(2.0));
    }
};

QTEST_GUILESS_MAIN(TestAutoEqFit)
#include "tst_autoeqfit.moc"
