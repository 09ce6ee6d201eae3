/*
 * Checks the pure helpers behind firmware files: the image checksum, the layout of the upgrade
 * record sent to the target, and the file-name rules for amplifier and remote images. Each `_data`
 * function feeds rows to the slot of the same name, which fetches them with QFETCH and compares
 * one helper's result.
 */
#include "device/FirmwareFile.h"
#include "device/ModelTable.h"

#include <QtEndian>
#include <QtTest>

class TestFirmwareFile : public QObject
{
    Q_OBJECT
private slots:
    void checksumSumsWholeWords_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<quint32>("checksum");
        const QByteArray tenBytes = QByteArray::fromHex("01000000020000000300");
        // The checksum adds whole little-endian 32-bit words only: 1 + 2 = 3, and the trailing two
        // bytes "0300" do not fill a word and are left out.
        QTest::newRow("10 bytes: two words") << tenBytes << 3u;
        QTest::newRow("3 bytes: no word") << QByteArray::fromHex("ffffff") << 0u;
        // Bytes 78 56 34 12 read as one little-endian word give 0x12345678.
        QTest::newRow("little-endian") << QByteArray::fromHex("78563412") << 0x12345678u;
        // 0xFFFFFFFF + 2 overflows the 32-bit sum and leaves 1.
        QTest::newRow("wraps at 2^32") << QByteArray::fromHex("ffffffff02000000") << 1u;
    }
    void checksumSumsWholeWords()
    {
        QFETCH(QByteArray, image);
        QFETCH(quint32, checksum);
        QCOMPARE(firmwareImageChecksum(image), checksum);
    }

    void recordHasTheUpgradeLayout()
    {
        // The record is 28 bytes. It holds the marker in word 0, a zero word 4, then the image
        // length and checksum, and zeros from byte 16 on.
        const QByteArray record = upgradeRecord(kRemoteUpgradeMarker, 1000, 0xCAFEF00D);
        QCOMPARE(record.size(), 28);
        QCOMPARE(qFromLittleEndian<quint32>(record.constData()), kRemoteUpgradeMarker);
        QCOMPARE(qFromLittleEndian<quint32>(record.constData() + 4), 0u);
        QCOMPARE(upgradeRecordLength(record), 1000u);
        QCOMPARE(upgradeRecordChecksum(record), 0xCAFEF00Du);
        QCOMPARE(record.mid(16), QByteArray(12, '\0'));
        // Cut to 15 bytes, the record no longer holds the whole checksum field, and the accessor
        // gives 0.
        QCOMPARE(upgradeRecordChecksum(record.left(15)), 0u);
        // The two markers must differ because the target tells remote records from amplifier
        // records by them.
        QVERIFY(kAmplifierUpgradeMarker != kRemoteUpgradeMarker);
    }

    void amplifierNameRules_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<quint32>("model");
        QTest::addColumn<quint32>("version");
        QTest::addColumn<QString>("productName");
        QTest::addColumn<bool>("accepted");

        // With this version the accepted names carry "V<digit>.3", as the rows below show.
        const quint32 minor3 = 0x00010305;
        QTest::newRow("model prefix")
            << "Kesta-B_APP_V2.3.bin" << ModelTable::kKestaB << minor3 << "" << true;
        // The pattern may sit anywhere in the name, and any single digit may stand before ".3".
        QTest::newRow("any digit")
            << "x_Kesta-B_APP_V9.3_final.bin" << ModelTable::kKestaB << minor3 << "" << true;
        QTest::newRow("other minor")
            << "Kesta-B_APP_V2.4.bin" << ModelTable::kKestaB << minor3 << "" << false;
        QTest::newRow("other model")
            << "Kesta-C_APP_V2.3.bin" << ModelTable::kKestaB << minor3 << "" << false;
        // Matching is case-sensitive, so a lower-case name is refused.
        QTest::newRow("case matters")
            << "kesta-b_app_v2.3.bin" << ModelTable::kKestaB << minor3 << "" << false;
        QTest::newRow("model without display name")
            << "Kesta-R_APP_V1.3.bin" << ModelTable::kKestaR << minor3 << "" << true;
        // A non-empty product name replaces the model name in the pattern, so the model's own name
        // is then refused.
        QTest::newRow("product name wins")
            << "Amp9_APP_V1.3.bin" << ModelTable::kKestaB << minor3 << "Amp9" << true;
        QTest::newRow("model name with product name")
            << "Kesta-B_APP_V2.3.bin" << ModelTable::kKestaB << minor3 << "Amp9" << false;
        // An unknown model or an unknown DSP version turns the check off, and any name passes.
        QTest::newRow("unknown model: unchecked")
            << "anything.bin" << 0x12345678u << minor3 << "" << true;
        QTest::newRow("unknown version: unchecked")
            << "anything.bin" << ModelTable::kKestaB << kUnknownDspVersion << "" << true;
    }
    void amplifierNameRules()
    {
        QFETCH(QString, fileName);
        QFETCH(quint32, model);
        QFETCH(quint32, version);
        QFETCH(QString, productName);
        QFETCH(bool, accepted);
        QCOMPARE(isFirmwareNameAccepted(fileName, model, version, productName), accepted);
    }

    void remoteNameRules_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("accepted");
        // A remote image name must begin with "Remote", in that case, and end in ".bin".
        QTest::newRow("Remote_unit.bin") << "Remote_unit.bin" << true;
        QTest::newRow("unit_Remote.bin") << "unit_Remote.bin" << false;
        QTest::newRow("no .bin") << "Remote_unit.hex" << false;
        QTest::newRow("lower case") << "remote_unit.bin" << false;
    }
    void remoteNameRules()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, accepted);
        QCOMPARE(isRemoteFirmwareName(fileName), accepted);
    }
};

// Runs the tests on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFirmwareFile)
#include "tst_firmwarefile.moc"
