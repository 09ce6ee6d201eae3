/*
 * Checks the text form of response curves and the level lookups over them. `parse` keeps frequency
 * and level pairs and reports refused lines by number, and `write` produces text that `parse`
 * reads back unchanged. `levelAt` interpolates between points on a log frequency axis, and
 * `targetAt` gives the level of a named target shape. Each test calls these static functions
 * directly on literal data, so the tests share no state.
 */
#include "model/ResponseCurve.h"

#include <QtTest>

class TestResponseCurve : public QObject
{
    Q_OBJECT

private slots:
    // Separators and comments as measurement programs write them; refused
    // lines are named by number and nothing else is lost.
    void readsPairs()
    {
        const auto content = ResponseCurve::parse(QStringLiteral(
            "* exported target\n"
            "# another comment\n"
            "1000 -1.5\n"
            "20,3.0\n"
            "  100\t2.25   # trailing note\n"
            "loud 3\n"
            "500\n"
            "-10 2\n"
            "20000;-6 * end\n"));
        // The first point is 20 Hz although 1000 Hz came first in the text, so the parsed points
        // come out sorted by frequency: 20, 100, 1000, 20000.
        QCOMPARE(content.points.size(), 4);
        QCOMPARE(content.points.first().freqHz, 20.0);
        QCOMPARE(content.points.first().db, 3.0);
        QCOMPARE(content.points[1].db, 2.25);
        QCOMPARE(content.points.last().db, -6.0);
        // Line numbers count from 1 and include comment lines, so the three refused lines are 6, 7
        // and 8.
        QCOMPARE(content.problems.size(), 3);
        QCOMPARE(content.problems[0].line, 6);
        QCOMPARE(content.problems[1].line, 7);
        QCOMPARE(content.problems[2].line, 8);
        // A text of comments only gives no points and is not usable.
        QVERIFY(!ResponseCurve::parse(QStringLiteral("* nothing\n")).isUsable());
    }

    void writesWhatItReads()
    {
        const QList<ResponseCurve::Point> points{{20.0, -12.5}, {1000.0, 0.25}, {20000.0, -3.0}};
        // The doubles are compared exactly after the round trip, so `write` must keep every digit
        // these values carry.
        const auto back = ResponseCurve::parse(ResponseCurve::write("CH3 sweep", points));
        QVERIFY(back.isUsable());
        QCOMPARE(back.points.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(back.points[i].freqHz, points[i].freqHz);
            QCOMPARE(back.points[i].db, points[i].db);
        }
    }

    void interpolatesOnALogAxis_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("db");
        // Outside the points the level is held at the nearest end: 10 Hz gives the first level and
        // 30 kHz the last.
        QTest::newRow("below the first point") << 10.0 << 6.0;
        QTest::newRow("on a point") << 100.0 << 6.0;
        // The geometric mean of 100 and 400 is 200 Hz, one octave from each end, so interpolating
        // in log frequency gives the middle of 6 and 0 dB, which is 3 dB.
        QTest::newRow("halfway in octaves") << std::sqrt(100.0 * 400.0) << 3.0;
        QTest::newRow("beyond the last point") << 30000.0 << -6.0;
    }
    void interpolatesOnALogAxis()
    {
        QFETCH(double, freq);
        QFETCH(double, db);
        const QList<ResponseCurve::Point> points{{100.0, 6.0}, {400.0, 0.0}, {20000.0, -6.0}};
        QVERIFY(std::abs(ResponseCurve::levelAt(points, freq) - db) < 1e-9);
    }

    void carTargetShape_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("db");
        QTest::newRow("deep bass") << 30.0 << 6.0;
        QTest::newRow("bass corner") << 60.0 << 6.0;
        // In the car target, +6 dB up to 60 Hz eases to 0 dB at 200 Hz in log frequency, so
        // sqrt(60*200) lands on +3 dB. From 1 kHz down to -6 dB at 20 kHz, sqrt(1000*20000) lands
        // on -3 dB.
        QTest::newRow("halfway up the easing") << std::sqrt(60.0 * 200.0) << 3.0;
        QTest::newRow("end of the bass") << 200.0 << 0.0;
        QTest::newRow("mid range") << 700.0 << 0.0;
        QTest::newRow("treble halfway") << std::sqrt(1000.0 * 20000.0) << -3.0;
        QTest::newRow("top") << 20000.0 << -6.0;
    }
    void carTargetShape()
    {
        QFETCH(double, freq);
        QFETCH(double, db);
        using T = ResponseCurve::Target;
        QVERIFY(std::abs(ResponseCurve::targetAt(T::Car, freq) - db) < 1e-9);
        // The `Flat` target gives exactly 0 dB at every frequency in the rows.
        QCOMPARE(ResponseCurve::targetAt(T::Flat, freq), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestResponseCurve)
#include "tst_responsecurve.moc"
