#include "base/Timing.h"
#include "device/RoundTrips.h"
#include "support/TransferRig.h"

#include <QSignalSpy>
#include <QtTest>

#include <map>

Q_DECLARE_METATYPE(SimFault)

namespace {

// Every request packet the amplifier received for each chunk offset, in order.
std::map<quint32, QList<CmdPacket>> sendsByOffset(const QList<CmdPacket>& received)
{
    std::map<quint32, QList<CmdPacket>> sends;
    for (const CmdPacket& packet : received)
        sends[ChunkHeader::of(packet).offsetWords].append(packet);
    return sends;
}

// Whether every packet sent again is a copy of the first send of its chunk
// (the same sequence number: sent again by the link after a silence, not by
// the request's time-out).
bool repeatsAreEarlyCopies(const QList<CmdPacket>& received)
{
    for (const auto& [offset, sends] : sendsByOffset(received)) {
        for (const CmdPacket& packet : sends) {
            if (packet.sequence != sends.first().sequence)
                return false;
        }
    }
    return true;
}

int mostSendsOfOneChunk(const QList<CmdPacket>& received)
{
    qsizetype most = 0;
    for (const auto& [offset, sends] : sendsByOffset(received))
        most = qMax(most, sends.size());
    return int(most);
}

bool readsTheBlock(TransferRig& link, int timeoutMs = 5000)
{
    UCharBuffer block(sizeof(DspParamBlock), 0);
    return link.transfer.requestRead(CmdReadParamBlock, int(block.size()), block.data(), true,
                                     timeoutMs) &&
           block == link.amplifier.blockBytes();
}

// Lets the link learn the round trips of a quick amplifier: one block read.
void warmUp(TransferRig& link)
{
    QVERIFY(readsTheBlock(link));
    link.backend.clearReceived(link.port);
}

} // namespace

class TestEarlyResend : public QObject
{
    Q_OBJECT
private slots:
    // Generous time-outs (scaled): they only end a test that went wrong.
    void initTestCase() { Timing::setScale(0.25); }

    void silenceFromTheRoundTrips_data()
    {
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<double>("median");
        QTest::addColumn<QList<double>>("silences"); // before copies 1, 2, 3; 0: none

        QTest::newRow("too few round trips: nothing early")
            << QList<double>(RoundTrips::kMinSamples - 1, 1.0) << 1.0 << QList<double>{0, 0, 0};
        QTest::newRow("quick link: the 15 ms floor, doubling")
            << QList<double>(RoundTrips::kMinSamples, 1.0) << 1.0 << QList<double>{15, 30, 60};
        QTest::newRow("slow link: ten times the median")
            << QList<double>{40, 41, 39, 40, 400, 40, 1, 40} << 40.0
            << QList<double>{400, 800, 1600};
        // The 32 latest count: 40 ms answers push out a quick past.
        QList<double> shifted(100, 1.0);
        shifted += QList<double>(RoundTrips::kWindow / 2 + 1, 40.0);
        QTest::newRow("only the latest round trips count")
            << shifted << 40.0 << QList<double>{400, 800, 1600};
    }
    void silenceFromTheRoundTrips()
    {
        QFETCH(QList<double>, samples);
        QFETCH(double, median);
        QFETCH(QList<double>, silences);
        RoundTrips trips;
        for (double ms : samples)
            trips.record(ms);
        QCOMPARE(trips.medianMs(), median);
        for (int resends = 0; resends < silences.size(); ++resends)
            QCOMPARE(trips.silenceBeforeResend(resends).value_or(0.0), silences[resends]);
        QVERIFY(!trips.silenceBeforeResend(RoundTrips::kMaxEarlyResends));
        trips.clear();
        QVERIFY(!trips.silenceBeforeResend(0));
    }

    void readsAndOnlyReadsResendEarly_data()
    {
        QTest::addColumn<CmdCode>("cmd");
        QTest::addColumn<bool>("early");
        QTest::newRow("parameter block") << CmdCode(CmdReadParamBlock) << true;
        QTest::newRow("settings record") << CmdCode(CmdReadSettings) << true;
        QTest::newRow("device information") << CmdCode(CmdReadDeviceInfo) << true;
        QTest::newRow("sub/mic record") << CmdCode(CmdReadSubMic) << true;
        QTest::newRow("product name") << CmdCode(CmdReadProductName) << true;
        QTest::newRow("scene read") << CmdCode(CmdReadScene) << true;
        QTest::newRow("sweep poll") << CmdCode(CmdReadSweepResult) << true;
        QTest::newRow("spectrum poll") << CmdCode(CmdReadMicSpectrum) << true;
        QTest::newRow("parameter write") << CmdCode(CmdSetEqBand) << false;
        QTest::newRow("scene write") << CmdCode(CmdWriteScene) << false;
        QTest::newRow("scene selection") << CmdCode(CmdSelectScenePairRead) << false;
        QTest::newRow("firmware chunk") << CmdCode(CmdUpgradeData) << false;
        QTest::newRow("firmware verify") << CmdCode(CmdUpgradeVerify) << false;
        QTest::newRow("factory reset") << CmdCode(CmdFactoryReset) << false;
        QTest::newRow("unknown code") << CmdCode(0x12345678) << false;
    }
    void readsAndOnlyReadsResendEarly()
    {
        QFETCH(CmdCode, cmd);
        QFETCH(bool, early);
        QCOMPARE(resendsEarly(cmd), early);
    }

    // Lost and late answers cost early copies of the same request, never a
    // time-out; the block arrives byte-identical.
    void blockReadUnderLostAndLateAnswers_data()
    {
        QTest::addColumn<SimFaults>("faults");
        QTest::addColumn<int>("extraSends");
        using F = SimFault;
        QList<F> lateOnes(40, F::None);
        // Answers 4, 18 and 19 come late; 19 answers the copy sent for 18's chunk.
        lateOnes[3] = lateOnes[17] = lateOnes[18] = F::Late;
        QList<F> lostTwice(40, F::None);
        lostTwice[5] = lostTwice[6] = F::Lose; // the copy's answer is lost too
        QTest::newRow("one answer in ten lost")
            << SimFaults{.loseEvery = 10} << -1 /* one per lost answer */;
        QTest::newRow("an answer and its copy's lost") << SimFaults{.script = lostTwice} << 2;
        QTest::newRow("late answers come after the copy's")
            << SimFaults{.lateMs = 200, .script = lateOnes} << 3;
    }
    void blockReadUnderLostAndLateAnswers()
    {
        QFETCH(SimFaults, faults);
        QFETCH(int, extraSends);
        TransferRig link;
        warmUp(link);
        link.backend.setFaults(link.port, faults);
        QSignalSpy gaveUp(&link.transfer, &DataTransfer::reloadTimeOut);
        QVERIFY(readsTheBlock(link, 40000));

        const QList<CmdPacket> sent = link.backend.received(link.port);
        QCOMPARE(int(sendsByOffset(sent).size()), 301);
        QVERIFY(repeatsAreEarlyCopies(sent));
        // Every answer lost (1 in loseEvery of all answers, copies' too) or
        // late cost exactly one copy.
        const int expected =
            extraSends >= 0 ? extraSends : int(sent.size()) / faults.loseEvery;
        QCOMPARE(int(sent.size()) - 301, expected);
        QCOMPARE(gaveUp.size(), 0);
    }

    // A single-packet read sent again early ends with the first answer; the
    // late answer to its first send, read while the next request waits, is
    // dropped: the read is announced once and the next request takes its own
    // answer.
    void lateAnswerOfAnEndedReadIsDropped()
    {
        TransferRig link;
        warmUp(link);
        const UCharBuffer info(28, 0x11);
        link.amplifier.withState([&](SimState& s) { s.deviceInfo = info; });
        link.backend.setFaults(link.port, SimFaults{.lateMs = 60, .script = {SimFault::Late}});
        link.backend.clearAnswerTime(link.port);
        QSignalSpy announced(&link.transfer, &DataTransfer::dataRecieved);
        QVERIFY(link.transfer.requestRead(CmdReadDeviceInfo, 28, nullptr, false, 4000));
        QVERIFY(announced.wait(5000));
        const QList<CmdPacket> sent = link.backend.received(link.port);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].sequence, sent[0].sequence); // a copy, not a timed repeat

        // The next request is slower than the late answer.
        link.backend.setLatency(link.port, 120);
        quint8 name[32] = {};
        QVERIFY(link.transfer.requestRead(CmdReadProductName, 32, name, false, 4000));
        // The copy's answer, the late one (due long before the product name's), the
        // product name's.
        QVERIFY(link.backend.deliveredAnswers(link.port) >= 3);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().at(1).value<UCharBuffer>(), info);
    }

    // An amplifier whose every answer takes 40 ms (more than the shortest
    // silence). From the start: nothing is sent early before round trips are
    // known, and nothing after, since they are 40 ms. After a quick start:
    // each chunk gets at most one early copy while the link learns the new
    // round trips, and none once it has.
    void slowAmplifierIsNotFlooded_data()
    {
        QTest::addColumn<bool>("quickStart");
        QTest::addColumn<int>("firstReadWithoutCopies");
        QTest::newRow("slow from the start") << false << 0;
        // 3 chunks a read; after 17 round trips of 40 ms the median is 40.
        QTest::newRow("slow after a quick start") << true << 6;
    }
    void slowAmplifierIsNotFlooded()
    {
        QFETCH(bool, quickStart);
        QFETCH(int, firstReadWithoutCopies);
        TransferRig link;
        if (quickStart)
            warmUp(link);
        link.backend.setLatency(link.port, 40);
        const UCharBuffer expected = link.amplifier.blockBytes().mid(
            offsetof(DspParamBlock, settings), sizeof(DspSettings));
        for (int i = 0; i < 10; ++i) {
            link.backend.clearReceived(link.port);
            UCharBuffer settings(sizeof(DspSettings), 0);
            QVERIFY(link.transfer.requestRead(CmdReadSettings, int(settings.size()),
                                               settings.data(), true, 4000));
            QCOMPARE(settings, expected);
            const QList<CmdPacket> sent = link.backend.received(link.port);
            QVERIFY(repeatsAreEarlyCopies(sent));
            QVERIFY2(mostSendsOfOneChunk(sent) <= 2, qPrintable(QString::number(i)));
            if (i >= firstReadWithoutCopies)
                QCOMPARE(sent.size(), 3);
        }
    }

    // Writes, firmware image chunks and reads with a side effect are never
    // sent early, however slow their answers (here slower than the silence
    // a read would wait).
    void commandsWithSideEffectsAreSentOnce_data()
    {
        QTest::addColumn<CmdCode>("cmd");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("packets");
        QTest::newRow("parameter write") << CmdCode(CmdSetMic) << 20 << 1;
        QTest::newRow("scene save") << CmdCode(CmdSaveScene) << 4 << 1;
        QTest::newRow("scene pair write") << CmdCode(CmdWriteScenePair) << 1996 << 50;
        QTest::newRow("firmware image") << CmdCode(CmdUpgradeData) << 100 << 4;
    }
    void commandsWithSideEffectsAreSentOnce()
    {
        QFETCH(CmdCode, cmd);
        QFETCH(int, length);
        QFETCH(int, packets);
        TransferRig link;
        warmUp(link);
        link.backend.setLatency(link.port, 30);
        const UCharBuffer data(length, 0);
        QVERIFY(link.transfer.requestWrite(cmd, data.constData(), length, length > kPayloadSize,
                                           4000));
        const QList<CmdPacket> sent = link.backend.received(link.port);
        QCOMPARE(sent.size(), packets);
        for (qsizetype i = 1; i < sent.size(); ++i)
            QVERIFY(sent[i].sequence != sent[i - 1].sequence);
    }

    // An amplifier that stops answering: the read still ends after its three
    // timed sends, each followed by at most a few early copies of itself.
    void deadAmplifierIsGivenUpAfterTheSameThreeSends()
    {
        TransferRig link;
        warmUp(link);
        link.amplifier.setHandler(CmdReadProductName, {});
        QSignalSpy gaveUp(&link.transfer, &DataTransfer::reloadTimeOut);
        quint8 name[32];
        QVERIFY(!link.transfer.requestRead(CmdReadProductName, 32, name, false, 1000));
        QCOMPARE(gaveUp.size(), 1);
        const QList<CmdPacket> sent = link.backend.received(link.port);
        QSet<quint32> sequences;
        for (const CmdPacket& packet : sent)
            sequences.insert(packet.sequence);
        QCOMPARE(sequences.size(), 3);
        QVERIFY(sent.size() <= 3 * (1 + RoundTrips::kMaxEarlyResends));
    }
};

QTEST_GUILESS_MAIN(TestEarlyResend)
#include "tst_earlyresend.moc"
