/*
 * Tells an amplifier that is plugged in but cannot be opened apart from one that is missing, using
 * a simulated HID backend that each test installs. HidDevice is built over that backend and
 * reports isOpen and isAccessDenied. The denied flag only counts for a plugged device of the
 * expected vendor. The controller tests pair a CoreRig with a ScriptedPrompt that records
 * messages. They check that each plug produces one explanation, and that after access is granted
 * the next plug loads normally.
 */
#include "device/HidDevice.h"
#include "device/ModelTable.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnv.h"

#include <QtTest>

// An amplifier that is plugged in but may not be opened by this user (no udev
// rule) must be told apart from an absent one.
class TestAccessDenied : public QObject
{
    Q_OBJECT
private slots:
    // Each test installs a backend that lives on its stack; clearing the pointer here leaves no
    // destroyed backend for the next test.
    void cleanup() { HidBackend::install(nullptr); }

    void openReportsWhyItFailed_data()
    {
        QTest::addColumn<int>("productId");
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<bool>("expectOpen");
        QTest::addColumn<bool>("expectDenied");
        // Columns after the product id: plugged, denied by the backend, expected open, expected
        // denied.
        QTest::newRow("accessible")
            << ModelTable::kWholeSectionPid << true << false << true << false;
        QTest::newRow("denied") << ModelTable::kWholeSectionPid << true << true << false << true;
        QTest::newRow("denied, second generation")
            << ModelTable::kChannelPairsPid << true << true << false << true;
        QTest::newRow("unplugged")
            << ModelTable::kWholeSectionPid << false << false << false << false;
        // An unplugged device is reported neither open nor denied, even with the denied flag set.
        QTest::newRow("denied but unplugged")
            << ModelTable::kWholeSectionPid << false << true << false << false;
    }
    void openReportsWhyItFailed()
    {
        QFETCH(int, productId);
        QFETCH(bool, plugged);
        QFETCH(bool, denied);
        QFETCH(bool, expectOpen);
        QFETCH(bool, expectDenied);
        SimConfig config;
        config.productId = productId;
        SimAmplifier amplifier(config);
        SimHidBackend backend;
        const int port = backend.attach(&amplifier);
        backend.setAccessDenied(port, denied);
        if (!plugged)
            backend.unplug(port);
        HidBackend::install(&backend);

        // The device searches for the table's vendor id and product ids when it is constructed;
        // isOpen is read right afterwards.
        HidDevice device(ModelTable::kVendorId, ModelTable::productIds());
        QCOMPARE(device.isOpen(), expectOpen);
        QCOMPARE(device.isAccessDenied(), expectDenied);
    }

    void otherVendorIsNotReportedAsDenied()
    {
        SimAmplifier amplifier;
        SimHidBackend backend;
        // The amplifier is attached with vendor id 0x1234, not the vendor the device searches for,
        // so its denial must not be reported.
        backend.setAccessDenied(backend.attach(&amplifier, 0x1234), true);
        HidBackend::install(&backend);

        HidDevice device(ModelTable::kVendorId, ModelTable::productIds());
        QVERIFY(!device.isOpen());
        QVERIFY(!device.isAccessDenied());
    }

    // The controller tells the user once per plug and stays disconnected; once
    // access is granted, the next plug connects as usual.
    void controllerExplainsOncePerPlug()
    {
        ScriptedPrompt prompt;
        CoreRig rig;
        rig.backend.setAccessDenied(rig.port, true);
        rig.plug();
        rig.start();
        QVERIFY(!rig.device->isConnected());
        // The message arrives asynchronously, so its count is polled for up to the rig's wait
        // time.
        QTRY_COMPARE_WITH_TIMEOUT(prompt.messages.size(), 1, CoreRig::kWaitMs);
        QVERIFY(prompt.lastText().contains("access to it was denied"));
        QVERIFY(prompt.lastText().contains("69-plim.rules"));
        QCOMPARE(prompt.messages.last().title, QStringLiteral("Access denied"));

        // Further arrivals of the same plug (one per interface) stay quiet.
        rig.device->connectDevice();
        rig.device->connectDevice();
        QTest::qWait(50);
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(!rig.device->isConnected());

        // Each unplug is awaited through the spy so that the following plug counts as a new one.
        QSignalSpy connectState(rig.device, &DSPDevice::connectStateChanged);
        rig.unplug();
        QVERIFY(connectState.wait(CoreRig::kWaitMs));
        rig.plug();
        // A new plug explains again, which makes two messages.
        QTRY_COMPARE_WITH_TIMEOUT(prompt.messages.size(), 2, CoreRig::kWaitMs);
        QVERIFY(!rig.device->isConnected());

        rig.unplug();
        QVERIFY(connectState.wait(CoreRig::kWaitMs));
        // With access granted, the next plug runs the load sequence and connects.
        rig.backend.setAccessDenied(rig.port, false);
        rig.plug();
        QVERIFY(rig.waitForLoadSequence());
        QVERIFY(rig.device->isConnected());
        // Loading shows only its progress; no further explanation.
        const QStringList texts = prompt.texts();
        // Apart from "Loading ... " progress lines, only the two denial messages may appear.
        QCOMPARE(std::count_if(texts.cbegin(), texts.cend(),
                               [](const QString& t) { return !t.startsWith("Loading ... "); }),
                 2);
        QVERIFY(prompt.closeRequests > 0); // opening closes the message
    }

    void absentAmplifierShowsNothing()
    {
        ScriptedPrompt prompt;
        CoreRig rig;
        rig.start();
        // With nothing attached, a connection attempt fails without showing any message.
        rig.device->connectDevice();
        QTest::qWait(50);
        QVERIFY(!rig.device->isConnected());
        QVERIFY(prompt.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAccessDenied)
#include "tst_accessdenied.moc"
