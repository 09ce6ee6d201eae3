#include "model/FilterResponse.h"

#include <QtTest>

#include <cmath>

using namespace FilterResponse;

// Expected values come from the analogue prototypes in closed form, not from
// the unit's own formulas. Corners sit low (200 Hz to 4 kHz at 48 kHz), where
// the bilinear transform's frequency warping moves a level by well under the
// tolerances used here.
namespace {

constexpr double kRate = 48000.0;

double db(double power)
{
    return 10.0 * std::log10(power);
}

// Analogue Butterworth of order n at r = f / corner: |H|^2 = 1 / (1 + r^-2n)
// for a high-pass, 1 / (1 + r^2n) for a low-pass.
double butterworthDb(Pass pass, int order, double r)
{
    const double x = std::pow(pass == Pass::HighPass ? 1.0 / r : r, 2 * order);
    return db(1.0 / (1.0 + x));
}

double maxDeviation(const Chain& chain)
{
    const Grid grid(20.0, 20000.0, 300, kRate);
    double worst = 0.0;
    for (double level : grid.magnitudeDb(chain))
        worst = std::max(worst, std::abs(level));
    return worst;
}

ChannelFilters channelWithBand(EqBand band)
{
    ChannelFilters filters;
    filters.bands = QVector<EqBand>(31);
    for (EqBand& b : filters.bands)
        b.on = false;
    filters.bands[7] = band;
    return filters;
}

} // namespace

class TestFilterResponse : public QObject
{
    Q_OBJECT
private slots:
    // Analogue peaking prototype: |H|^2 = (u^2 + A^2) / (u^2 + A^-2) with
    // u = (1 - w^2) Q / w, so the full gain at w = 1 and half of it in dB
    // where u = +-1, that is w = sqrt(1 + 1/4Q^2) -+ 1/2Q.
    void peakingBandGainAtCentreHalfAtEdges_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::newRow("boost, broad") << 1000.0 << 9.0 << 0.7;
        QTest::newRow("cut, narrow") << 500.0 << -12.0 << 6.0;
        QTest::newRow("small boost") << 250.0 << 2.5 << 1.4;
        QTest::newRow("upper band") << 2000.0 << 6.0 << 2.0;
    }
    void peakingBandGainAtCentreHalfAtEdges()
    {
        QFETCH(double, freq);
        QFETCH(double, gain);
        QFETCH(double, q);
        const Chain chain{peaking(freq, gain, q, kRate)};
        QVERIFY(std::abs(magnitudeDbAt(chain, freq, kRate) - gain) < 1e-9);
        const double root = std::sqrt(1.0 + 1.0 / (4 * q * q));
        for (double edge : {root - 1.0 / (2 * q), root + 1.0 / (2 * q)})
            QVERIFY2(std::abs(magnitudeDbAt(chain, freq * edge, kRate) - gain / 2) < 0.05,
                     qPrintable(QString::number(magnitudeDbAt(chain, freq * edge, kRate))));
        QVERIFY(std::abs(magnitudeDbAt(chain, 20, kRate)) < 0.3);
    }

    void butterworthFollowsTheAnaloguePrototype_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("highPass");
        for (int order = 1; order <= kMaxOrder; ++order) {
            QTest::addRow("high-pass %d dB/oct", 6 * order) << order << true;
            QTest::addRow("low-pass %d dB/oct", 6 * order) << order << false;
        }
    }
    void butterworthFollowsTheAnaloguePrototype()
    {
        QFETCH(int, order);
        QFETCH(bool, highPass);
        const Pass pass = highPass ? Pass::HighPass : Pass::LowPass;
        const double corner = 200.0;
        const Chain chain = crossover(pass, Butterworth, order, corner, kRate);
        QVERIFY(std::abs(magnitudeDbAt(chain, corner, kRate) - db(0.5)) < 1e-6);
        for (double r : {0.25, 0.5, 0.8, 1.25, 2.0, 4.0}) {
            const double expected = butterworthDb(pass, order, r);
            const double actual = magnitudeDbAt(chain, corner * r, kRate);
            QVERIFY2(std::abs(actual - expected) < 0.05 + 0.002 * std::abs(expected),
                     qPrintable(QStringLiteral("r %1: %2 dB, expected %3 dB")
                                    .arg(r)
                                    .arg(actual)
                                    .arg(expected)));
        }
    }

    // A Linkwitz-Riley pair is each half 6 dB down at the crossover and adds
    // up to an all-pass: the sum's level is 0 dB everywhere.
    void linkwitzRileyPairSumsFlat_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("24 dB/oct") << 4;
        QTest::newRow("48 dB/oct") << 8;
    }
    void linkwitzRileyPairSumsFlat()
    {
        QFETCH(int, order);
        for (double corner : {80.0, 2500.0}) {
            const Chain high = crossover(Pass::HighPass, LinkwitzRiley, order, corner, kRate);
            const Chain low = crossover(Pass::LowPass, LinkwitzRiley, order, corner, kRate);
            QVERIFY(std::abs(magnitudeDbAt(high, corner, kRate) - db(0.25)) < 1e-6);
            QVERIFY(std::abs(magnitudeDbAt(low, corner, kRate) - db(0.25)) < 1e-6);
            for (double f : {20.0, 60.0, 80.0, 100.0, 1000.0, 2500.0, 3000.0, 19000.0}) {
                const auto sum = responseAt(high, f, kRate) + responseAt(low, f, kRate);
                QVERIFY2(std::abs(db(std::norm(sum))) < 1e-6, qPrintable(QString::number(f)));
            }
        }
    }

    // An octave and more past the corner every family falls at 6 dB per
    // octave per order.
    void slopeFarFromTheCorner_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("highPass");
        const char* names[] = {"Butterworth", "Bessel", "Linkwitz-Riley"};
        for (int family : {Butterworth, Bessel, LinkwitzRiley}) {
            for (int order : {2, 4, 8}) {
                QTest::addRow("%s %d high-pass", names[family], 6 * order)
                    << family << order << true;
                QTest::addRow("%s %d low-pass", names[family], 6 * order)
                    << family << order << false;
            }
        }
    }
    void slopeFarFromTheCorner()
    {
        QFETCH(int, family);
        QFETCH(int, order);
        QFETCH(bool, highPass);
        // High-pass at 4 kHz measured 4 to 5 octaves below; low-pass at
        // 50 Hz measured 4 to 5 octaves above.
        const Pass pass = highPass ? Pass::HighPass : Pass::LowPass;
        const double corner = highPass ? 4000.0 : 50.0;
        const double step = highPass ? 0.5 : 2.0;
        const Chain chain = crossover(pass, family, order, corner, kRate);
        const double near = magnitudeDbAt(chain, corner * std::pow(step, 4), kRate);
        const double far = magnitudeDbAt(chain, corner * std::pow(step, 5), kRate);
        QVERIFY2(std::abs(near - far - 6.0 * order) < 0.5,
                 qPrintable(QStringLiteral("%1 dB per octave").arg(near - far)));
        QVERIFY(near < -18.0 * order);
    }

    // Published poles of the Bessel low-pass normalised for unit delay, and
    // the frequency where each is 3 dB down: scaled to that frequency, the
    // sections' natural frequencies are |p| / w3 and their Q |p| / 2|Re p|.
    void besselSectionsMatchThePublishedPoles_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<double>("w3");
        QTest::addColumn<QVector<double>>("poles"); // real, imaginary part (upper half)
        QTest::newRow("2nd") << 2 << 1.3617 << QVector<double>{-1.5, 0.8660};
        QTest::newRow("3rd") << 3 << 1.7557 << QVector<double>{-2.3222, 0.0, -1.8389, 1.7544};
        QTest::newRow("4th") << 4 << 2.1139 << QVector<double>{-2.8962, 0.8672, -2.1038, 2.6574};
    }
    void besselSectionsMatchThePublishedPoles()
    {
        QFETCH(int, order);
        QFETCH(double, w3);
        QFETCH(QVector<double>, poles);
        QVector<PrototypeSection> sections = prototypeOf(Bessel, order);
        QCOMPARE(sections.size() * 2, poles.size());
        for (int i = 0; i < poles.size(); i += 2) {
            const double magnitude = std::hypot(poles[i], poles[i + 1]);
            const double omega = magnitude / w3;
            const double q = poles[i + 1] == 0.0 ? 0.0 : magnitude / (-2 * poles[i]);
            const bool found = std::any_of(sections.begin(), sections.end(), [&](auto s) {
                return std::abs(s.omega - omega) < 0.002 && std::abs(s.q - q) < 0.002;
            });
            QVERIFY2(found, qPrintable(QStringLiteral("w %1 Q %2").arg(omega).arg(q)));
        }
        const Chain chain = crossover(Pass::LowPass, Bessel, order, 300.0, kRate);
        QVERIFY(std::abs(magnitudeDbAt(chain, 300.0, kRate) - db(0.5)) < 1e-6);
    }

    void whatDoesNotActIsFlat_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("band off") << 0;
        QTest::newRow("all-pass band") << 1;
        QTest::newRow("bypassed EQ") << 2;
        QTest::newRow("Q zero") << 3;
        QTest::newRow("gain not a number") << 4;
        QTest::newRow("frequency zero") << 5;
    }
    void whatDoesNotActIsFlat()
    {
        QFETCH(int, kind);
        EqBand band{1000, 9.0, 2.0, EqBand::Peak, true};
        switch (kind) {
        case 0:
            band.on = false;
            break;
        case 1:
            band.type = EqBand::AllPass2;
            break;
        case 3:
            band.q = 0.0;
            break;
        case 4:
            band.gainDb = std::nan("");
            break;
        case 5:
            band.freqHz = 0;
            break;
        }
        // Crossovers with an order of 0 are off.
        ChannelFilters filters = channelWithBand(band);
        filters.eqBypassed = kind == 2;
        filters.highPass = {500.0, 0, Butterworth};
        filters.lowPass = {5000.0, 0, LinkwitzRiley};
        QCOMPARE(maxDeviation(chainOf(filters, kRate)), 0.0);
    }

    // The grid's shortcut gives the same levels as the complex response, and
    // a bypassed EQ keeps its crossovers.
    void gridAgreesWithTheComplexResponse()
    {
        ChannelFilters filters = channelWithBand({2000, 6.0, 4.0, EqBand::Peak, true});
        filters.highPass = {60.0, 3, Bessel};
        filters.lowPass = {12000.0, 4, LinkwitzRiley};
        const Grid grid(20.0, 20000.0, 64, kRate);
        for (bool bypassed : {false, true}) {
            filters.eqBypassed = bypassed;
            const Chain chain = chainOf(filters, kRate);
            const QVector<double> levels = grid.magnitudeDb(chain);
            for (int i = 0; i < grid.size(); ++i) {
                const double f = 20.0 * std::pow(1000.0, i / 63.0);
                QVERIFY(std::abs(levels[i] - magnitudeDbAt(chain, f, kRate)) < 1e-4);
            }
            QVERIFY(std::abs(magnitudeDbAt(chain, 60.0, kRate) - db(0.5)) < 0.1);
            QVERIFY(std::abs(magnitudeDbAt(chain, 2000.0, kRate) - (bypassed ? 0.0 : 6.0)) < 0.1);
        }
    }
};

QTEST_APPLESS_MAIN(TestFilterResponse)
#include "tst_filterresponse.moc"
