/*
 * Drives AlignmentUndo through a CoreRig connected to the simulated amplifier. setPresent places
 * known delays and phases through the model. propose builds proposals from fixed distances, and
 * the tests apply them as an AlignmentStep. The tests then check the model values, the channels
 * that received CmdSetChannelOutput writes, and that the amplifier's parameter block matches the
 * program's. init builds a fresh rig for each test and cleanup destroys it, so no state carries
 * from one test to the next.
 */
#include "model/AlignmentUndo.h"
#include "model/TimeAlignment.h"
#include "support/CoreRig.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace TimeAlignment;

namespace {

// A channel's delay in milliseconds and phase in degrees, before or after alignment.
struct Present
{
    double delayMs;
    double phaseDeg;
};

} // namespace

// Applying an alignment through the model against the simulated amplifier: only
// changed channels are written, delay groups do not move their members along,
// and one undo restores the values before until another edit comes between.
class TestAlignmentUndo : public QObject
{
    Q_OBJECT

private:
    // data and undo point into this rig and are valid only until cleanup resets it.
    std::unique_ptr<CoreRig> rig;
    DataManager* data = nullptr;
    AlignmentUndo* undo = nullptr;

    // Channels 0..3 at 1.0, 1.5, 2.0 and 2.0 m, channel 1 reversed; channel 4
    // without a distance; channel 3 already where the alignment puts it.
    QList<ChannelProposal> proposalFor(const QList<Present>& present)
    {
        // There are five distances, so at most five channels may be passed; the second state field
        // is true only for channel 1.
        const double metres[] = {1.0, 1.5, 2.0, 2.0, 0.0};
        QList<ChannelState> states;
        for (int chn = 0; chn < present.size(); ++chn)
            states.append(
                {metres[chn], chn == 1, present.at(chn).delayMs, present.at(chn).phaseDeg});
        return propose(states);
    }

    void setPresent(const QList<Present>& present)
    {
        for (int chn = 0; chn < present.size(); ++chn) {
            data->placeChannelDelay(chn, present.at(chn).delayMs);
            data->setChannelPhase(chn, present.at(chn).phaseDeg);
        }
        // Waits until the writes have reached the amplifier, so the clear below drops them and
        // later checks see only the step under test.
        QVERIFY(rig->waitForWrites());
        rig->backend.clearReceived(rig->port);
    }

    QList<Present> presentValues(int count) const
    {
        QList<Present> values;
        for (int chn = 0; chn < count; ++chn)
            values.append({data->channelDelay(chn), data->channelPhase(chn)});
        return values;
    }

    // The channels the amplifier received output writes for.
    QSet<int> writtenChannels() const
    {
        QSet<int> channels;
        // Payload word 0 of each output write holds the channel number.
        for (const CmdPacket& packet : rig->receivedOf(CmdSetChannelOutput))
            channels.insert(qint32(packet.payloadWord(0)));
        return channels;
    }

    bool amplifierHoldsTheProgramsBlock()
    {
        // Fails if the writes did not finish in time or if the amplifier's block differs from the
        // program's by any byte.
        return rig->waitForWrites() &&
               rig->amplifier.blockBytes() == rig->device->params().blockBytes();
    }

    static void compareValues(const QList<Present>& actual, const QList<Present>& expected)
    {
        QCOMPARE(actual.size(), expected.size());
        for (int chn = 0; chn < actual.size(); ++chn) {
            // Delays are compared as float so that tiny double differences from the model do not
            // fail the test; phases must match exactly.
            QCOMPARE(float(actual.at(chn).delayMs), float(expected.at(chn).delayMs));
            QCOMPARE(actual.at(chn).phaseDeg, expected.at(chn).phaseDeg);
        }
    }

private slots:
    void init()
    {
        rig = std::make_unique<CoreRig>();
        QVERIFY(rig->startConnected());
        data = rig->data;
        undo = rig->core->alignment();
        // The rig's alignment object must also be the global instance.
        QCOMPARE(AlignmentUndo::instance(), undo);
    }

    void cleanup() { rig.reset(); }

    void applyWritesChangedChannelsAndUndoRestores()
    {
        const QList<Present> before{{5.0, 0.0}, {0.0, 180.0}, {3.0, 0.0}, {0.0, 0.0}, {4.0, 180.0}};
        setPresent(before);
        const QList<ChannelProposal> proposal = proposalFor(before);
        QSignalSpy moves(data, &DataManager::chnDelayDeltaChanged);
        QSignalSpy available(undo, &AlignmentUndo::undoAvailableChanged);

        undo->apply(AlignmentStep::fromProposal(proposal));
        // Channels 2 and 3 at 2.0 m set the reference, so the 1.0 m and 0.5 m gaps give 2.92 and
        // 1.46 ms. Channel 1 loses its 180° because it is reversed, channel 3 already matches, and
        // channel 4 has no distance and keeps its values.
        const QList<Present> aligned{
            {2.92, 0.0}, {1.46, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {4.0, 180.0}};
        compareValues(presentValues(5), aligned);
        QVERIFY(amplifierHoldsTheProgramsBlock());
        // Channels 3 and 4 did not change, so they got no output write.
        QCOMPARE(writtenChannels(), (QSet<int>{0, 1, 2}));
        QCOMPARE(moves.size(), 0); // delay groups are not moved along
        QCOMPARE(available.size(), 1);
        QVERIFY(undo->canUndo());

        rig->backend.clearReceived(rig->port);
        undo->undo();
        compareValues(presentValues(5), before);
        QVERIFY(amplifierHoldsTheProgramsBlock());
        // Undo writes back only the channels the step changed.
        QCOMPARE(writtenChannels(), (QSet<int>{0, 1, 2}));
        QVERIFY(!undo->canUndo());
        // The second change signal reports that undo is no longer available.
        QCOMPARE(available.size(), 2);
        QCOMPARE(moves.size(), 0);
    }

    void nothingToChangeKeepsTheLastStep()
    {
        const QList<Present> aligned{{2.92, 0.0}, {1.46, 0.0}, {0.0, 0.0}, {0.0, 0.0}};
        // Channel 1 starts at 180°, so applying the step records a change and makes undo
        // available.
        setPresent({{2.92, 0.0}, {1.46, 180.0}, {0.0, 0.0}, {0.0, 0.0}});
        undo->apply(AlignmentStep::fromProposal(proposalFor(presentValues(4))));
        QVERIFY(undo->canUndo());
        const AlignmentStep unchanged = AlignmentStep::fromProposal(proposalFor(aligned));
        // Channel 1 is measured reversed and would flip again: only it changes.
        QCOMPARE(unchanged.changes().size(), 1);
        // Channel 1 still differs: its present phase stays 0 while the proposal reverses it again.
        QCOMPARE(unchanged.changes().first().channel, 1);
        QList<ChannelProposal> noChange = proposalFor(aligned);
        // Making the proposed phase equal the present one removes the last change, leaving an
        // empty step.
        noChange[1].newPhaseDeg = noChange[1].presentPhaseDeg;
        QVERIFY(AlignmentStep::fromProposal(noChange).isEmpty());
        // Applying an empty step leaves the earlier step available for undo.
        undo->apply(AlignmentStep::fromProposal(noChange));
        QVERIFY(undo->canUndo());
    }

    void laterEditsEndTheUndo_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("a delay edit") << 0;
        QTest::newRow("a group move") << 1;
        QTest::newRow("a phase edit") << 2;
        QTest::newRow("a reload") << 3;
    }
    void laterEditsEndTheUndo()
    {
        QFETCH(int, edit);
        setPresent({{5.0, 0.0}, {0.0, 0.0}, {3.0, 0.0}, {0.0, 0.0}});
        undo->apply(AlignmentStep::fromProposal(proposalFor(presentValues(4))));
        QVERIFY(undo->canUndo());
        switch (edit) {
        case 0:
            // Every edit touches channel 7, outside the four aligned channels, yet still ends the
            // undo.
            data->setChannelDelay(7, 1.0);
            break;
        case 1:
            data->addDelay({7}, 0.5f);
            break;
        case 2:
            data->setChannelPhase(7, 180.0);
            break;
        case 3: {
            QSignalSpy loaded(data, &DataManager::dspParamLoaded);
            data->reloadParams();
            // Waits up to kWaitMs for the reload to finish before checking.
            QVERIFY(loaded.wait(CoreRig::kWaitMs));
            break;
        }
        }
        QVERIFY(!undo->canUndo());
        const QList<Present> now = presentValues(4);
        undo->undo(); // nothing left to undo: nothing changes
        compareValues(presentValues(4), now);
    }
};

QTEST_GUILESS_MAIN(TestAlignmentUndo)
#include "tst_alignmentundo.moc"
