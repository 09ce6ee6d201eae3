/*
 * Tests how HidDevice opens an amplifier and how HidWatcher recognises and reports one, all
 * against SimHidBackend. SimPorts installs the simulator backend for its own lifetime and attaches
 * simulated amplifiers by product id, returning their port handles for later checks. The opening
 * tests count open attempts and the handle log to show how the device behaves when access is
 * denied or another handle is still open. The watcher tests cover its match strings and hotplug
 * reports from both backend notifications and polling.
 */
#include "base/Timing.h"
#include "device/HidDevice.h"
#include "device/HidWatcher.h"
#include "device/ModelTable.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"
#include "support/TestEnv.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// The order of this list, not the order of attaching, decides which present amplifier is opened.
const QList<int> kProductIds = ModelTable::productIds();

SimConfig withProductId(int productId)
{
    SimConfig config;
    config.productId = productId;
    return config;
}

// Amplifiers on the simulator backend, installed for the lifetime of the object.
struct SimPorts
{
    // The install lasts exactly as long as the object; the destructor removes the backend again.
    SimPorts() { HidBackend::install(&backend); }
    ~SimPorts() { HidBackend::install(nullptr); }
    int attach(int productId, quint16 vendorId = ModelTable::kVendorId)
    {
        amplifiers.push_back(std::make_unique<SimAmplifier>(withProductId(productId)));
        return backend.attach(amplifiers.back().get(), vendorId);
    }

    // Declared before backend, so the backend, which holds raw pointers to these amplifiers, is
    // destroyed first.
    std::vector<std::unique_ptr<SimAmplifier>> amplifiers;
    SimHidBackend backend;
};

} // namespace

class TestHidDevice : public QObject
{
    Q_OBJECT
private slots:
    void opensTheFirstProductIdThatIsPresent()
    {
        SimPorts ports;
        ports.attach(ModelTable::kChannelPairsPid);
        ports.attach(ModelTable::kWholeSectionPid);
        HidDevice device(ModelTable::kVendorId, kProductIds);
        QVERIFY(device.isOpen());
        // The whole-section amplifier is opened though it was attached second, because its product
        // id comes first in the list.
        QCOMPARE(device.productId(), ModelTable::kWholeSectionPid);
        device.close();
        // After close the product id reads 0 and any read fails with -1.
        QCOMPARE(device.productId(), 0);
        QCOMPARE(device.read(nullptr, 64, 0), -1);
    }

    // A denied open is tried once and not retried.
    void absentOrDeniedAmplifierCostsOneAttempt()
    {
        SimPorts ports;
        const int denied = ports.attach(ModelTable::kWholeSectionPid);
        ports.backend.setAccessDenied(denied, true);
        HidDevice device(ModelTable::kVendorId, kProductIds);
        QVERIFY(!device.isOpen());
        QCOMPARE(device.productId(), 0);
        QCOMPARE(ports.backend.openAttempts(denied), 1);
    }

    void waitsForAHandleStillHeldElsewhere()
    {
        // Real intervals here: the earlier handle is released after 50 ms,
        // long before the procedure would stop waiting (about 9 s).
        Timing::setScale(1.0);
        SimPorts ports;
        const int port = ports.attach(ModelTable::kWholeSectionPid);
        // Held in a shared_ptr so the other thread can close the handle by resetting it while the
        // constructor below is still waiting.
        auto held = std::make_shared<HidDevice>(ModelTable::kVendorId, kProductIds);
        QVERIFY(held->isOpen());
        std::thread releaser([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            held.reset();
        });
        HidDevice reopened(ModelTable::kVendorId, kProductIds);
        releaser.join();
        // The real-time scale is restored before the checks, so a failing check cannot leave it
        // set for later tests.
        Timing::setScale(TestEnv::kTimeScale);

        QVERIFY(reopened.isOpen());
        QCOMPARE(ports.backend.handleLog(), QStringList({"open", "close", "open"}));
        QCOMPARE(ports.backend.openAttempts(port), 2); // no attempt while the flag was set
    }

    // The first handle stays open for the whole test; the second still opens, after exactly two
    // attempts.
    void triesAgainFromPass46WhenTheHandleIsNeverReleased()
    {
        SimPorts ports;
        const int port = ports.attach(ModelTable::kWholeSectionPid);
        HidDevice held(ModelTable::kVendorId, kProductIds);
        HidDevice second(ModelTable::kVendorId, kProductIds);
        QVERIFY(second.isOpen());
        QCOMPARE(ports.backend.openAttempts(port), 2);
    }

    void emptyProductListIsAProgrammingError()
    {
        SimPorts ports;
        try {
            // An empty product list throws at construction, before any watching starts.
            HidWatcher watcher(ModelTable::kVendorId, {});
            QFAIL("no exception");
        } catch (const std::invalid_argument& error) {
            QCOMPARE(QByteArray(error.what()), QByteArray("pids is empty"));
        }
    }

    void matchStringsAreCaseSensitive_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("matches");
        // A path matches when it contains one of the match strings exactly; case counts, so the
        // lower-case "vid_"/"pid_" row fails.
        QTest::newRow("interface path") << "\\\\?\\HID#VID_2018&PID_0101&MI_00#7&2a&0&0000" << true;
        QTest::newRow("second product") << "HID\\VID_2018&PID_0102" << true;
        QTest::newRow("lower-case prefixes") << "\\\\?\\hid#vid_2018&pid_0101&mi_00" << false;
        QTest::newRow("other product") << "HID\\VID_2018&PID_0103" << false;
        QTest::newRow("other vendor") << "HID\\VID_1234&PID_0101" << false;
        // devicePathFromHidId turns udev's bus:vendor:product form into a matching path; a form
        // with only two fields matches nothing.
        QTest::newRow("from udev HID_ID")
            << HidWatcher::devicePathFromHidId("0003:00002018:00000101") << true;
        QTest::newRow("malformed HID_ID") << HidWatcher::devicePathFromHidId("2018:0101") << false;
    }
    void matchStringsAreCaseSensitive()
    {
        QFETCH(QString, path);
        QFETCH(bool, matches);
        SimPorts ports;
        HidWatcher watcher(ModelTable::kVendorId, kProductIds);
        QCOMPARE(watcher.matchStrings(), QStringList({"VID_2018&PID_0101", "VID_2018&PID_0102"}));
        QCOMPARE(watcher.matches(path), matches);
    }

    void reportsArrivalAndRemovalOfTheAmplifierOnly_data()
    {
        QTest::addColumn<bool>("backendNotifies");
        QTest::addColumn<HidWatcher::Source>("source");
        QTest::newRow("backend notifications") << true << HidWatcher::Source::Backend;
        QTest::newRow("enumeration polling") << false << HidWatcher::Source::Polling;
    }
    void reportsArrivalAndRemovalOfTheAmplifierOnly()
    {
        QFETCH(bool, backendNotifies);
        QFETCH(HidWatcher::Source, source);
        SimPorts ports;
        // Whether the backend sends hotplug notices decides if the watcher listens to them or
        // falls back to enumeration polling.
        ports.backend.setNotifiesHotplug(backendNotifies);
        const int other = ports.attach(ModelTable::kWholeSectionPid, 0x1234);
        const int ours = ports.attach(ModelTable::kChannelPairsPid);
        HidWatcher watcher(ModelTable::kVendorId, kProductIds);
        QCOMPARE(watcher.source(), source);
        QSignalSpy connected(&watcher, &HidWatcher::connected);
        QSignalSpy removed(&watcher, &HidWatcher::removed);

        // The other vendor's port is unplugged and plugged too, but only our amplifier may raise
        // signals. Hence exactly one removal and one arrival, with 5 s left for polling to notice.
        ports.backend.unplug(other);
        ports.backend.unplug(ours);
        QTRY_COMPARE_WITH_TIMEOUT(removed.size(), 1, 5000);
        ports.backend.plug(other);
        ports.backend.plug(ours);
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 5000);
        QCOMPARE(removed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHidDevice)
#include "tst_hiddevice.moc"
