#include "model/EditHistory.h"
#include "model/OutputChannel.h"
#include "model/TuningSlots.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"
#include "support/TuningBytes.h"

#include <QUndoStack>

// The A/B slots against the simulated amplifier: the first press stores,
// pressing the other slot switches the amplifier to it byte for byte as one
// undo step, the slot left keeps what was live, and the slots end with the
// history.
class TestTuningSlots : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CoreRig> rig;
    DataManager* data = nullptr;
    EditHistory* history = nullptr;
    TuningSlots* slotPair = nullptr;
    std::unique_ptr<ScriptedPrompt> prompt;

    // A second tuning: values of every kind of record changed. CH2 drives a
    // tweeter in the default tuning: its high-pass switched on at 20 Hz is no
    // protection, and switching back to the first tuning switches it off,
    // which the tweeter guard asks about once (answered yes below).
    void tuneAway()
    {
        data->setSelectedChannel(data->channel(1));
        data->setEqChannels({data->channel(1), data->channel(2)});
        data->changeEqGain(4, 5.0);
        data->changeEqQ(7, 2.0);
        data->switchOnCrossover(kHighPassFilter, 4);
        data->setChannelGain(0, -12.0, true);
        data->setChannelDelay(3, 1.25);
        data->setChannelPhase(5, 180.0);
        data->setMixGain(2, 1, -6.0);
        data->setInVolume(70, true);
        data->setRelay(1, true);
        data->setSubGain(0.4f, true);
        rig->device->setMicEqGain(2, 4.0);
        QVERIFY(QTest::qWaitFor([this] { return !history->hasOpenStep(); }));
    }

private slots:
    void init()
    {
        rig = std::make_unique<CoreRig>();
        QVERIFY(rig->startConnected());
        data = rig->data;
        history = rig->core->history();
        slotPair = rig->core->tuningSlots();
        QCOMPARE(TuningSlots::instance(), slotPair);
        prompt = std::make_unique<ScriptedPrompt>();
        QVERIFY(rig->waitForWrites());
    }

    void cleanup()
    {
        prompt.reset();
        rig.reset();
    }

    void flipsLeaveTheAmplifierOnEachStoredTuning()
    {
        const UCharBuffer first = amplifierTuning(*rig);
        rig->backend.clearReceived(rig->port);
        slotPair->press(TuningSlots::A);
        QVERIFY(slotPair->isStored(TuningSlots::A));
        QCOMPARE(slotPair->current(), TuningSlots::A);
        QCOMPARE(slotPair->differingValues(TuningSlots::A), 0);
        QVERIFY(amplifierTuning(*rig) == first);
        QVERIFY(rig->backend.received(rig->port).isEmpty()); // storing writes nothing

        tuneAway();
        const UCharBuffer second = amplifierTuning(*rig);
        QVERIFY(second != first);
        const int changed = slotPair->differingValues(TuningSlots::A);
        QVERIFY(changed >= 13);
        slotPair->press(TuningSlots::B);
        QCOMPARE(slotPair->current(), TuningSlots::B);
        const int steps = history->stack()->count();

        prompt->answers = {true};
        for (int flip = 0; flip < 3; ++flip) {
            slotPair->press(TuningSlots::A);
            QCOMPARE(amplifierTuning(*rig), first);
            QCOMPARE(programTuning(*rig), first);
            QCOMPARE(slotPair->differingValues(TuningSlots::B), changed);
            slotPair->press(TuningSlots::B);
            QCOMPARE(amplifierTuning(*rig), second);
            QCOMPARE(programTuning(*rig), second);
            QCOMPARE(slotPair->differingValues(TuningSlots::A), changed);
        }
        QCOMPARE(prompt->questions.size(), 1);
        QCOMPARE(history->stack()->count(), steps + 6);
        QCOMPARE(history->undoText(), TuningSlots::tr("switch to %1").arg("B"));
        history->undo();
        QCOMPARE(amplifierTuning(*rig), first);
    }

    // What was live when leaving a slot is kept there, edits made since included.
    void theSlotLeftKeepsWhatWasLive()
    {
        slotPair->press(TuningSlots::A);
        tuneAway();
        slotPair->press(TuningSlots::B);
        prompt->answers = {true};
        slotPair->press(TuningSlots::A);
        data->setChannelGain(7, -3.0, true); // an edit while A is live
        QVERIFY(QTest::qWaitFor([this] { return !history->hasOpenStep(); }));
        const UCharBuffer editedA = amplifierTuning(*rig);
        slotPair->press(TuningSlots::B);
        slotPair->press(TuningSlots::A);
        QCOMPARE(amplifierTuning(*rig), editedA);
        QCOMPARE(data->channelGain(7), -3.0);
    }

    // Only the differing values travel: a switch of one value sends one write.
    void aSwitchWritesOnlyWhatDiffers()
    {
        slotPair->press(TuningSlots::A);
        data->setChannelDelay(2, 2.5);
        QVERIFY(QTest::qWaitFor([this] { return !history->hasOpenStep(); }));
        slotPair->press(TuningSlots::B);
        QVERIFY(rig->waitForWrites());
        rig->backend.clearReceived(rig->port);
        slotPair->press(TuningSlots::A);
        QVERIFY(rig->waitForWrites());
        QCOMPARE(rig->receivedCodes(), QList<CmdCode>{CmdSetChannelOutput});
        QVERIFY(slotPair->summary(TuningSlots::B).endsWith(QStringLiteral("1 value differs from live")));
    }

    void theSlotsEndWithTheHistory()
    {
        slotPair->press(TuningSlots::A);
        tuneAway();
        slotPair->press(TuningSlots::B);
        QSignalSpy loaded(data, &DataManager::dspParamLoaded);
        data->reloadParams();
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
        QVERIFY(!slotPair->isStored(TuningSlots::A));
        QVERIFY(!slotPair->isStored(TuningSlots::B));
        QVERIFY(!slotPair->current());
    }
};

QTEST_GUILESS_MAIN(TestTuningSlots)
#include "tst_tuningslots.moc"
