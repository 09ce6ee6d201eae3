#include "model/AutoEqSession.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"

#include <QtTest>

namespace {

// A sweep polls with answer time-outs of 100 ms, three tries each: at the
// rig's usual scale that leaves 30 ms, which the scheduling of a loaded
// two-core machine can exceed (the sweep then ends as failed). Half speed
// leaves 150 ms.
constexpr double kSweepTimeScale = 0.5;

} // namespace

// The whole loop against the simulated amplifier, whose microphone hears each
// channel through a cabin and the channel's own filters: sweep, fit eight
// bands to the flat target, apply, sweep again.
class TestAutoEqLoop : public QObject
{
    Q_OBJECT

    static double deviationOf(const AutoEqSession& session)
    {
        return AutoEqFit::deviationDb(session.grid(), session.measurement(), session.targetDb(),
                                      session.fromHz(), session.toHz());
    }

private slots:
    void sweepFitApplySweep_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("CH1") << 0;
        QTest::newRow("CH4") << 3;
        QTest::newRow("CH8") << 7;
    }
    void sweepFitApplySweep()
    {
        QFETCH(int, channel);
        ScriptedPrompt prompt;
        CoreRig rig(SimAmplifier::Config(), kSweepTimeScale);
        QVERIFY(rig.startConnected());
        DataManager* data = rig.data;
        AutoEqSession session(data);
        QVector<EqBand> before;
        for (int band = 0; band < data->eqBandCount(); ++band)
            before.append(data->eqBand(channel, band));

        QVERIFY(data->startFreqScan(channel));
        QVERIFY(session.takeSweep(channel, false));
        const double measuredBefore = deviationOf(session);
        const AutoEqFit::Result result = session.fit();
        QVERIFY2(result.ok(), qPrintable(result.refusal));
        QVERIFY(session.applyRefusal().isEmpty());
        session.apply();
        QVERIFY(rig.waitForWrites());
        for (int band = 0; band < result.bands.size(); ++band) {
            const EqBand now = data->eqBand(channel, band);
            QCOMPARE(now.freqHz, int(result.bands[band].freqHz));
            QCOMPARE(float(now.gainDb), float(result.bands[band].gainDb));
        }
        QCOMPARE(rig.amplifier.blockBytes(), rig.device->params().blockBytes());

        QVERIFY(data->startFreqScan(channel));
        QVERIFY(session.takeSweep(channel, false));
        const double measuredAfter = deviationOf(session);
        qInfo("CH%d: %.2f dB RMS before, %.2f dB RMS after (fit predicted %.2f)", channel + 1,
              measuredBefore, measuredAfter, result.rmsAfterDb);
        QVERIFY2(measuredBefore >= 3.0, qPrintable(QString::number(measuredBefore)));
        QVERIFY2(measuredAfter <= 1.5, qPrintable(QString::number(measuredAfter)));

        QVERIFY(session.canUndo());
        session.undo();
        QVERIFY(rig.waitForWrites());
        for (int band = 0; band < data->eqBandCount(); ++band)
            QVERIFY(data->eqBand(channel, band).sameAs(before[band]));
        QCOMPARE(rig.amplifier.blockBytes(), rig.device->params().blockBytes());
    }

    // Positions average as powers; a sweep of another channel starts over.
    void positionsOfOneChannel()
    {
        ScriptedPrompt prompt;
        CoreRig rig(SimAmplifier::Config(), kSweepTimeScale);
        QVERIFY(rig.startConnected());
        AutoEqSession session(rig.data);
        QVERIFY(!session.takeSweep(2, false)); // nothing measured yet
        QVERIFY(rig.data->startFreqScan(2));
        QVERIFY(session.takeSweep(2, false));
        QVERIFY(rig.data->startFreqScan(2));
        QVERIFY(session.takeSweep(2, true));
        QCOMPARE(session.positions().count(), 2);
        QVERIFY(session.positions().sweeps()[0] != session.positions().sweeps()[1]);
        QVERIFY(rig.data->startFreqScan(4));
        QVERIFY(session.takeSweep(4, true));
        QCOMPARE(session.positions().count(), 1);
        QCOMPARE(session.channel(), 4);
    }
};

QTEST_GUILESS_MAIN(TestAutoEqLoop)
#include "tst_autoeqloop.moc"
