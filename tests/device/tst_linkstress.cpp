// Unplugs the simulated amplifier at random moments of heavy traffic in both
// directions (a parameter load reading its chunks while bursts of parameter
// writes go out) and plugs it in again. Run under the sanitizer preset it
// shows that no call reaches a closed handle and nothing is freed twice; the
// simulator shows that no two calls on one handle ever overlapped.

#include "device/ModelTable.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestLinkStress : public QObject
{
    Q_OBJECT

private slots:
    void unplugsDuringTrafficInBothDirections_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("whole section") << ModelTable::kWholeSectionPid;
        QTest::newRow("channel pairs") << ModelTable::kChannelPairsPid;
    }
    void unplugsDuringTrafficInBothDirections()
    {
        QFETCH(int, pid);
        constexpr int kRounds = 12;
        constexpr int kWritesPerBurst = 40;
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);

        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(pid));
        QVERIFY(rig.startConnected());
        rig.backend.setLatency(rig.port, 1);
        DSPDevice& device = *rig.device;

        for (int round = 0; round < kRounds; ++round) {
            device.loadDspConfigs();
            for (int i = 0; i < kWritesPerBurst; ++i)
                device.setChannelGain(i % 8, -double(round * kWritesPerBurst + i) / 100.0, true);
            const int unplugAfterMs = int(random.bounded(1, 80));
            QTimer::singleShot(unplugAfterMs, &rig.backend, [&] { rig.unplug(); });
            QVERIFY(QTest::qWaitFor([&] { return !device.isConnected(); }, CoreRig::kWaitMs));
            QCOMPARE(device.pendingWrites(), 0);
            rig.plug();
            QVERIFY(rig.waitForLoadSequence());
        }
        QCOMPARE(rig.backend.overlappingCalls(rig.port), 0);
        QCOMPARE(rig.backend.handlesUsedByTwoThreads(rig.port), 0);
        QCOMPARE(rig.backend.openHandles(rig.port), 1);
    }
};

QTEST_GUILESS_MAIN(TestLinkStress)
#include "tst_linkstress.moc"
