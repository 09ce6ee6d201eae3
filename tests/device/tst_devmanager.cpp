/*
 * Tests the device manager that holds the connected amplifier's counts, capability flags and
 * version, and the model table it draws on. The tests cover the built-in defaults, counts taken
 * from a selected model, and counts taken from a device information record. Once a valid record is
 * set, its counts win over any model chosen later. `infoRecord` builds such records byte by byte,
 * so each test sets only the fields it checks.
 */
#include "device/DevManager.h"
#include "device/ModelTable.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A device information record with the given counts and capability bytes.
UCharBuffer infoRecord(int outputs, int high, int low, int sourceBits, int scenes, int pageBits,
                       int family = 0)
{
    // All bytes not set below stay zero, so any field a test does not pass reads as zero in the
    // record.
    UCharBuffer record(DevManager::kDeviceInfoSize, 0);
    record[4] = 7; // patch
    record[5] = 2; // minor
    // The version text is built from these three bytes as major.minor.patch: 3, 2 and 7 give
    // "V3.2.7".
    record[6] = 3; // major
    record[14] = quint8(family);
    record[16] = quint8(outputs);
    record[17] = quint8(high);
    record[18] = quint8(low);
    record[19] = quint8(sourceBits);
    record[23] = quint8(scenes);
    record[24] = quint8(pageBits);
    return record;
}

} // namespace

class TestDevManager : public QObject
{
    Q_OBJECT

private slots:
    void startsWithDefaults()
    {
        DevManager dev;
        // Constructing a `DevManager` makes it the one `instance()` returns.
        QCOMPARE(DevManager::instance(), &dev);
        QCOMPARE(dev.outputs(), 12);
        QCOMPARE(dev.inputs(), 8);
        QCOMPARE(dev.sceneCount(), 10);
        QCOMPARE(dev.versionText(), QStringLiteral("V1.0.0"));
        QVERIFY(!dev.hasMicPage());
        QVERIFY(!dev.hasSubChannelMix());
        QVERIFY(!dev.isCompatibleFamily());
    }

    void selectedModelSetsCounts()
    {
        DevManager dev;
        QSignalSpy changed(&dev, &DevManager::DspDevChanged);
        dev.setSelectedModel(ModelTable::kKestaL);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(dev.outputs(), 10);
        QCOMPARE(dev.highInputs(), 6);
        QCOMPARE(dev.lowInputs(), 6);
        QCOMPARE(dev.inputs(), 6);
    }

    void deviceInfoWinsAndIsKept()
    {
        DevManager dev;
        QSignalSpy changed(&dev, &DevManager::DspDevChanged);
        // A 27-byte buffer is refused outright: no `DspDevChanged` is emitted and `infoValid()`
        // stays false.
        dev.setDeviceInfo(UCharBuffer(27, 0));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!dev.infoValid());

        // The source byte 0x28, page byte 0x09 and family 8 are expected to turn on S/PDIF, USB
        // source, sub-channel mix, mic page and compatible family, with aux off.
        dev.setDeviceInfo(infoRecord(8, 4, 6, 0x28, 8, 0x09, 8));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(dev.outputs(), 8);
        QCOMPARE(dev.inputs(), 6);
        QCOMPARE(dev.sceneCount(), 8);
        QCOMPARE(dev.versionText(), QStringLiteral("V3.2.7"));
        QVERIFY(dev.hasSpdifInput() && dev.isUsbSource() && !dev.isAuxInput());
        QVERIFY(dev.hasSubChannelMix() && dev.hasMicPage() && dev.isCompatibleFamily());

        // A model chosen later changes the selection only, not the counts.
        dev.setSelectedModel(ModelTable::kKestaA);
        QCOMPARE(dev.selectedModel(), ModelTable::kKestaA);
        QCOMPARE(dev.outputs(), 8);
        QVERIFY(!dev.isAuxInput());
    }

    void sixChannelModelHasSixScenes()
    {
        DevManager dev;
        // The record reports 10 scenes, but a six-channel model caps the count at 6.
        dev.setDeviceInfo(infoRecord(6, 4, 4, 0, 10, 0));
        ModelCode connected = ModelTable::kKestaB;
        // The source is asked again on each `sceneCount()` call, so changing `connected` through
        // the captured reference changes the result with no new record.
        dev.setCurrentModelSource([&connected] { return connected; });
        QCOMPARE(dev.sceneCount(), 6);
        connected = ModelTable::kKestaC;
        QCOMPARE(dev.sceneCount(), 10);
    }

    // The count comes as a byte from the amplifier: a value beyond the slots
    // the protocol has (or none at all) must not show or address slots that
    // do not exist.
    void reportedSceneCountIsBounded_data()
    {
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("count");
        // A reported 0 still yields one scene, and anything above 10 is clamped to 10. For
        // example, 255 gives 10.
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("ten") << 10 << 10;
        QTest::newRow("eleven") << 11 << 10;
        QTest::newRow("byte maximum") << 255 << 10;
    }
    void reportedSceneCountIsBounded()
    {
        QFETCH(int, reported);
        QFETCH(int, count);
        DevManager dev;
        dev.setDeviceInfo(infoRecord(8, 4, 4, 0, reported, 0));
        QCOMPARE(dev.sceneCount(), count);
    }

    void capabilitiesWithoutRecord_data()
    {
        QTest::addColumn<ModelCode>("model");
        QTest::addColumn<bool>("aux");
        QTest::addColumn<bool>("spdif");
        QTest::addColumn<bool>("usb");
        // Without a record the flags come from the selected model alone; model code 0 still
        // reports S/PDIF.
        QTest::newRow("none") << ModelCode(0) << false << true << false;
        QTest::newRow("Kesta-A") << ModelTable::kKestaA << true << false << false;
        QTest::newRow("Kesta-D") << ModelTable::kKestaD << true << false << true;
        QTest::newRow("Kesta-L") << ModelTable::kKestaL << true << true << false;
        QTest::newRow("Kesta-M") << ModelTable::kKestaM << false << true << false;
        QTest::newRow("Kesta-E") << ModelTable::kKestaE << false << false << false;
    }

    void capabilitiesWithoutRecord()
    {
        QFETCH(ModelCode, model);
        QFETCH(bool, aux);
        QFETCH(bool, spdif);
        QFETCH(bool, usb);
        DevManager dev;
        dev.setSelectedModel(model);
        QCOMPARE(dev.isAuxInput(), aux);
        QCOMPARE(dev.hasSpdifInput(), spdif);
        QCOMPARE(dev.isUsbSource(), usb);
    }

    void modelTable()
    {
        // Only named models are counted. `kKestaR` has a code but no name, so `modelName` returns
        // an empty string for it.
        QCOMPARE(ModelTable::namedModels().size(), 15);
        QCOMPARE(ModelTable::modelName(ModelTable::kKestaF), QStringLiteral("Kesta-F Pro"));
        QCOMPARE(ModelTable::modelName(ModelTable::kKestaR), QString());
        QCOMPARE(ModelTable::sampleRateKHz(ModelTable::kKestaQ), 96);
        QCOMPARE(ModelTable::sampleRateKHz(ModelTable::kKestaN), 48);
        // An unknown code falls back to 48 kHz, the same rate as ordinary models.
        QCOMPARE(ModelTable::sampleRateKHz(0x12345678), 48);
    }
};

QTEST_GUILESS_MAIN(TestDevManager)
#include "tst_devmanager.moc"
