/*
 * Checks how CoreServices builds the program's core objects and takes them down. A simulated HID
 * backend is installed around each test, and a DevManager created on the stack acts as the
 * process-wide device holder. The first test passes a settings callback and records what already
 * exists at the moment it runs, then compares each static instance() with the core's accessors.
 * The second test lets a core go out of scope and checks which instances are cleared and which
 * survive.
 */
#include "base/UCharBuffer.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/HidBackend.h"
#include "model/CoreServices.h"
#include "model/DataManager.h"
#include "model/MementoManager.h"
#include "sim/SimHidBackend.h"

#include <QtTest>

// The core's object graph: start-up order, the process-wide instances, and
// their end.
class TestCoreServices : public QObject
{
    Q_OBJECT
private slots:
    void init() { HidBackend::install(&m_backend); } // no amplifier plugged in
    void cleanup() { HidBackend::install(nullptr); }

    void settingsComeBetweenHolderAndController()
    {
        DevManager devices;
        bool holderBefore = false;
        bool controllerBefore = true;
        QObject* settingsParent = nullptr;
        // The flags start at the values that would fail the checks, so the test passes only if the
        // callback really runs, with the holder already registered and no DSPDevice yet.
        CoreServices core(nullptr, [&](QObject* parent) {
            holderBefore = DevManager::instance() == &devices;
            controllerBefore = DSPDevice::instance() != nullptr;
            settingsParent = parent;
        });
        QVERIFY(holderBefore);
        QVERIFY(!controllerBefore);
        QCOMPARE(settingsParent, &core);
        QCOMPARE(core.devices(), &devices);
        QCOMPARE(DSPDevice::instance(), core.device());
        QCOMPARE(MementoManager::instance(), core.memory());
        QCOMPARE(DataManager::instance(), core.model());
        // After start-up, looking up the name "UCharBuffer" must find the same meta type as the
        // compile-time lookup.
        QCOMPARE(QMetaType::fromName("UCharBuffer"), QMetaType::fromType<UCharBuffer>());
    }

    void endingClearsTheInstances()
    {
        DevManager devices;
        {
            // Built with no arguments, so no settings callback runs.
            CoreServices core;
            QVERIFY(DataManager::instance());
        }
        QVERIFY(!DSPDevice::instance());
        QVERIFY(!MementoManager::instance());
        QVERIFY(!DataManager::instance());
        QCOMPARE(DevManager::instance(), &devices); // the holder is not the core's own
    }

private:
    // Installed in init and removed in cleanup, so each test function starts from the same empty
    // backend.
    SimHidBackend m_backend;
};

QTEST_GUILESS_MAIN(TestCoreServices)
#include "tst_coreservices.moc"
