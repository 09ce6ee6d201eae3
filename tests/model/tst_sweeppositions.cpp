#include "model/SweepPositions.h"

#include <QtTest>

#include <cmath>

class TestSweepPositions : public QObject
{
    Q_OBJECT

private slots:
    // Levels are averaged as powers: 0 dB and -inf (no sound) give -3 dB, not
    // the mean of the dB values; points a sweep missed count only once.
    void averagesPowers()
    {
        const double nan = std::nan("");
        SweepPositions p;
        p.restart(2, {0.0, -10.0, -20.0, nan});
        QVERIFY(p.add({-100.0, -10.0, nan, nan}));
        const QVector<double> avg = p.average();
        QVERIFY(std::abs(avg[0] - 10.0 * std::log10((1.0 + 1e-10) / 2.0)) < 1e-9);
        QVERIFY(std::abs(avg[1] + 10.0) < 1e-9);
        QVERIFY(std::abs(avg[2] + 20.0) < 1e-9);
        QVERIFY(std::isnan(avg[3]));
        QCOMPARE(p.channel(), 2);
    }

    void holdsAtMostSixOfOneLength()
    {
        SweepPositions p;
        QVERIFY(!p.add({0.0}));
        p.restart(0, {0.0, 0.0});
        QVERIFY(!p.add({0.0}));
        for (int i = 1; i < SweepPositions::kMaxPositions; ++i)
            QVERIFY(p.add({0.0, 0.0}));
        QVERIFY(p.isFull());
        QVERIFY(!p.add({0.0, 0.0}));
        QCOMPARE(p.count(), 6);
        p.restart(5, {1.0, 1.0});
        QCOMPARE(p.count(), 1);
        QCOMPARE(p.channel(), 5);
    }
};

QTEST_GUILESS_MAIN(TestSweepPositions)
#include "tst_sweeppositions.moc"
