/*
 * Checks how DSPDevice's setters reach a simulated amplifier through CoreRig. Most tests start a
 * connected rig, clear the backend's received list, call setters, and drain the queue with
 * waitForWrites. They then compare the codes or payload words the amplifier received, or its raw
 * block, with the device's live copy. Backend latency and per-command amplifier handlers hold a
 * write in flight so that later calls queue behind it. clearReceived comes after startConnected so
 * that the load sequence's own packets are not counted.
 */
#include "support/CoreRig.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>

namespace {

// Copies the raw bits of one 32-bit payload word into a float; memcpy avoids the aliasing problem
// of casting the pointer.
float payloadFloat(const CmdPacket& packet, int word)
{
    const quint32 raw = packet.payloadWord(word);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

// Returns a reference into the device's live parameter block, so it is only valid while the rig
// and its device exist.
const FilterParams& liveFilter(const CoreRig& rig, int ch, int band)
{
    return rig.device->params().block().channels[ch].filters[band];
}

} // namespace

class TestDspWrites : public QObject
{
    Q_OBJECT

private slots:
    // Setters called one after another must reach the amplifier in call order, even though each
    // command code differs and the first is still unanswered.
    void settersReachTheAmplifierInCallOrder()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        rig.backend.clearReceived(rig.port);
        // With a 5 ms answer delay, the second and third setters run while the first write is in
        // flight, so they have to queue behind it rather than be sent directly.
        rig.backend.setLatency(rig.port, 5); // the first write is still waiting
        DSPDevice& device = *rig.device;
        device.setChannelPhase(2, 180);
        device.setInputSource(3);
        device.setSpeakerType(1, 9, 0);
        QVERIFY(rig.waitForWrites());
        QCOMPARE(rig.receivedCodes(),
                 (QList<CmdCode>{CmdSetChannelOutput, CmdSetInputSource, CmdSetSpeakerType}));
    }

    // Only the first gain change differs from the stored value, so exactly one CmdSetChannelOutput
    // is expected. The later calls pass values the test expects to equal what was loaded.
    void unchangedValuesSendNothing()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        rig.backend.clearReceived(rig.port);
        DSPDevice& device = *rig.device;
        device.setChannelGain(0, -3.0, true);
        device.setChannelGain(0, -3.0, true); // back to where it is: no command
        device.setChannelDelay(1, 0.0);
        device.setChannelPhase(1, 0.0);
        device.setEqBypass(1, false);
        device.setInVolume(0.0, 0.0, true, true);
        QVERIFY(rig.waitForWrites());
        QCOMPARE(rig.receivedCodes(), QList<CmdCode>{CmdSetChannelOutput});
    }

    // Passing -24 as the high-pass gain is expected to store 4.0 in enable and -3.0 in gainDb. The
    // single CmdSetHighPass packet carries channel 2 and the band in words 0–1, then floats at
    // words 4, 5, 6 and 8.
    void highPassSlopeIsStoredAsOrder()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        rig.backend.clearReceived(rig.port);
        rig.device->setFilter(2, kHighPassFilter, 80, -24, 0.70710677);
        QVERIFY(rig.waitForWrites());

        const FilterParams& stored = liveFilter(rig, 2, kHighPassFilter);
        QCOMPARE(float(stored.enable), 4.0f);
        QCOMPARE(float(stored.gainDb), -3.0f);
        QCOMPARE(float(stored.freqHz), 80.0f);
        const QList<CmdPacket> sent = rig.receivedOf(CmdSetHighPass);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].payloadWord(0), 2u);
        QCOMPARE(sent[0].payloadWord(1), quint32(kHighPassFilter));
        QCOMPARE(payloadFloat(sent[0], 4), 4.0f); // enable
        QCOMPARE(payloadFloat(sent[0], 5), 80.0f);
        QCOMPARE(payloadFloat(sent[0], 6), -3.0f); // gain
        QCOMPARE(payloadFloat(sent[0], 8), 3.0f);  // stored type of the high-pass
    }

    // Once channel 4 is bypassed, frequency and filter edits on it must leave the block untouched
    // and queue nothing.
    void bypassedChannelIgnoresFrequencyAndFilterWrites()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        DSPDevice& device = *rig.device;
        device.setEqBypass(4, true);
        // The bypass write is drained and the received list cleared first, so the checks below see
        // only the three later edits.
        QVERIFY(rig.waitForWrites());
        rig.backend.clearReceived(rig.port);
        // The snapshot is taken after the bypass is stored, so a byte-for-byte comparison isolates
        // the effect of the edits.
        const UCharBuffer before = device.params().blockBytes();
        device.setFilterFreq(4, 7, 333, true);
        device.setFilterFreq(4, 7, 333, false);
        device.setFilter(4, 7, 333, 5.0, 2.0);
        QCOMPARE(device.params().blockBytes(), before);
        QCOMPARE(device.pendingWrites(), 0);
        QVERIFY(rig.receivedCodes().isEmpty());
    }

    // A requested mic volume of 20 is expected to be held at 12. The stored field, payload word 1
    // and a single micChanged emission must all agree on 12.
    void microphoneLevelsAreLimited()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        rig.backend.clearReceived(rig.port);
        QSignalSpy micChanged(rig.device, &DSPDevice::micChanged);
        rig.device->setMicVolume(20);
        QVERIFY(rig.waitForWrites());
        QCOMPARE(float(rig.device->params().subMic().micVolume), 12.0f);
        const QList<CmdPacket> sent = rig.receivedOf(CmdSetMic);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(payloadFloat(sent[0], 1), 12.0f);
        QCOMPARE(micChanged.count(), 1);
    }

    // Each call carries one argument the test expects the device to reject: priority 5, 10001 ms,
    // source -1, channel 12 or -1, band 33, mic EQ index 5, sub source 5, mix index -1. No wait is
    // needed, because a rejected call queues nothing.
    void invalidArgumentsSendNothing()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        rig.backend.clearReceived(rig.port);
        DSPDevice& device = *rig.device;
        const UCharBuffer before = device.params().blockBytes();
        device.setInputPriority(5);
        device.setRemoteMs(10001);
        device.setInputSource(-1);
        device.setChannelGain(12, 1.0, true);
        device.setChannelGain(-1, 1.0, true);
        device.setFilterEnable(0, 33, 1.0);
        device.setMicEqGain(5, 1.0);
        device.setSubSource(5);
        device.setMixGain(0, -1, -6.0);
        QCOMPARE(device.params().blockBytes(), before);
        QCOMPARE(device.pendingWrites(), 0);
    }

    // Touches channel, filter, mix, input, volume, mic and sub fields. Equal block and sub/mic
    // bytes afterwards show that each command's payload lands where the local edit did.
    void amplifierMirrorsTheLiveBlockAfterEdits()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        DSPDevice& device = *rig.device;
        device.setChannelGain(0, -6.5, false);
        device.setChannelDelay(1, 2.25);
        device.setChannelPhase(2, 180);
        device.setEqBypass(3, true);
        device.setFilter(0, 5, 70, 4.5, 2.0);
        device.setFilter(1, kLowPassFilter, 3000, -18, 0.70710677);
        device.setFilterFreq(0, 6, 90, true);
        device.setFilterEnable(5, kHighPassFilter, 2.0);
        device.setFilterType(0, 8, 9);
        device.setMixGain(4, 2, -12.0);
        device.setMixMask(4, 0x5);
        device.setInputRelays(0x3);
        device.setSpeakerType(6, 17, 0);
        device.setInVolume(-10.0, 3.0, true, false);
        device.setOutVolume(-10.0, 2.0, false, false);
        device.setInputPriority(2);
        device.setRemoteMs(1500);
        device.setInputSource(2);
        device.setMixGain(5, 1, -9.0);
        device.setMixMask(5, 0x30);
        device.setMicMute(true);
        device.setMicEcho(-4.0);
        device.setMicEqGain(2, 3.0);
        device.setMicEqQ(2, 1.5);
        device.setSubSource(3);
        device.setSubOnGain(0.75, true);
        QVERIFY(rig.waitForWrites());
        QCOMPARE(rig.amplifier.blockBytes(), device.params().blockBytes());
        QCOMPARE(rig.amplifier.subMicBytes(), device.params().subMicBytes());
    }

    // Bursts of random edits over a few targets while the amplifier still
    // answers the earlier ones: writes waiting for the link are merged, and
    // the amplifier ends with exactly the program's block.
    void amplifierMatchesAfterAnySequenceOfEdits_data()
    {
        // Three fixed seeds make failures reproducible, and one fresh seed per run widens
        // coverage. The row name prints that seed so a failing run can be repeated.
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, QRandomGenerator::global()->generate()})
            QTest::addRow("seed %u", seed) << seed;
    }
    void amplifierMatchesAfterAnySequenceOfEdits()
    {
        QFETCH(quint32, seed);
        CoreRig rig;
        QVERIFY(rig.startConnected());
        // A 2 ms answer delay lets bursts pile up behind unacknowledged writes, which is where
        // merging happens.
        rig.backend.setLatency(rig.port, 2);
        rig.backend.clearReceived(rig.port);
        DSPDevice& device = *rig.device;
        QRandomGenerator random(seed);
        // pick(n) returns 0 to n-1. Targets are limited to channels 0–2 and bands 3–4 so that
        // edits keep hitting the same fields.
        const auto pick = [&](int count) { return int(random.bounded(count)); };
        const QList<std::function<void()>> edits = {
            [&] { device.setChannelGain(pick(3), -pick(40), pick(2)); },
            [&] { device.setChannelDelay(pick(3), pick(100) / 10.0); },
            [&] { device.setEqBypass(pick(3), pick(4) == 0); },
            [&] { device.setFilter(pick(3), 3 + pick(2), 100 + pick(900), pick(12), 1 + pick(4)); },
            [&] { device.setFilter(pick(3), kHighPassFilter, 50 + pick(100), -24, 0.70710677); },
            [&] { device.setFilterType(pick(3), 3 + pick(2), pick(10)); },
            [&] { device.setFilterFreq(pick(3), 3 + pick(2), 100 + pick(900), true); },
            [&] { device.setMixGain(pick(3), pick(4), -pick(20)); },
            [&] { device.setMixMask(pick(3), unsigned(pick(0x400))); },
            [&] { device.setInputSource(pick(5)); },
            [&] { device.setInVolume(-pick(40), -pick(40), pick(2), pick(2)); },
            [&] { device.setOutVolume(-pick(40), -pick(40), pick(2), pick(2)); },
            [&] { device.setMicEqGain(pick(2), pick(12)); },
            [&] { device.setSubOnGain(pick(10) / 10.0, pick(2)); },
        };
        int calls = 0;
        // 15 bursts of 20 to 59 random edits. Each burst is followed by a 0–4 ms pause in which
        // some writes go out while others are still queued.
        for (int burst = 0; burst < 15; ++burst) {
            for (int n = 20 + pick(40); n > 0; --n, ++calls)
                edits[pick(int(edits.size()))]();
            QTest::qWait(pick(5));
        }
        QVERIFY(rig.waitForWrites());
        QCOMPARE(rig.amplifier.blockBytes(), device.params().blockBytes());
        QCOMPARE(rig.amplifier.subMicBytes(), device.params().subMicBytes());
        // Fewer packets than setter calls shows that writes to the same target were merged or
        // skipped as unchanged rather than each sent.
        QVERIFY(rig.backend.received(rig.port).size() < calls);
    }

    // The amplifier switches an EQ band on with every type or frequency
    // write; the program's copy must say so too.
    void editOfSwitchedOffBandMatchesAmplifier()
    {
        // Switches bands 7–9 of channel 0 off, then edits each in a different way. A type write
        // and a sent frequency write must both turn the band back on in the device's copy.
        CoreRig rig;
        QVERIFY(rig.startConnected());
        DSPDevice& device = *rig.device;
        device.setFilterEnable(0, 7, 0.0);
        device.setFilterEnable(0, 8, 0.0);
        device.setFilterEnable(0, 9, 0.0);
        device.setFilterType(0, 7, 9);
        device.setFilterFreq(0, 8, 777, true);
        // With the last argument false the frequency is only stored, so band 9 keeps enable 0
        // until the send at the next step.
        device.setFilterFreq(0, 9, 555, false);
        QVERIFY(rig.waitForWrites());
        QCOMPARE(device.params().filterEnable(0, 7), 1.0f);
        QCOMPARE(device.params().filterEnable(0, 8), 1.0f);
        QCOMPARE(device.params().filterEnable(0, 9), 0.0f); // not sent yet
        QCOMPARE(device.params().filterFreq(0, 9), 555);
        device.setFilterFreq(0, 9, 555, true);
        QVERIFY(rig.waitForWrites());
        QCOMPARE(rig.amplifier.blockBytes(), device.params().blockBytes());
    }

    void writeInterruptedByALoadIsSentAgain()
    {
        // The first CmdSetChannelOutput gets no reply and instead queues loadDevInfo on the
        // device, which aborts pending writes. The test expects the gain write to be sent again
        // and the amplifier to match.
        CoreRig rig;
        QVERIFY(rig.startConnected());
        DSPDevice& device = *rig.device;
        // The amplifier takes its time with the first channel write; meanwhile
        // a load step starts (and aborts whatever is pending).
        std::atomic<int> sends = 0;
        rig.amplifier.setHandler(
            CmdSetChannelOutput, [&](SimState& s, const CmdPacket& r, SimAmplifier::Answers& out) {
                // Only the first packet is swallowed. Later ones copy 20 bytes from payload offset
                // 4 into the simulated channel named by payload word 0, then reply.
                if (sends++ == 0) {
                    QMetaObject::invokeMethod(&device, "loadDevInfo", Qt::QueuedConnection);
                    return;
                }
                std::memcpy(&s.area.block.channels[r.payloadWord(0)], r.payload.data() + 4, 20);
                out.append(SimAmplifier::reply(r));
            });
        QSignalSpy info(&rig.devManager, &DevManager::DspDevChanged);
        device.setChannelGain(0, -8.0, true);
        QVERIFY(rig.waitForWrites());
        // DspDevChanged may already have fired during waitForWrites, so the spy's count is checked
        // before waiting on it.
        QVERIFY(info.count() > 0 || info.wait(CoreRig::kWaitMs));
        QVERIFY(sends >= 2);
        QCOMPARE(rig.amplifier.blockBytes(), device.params().blockBytes());
    }

    // A waiting write (here a scene load) started from a slot that runs while
    // a queued write still awaits its slow acknowledgement completes, and so
    // do the writes queued behind it, in call order. Should it hang instead,
    // the cable is pulled after a while and the results say so.
    void waitingWriteDuringASlowAcknowledgementCompletes()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        DSPDevice& device = *rig.device;
        rig.backend.clearReceived(rig.port);
        // Each answer is delayed 30 ms, so the slot below runs while the first write is still
        // unanswered.
        rig.backend.setLatency(rig.port, 30); // well inside the scaled 100 ms time-out

        bool loaded = false;
        bool returned = false;
        QObject escape;
        // If the slot has not returned after 5 s, pulling the cable ends any blocking wait, so the
        // test fails instead of stalling.
        QTimer::singleShot(5000, &escape, [&] {
            if (!returned)
                rig.unplug();
        });
        device.setInputSource(3);
        device.setChannelGain(1, -6.0, true);
        // Runs inside the event loop 5 ms later and calls the blocking sceneCommand from within a
        // slot while a queued write awaits its acknowledgement.
        QTimer::singleShot(5, &device, [&] {
            QVERIFY(device.pendingWrites() > 0); // the first write awaits its answer
            loaded = device.sceneCommand(1, 2);
            device.setInputPriority(2);
            returned = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(returned, CoreRig::kWaitMs);
        QVERIFY(loaded);
        QVERIFY(rig.waitForWrites());
        QVERIFY(device.isConnected());
        QList<CmdCode> codes = rig.receivedCodes();
        // std::unique only collapses adjacent duplicates, so resends after a time-out drop out
        // while the order of distinct commands is still checked.
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end()); // repeats after a time-out
        QCOMPARE(codes, (QList<CmdCode>{CmdSetInputSource, CmdSetChannelOutput, CmdLoadScene,
                                        CmdSetInputPriority}));
        QCOMPARE(device.currentScene(), 2);
        // Compares just the 4 bytes of settings.inputPriority, located by the two struct offsets,
        // in both copies.
        QCOMPARE(rig.amplifier.blockBytes().mid(offsetof(DspParamBlock, settings) +
                                                    offsetof(DspSettings, inputPriority),
                                                4),
                 device.params().blockBytes().mid(offsetof(DspParamBlock, settings) +
                                                      offsetof(DspSettings, inputPriority),
                                                  4));
    }

    // rig.start() leaves the device without a link, so both post calls return false. The setter
    // still stores its value locally but queues nothing.
    void withoutLinkNothingIsQueued()
    {
        CoreRig rig;
        rig.start();
        DSPDevice& device = *rig.device;
        const quint32 slot = 1;
        QVERIFY(!device.postWrite(CmdSetDefaultScene, &slot, sizeof slot));
        QVERIFY(!device.postWriteAndWait(CmdSetDefaultScene, &slot, sizeof slot));
        device.setChannelGain(0, -2.0, true); // stored, nothing to send
        QCOMPARE(float(device.params().block().channels[0].gainDb), -2.0f);
        QCOMPARE(device.pendingWrites(), 0);
    }

    void disconnectionEndsWaitsAndDropsQueuedWrites()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        DSPDevice& device = *rig.device;
        // An empty handler means CmdSetDefaultScene is never acknowledged, so postWriteAndWait
        // below stays in its wait.
        rig.amplifier.setHandler(CmdSetDefaultScene, {}); // never acknowledged
        rig.backend.clearReceived(rig.port);

        // While the first command waits for its acknowledgement, two more are
        // queued; then the cable is pulled.
        const quint32 slot = 1;
        // Fires inside that wait: it queues two writes, then schedules the unplug. The wait must
        // return false with the device disconnected and its queue empty.
        QTimer::singleShot(0, &device, [&] {
            device.setChannelGain(0, -4.0, true);
            device.setInputSource(2);
            QTimer::singleShot(0, &rig.backend, [&] { rig.unplug(); });
        });
        QVERIFY(!device.postWriteAndWait(CmdSetDefaultScene, &slot, sizeof slot));
        QVERIFY(!device.isConnected());
        QCOMPARE(device.pendingWrites(), 0);

        // After the replug, only the fresh load sequence may arrive; none of the dropped writes or
        // the unanswered scene command may be sent again.
        rig.backend.clearReceived(rig.port);
        rig.plug();
        QVERIFY(rig.waitForLoadSequence());
        QVERIFY(rig.receivedOf(CmdSetChannelOutput).isEmpty());
        QVERIFY(rig.receivedOf(CmdSetInputSource).isEmpty());
        QVERIFY(rig.receivedOf(CmdSetDefaultScene).isEmpty());
    }
};

// Creates a QCoreApplication, whose event loop the timers, queued invocations and signal spies in
// these tests rely on.
QTEST_GUILESS_MAIN(TestDspWrites)
#include "tst_dspwrites.moc"
