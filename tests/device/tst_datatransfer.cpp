/*
 * Drives DataTransfer against a simulated amplifier through TransferRig, checking the packets the
 * amplifier received, the progress signals and the bytes delivered. Multi-word reads go out in
 * chunks, and each packet asks for kChunkWords words at an offset. Answers with a bad count,
 * offset or checksum are retried, and three failed attempts in a row end the request. Writes wait
 * for an acknowledgement, and image writes travel in smaller chunks that carry the total word
 * count. The last tests cover cancelling and aborting, unplugging, late answers, and a check that
 * only one thread ever calls the device handle.
 */
#include "base/Timing.h"
#include "support/TestEnv.h"
#include "support/TransferRig.h"

#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstring>

using Progress = QList<QPair<int, int>>;
// SimFault has to be a metatype before a QList of it can serve as a data column.
Q_DECLARE_METATYPE(SimFault)

namespace {

Progress progressOf(const QSignalSpy& spy)
{
    // Each progressChanged emission becomes a (current, total) pair taken from its second and
    // third arguments; the command argument is dropped.
    Progress steps;
    for (const QList<QVariant>& args : spy)
        steps.append({args[1].toInt(), args[2].toInt()});
    return steps;
}

UCharBuffer settingsBytes(SimAmplifier& amplifier)
{
    // The amplifier's settings record, taken from its whole parameter block at the offset of the
    // settings member.
    return amplifier.blockBytes().mid(offsetof(DspParamBlock, settings), sizeof(DspSettings));
}

} // namespace

class TestDataTransfer : public QObject
{
    Q_OBJECT
private slots:
    // Tests here count exact packets, so a scaled time-out must not expire
    // early on a busy machine: they run at a roomier scale than the default.
    void initTestCase() { Timing::setScale(0.25); }

    void readsTheWholeBlockIn301Chunks()
    {
        TransferRig link;
        QSignalSpy progress(&link.transfer, &DataTransfer::progressChanged);
        UCharBuffer block(sizeof(DspParamBlock), 0);
        // With true the call blocks until the read ends and fills block in place; 5000 is the
        // nominal time-out in ms.
        QVERIFY(link.transfer.requestRead(CmdReadParamBlock, int(block.size()), block.data(), true,
                                          5000));
        QCOMPARE(block, link.amplifier.blockBytes());
        const QList<quint32> offsets = link.sentOffsets();
        // 3001 words in chunks of ten give offsets 0, 10, …, 3000, which is 301 packets; the last
        // one is for the single word left.
        QCOMPARE(offsets.size(), 301);
        QCOMPARE(offsets.last(), 3000u);
        QCOMPARE(progressOf(progress).last(), qMakePair(3001, 3001));
        // Entry 299 is the 300th chunk, which ends at word 3000; the 301st chunk brings the count
        // to 3001.
        QCOMPARE(progressOf(progress).at(299), qMakePair(3000, 3001));
    }

    // Each row reads the 96-byte settings record (24 words) with one scripted
    // answer fault after another, and shows which packets were sent.
    void chunkedReadUnderScriptedFaults_data()
    {
        QTest::addColumn<QList<SimFault>>("script");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QList<quint32>>("offsets");
        QTest::addColumn<Progress>("progress");

        using F = SimFault;
        // 24 words need chunks at 0, 10 and 20, with progress reaching 10, 20 and 24.
        QTest::newRow("clean: 10, 20, 24 of 24")
            << QList<F>{} << 1000 << true << QList<quint32>{0, 10, 20}
            << Progress{{10, 24}, {20, 24}, {24, 24}};
        QTest::newRow("countWords beyond the rest copies the rest")
            << QList<F>{F::None, F::None, F::ExcessCount} << 1000 << true
            << QList<quint32>{0, 10, 20} << Progress{{10, 24}, {20, 24}, {24, 24}};
        // An answer counting no words moves nothing, so offset 0 is asked again after progress
        // reports 0 of 24.
        QTest::newRow("countWords 0 asks the same chunk again")
            << QList<F>{F::ZeroCount} << 1000 << true << QList<quint32>{0, 0, 10, 20}
            << Progress{{0, 24}, {10, 24}, {20, 24}, {24, 24}};
        // With -1 there is no timer, so the rejected answer at offset 10 is resent at once;
        // progress repeats 10 of 24 for the rejection.
        QTest::newRow("bad checksum is re-sent at once (no timer)")
            << QList<F>{F::None, F::BadChecksum} << -1 << true << QList<quint32>{0, 10, 10, 20}
            << Progress{{10, 24}, {10, 24}, {20, 24}, {24, 24}};
        // An answer for the wrong offset emits no progress, so only the 1000 ms time-out resends
        // offset 0.
        QTest::newRow("wrong offsetWords is ignored until the time-out")
            << QList<F>{F::WrongOffset} << 1000 << true << QList<quint32>{0, 0, 10, 20}
            << Progress{{10, 24}, {20, 24}, {24, 24}};
        // Three lost answers at offset 0 end the read with no progress at all.
        QTest::newRow("three time-outs give up") << QList<F>{F::Lose, F::Lose, F::Lose} << 1000
                                                 << false << QList<quint32>{0, 0, 0} << Progress{};
        // Each bad answer reports progress unchanged at 0 before the third one ends the request.
        QTest::newRow("three bad answers give up")
            << QList<F>{F::BadChecksum, F::BadChecksum, F::BadChecksum} << -1 << false
            << QList<quint32>{0, 0, 0} << Progress{{0, 24}, {0, 24}, {0, 24}};
        // Two losses at 0 are followed by success, which resets the failure count. The three sends
        // at 10 (bad, lost, good) therefore succeed. If the count carried over, the request would
        // have failed after the second failure at 10.
        QTest::newRow("progress starts the count again")
            << QList<F>{F::Lose, F::Lose, F::None, F::BadChecksum, F::Lose} << 1000 << true
            << QList<quint32>{0, 0, 0, 10, 10, 10, 20}
            << Progress{{10, 24}, {10, 24}, {20, 24}, {24, 24}};
    }
    void chunkedReadUnderScriptedFaults()
    {
        QFETCH(QList<SimFault>, script);
        QFETCH(int, timeoutMs);
        QFETCH(bool, succeeds);
        QFETCH(QList<quint32>, offsets);
        QFETCH(Progress, progress);

        TransferRig link;
        // Script entries apply to answers in order, and answers after the script are clean.
        link.backend.setFaults(link.port, SimFaults{.script = script});
        QSignalSpy progressSpy(&link.transfer, &DataTransfer::progressChanged);
        // The destination is prefilled with 0xEE so a failed read can be seen to leave it
        // untouched.
        UCharBuffer settings(sizeof(DspSettings), 0xEE);
        QCOMPARE(link.transfer.requestRead(CmdReadSettings, int(settings.size()), settings.data(),
                                           true, timeoutMs),
                 succeeds);
        QCOMPARE(link.sentOffsets(), offsets);
        for (const CmdPacket& packet : link.backend.received(link.port))
            QCOMPARE(ChunkHeader::of(packet).countWords, quint32(kChunkWords));
        QCOMPARE(progressOf(progressSpy), progress);
        if (succeeds)
            QCOMPARE(settings, settingsBytes(link.amplifier));
        else
            QCOMPARE(settings, UCharBuffer(sizeof(DspSettings), 0xEE)); // destination untouched
        // No request stays pending, whether the read succeeded or failed.
        QVERIFY(!link.transfer.isPending(CmdReadSettings));
    }

    void lossyLinkStillDeliversTheExactBlock()
    {
        TransferRig link;
        // Every tenth answer is lost and every tenth is corrupted, yet the retries must still
        // rebuild the block byte for byte.
        link.backend.setFaults(link.port, SimFaults{.loseEvery = 10, .corruptEvery = 10});
        UCharBuffer block(sizeof(DspParamBlock), 0);
        QVERIFY(link.transfer.requestRead(CmdReadParamBlock, int(block.size()), block.data(), true,
                                          1000));
        QCOMPARE(block, link.amplifier.blockBytes());
    }

    void deviceAnsweringEverythingBadlyEndsTheWait()
    {
        TransferRig link;
        link.backend.setFaults(link.port, SimFaults{.corruptEvery = 1});
        QSignalSpy gaveUp(&link.transfer, &DataTransfer::reloadTimeOut);
        UCharBuffer block(sizeof(DspParamBlock), 0);
        QVERIFY(!link.transfer.requestRead(CmdReadParamBlock, int(block.size()), block.data(), true,
                                           -1));
        // With every answer corrupt and no timer, three sends go out, then reloadTimeOut fires
        // once and the call returns false.
        QCOMPARE(link.backend.received(link.port).size(), 3);
        QCOMPARE(gaveUp.size(), 1);
    }

    void singlePacketReadWithoutWaiterAnnouncesData()
    {
        TransferRig link;
        QSignalSpy received(&link.transfer, &DataTransfer::dataRecieved);
        // With false and no destination, the call returns at once and the bytes arrive later
        // through dataRecieved, together with the command.
        QVERIFY(link.transfer.requestRead(CmdReadDeviceInfo, 28, nullptr, false, 1000));
        QVERIFY(received.wait(5000));
        QCOMPARE(received.first().at(0).value<CmdCode>(), CmdCode(CmdReadDeviceInfo));
        const UCharBuffer info = received.first().at(1).value<UCharBuffer>();
        QCOMPARE(info, link.amplifier.withState([](SimState& s) { return s.deviceInfo; }));
        QVERIFY(!link.transfer.isPending(CmdReadDeviceInfo));
    }

    void listenerMayAskAgainFromTheAnnouncement()
    {
        TransferRig link;
        int announced = 0;
        // The handler asks again twice from inside the announcement; each ask must send its own
        // packet, three in all.
        QObject::connect(&link.transfer, &DataTransfer::dataRecieved, &link.transfer, [&] {
            if (++announced < 3)
                link.transfer.requestRead(CmdReadMicSpectrum, 40, nullptr, false, 1000);
        });
        QVERIFY(link.transfer.requestRead(CmdReadMicSpectrum, 40, nullptr, false, 1000));
        QTRY_COMPARE_WITH_TIMEOUT(announced, 3, 5000);
        QCOMPARE(link.backend.received(link.port).size(), 3);
    }

    void writeWaitsForTheAcknowledgementAndReportsTheAnswerCode()
    {
        TransferRig link;
        // The simulator answers with the alternative reply code.
        link.amplifier.withState([](SimState& s) { s.altReplies = true; });
        const float level[3] = {0.5f, 0.0f, 1000.0f};
        QVERIFY(link.transfer.requestWrite(CmdStartSpeakerTest, level, sizeof level));
        float distances[12] = {};
        CmdCode answer = 0;
        // Either listed code is accepted, and answer receives the code that actually came back.
        QVERIFY(link.transfer.request({CmdReadSpeakerDelays, CmdSpeakerTestAltReply}, {}, false,
                                      sizeof distances, distances, &answer, false, 1000));
        QCOMPARE(answer, CmdCode(CmdSpeakerTestAltReply));
        QCOMPARE(distances[1], 1.42f); // the simulated car's second speaker
    }

    void imageWritesTravelInChunksOfEightWordsWithTheTotal_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("chunks");
        // 1000 bytes make 250 words, which in chunks of up to eight is 31 full chunks and one of
        // two words, 32 packets.
        QTest::newRow("1000 bytes: 250 words") << 1000 << 32;
        // 10 bytes round up to 3 words and fit in one packet.
        QTest::newRow("10 bytes: a partial last word") << 10 << 1;
    }
    void imageWritesTravelInChunksOfEightWordsWithTheTotal()
    {
        QFETCH(int, size);
        QFETCH(int, chunks);
        TransferRig link;
        QByteArray image(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            image[i] = char(i * 7 + 1);
        QVERIFY(link.transfer.requestWrite(CmdUpgradeData, image.constData(), size, true, 1000));

        const QList<CmdPacket> sent = link.backend.received(link.port);
        QCOMPARE(sent.size(), chunks);
        for (const CmdPacket& packet : sent) {
            QVERIFY(ChunkHeader::of(packet).countWords <= quint32(kImageChunkWords));
            // Each chunk carries the total in words, rounded up: (10 + 3) / 4 = 3.
            QCOMPARE(packet.payloadWord(kImageTotalWordIndex), quint32((size + 3) / 4));
        }
        const UCharBuffer received =
            link.amplifier.withState([](SimState& s) { return s.images[0]; });
        QCOMPARE(received.mid(0, size), UCharBuffer(image.cbegin(), image.cend()));
        // Bytes after the image in the simulator's buffer must be zero, so a partial last word is
        // zero-padded.
        QCOMPARE(received.mid(size), UCharBuffer(received.size() - size, 0)); // padding is zero
    }

    void timeOutMinusOneNeverTimesOut()
    {
        TransferRig link;
        // An empty handler means the command is never answered.
        link.amplifier.setHandler(CmdReadProductName, {}); // never answered
        QSignalSpy gaveUp(&link.transfer, &DataTransfer::reloadTimeOut);
        QVERIFY(link.transfer.requestRead(CmdReadProductName, 32, nullptr, false, -1));
        // Waits five nominal time-outs, scaled the same way as the transfer's own timer.
        QTest::qWait(Timing::ms(5000)); // many nominal time-outs of 1000 ms
        QVERIFY(link.transfer.isPending(CmdReadProductName));
        QCOMPARE(link.backend.received(link.port).size(), 1);
        QCOMPARE(gaveUp.size(), 0);

        // The same request with a time-out is given up after three sends.
        link.transfer.cancelRequest(CmdReadProductName);
        QVERIFY(link.transfer.requestRead(CmdReadProductName, 32, nullptr, false, 1000));
        QTRY_COMPARE_WITH_TIMEOUT(gaveUp.size(), 1, 10000);
        QVERIFY(!link.transfer.isPending(CmdReadProductName));
        // One packet from the first request plus three sends of the second one before it gives up.
        QCOMPARE(link.backend.received(link.port).size(), 1 + 3);
    }

    void repeatedRequestJoinsThePendingOne()
    {
        TransferRig link;
        link.amplifier.setHandler(CmdReadMicSpectrum, {});
        QVERIFY(link.transfer.requestRead(CmdReadMicSpectrum, 40, nullptr, false, -1));
        quint8 destination[40] = {0xAB};
        // A second call for the pending command returns true at once without filling the
        // destination. It still sends a packet with the same payload and the next sequence number.
        QVERIFY(link.transfer.requestRead(CmdReadMicSpectrum, 40, destination, false, -1));
        QCOMPARE(destination[0], quint8(0xAB)); // returned at once, nothing filled in
        QTRY_COMPARE_WITH_TIMEOUT(link.backend.received(link.port).size(), 2, 5000);
        const QList<CmdPacket> sent = link.backend.received(link.port);
        QCOMPARE(sent[1].payload, sent[0].payload);
        QCOMPARE(sent[1].sequence, sent[0].sequence + 1);
        link.transfer.cancelRequest(CmdReadMicSpectrum);
        QVERIFY(!link.transfer.isPending(CmdReadMicSpectrum));
    }

    void abortAllEndsAWaitingWriteWithFalse()
    {
        TransferRig link;
        link.amplifier.setHandler(CmdSetMic, {});
        // The abort fires from the event loop while the write below is blocked waiting for an
        // acknowledgement that never comes.
        QTimer::singleShot(Timing::ms(100), &link.transfer, &DataTransfer::abortAll);
        const quint8 mic[20] = {1};
        QVERIFY(!link.transfer.requestWrite(CmdSetMic, mic, sizeof mic, false, -1));
        QVERIFY(!link.transfer.isPending(CmdSetMic));
    }

    void packetThatCannotBeBuiltFailsTheRequest()
    {
        TransferRig link;
        QSignalSpy sendErrors(&link.transfer, &DataTransfer::cmdSendError);
        const QByteArray tooLong(kPayloadSize + 1, '\1');
        // The payload is one byte too long, so the packet cannot be built; a call without a
        // destination reports this through cmdSendError.
        QVERIFY(!link.transfer.requestReadWith(CmdUpgradeVerify, tooLong.constData(),
                                               int(tooLong.size()), 28, nullptr, false, 1000));
        QCOMPARE(sendErrors.size(), 1);
        quint8 record[28];
        QVERIFY(!link.transfer.requestReadWith(CmdUpgradeVerify, tooLong.constData(),
                                               int(tooLong.size()), 28, record, false, 1000));
        QCOMPARE(sendErrors.size(), 1); // a waiting caller gets false instead
        QVERIFY(!link.transfer.isPending(CmdUpgradeVerify));
    }

    // Every call on the device handle comes from one thread, and no two run at
    // once, while requests go out in both directions: a long read, writes
    // and single-packet reads interleaved.
    void oneThreadCallsTheHandle()
    {
        TransferRig link;
        // A latency of 1 per call lets the other requests interleave with the long read.
        link.backend.setLatency(link.port, 1);
        int writes = 0;
        QObject::connect(&link.transfer, &DataTransfer::progressChanged, &link.transfer,
                         [&](CmdCode, int cur) {
                             // At multiples of 500 words, up to five times, a write and a
                             // single-packet read are started from inside the progress handler.
                             if (cur % 500 == 0 && writes < 5) {
                                 ++writes;
                                 const quint8 mic[20] = {quint8(writes)};
                                 QVERIFY(link.transfer.requestWrite(CmdSetMic, mic, sizeof mic));
                                 link.transfer.requestRead(CmdReadDeviceInfo, 28, nullptr);
                             }
                         });
        UCharBuffer block(sizeof(DspParamBlock), 0);
        QVERIFY(link.transfer.requestRead(CmdReadParamBlock, int(block.size()), block.data(), true,
                                          5000));
        QCOMPARE(block, link.amplifier.blockBytes());
        QCOMPARE(writes, 5);
        // The backend counts calls that overlapped and handles used by two threads; both counts
        // must stay at zero.
        QCOMPARE(link.backend.overlappingCalls(link.port), 0);
        QCOMPARE(link.backend.handlesUsedByTwoThreads(link.port), 0);
    }

    // An answer that was read before a request was written is not that
    // request's answer, even with a code the request accepts: the speaker
    // test's phase read takes no late answer to its distance read.
    void answerReadBeforeTheRequestIsNotTaken()
    {
        TransferRig link;
        link.amplifier.withState([](SimState& s) {
            s.altReplies = true;
            s.speakerDistances[0] = 3.0f;
            s.speakerPhases[0] = 0.5f;
        });
        float values[12] = {};
        QVERIFY(link.transfer.request({CmdReadSpeakerDelays, CmdSpeakerTestAltReply}, {}, false,
                                      sizeof values, values, nullptr, false, 1000));
        QCOMPARE(values[0], 3.0f);

        // A late second answer to the distance read reaches the host while
        // the GUI thread is busy.
        CmdPacket late;
        // Built by hand like an answer from the amplifier, carrying the alternative reply code and
        // the distance values.
        late.magic = kPacketMagic;
        late.cmd = CmdSpeakerTestAltReply;
        std::memcpy(late.payload.data(), values, sizeof values);
        link.backend.inject(link.port, late);
        // Sleeping blocks the GUI thread, so the late answer is read before the next request is
        // written.
        QThread::msleep(50);

        // This request accepts the same reply code, so only the order of reading keeps the late
        // distances out; values[0] must be the phase.
        QVERIFY(link.transfer.request({CmdReadSpeakerPhases, CmdSpeakerTestAltReply}, {}, false,
                                      sizeof values, values, nullptr, false, 1000));
        QCOMPARE(values[0], 0.5f);
    }

    void unplugDuringTransferEndsItCleanly()
    {
        TransferRig link;
        link.backend.setLatency(link.port, 1);
        // What the device controller does on removal.
        QObject::connect(&link.backend, &HidBackend::deviceRemoved, &link.transfer, [&] {
            link.transfer.abortAll();
            link.transfer.setDevice({});
            link.device.reset();
        });
        QObject::connect(&link.transfer, &DataTransfer::progressChanged, &link.transfer,
                         [&](CmdCode, int cur) {
                             // The amplifier is unplugged in the middle of the read, at word 500.
                             if (cur == 500)
                                 link.backend.unplug(link.port);
                         });
        UCharBuffer block(sizeof(DspParamBlock), 0);
        // The read must end with false rather than hang, and afterwards every handle on the port
        // must be closed within 5 s.
        QVERIFY(!link.transfer.requestRead(CmdReadParamBlock, int(block.size()), block.data(), true,
                                           5000));
        QTRY_COMPARE_WITH_TIMEOUT(link.backend.openHandles(link.port), 0, 5000);
    }
};

QTEST_GUILESS_MAIN(TestDataTransfer)
#include "tst_datatransfer.moc"
