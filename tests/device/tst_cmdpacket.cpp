/*
 * Checks the command packet format and DataWriter, which builds packets and hands them to an
 * HidIoThread that writes them to a simulated amplifier. WriterFixture connects the backend, the
 * device and the link thread in its constructor and takes them apart in reverse order in its
 * destructor. The packet sequence counter is shared by the whole process, which fixes which test
 * must run first. Other tests cover checksum acceptance and rounding byte counts up to transfer
 * words.
 */
#include "device/CmdPacket.h"
#include "device/DataWriter.h"
#include "device/HidDevice.h"
#include "device/HidIoThread.h"
#include "device/ModelTable.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"
#include "support/TestEnv.h"

#include <QThread>
#include <QtTest>

// The writer handing its reports to the link thread, which writes them to one
// simulated amplifier.
struct WriterFixture
{
    WriterFixture()
    {
        // The backend is installed before HidDevice is built, because the device looks for its
        // port on construction.
        port = backend.attach(&amplifier);
        HidBackend::install(&backend);
        device.reset(new HidDevice(ModelTable::kVendorId, {ModelTable::kWholeSectionPid}));
        link.setDevice(device);
        link.startLink();
    }
    ~WriterFixture()
    {
        // The link thread stops before the device it writes to is released, and the backend is
        // removed last.
        link.stopLink();
        device.reset();
        HidBackend::install(nullptr);
    }
    QList<CmdPacket> receivedAfterWriting(int count)
    {
        // The caller compares what arrived: a short list shows a failed wait.
        (void)QTest::qWaitFor([&] { return backend.received(port).size() >= count; }, 5000);
        return backend.received(port);
    }

    SimAmplifier amplifier;
    SimHidBackend backend;
    int port = 0;
    QSharedPointer<HidDevice> device;
    HidIoThread link;
    // Members are built in order, so the writer is created after the link it points to and
    // destroyed before it.
    DataWriter writerObject{&link};
    DataWriter* writer = &writerObject;
};

class TestCmdPacket : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: the counter is process-wide and starts at 1.
    void counterStartsAtOneAndRefusedCallsUseAValue()
    {
        WriterFixture fixture;
        const QByteArray full(kPayloadSize, '\x5A');
        const QByteArray tooLong(kPayloadSize + 1, '\x5A');
        QVERIFY(fixture.writer->sendCmd(CmdReadDeviceInfo, nullptr, 0));
        // One byte beyond kPayloadSize is refused, yet the refused call still uses up a sequence
        // value, as the next packet's 3 shows.
        QVERIFY(!fixture.writer->sendCmd(CmdSetEqBand, tooLong.constData(), int(tooLong.size())));
        QVERIFY(fixture.writer->sendCmd(CmdSetEqBand, full.constData(), int(full.size())));

        const QList<CmdPacket> sent = fixture.receivedAfterWriting(2);
        QCOMPARE(sent[0].sequence, 1u);
        // A command with no data carries an all-zero payload.
        QCOMPARE(sent[0].payload, (std::array<quint8, kPayloadSize>{}));
        QCOMPARE(sent[1].sequence, 3u); // value 2 went to the refused call
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(sent[1].payload.data()), kPayloadSize),
                 full);
        for (const CmdPacket& packet : sent) {
            QCOMPARE(packet.magic, kPacketMagic);
            QVERIFY(verifyChecksum(packet.toBytes().constData()));
        }
    }

    void writeDataLimits()
    {
        WriterFixture fixture;
        const QByteArray report(kPacketSize + 1, '\1');
        // Null data and zero length both return true and deliver nothing, because the first packet
        // to arrive is the factory reset sent afterwards.
        QVERIFY(fixture.writer->writeData(nullptr, 10));
        QVERIFY(fixture.writer->writeData(report.constData(), 0));
        // A report longer than kPacketSize is refused.
        QVERIFY(!fixture.writer->writeData(report.constData(), kPacketSize + 1));
        QVERIFY(fixture.writer->sendCmd(CmdFactoryReset, nullptr, 0));
        QCOMPARE(fixture.receivedAfterWriting(1).first().cmd, CmdCode(CmdFactoryReset));
    }

    void checksum()
    {
        const CmdPacket request = CmdPacket::request(7, CmdReadDeviceInfo, nullptr, 0);
        QCOMPARE(request.checksum, 0x1EF001E3u);
        // Sequences 7 and 8 give the same checksum, so the sequence number is not part of it.
        QCOMPARE(CmdPacket::request(8, CmdReadDeviceInfo, nullptr, 0).checksum, request.checksum);
        QVERIFY(verifyChecksum(request.toBytes().constData()));
    }

    void verification_data()
    {
        QTest::addColumn<quint32>("cmd");
        QTest::addColumn<quint32>("checksum");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("matching") << quint32(CmdReadDeviceInfo) << 0x1EF001E3u << true;
        QTest::newRow("off by one") << quint32(CmdReadDeviceInfo) << 0x1EF001E4u << false;
        // 0xBEEFFEE3 + 0x4110011D wraps to zero: rejected although the field matches.
        QTest::newRow("sum zero") << 0x4110011Du << 0u << false;
    }
    void verification()
    {
        QFETCH(quint32, cmd);
        QFETCH(quint32, checksum);
        QFETCH(bool, accepted);
        CmdPacket packet = CmdPacket::request(1, cmd, nullptr, 0);
        // The packet is built normally, and then its checksum field is overwritten with the row's
        // value.
        packet.checksum = checksum;
        QCOMPARE(verifyChecksum(packet.toBytes().constData()), accepted);
    }

    void transferWordsRoundUp_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("words");
        // Zero bytes still take one word, and a partial word rounds up: 5 bytes make 2 words,
        // while 12004 / 4 = 3001 and 1996 / 4 = 499 divide exactly.
        QTest::newRow("empty still one") << 0 << 1;
        QTest::newRow("partial word") << 5 << 2;
        QTest::newRow("parameter block") << 12004 << 3001;
        QTest::newRow("scene pair") << 1996 << 499;
    }
    void transferWordsRoundUp()
    {
        QFETCH(int, bytes);
        QFETCH(int, words);
        QCOMPARE(transferWords(bytes), words);
    }
};

QTEST_GUILESS_MAIN(TestCmdPacket)
#include "tst_cmdpacket.moc"
