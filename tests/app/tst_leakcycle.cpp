// One life of the program against the simulated amplifier: start (the object
// graph of SysManager), connect, load, edit, disconnect, quit. In the sanitizer
// build (preset "asan") LeakSanitizer checks at exit that nothing of the
// program's own was left behind.

#include "app/SysManager.h"
#include "device/DSPDevice.h"
#include "model/DataManager.h"
#include "sim/SimSession.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

class TestLeakCycle : public QObject
{
    Q_OBJECT
private slots:
    void startConnectLoadEditDisconnectQuit()
    {
        constexpr int kWaitMs = 20000;
        SimSession simulator{SimConfig()};
        auto* system = new SysManager(qApp);
        DSPDevice* device = DSPDevice::instance();
        QVERIFY(device);
        QSignalSpy loaded(device, &DSPDevice::dspParaLoaded);
        QVERIFY(loaded.wait(kWaitMs));

        DataManager::instance()->setChannelGain(0, -6.0, true);
        QTRY_COMPARE_WITH_TIMEOUT(device->pendingWrites(), 0, kWaitMs);
        QCOMPARE(float(simulator.amplifier().withState(
                     [](SimState& s) { return float(s.area.block.channels[0].gainDb); })),
                 -6.0f);

        simulator.backend().unplug(simulator.port());
        QTRY_VERIFY_WITH_TIMEOUT(!device->isConnected(), kWaitMs);

        delete system; // what the end of the program does with the object graph
    }
};

QTEST_MAIN(TestLeakCycle)
#include "tst_leakcycle.moc"
