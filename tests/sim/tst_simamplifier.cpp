/*
 * Tests the simulated amplifier by sending protocol requests through a TransferRig, whose transfer
 * member issues the requests and whose amplifier member answers them. Results are inspected under
 * withState. The helpers turn records into raw bytes and slice the simulator's parameter area,
 * which is the block followed by the sub/mic record, so each write is checked at the offset where
 * it should land. Further tests cover saving, selecting and reading scenes, whole or by channel
 * pair, the upgrade handshake with its checksum, and building a session from command-line model
 * and product id strings.
 */
#include "device/CmdRecords.h"
#include "device/FirmwareFile.h"
#include "device/ModelTable.h"
#include "sim/SimSession.h"
#include "support/TestEnv.h"
#include "support/TransferRig.h"

#include <QtTest>

#include <cstring>

namespace {

// Copies the record's in-memory bytes, so comparisons see exactly its layout.
template <typename Record> QByteArray bytesOf(const Record& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

QByteArray areaBytes(SimAmplifier& amplifier, qsizetype offset, qsizetype size)
{
    // withState runs the lambda on the simulator's state and returns its result, and the slice is
    // cut from the area's raw bytes.
    return amplifier.withState([&](SimState& s) { return bytesOf(s.area).mid(offset, size); });
}

QByteArray words(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    // Appends each value in host byte order, four bytes apiece.
    for (quint32 value : values)
        bytes.append(reinterpret_cast<const char*>(&value), 4);
    return bytes;
}

} // namespace

// The simulated amplifier's side of the protocol, driven through the real
// transfer engine.
class TestSimAmplifier : public QObject
{
    Q_OBJECT
private slots:
    // A single-packet write lands in the amplifier's own parameter area.
    void writesChangeTheParameterArea_data()
    {
        QTest::addColumn<quint32>("cmd");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<qsizetype>("offset"); // into block + sub/mic record
        QTest::addColumn<QByteArray>("stored");

        FilterRecord filter{};
        filter.channel = 2;
        filter.band = kHighPassFilter;
        filter.filter = FilterParams{4.0f, 80.0f, -3.0f, 0.7f, 3.0f};
        // The offset of channel 2's high-pass band is built up from the channel array's start, two
        // channel records, the filters array, and kHighPassFilter bands into it. Only the
        // FilterParams part is stored, not the channel and band numbers.
        QTest::newRow("high-pass of channel 2")
            << quint32(CmdSetHighPass) << bytesOf(filter)
            << qsizetype(offsetof(DspParamBlock, channels) + 2 * sizeof(ChannelParams) +
                         offsetof(ChannelParams, filters) + kHighPassFilter * sizeof(FilterParams))
            << bytesOf(filter.filter);

        // The volume record is stored as it is, at the start of the settings.
        const VolumeRecord volume{-10.0f, 3.0f, 1.0f, 0.0f};
        QTest::newRow("volumes") << quint32(CmdSetOutVolume) << bytesOf(volume)
                                 << qsizetype(offsetof(DspParamBlock, settings)) << bytesOf(volume);

        // The first word selects channel 1. The five floats that follow land at
        // sizeof(ChannelParams), the start of channel 1 in the block, without that leading word.
        const QByteArray output =
            words({1}) + bytesOf(std::array<f32le, 5>{-6.0f, 1.5f, 180.0f, 0.0f, 1.0f});
        QTest::newRow("channel output of channel 1")
            << quint32(CmdSetChannelOutput) << output << qsizetype(sizeof(ChannelParams))
            << output.mid(4);

        QTest::newRow("input source")
            << quint32(CmdSetInputSource) << words({3})
            << qsizetype(offsetof(DspParamBlock, settings) + offsetof(DspSettings, inputSource))
            << words({3});

        // The five microphone floats land from micMute onward inside the sub/mic record, which
        // follows the block in the area.
        const QByteArray mic = bytesOf(std::array<f32le, 5>{1.0f, 4.0f, -2.0f, 0.0f, 6.0f});
        QTest::newRow("microphone")
            << quint32(CmdSetMic) << mic
            << qsizetype(sizeof(DspParamBlock) + offsetof(SubMicParams, micMute)) << mic;
    }
    void writesChangeTheParameterArea()
    {
        QFETCH(quint32, cmd);
        QFETCH(QByteArray, payload);
        QFETCH(qsizetype, offset);
        QFETCH(QByteArray, stored);
        TransferRig link;
        QVERIFY(link.transfer.requestWrite(cmd, payload.constData(), int(payload.size())));
        QCOMPARE(areaBytes(link.amplifier, offset, stored.size()), stored);
    }

    void scenesTravelWholeAndInPairs()
    {
        TransferRig link;
        const quint32 slot = 3;
        // Channel 1 gets a recognizable gain, so its copies can be traced through the scene
        // operations.
        link.amplifier.withState([](SimState& s) { s.area.block.channels[1].gainDb = -12.5f; });
        // Saving puts the live channel section under slot 3 and marks that slot in the scene mask.
        QVERIFY(link.transfer.requestWrite(CmdSaveScene, &slot, 4));

        QVERIFY(link.transfer.requestWrite(CmdSelectScene, &slot, 4));
        UCharBuffer scene(kChannelSectionSize, 0);
        QVERIFY(link.transfer.requestRead(CmdReadScene, kChannelSectionSize, scene.data(), true));
        // Reading the selected scene returns the same bytes as the live block's channel section.
        QCOMPARE(scene, link.amplifier.blockBytes().mid(0, kChannelSectionSize));

        // Pair 0 of slot 3 holds channels 0 and 1; written back into slot 5.
        const quint32 select[2] = {slot, 0};
        // The selection record holds the slot and then the pair number, and the read that follows
        // returns that pair.
        QVERIFY(link.transfer.requestWrite(CmdSelectScenePairRead, select, sizeof select));
        ScenePairRecord pair{};
        QVERIFY(link.transfer.requestRead(CmdReadScenePair, sizeof pair, &pair, true));
        QCOMPARE(quint32(pair.slot), slot);
        QCOMPARE(float(pair.channels[1].gainDb), -12.5f);

        const quint32 target[2] = {5, 0};
        // The pair record carries its own slot field, so it is changed to 5 to match the write
        // target.
        pair.slot = 5;
        QVERIFY(link.transfer.requestWrite(CmdSelectScenePairWrite, target, sizeof target));
        QVERIFY(link.transfer.requestWrite(CmdWriteScenePair, &pair, sizeof pair, true));
        const quint32 five = 5;
        // Loading slot 5 must bring the -12.5 dB gain back into the live block, which shows the
        // pair write filled slot 5.
        QVERIFY(link.transfer.requestWrite(CmdLoadScene, &five, 4));
        QCOMPARE(float(link.amplifier.withState(
                     [](SimState& s) { return float(s.area.block.channels[1].gainDb); })),
                 -12.5f);
        // Slots 3 and 5 now count as occupied. Bit 0 is expected as well, though this test never
        // saves slot 0.
        QCOMPARE(link.amplifier.withState(
                     [](SimState& s) { return quint32(s.area.block.settings.sceneMask); }),
                 (1u << 0) | (1u << 3) | (1u << 5));
    }

    void upgradeChecksIntegrity()
    {
        TransferRig link;
        quint8 ready[6];
        // CmdUpgradeReady is refused until CmdEnterUpgrade has been sent.
        QVERIFY(!link.transfer.requestRead(CmdUpgradeReady, 6, ready)); // not in upgrade mode
        QVERIFY(link.transfer.requestWrite(CmdEnterUpgrade, nullptr, 0));
        QVERIFY(link.transfer.requestRead(CmdUpgradeReady, 6, ready));

        // The image is 1001 bytes, not a round size, filled with a repeating pattern from i * 13
        // truncated to a char.
        QByteArray image(1001, Qt::Uninitialized);
        for (int i = 0; i < image.size(); ++i)
            image[i] = char(i * 13);
        QVERIFY(
            link.transfer.requestWrite(CmdUpgradeData, image.constData(), int(image.size()), true));
        // The verify request carries the marker and the image size. The answer carries the
        // amplifier's checksum, which must equal the one computed locally over the same image.
        const QByteArray record = upgradeRecord(kAmplifierUpgradeMarker, quint32(image.size()), 0);
        QByteArray answer(kUpgradeRecordSize, 0);
        QVERIFY(link.transfer.requestReadWith(CmdUpgradeVerify, record.constData(),
                                              int(record.size()), kUpgradeRecordSize,
                                              answer.data()));
        QCOMPARE(upgradeRecordChecksum(answer), firmwareImageChecksum(image));
    }

    void sessionFromCommandLine_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("modelCode");
        QTest::addColumn<int>("productId");
        // Empty strings select the default model and the whole-section product id.
        QTest::newRow("defaults") << ""
                                  << "" << true << SimSession::kDefaultModel
                                  << ModelTable::kWholeSectionPid;
        QTest::newRow("model and second generation")
            << ModelTable::codeText(ModelTable::kKestaB)
            << ModelTable::productIdText(ModelTable::kChannelPairsPid) << true
            << ModelTable::kKestaB << ModelTable::kChannelPairsPid;
        // A model that is not a number, or an unknown product id, yields no session and a
        // non-empty error.
        QTest::newRow("not a number") << "kesta"
                                      << "" << false << 0u << 0;
        QTest::newRow("unknown product id") << ""
                                            << "0x0103" << false << 0u << 0;
    }
    void sessionFromCommandLine()
    {
        QFETCH(QString, model);
        QFETCH(QString, pid);
        QFETCH(bool, valid);
        QString error;
        const std::unique_ptr<SimSession> session = SimSession::fromArguments(model, pid, &error);
        QCOMPARE(bool(session), valid);
        QCOMPARE(error.isEmpty(), valid);
        if (!session)
            return;
        QFETCH(quint32, modelCode);
        QFETCH(int, productId);
        QCOMPARE(session->amplifier().config().modelCode, modelCode);
        QCOMPARE(session->amplifier().productId(), productId);
        // A created session installs its backend as the current HID backend.
        QCOMPARE(HidBackend::current(), &session->backend());
    }
};

// Builds a main that runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestSimAmplifier)
#include "tst_simamplifier.moc"
