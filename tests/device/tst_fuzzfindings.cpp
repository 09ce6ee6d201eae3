// Regression tests for what the fuzz targets in fuzz/ found. Each case is the
// smallest form of a finding; the sanitizer build (preset "asan") turns the
// undefined behaviour they once had into a failure.

#include "device/FirmwareFile.h"
#include "device/ModelTable.h"
#include "device/RemoteTime.h"
#include "support/TestEnv.h"
#include "support/TransferRig.h"

#include <QSignalSpy>
#include <QtTest>

class TestFuzzFindings : public QObject
{
    Q_OBJECT
private slots:
    // A single-packet read of length 0 has an empty transfer buffer; its
    // answer must complete it without copying into the missing storage.
    void zeroLengthReadCompletesWithEmptyData()
    {
        TransferRig link;
        QSignalSpy received(&link.transfer, &DataTransfer::dataRecieved);
        QVERIFY(link.transfer.requestRead(CmdReadDeviceInfo, 0, nullptr, false, 1000));
        QVERIFY(received.wait(5000));
        QCOMPARE(received.first().at(1).value<UCharBuffer>(), UCharBuffer());
        QVERIFY(!link.transfer.isPending(CmdReadDeviceInfo));
    }

    // The product name comes from the amplifier; place markers in it are
    // text, only the digit mark after it stands for the digit.
    void placeMarkersInTheProductNameAreText_data()
    {
        QTest::addColumn<QString>("productName");
        QTest::newRow("%1") << "Amp%1";
        QTest::newRow("%0 and %2") << "A%0%2";
        QTest::newRow("%99") << "%99";
    }
    void placeMarkersInTheProductNameAreText()
    {
        QFETCH(QString, productName);
        const quint32 minor3 = 0x00010305;
        QVERIFY(isFirmwareNameAccepted(productName + "_APP_V7.3.bin", ModelTable::kKestaB, minor3,
                                       productName));
        QVERIFY(!isFirmwareNameAccepted(productName + "_APP_V7.4.bin", ModelTable::kKestaB, minor3,
                                        productName));
    }

    // The seconds of a remote-time entry are multiplied in 64 bits; a number
    // whose milliseconds do not fit gives nothing instead of overflowing.
    void remoteTimeEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms"); // -1: no value
        QTest::newRow("menu entry") << "3s" << 3000;
        QTest::newRow("every s removed") << "1s0s" << 10000;
        QTest::newRow("no number") << "s" << -1;
        QTest::newRow("fraction") << "1.5s" << -1;
        QTest::newRow("largest") << "2147483s" << 2147483000;
        QTest::newRow("overflow") << "2147484s" << -1;
        QTest::newRow("int range") << "2147483647s" << -1;
    }
    void remoteTimeEntries()
    {
        QFETCH(QString, text);
        QFETCH(int, ms);
        QCOMPARE(remoteMsOfEntry(text).value_or(-1), ms);
    }
};

QTEST_GUILESS_MAIN(TestFuzzFindings)
#include "tst_fuzzfindings.moc"
