#include "model/EditHistory.h"
#include "model/OutputChannel.h"
#include "model/ProtectionSettings.h"
#include "model/TuningSlots.h"
#include "support/CoreRig.h"
#include "support/EqGroup.h"
#include "support/MemoryStore.h"
#include "support/ScriptedPrompt.h"

#include "device/CmdRecords.h"

#include <QUndoStack>
#include <algorithm>
#include <cstring>
#include <QTest>

namespace {

constexpr int kFlTweeter = 3;
constexpr int kFrTweeter = 4;
constexpr int kFlWoofer = 7;

// What brings a whole other tuning back: the history or the A/B slots.
enum class Return
{
    Undo,
    Redo,
    Switch,
};

// The frequencies of the high-pass writes the amplifier received, in order.
QList<int> highPassFrequencies(const QList<CmdPacket>& packets)
{
    QList<int> freqs;
    for (const CmdPacket& packet : packets) {
        FilterRecord record;
        std::memcpy(&record, packet.payload.data(), sizeof record);
        freqs.append(qRound(float(record.filter.freqHz)));
    }
    return freqs;
}

} // namespace

Q_DECLARE_METATYPE(Return)

// The tweeter guard in the model's edits, against the simulated amplifier:
// a refused edit changes nothing and sends nothing; a group asks once.
class TestSpeakerGuard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CoreRig> rig;
    MemoryStore store; // the settings store of these tests
    DataManager* data = nullptr;

    // CH3 and CH4 tweeters with their preset (high-pass 5 kHz, 24 dB/oct),
    // CH1 a woofer; the amplifier holds it all and nothing is pending.
    void placeSpeakers()
    {
        data->applySpeakerType(0, kFlWoofer, 0);
        data->applySpeakerType(2, kFlTweeter, 0);
        data->applySpeakerType(3, kFrTweeter, 0);
        QVERIFY(rig->waitForWrites());
        rig->backend.clearReceived(rig->port);
    }

    // Nothing was sent and the live block still equals the amplifier's.
    void amplifierUntouched(const UCharBuffer& blockBefore)
    {
        QVERIFY(rig->waitForWrites());
        QCOMPARE(rig->receivedCodes(), QList<CmdCode>{});
        QCOMPARE(rig->device->params().blockBytes(), blockBefore);
        QCOMPARE(rig->amplifier.blockBytes(), blockBefore);
    }

private slots:
    void init()
    {
        rig = std::make_unique<CoreRig>();
        QVERIFY(rig->startConnected());
        data = rig->data;
        ProtectionSettings::setGuardHz(1000);
        placeSpeakers();
    }

    void cleanup() { rig.reset(); }

    // Each kind of single and group edit that would expose a tweeter, answered No.
    void refusedEditSendsNothing_data()
    {
        QTest::addColumn<QList<int>>("group"); // last one selected
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("question");

        const QString one = QStringLiteral(
            "CH3 drives a tweeter. A high-pass below 1 kHz can destroy it. Continue?");
        const QString both = QStringLiteral(
            "CH3, CH4 drive tweeters. A high-pass below 1 kHz can destroy them. Continue?");
        QTest::newRow("high-pass off") << QList<int>{2} << 0 << one;
        QTest::newRow("frequency below") << QList<int>{2} << 1 << one;
        QTest::newRow("frequency below, dragged") << QList<int>{2} << 2 << one;
        QTest::newRow("group: high-pass off") << QList<int>{0, 3, 2} << 0 << both;
        QTest::newRow("group: frequency below") << QList<int>{3, 2} << 1 << both;
        // The woofer selected: its family change gives the group its 60 Hz.
        QTest::newRow("group: family takes the woofer's frequency")
            << QList<int>{2, 0} << 3 << one;
        // The woofer's slope from 24 to 6 dB/oct moves CH3's from 12 to 0
        // (off), and the group takes the woofer's 60 Hz.
        QTest::newRow("group: slope change switches a member off")
            << QList<int>{2, 0} << 4 << one;
        QTest::newRow("type: woofer made a tweeter") << QList<int>{0} << 5
                                                     << QStringLiteral(
                                                            "CH1 drives a tweeter. A high-pass "
                                                            "below 1 kHz can destroy it. "
                                                            "Continue?");
    }

    void refusedEditSendsNothing()
    {
        QFETCH(QList<int>, group);
        QFETCH(int, edit);
        QFETCH(QString, question);

        if (edit == 4) {
            // CH3's slope 12 dB/oct, the woofer's 24.
            data->setSelectedChannel(data->channel(2));
            data->setEqChannels({data->channel(2)});
            data->changeEqGain(kHighPassFilter, -12.0);
            QVERIFY(rig->waitForWrites());
            rig->backend.clearReceived(rig->port);
        }
        selectEqGroup(group);
        const UCharBuffer before = rig->device->params().blockBytes();
        QSignalSpy shown(data, &DataManager::eqParamChanged);

        ScriptedPrompt prompt;
        prompt.answers = {false};
        switch (edit) {
        case 0:
            data->setEqEnable(kHighPassFilter, 0);
            break;
        case 1:
            data->setEqFrequency(kHighPassFilter, 500, true);
            break;
        case 2:
            data->setEqFrequency(kHighPassFilter, 700, false);
            break;
        case 3:
            data->changeEqQ(kHighPassFilter, 0.72010678);
            break;
        case 4:
            data->changeEqGain(kHighPassFilter, -6.0);
            break;
        case 5:
            data->setSpeakerType(0, kFlTweeter);
            break;
        }
        QCOMPARE(prompt.questions, QStringList{question});
        amplifierUntouched(before);
        if (edit != 5)
            QCOMPARE(shown.count(), 1); // the panels go back to what stays
    }

    void consentSendsTheEdit()
    {
        selectEqGroup({3, 2});
        ScriptedPrompt prompt;
        prompt.answers = {true};
        data->setEqEnable(kHighPassFilter, 0);
        QCOMPARE(prompt.questions.size(), 1);
        QVERIFY(rig->waitForWrites());
        QCOMPARE(rig->receivedOf(CmdSetHighPass).size(), 2);
        QCOMPARE(rig->amplifier.blockBytes(), rig->device->params().blockBytes());
        QCOMPARE(data->filterEnable(2, kHighPassFilter), 0.0);
    }

    // A drag below the guard asks at its first step only; once CH3 is
    // protected again, the next step below asks anew.
    void consentLastsWhileTheChannelStaysExposed()
    {
        selectEqGroup({2});
        ScriptedPrompt prompt;
        prompt.answers = {true};
        for (int hz : {900, 800, 600, 400})
            data->setEqFrequency(kHighPassFilter, hz, hz == 400);
        QCOMPARE(prompt.questions.size(), 1);
        QCOMPARE(data->filterFreq(2, kHighPassFilter), 400);

        data->setEqFrequency(kHighPassFilter, 2000, true);
        prompt.answers = {false};
        data->setEqFrequency(kHighPassFilter, 900, true);
        QCOMPARE(prompt.questions.size(), 2);
        QCOMPARE(data->filterFreq(2, kHighPassFilter), 2000);
    }

    // Edits that leave every tweeter protected ask nothing (an unexpected
    // question fails the test).
    void safeEditsAskNothing()
    {
        ScriptedPrompt prompt;
        selectEqGroup({3, 2});
        data->setEqFrequency(kHighPassFilter, 1000, true); // at the guard
        data->changeEqGain(kHighPassFilter, -48.0);
        data->setEqEnable(kLowPassFilter, 4);
        data->applySpeakerType(0, kFlTweeter, 0); // its preset protects it
        data->applySpeakerType(0, kFlWoofer, 0);
        selectEqGroup({0});
        data->setEqEnable(kHighPassFilter, 0);
        QVERIFY(prompt.questions.isEmpty());
        QVERIFY(rig->waitForWrites());
        QCOMPARE(rig->amplifier.blockBytes(), rig->device->params().blockBytes());
    }

    // A drag (the knob's or a curve handle's, press to release) never asks
    // while it moves: below the guard the group is held at the guard, and the
    // release asks once. Yes sends where the drag was let go; no returns to
    // the frequency the press found (CH3 and CH4 start at 5 kHz).
    void dragAsksOnRelease_data()
    {
        QTest::addColumn<QList<int>>("group");
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("expected"); // CH3's frequency after the release

        QTest::newRow("let go below, yes") << QList<int>{2} << QList<int>{3000, 900, 600}
                                           << QList<bool>{true} << 600;
        QTest::newRow("let go below, no") << QList<int>{2} << QList<int>{3000, 900, 600}
                                          << QList<bool>{false} << 5000;
        QTest::newRow("group let go below, no") << QList<int>{3, 2} << QList<int>{2000, 400}
                                                << QList<bool>{false} << 5000;
        QTest::newRow("back above the guard before the release")
            << QList<int>{2} << QList<int>{700, 1500} << QList<bool>{} << 1500;
    }

    void dragAsksOnRelease()
    {
        QFETCH(QList<int>, group);
        QFETCH(QList<int>, moves);
        QFETCH(QList<bool>, answers);
        QFETCH(int, expected);

        selectEqGroup(group);
        ScriptedPrompt prompt; // a question during the moves fails the test
        data->beginFrequencyDrag();
        for (int hz : moves) {
            data->setEqFrequency(kHighPassFilter, hz, true);
            QCOMPARE(data->filterFreq(2, kHighPassFilter), std::max(hz, 1000));
        }
        QVERIFY(rig->waitForWrites());
        const QList<int> sent = highPassFrequencies(rig->receivedOf(CmdSetHighPass));
        QVERIFY(!sent.isEmpty());
        QVERIFY2(*std::min_element(sent.cbegin(), sent.cend()) >= 1000, "sent below the guard");

        prompt.answers = answers;
        data->endFrequencyDrag();
        QCOMPARE(prompt.questions.size(), answers.size());
        QVERIFY(rig->waitForWrites());
        for (int chn : group)
            QCOMPARE(data->filterFreq(chn, kHighPassFilter), expected);
        QCOMPARE(rig->amplifier.blockBytes(), rig->device->params().blockBytes());
        if (expected == 5000) {
            // Nothing below the guard went out, the release included.
            const QList<int> all = highPassFrequencies(rig->receivedOf(CmdSetHighPass));
            QVERIFY(*std::min_element(all.cbegin(), all.cend()) >= 1000);
        }
    }

    // Undo, redo and an A/B switch that would bring CH3 and CH4 back to a
    // high-pass of 500 Hz (set earlier with the user's consent) ask once,
    // naming both, before anything is sent. No sends nothing and leaves the
    // history and the live slot where they were; yes sends the step.
    void returningTuningAsksFirst_data()
    {
        QTest::addColumn<Return>("how");
        QTest::addColumn<bool>("answer");
        for (const auto& [name, how] : {std::pair{"undo", Return::Undo},
                                        std::pair{"redo", Return::Redo},
                                        std::pair{"A/B switch", Return::Switch}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, no").arg(name))) << how << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, yes").arg(name))) << how << true;
        }
    }

    void returningTuningAsksFirst()
    {
        QFETCH(Return, how);
        QFETCH(bool, answer);
        EditHistory* history = rig->core->history();
        TuningSlots* slotPair = rig->core->tuningSlots();
        history->setMergeWindowMs(-1); // each edit its own step
        const auto edit = [&](int hz) {
            data->setEqFrequency(kHighPassFilter, hz, true);
            QVERIFY(QTest::qWaitFor([history] { return !history->hasOpenStep(); }));
        };
        selectEqGroup({3, 2});
        ScriptedPrompt prompt;
        prompt.answers = {true};
        edit(500);
        // Now protected at 2 kHz or 5 kHz; the action would bring 500 Hz back.
        switch (how) {
        case Return::Undo:
            edit(2000);
            break;
        case Return::Redo:
            history->undo();
            break;
        case Return::Switch:
            slotPair->press(TuningSlots::A);
            edit(2000);
            slotPair->press(TuningSlots::B);
            break;
        }
        QCOMPARE(prompt.questions.size(), 1);
        QVERIFY(data->filterFreq(2, kHighPassFilter) >= 2000);
        QVERIFY(rig->waitForWrites());
        rig->backend.clearReceived(rig->port);
        const UCharBuffer before = rig->device->params().blockBytes();
        const int index = history->stack()->index();

        prompt.questions.clear();
        prompt.answers = {answer};
        switch (how) {
        case Return::Undo:
            history->undo();
            break;
        case Return::Redo:
            history->redo();
            break;
        case Return::Switch:
            slotPair->press(TuningSlots::A);
            break;
        }
        QCOMPARE(prompt.questions,
                 QStringList{QStringLiteral("CH3, CH4 drive tweeters. A high-pass below 1 kHz "
                                            "can destroy them. Continue?")});
        if (!answer) {
            amplifierUntouched(before);
            QCOMPARE(history->stack()->index(), index);
            const std::optional<TuningSlots::Slot> live =
                how == Return::Switch ? std::optional(TuningSlots::B) : std::nullopt;
            QVERIFY(slotPair->current() == live);
            return;
        }
        QVERIFY(rig->waitForWrites());
        QCOMPARE(highPassFrequencies(rig->receivedOf(CmdSetHighPass)), QList<int>({500, 500}));
        QCOMPARE(data->filterFreq(2, kHighPassFilter), 500);
        QCOMPARE(data->filterFreq(3, kHighPassFilter), 500);
        QCOMPARE(rig->amplifier.blockBytes(), rig->device->params().blockBytes());
        QCOMPARE(history->stack()->index(), how == Return::Undo ? index - 1 : index + 1);
        if (how == Return::Switch)
            QCOMPARE(slotPair->current(), TuningSlots::A);
    }

    void guardFrequencyFollowsTheSetting()
    {
        ProtectionSettings::setGuardHz(3000);
        selectEqGroup({2});
        ScriptedPrompt prompt;
        prompt.answers = {false};
        data->setEqFrequency(kHighPassFilter, 2500, true);
        QCOMPARE(prompt.questions,
                 QStringList{QStringLiteral("CH3 drives a tweeter. A high-pass below 3 kHz can "
                                            "destroy it. Continue?")});
        QCOMPARE(data->filterFreq(2, kHighPassFilter), 5000);
        ProtectionSettings::setGuardHz(1000);
    }
};

QTEST_GUILESS_MAIN(TestSpeakerGuard)
#include "tst_speakerguard.moc"
