/*
 * Tests the pure conversions from amplifier answers to measurement results, without any amplifier:
 * microphone spectrum levels to 64 points, sweep batches of ten float values into a 400-point
 * curve in decibels, and speaker distance and phase into delay, phase and distance. The helpers
 * build answer buffers with the first index in word 0 and values from byte 8, little-endian. Sweep
 * curves start filled with 50.0, so any point a batch did not write still shows that value.
 */
#include "device/MeasurementConversions.h"

#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <limits>

namespace {

// Levels go from byte 8 on in a 40-byte answer; bytes the caller does not set stay zero.
UCharBuffer spectrumAnswer(const QList<quint8>& levels)
{
    UCharBuffer answer(40, 0);
    for (int k = 0; k < levels.size(); ++k)
        answer[8 + k] = levels[k];
    return answer;
}

void putWord(UCharBuffer& buffer, int offset, quint32 value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

// 48 bytes hold the first index in word 0 and up to ten float values in words 2 to 11.
UCharBuffer sweepAnswer(quint32 first, const QList<float>& values)
{
    UCharBuffer answer(48, 0);
    putWord(answer, 0, first);
    for (int i = 0; i < values.size(); ++i) {
        quint32 raw;
        std::memcpy(&raw, &values[i], sizeof raw);
        putWord(answer, 8 + 4 * i, raw);
    }
    return answer;
}

QList<float> tenOf(float value)
{
    return QList<float>(10, value);
}

} // namespace

class TestMeasurementConversions : public QObject
{
    Q_OBJECT
private slots:
    // Levels are scaled so that 255 gives 100: 51 gives 20 and 102 gives 40, compared as float
    // results. Level k lands on point 2k, odd points are the mean of their neighbours, and the
    // last point 63, which has no right neighbour, takes the mean of 62 and 61.
    void spectrumInterpolatesOddPoints()
    {
        QList<quint8> levels(32, 0);
        levels[0] = 255;
        levels[30] = 51;
        levels[31] = 102;
        const QList<double> points = micSpectrumFromAnswer(spectrumAnswer(levels));
        QCOMPARE(points.size(), 64);
        QCOMPARE(points[0], 100.0);
        QCOMPARE(points[1], 50.0);
        QCOMPARE(points[2], 0.0);
        QCOMPARE(points[60], double(20.0f));
        QCOMPARE(points[62], double(40.0f));
        QCOMPARE(points[61], (points[60] + points[62]) * 0.5);
        QCOMPARE(points[63], (points[62] + points[61]) * 0.5);
    }

    // Values convert at 10·log10, so 0.001 gives -30 dB. Values below -100 dB or above 0 dB are
    // stored but mark the batch bad, and a negative value stores NaN and is bad as well.
    void sweepBatchValues_data()
    {
        QTest::addColumn<QList<float>>("values");
        QTest::addColumn<bool>("bad");
        QTest::addColumn<double>("firstPointDb");

        QTest::newRow("1.0 is 0 dB") << tenOf(1.0f) << false << 0.0;
        QTest::newRow("0.001 is -30 dB") << tenOf(0.001f) << false << -30.0;
        QTest::newRow("1e-11 is below -100 dB") << tenOf(1e-11f) << true << -110.0;
        QTest::newRow("2.0 is above 0 dB") << tenOf(2.0f) << true << double(10 * std::log10(2.0f));
        QTest::newRow("negative is not a number")
            << tenOf(-1.0f) << true << std::numeric_limits<double>::quiet_NaN();
    }
    void sweepBatchValues()
    {
        QFETCH(QList<float>, values);
        QFETCH(bool, bad);
        QFETCH(double, firstPointDb);
        QList<double> curve(400, 50.0);
        const SweepBatch batch = storeSweepBatch(sweepAnswer(20, values), curve);
        QCOMPARE(batch.first, 20);
        QCOMPARE(batch.bad, bad);
        if (std::isnan(firstPointDb))
            QVERIFY(std::isnan(curve[20]));
        else
            QVERIFY(qAbs(curve[20] - firstPointDb) < 1e-4);
        // A batch starting at 20 must leave point 19 untouched.
        QCOMPARE(curve[19], 50.0);
    }

    void sweepBatchWithAllBitsSetIsBad()
    {
        QList<double> curve(400, 50.0);
        UCharBuffer answer = sweepAnswer(0, tenOf(1.0f));
        // Value 3 becomes an all-ones word: points 0 to 2 are stored as 0 dB, and point 3 and
        // every later point keep 50.0.
        putWord(answer, 8 + 4 * 3, 0xFFFFFFFFu);
        const SweepBatch batch = storeSweepBatch(answer, curve);
        QVERIFY(batch.bad);
        QCOMPARE(curve[2], 0.0);
        QCOMPARE(curve[3], 50.0);
    }

    void sweepBatchStopsAtTheCurveEnd()
    {
        QList<double> curve(400, 50.0);
        // A batch at 395 has room for only five points; they are stored and the curve keeps its
        // 400 entries.
        const SweepBatch batch = storeSweepBatch(sweepAnswer(395, tenOf(0.1f)), curve);
        QCOMPARE(batch.first, 395);
        QVERIFY(!batch.bad);
        for (int i = 395; i < 400; ++i)
            QVERIFY(qAbs(curve[i] + 10.0) < 1e-4);
        QCOMPARE(curve.size(), 400);
    }

    void speakerResults_data()
    {
        QTest::addColumn<float>("distance");
        QTest::addColumn<float>("phase");
        QTest::addColumn<double>("delayMs");
        QTest::addColumn<double>("phaseDeg");
        QTest::addColumn<double>("distanceM");
        // Positive phase gives 180 degrees and negative 0; phases of 0.01, -0.02 and NaN mean no
        // signal, and every result becomes zero.
        QTest::newRow("positive phase") << 3.4f << 0.5f << 10.0 << 180.0 << double(3.4f);
        QTest::newRow("negative phase") << 1.7f << -0.5f << 5.0 << 0.0 << double(1.7f);
        QTest::newRow("phase 0.01: no signal") << 3.4f << 0.01f << 0.0 << 0.0 << 0.0;
        QTest::newRow("phase -0.02: no signal") << 3.4f << -0.02f << 0.0 << 0.0 << 0.0;
        QTest::newRow("phase not a number")
            << 3.4f << std::numeric_limits<float>::quiet_NaN() << 0.0 << 0.0 << 0.0;
    }
    void speakerResults()
    {
        QFETCH(float, distance);
        QFETCH(float, phase);
        QFETCH(double, delayMs);
        QFETCH(double, phaseDeg);
        QFETCH(double, distanceM);
        const SpeakerResult result = speakerResultFrom(distance, phase);
        QVERIFY(qAbs(result.delayMs - delayMs) < 1e-4);
        QCOMPARE(result.phaseDeg, phaseDeg);
        QCOMPARE(result.distanceM, distanceM);
    }
};

QTEST_GUILESS_MAIN(TestMeasurementConversions)
#include "tst_measurementconversions.moc"
