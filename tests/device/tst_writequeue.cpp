/*
 * Checks how WriteQueue merges pending writes. A later write to the same target replaces the
 * payload of the item already waiting, and that item keeps its place in the queue. Distinct
 * targets, excluded commands, writes whose caller waits and items already taken are left as they
 * are. payloadOf builds each payload at the command's declared length with little-endian words,
 * and pushAll feeds a list of Push records through push in order. Each test drains the queue with
 * takeNext and compares the command and payload bytes against the expected pushes.
 */
#include "device/WriteQueue.h"

#include <QtEndian>
#include <QtTest>

namespace {

// One call: the command, the leading payload words (the rest of the
// command's length is zero) and whether the caller waits for the answer.
struct Push
{
    CmdCode cmd = 0;
    QList<qint32> words;
    bool waits = false;
};

UCharBuffer payloadOf(const Push& push)
{
    const CmdInfo* info = cmdInfo(push.cmd);
    // The size is the larger of the command's declared length and four bytes per given word, and a
    // null cmdInfo leaves only the words. For example, a 24-byte command with two words gives 24
    // bytes, the last 16 of them zero; a word appended past the length makes the payload longer.
    const int size = std::max(info ? info->length : 0, int(push.words.size()) * 4);
    UCharBuffer payload(size, 0);
    for (int i = 0; i < push.words.size(); ++i)
        qToLittleEndian<qint32>(push.words[i], payload.data() + 4 * i);
    return payload;
}

void pushAll(WriteQueue& queue, const QList<Push>& pushes)
{
    for (const Push& push : pushes) {
        const UCharBuffer payload = payloadOf(push);
        queue.push(push.cmd, payload.constData(), int(payload.size()), push.waits);
    }
}

// Filter record: channel, band, ..., frequency in word 5.
Push filter(CmdCode cmd, int ch, int band, int freqHz, bool waits = false)
{
    // Only channel, band and frequency vary in the tests, so merges depend on words 0 and 1 while
    // a new frequency is just a new value.
    return {cmd, {ch, band, 0, 0, 1, freqHz}, waits};
}

Push eq(int ch, int band, int freqHz, bool waits = false)
{
    return filter(CmdSetEqBand, ch, band, freqHz, waits);
}

// Mix gain record: channel, 0, input, gain, 0, input source.
Push mixGain(int ch, int input, int source, int gain)
{
    return {CmdSetMixGain, {ch, 0, input, gain, 0, source}};
}

} // namespace

// Registering Push lets it and QList<Push> serve as QTest data columns.
Q_DECLARE_METATYPE(Push)

class TestWriteQueue : public QObject
{
    Q_OBJECT

private slots:
    // `sent`: the calls whose payloads leave the queue, in that order.
    void coalescesWritesOfOneTarget_data()
    {
        QTest::addColumn<QList<Push>>("pushes");
        // Each entry is an index into `pushes`, and the item taken at that step must carry that
        // push's command and payload.
        QTest::addColumn<QList<int>>("sent");

        // All three writes go to channel 0 band 5, so one item remains, holding the payload of
        // push 2.
        QTest::newRow("one band collapses to its last value")
            << QList<Push>{eq(0, 5, 100), eq(0, 5, 200), eq(0, 5, 300)} << QList<int>{2};
        // The channel 0 item is queued first by push 0 and ends with push 4's value; the channel 1
        // item comes second with push 3's value, giving {4, 3}.
        QTest::newRow("distinct targets keep their call order")
            << QList<Push>{eq(0, 5, 100), eq(1, 5, 100), eq(0, 5, 200), eq(1, 5, 200),
                           eq(0, 5, 300)}
            << QList<int>{4, 3};
        QTest::newRow("bands, channels and records are distinct targets")
            << QList<Push>{eq(0, 5, 100),
                           eq(0, 6, 100),
                           eq(1, 5, 100),
                           {CmdSetChannelOutput, {0, 1}},
                           {CmdSetChannelOutput, {1, 1}},
                           {CmdSetSpeakerType, {0, 3}}}
            << QList<int>{0, 1, 2, 3, 4, 5};
        // These commands merge whatever their payload: pushes 0 and 2 share the first slot with
        // push 2's value, pushes 1 and 4 share the second with push 4's value, and push 3 stays
        // third.
        QTest::newRow("whole-record settings") << QList<Push>{{CmdSetInputSource, {1}},
                                                              {CmdSetInputPriority, {2}},
                                                              {CmdSetInputSource, {3}},
                                                              {CmdSetRemoteMs, {500}},
                                                              {CmdSetInputPriority, {4}}}
                                               << QList<int>{2, 4, 3};
        // Pushes 0 and 3 differ only in gain and merge at the front; a different analog input
        // (push 1) or a different source (push 2) stays separate.
        QTest::newRow("mix gain per input source and analog input")
            << QList<Push>{mixGain(0, 0, 0, 1), mixGain(0, 2, 0, 1), mixGain(0, 0, 1, 1),
                           mixGain(0, 0, 0, 2)}
            << QList<int>{3, 1, 2};
        // With source 2, inputs 0 and 2 land on one target and input 1 on another, giving {2, 1}.
        QTest::newRow("stereo sources have two columns")
            << QList<Push>{mixGain(0, 0, 2, 1), mixGain(0, 1, 2, 1), mixGain(0, 2, 2, 2)}
            << QList<int>{2, 1};
        // Band 1 writes (pushes 0 and 2) merge at the front, and band 2 stays separate.
        QTest::newRow("microphone EQ per band")
            << QList<Push>{filter(CmdSetMicEqBand, 0, 1, 100), filter(CmdSetMicEqBand, 0, 2, 100),
                           filter(CmdSetMicEqBand, 0, 1, 200)}
            << QList<int>{2, 1};
        // Both volume commands carry the whole volume record: a write of the
        // other one between keeps the first in place.
        QTest::newRow("one record through two commands keeps the order")
            << QList<Push>{{CmdSetInVolume, {1}},
                           {CmdSetOutVolume, {2}},
                           {CmdSetInVolume, {3}},
                           {CmdSetInVolume, {4}}}
            << QList<int>{0, 1, 3};
        // High-pass and EQ band 30 on channel 0 address the same slot, so the EQ write between
        // stops the second high-pass from merging back.
        QTest::newRow("one filter slot through two commands keeps the order")
            << QList<Push>{filter(CmdSetHighPass, 0, 30, 80), eq(0, 30, 90),
                           filter(CmdSetHighPass, 0, 30, 100)}
            << QList<int>{0, 1, 2};
        // Pushes 2 and 3 merge with each other but not across the scene command into push 0.
        QTest::newRow("a scene command between keeps its place")
            << QList<Push>{eq(0, 5, 100), {CmdLoadScene, {2}, true}, eq(0, 5, 200), eq(0, 5, 300)}
            << QList<int>{0, 1, 3};
        // Push 1 waits, so neither push 0 nor the later writes merge into it; pushes 2 and 3 merge
        // after it.
        QTest::newRow("a write whose caller waits keeps its place")
            << QList<Push>{eq(0, 5, 100), eq(0, 5, 200, true), eq(0, 5, 300), eq(0, 5, 400)}
            << QList<int>{0, 1, 3};
    }
    void coalescesWritesOfOneTarget()
    {
        QFETCH(QList<Push>, pushes);
        QFETCH(QList<int>, sent);
        WriteQueue queue;
        pushAll(queue, pushes);
        // The size counts items after merging, not calls.
        QCOMPARE(queue.size(), sent.size());
        for (int index : sent) {
            const WriteQueue::Item item = queue.takeNext();
            // An Item tests false when nothing is left, which would mean fewer items than
            // expected.
            QVERIFY(item);
            QCOMPARE(item->cmd, pushes[index].cmd);
            QCOMPARE(item->payload, payloadOf(pushes[index]));
        }
        QVERIFY(queue.isEmpty());
    }

    void excludedKindsAreNeverMerged_data()
    {
        QTest::addColumn<Push>("push");
        // Each of these commands is pushed with two distinct payloads and must never be merged.
        const QList<Push> excluded = {
            {CmdWriteScene, {1}},
            {CmdWriteScenePair, {1}},
            {CmdUpgradeData, {1}},
            {CmdRemoteUpgradeData, {1}},
            {CmdLoadScene, {1}},
            {CmdSaveScene, {1}},
            {CmdDeleteScene, {1}},
            {CmdSelectScene, {1}},
            {CmdSetDefaultScene, {1}},
            {CmdSelectScenePairRead, {1}},
            {CmdSelectScenePairWrite, {1}},
            {CmdFactoryReset, {}},
            {CmdEnterUpgrade, {}},
            {CmdUpgradeFinish, {1}},
            {CmdRemoteEnterUpgrade, {}},
            {CmdRemoteUpgradeFinish, {1}},
            {CmdStartFreqSweep, {1}},
            {CmdStartSpeakerTest, {1}},
            {CmdReadMicSpectrum, {1}},
            {CmdReadSweepResult, {1}},
            {CmdReadParamBlock, {1}},
            {CmdReadDeviceInfo, {1}},
            {CmdReadProductName, {1}},
        };
        // Each row is named by the command's name.
        for (const Push& push : excluded)
            QTest::newRow(cmdName(push.cmd).constData()) << push;
        QTest::newRow("EQ band whose caller waits") << eq(0, 5, 100, true);
    }
    void excludedKindsAreNeverMerged()
    {
        QFETCH(Push, push);
        Push second = push;
        second.words.append(7); // a different payload for the same command
        WriteQueue queue;
        // Even the identical first and third pushes stay separate, in call order.
        pushAll(queue, {push, second, push});
        QCOMPARE(queue.size(), 3);
        QCOMPARE(queue.takeNext()->payload, payloadOf(push));
        QCOMPARE(queue.takeNext()->payload, payloadOf(second));
        QCOMPARE(queue.takeNext()->payload, payloadOf(push));
    }

    // The link owns what it was given; a write interrupted on the link and
    // put back is sent again as it was, and later values follow it.
    void handedWriteIsNeverChanged()
    {
        WriteQueue queue;
        pushAll(queue, {eq(0, 5, 100)});
        // Taking an item hands it to the link; later pushes must not alter it.
        const WriteQueue::Item onLink = queue.takeNext();
        // With the old item gone, this write becomes a new pending item instead of overwriting the
        // one on the link.
        pushAll(queue, {eq(0, 5, 200)});
        QCOMPARE(onLink->payload, payloadOf(eq(0, 5, 100)));
        QCOMPARE(queue.size(), 1);

        // The put-back item returns ahead of the pending write, as the next takeNext shows.
        queue.putBack(onLink);
        // This value merges into the pending push of 200, not into the put-back item, so two items
        // remain.
        pushAll(queue, {eq(0, 5, 300)});
        QCOMPARE(queue.size(), 2);
        QCOMPARE(queue.takeNext(), onLink);
        QCOMPARE(onLink->payload, payloadOf(eq(0, 5, 100)));
        QCOMPARE(queue.takeNext()->payload, payloadOf(eq(0, 5, 300)));
    }

    void mergedWriteIsTheItemOfTheWaitingOne()
    {
        WriteQueue queue;
        const UCharBuffer first = payloadOf(eq(0, 5, 100));
        const UCharBuffer second = payloadOf(eq(0, 5, 200));
        const WriteQueue::Item waiting =
            queue.push(CmdSetEqBand, first.constData(), int(first.size()), false);
        // A merging push returns the item already waiting, with its payload replaced by the newer
        // bytes.
        QCOMPARE(queue.push(CmdSetEqBand, second.constData(), int(second.size()), false), waiting);
        QCOMPARE(waiting->payload, second);
    }

    void takeAllEmptiesTheQueue()
    {
        WriteQueue queue;
        pushAll(queue, {eq(0, 5, 100), {CmdLoadScene, {1}, true}});
        // takeAll also returns items whose caller waits.
        QCOMPARE(queue.takeAll().size(), 2);
        QVERIFY(queue.isEmpty());
        // On an empty queue takeNext returns a null Item.
        QVERIFY(!queue.takeNext());
    }
};

// Runs the tests with a core application and no widgets.
QTEST_GUILESS_MAIN(TestWriteQueue)
#include "tst_writequeue.moc"
