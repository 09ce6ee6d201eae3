#include "device/CmdRecords.h"
#include "model/AlignmentStep.h"
#include "model/EditHistory.h"
#include "model/EqFilterImport.h"
#include "model/ProtectionSettings.h"
#include "model/QuietBulkChange.h"
#include "model/TuningSlots.h"
#include "support/CoreRig.h"
#include "support/EqGroup.h"
#include "support/MemoryStore.h"
#include "support/ScriptedPrompt.h"

#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

// One received write: its code, and for filter writes the channel and band.
struct Write
{
    CmdCode cmd;
    int channel;
    int band;
    bool outputOn; // volume writes: the master output switch
};

Write decoded(const CmdPacket& packet)
{
    Write write{packet.cmd, -1, -1, false};
    if (packet.cmd == CmdSetEqBand || packet.cmd == CmdSetHighPass || packet.cmd == CmdSetLowPass) {
        write.channel = int(packet.payloadWord(0));
        write.band = int(packet.payloadWord(1));
    } else if (packet.cmd == CmdSetChannelOutput) {
        write.channel = int(packet.payloadWord(0));
    } else if (packet.cmd == CmdSetOutVolume || packet.cmd == CmdSetInVolume) {
        VolumeRecord record;
        std::memcpy(&record, packet.payload.data(), sizeof record);
        write.outputOn = record.outVolSwitch != 0.0f;
    }
    return write;
}

bool isVolume(const Write& write)
{
    return write.cmd == CmdSetOutVolume || write.cmd == CmdSetInVolume;
}

// "CH1 band 11" for an EQ band write, "CH1 output" for a channel's gain and
// switches, the code for the rest.
QString nameOf(const Write& write)
{
    if (write.cmd == CmdSetEqBand)
        return QStringLiteral("CH%1 band %2").arg(write.channel + 1).arg(write.band + 1);
    if (write.cmd == CmdSetChannelOutput)
        return QStringLiteral("CH%1 output").arg(write.channel + 1);
    return QString::number(int(write.cmd), 16);
}

// The bulk actions of the model layer, each run on CH1 and CH2 as the EQ group.
enum class Action
{
    EqReset,
    FilterImport,
    Alignment,
    // After a filter import (flat bands, CH1 and CH2 2 dB lower), sent
    // without the mute:
    UndoOfImport,   // its undo
    RedoOfImport,   // its undo, then, muted again, its redo
    SwitchToImport, // the tuning stored in A before the import, B after it; A pressed
};

} // namespace

Q_DECLARE_METATYPE(Action)

// Changes of many values against the simulated amplifier: the output is muted
// (acknowledged) before them and restored after them, the writes that make the
// speakers quieter go first, and a link lost half way leaves the amplifier
// muted and says so.
class TestQuietBulkChange : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CoreRig> rig;
    DataManager* data = nullptr;
    MemoryStore store; // the settings store of these tests

    // CH1 band 4 at +6 dB and band 11 at -6 dB, CH2 band 6 at +4 dB and band
    // 21 at -3 dB, written before the test starts; the output on.
    void tune()
    {
        ProtectionSettings::setQuietBulkChanges(false);
        QVector<EqBand> first;
        QVector<EqBand> second;
        for (int band = 0; band < data->eqBandCount(); ++band) {
            first.append(DataManager::flatEqBand(band));
            second.append(DataManager::flatEqBand(band));
        }
        first[3].gainDb = 6.0;
        first[10].gainDb = -6.0;
        second[5].gainDb = 4.0;
        second[20].gainDb = -3.0;
        data->writeEqBands({{0, first}, {1, second}});
        data->setOutVolume(80, true);
        QVERIFY(rig->waitForWrites());
        rig->backend.clearReceived(rig->port);
        ProtectionSettings::setQuietBulkChanges(true);
        selectEqGroup({1, 0});
    }

    // The filter import that the undo, redo and A/B actions start from, sent
    // as it is; the amplifier's packets so far forgotten.
    void importUnmuted()
    {
        ProtectionSettings::setQuietBulkChanges(false);
        EqFilterImport import(data);
        import.apply({}, -2.0);
        QVERIFY(rig->waitForWrites());
        QVERIFY(QTest::qWaitFor([this] { return !history()->hasOpenStep(); }));
        ProtectionSettings::setQuietBulkChanges(true);
        rig->backend.clearReceived(rig->port);
    }

    EditHistory* history() const { return rig->core->history(); }
    TuningSlots* slotPair() const { return rig->core->tuningSlots(); }

    void run(Action action)
    {
        switch (action) {
        case Action::UndoOfImport:
            importUnmuted();
            history()->undo();
            break;
        case Action::RedoOfImport:
            importUnmuted();
            ProtectionSettings::setQuietBulkChanges(false);
            history()->undo();
            QVERIFY(rig->waitForWrites());
            ProtectionSettings::setQuietBulkChanges(true);
            rig->backend.clearReceived(rig->port);
            history()->redo();
            break;
        case Action::SwitchToImport:
            slotPair()->press(TuningSlots::A);
            importUnmuted();
            slotPair()->press(TuningSlots::B);
            slotPair()->press(TuningSlots::A);
            break;
        case Action::EqReset:
            data->resetEq();
            break;
        case Action::FilterImport: {
            EqFilterImport import(data);
            import.apply({}, -2.0); // flat bands and a lower channel gain
            break;
        }
        case Action::Alignment: {
            QList<TimeAlignment::ChannelProposal> proposal;
            for (int chn : {0, 1, 2, 3}) {
                TimeAlignment::ChannelProposal entry;
                entry.channel = chn;
                entry.outcome = TimeAlignment::Outcome::Aligned;
                entry.newDelayMs = 1.0 + chn;
                entry.newPhaseDeg = 180.0;
                proposal.append(entry);
            }
            AlignmentStep::fromProposal(proposal).apply(*data);
            break;
        }
        }
    }

    QList<Write> received() const
    {
        QList<Write> writes;
        for (const CmdPacket& packet : rig->backend.received(rig->port))
            writes.append(decoded(packet));
        return writes;
    }

    bool amplifierOutputOn()
    {
        return rig->amplifier.withState([](SimState& state) {
            return state.area.block.settings.outVolSwitch != 0.0f;
        });
    }

private slots:
    void init()
    {
        rig = std::make_unique<CoreRig>();
        QVERIFY(rig->startConnected());
        data = rig->data;
        tune();
    }

    void cleanup() { rig.reset(); }

    void mutedFirstRestoredLast_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("EQ reset") << Action::EqReset;
        QTest::newRow("filter import") << Action::FilterImport;
        QTest::newRow("alignment") << Action::Alignment;
        QTest::newRow("large undo") << Action::UndoOfImport;
        QTest::newRow("large redo") << Action::RedoOfImport;
        QTest::newRow("A/B switch") << Action::SwitchToImport;
    }

    void mutedFirstRestoredLast()
    {
        QFETCH(Action, action);
        ScriptedPrompt prompt;
        run(action);
        QVERIFY(rig->waitForWrites());
        const QList<Write> writes = received();
        QVERIFY(writes.size() > 3);
        QCOMPARE(writes.first().cmd, CmdSetOutVolume);
        QVERIFY(!writes.first().outputOn);
        QCOMPARE(writes.last().cmd, CmdSetOutVolume);
        QVERIFY(writes.last().outputOn);
        for (int i = 1; i < writes.size() - 1; ++i)
            QVERIFY(!isVolume(writes.at(i)));
        QVERIFY(amplifierOutputOn());
        QCOMPARE(rig->amplifier.blockBytes(), rig->device->params().blockBytes());
        QCOMPARE(prompt.texts(), QStringList{QuietBulkChange::noticeText()});
        QVERIFY(!prompt.open);
    }

    // The EQ reset lowers CH1 band 4 and CH2 band 6 and raises CH1 band 11
    // and CH2 band 21: the two lowering writes go first, the raising ones
    // last, whatever the order the reset queued them in.
    void quieterWritesFirst()
    {
        ScriptedPrompt prompt;
        data->resetEq();
        QVERIFY(rig->waitForWrites());
        QList<QPair<int, int>> bands; // channel, band of each EQ write, in order
        for (const Write& write : received()) {
            if (write.cmd == CmdSetEqBand)
                bands.append({write.channel, write.band});
        }
        QCOMPARE(bands.size(), 2 * 31);
        const QList<QPair<int, int>> quieter = {bands.at(0), bands.at(1)};
        const QList<QPair<int, int>> louder = {bands.at(60), bands.at(61)};
        QVERIFY(quieter.contains(qMakePair(0, 3)) && quieter.contains(qMakePair(1, 5)));
        QVERIFY(louder.contains(qMakePair(0, 10)) && louder.contains(qMakePair(1, 20)));
    }

    // An undo, a redo and an A/B switch of many values send the writes that
    // make a channel quieter first, those that make it louder last, between
    // the mute and the restore. The import lowered CH1 band 4 and CH2 band 6,
    // raised CH1 band 11 and CH2 band 21, and lowered both channels' gains.
    void largeStepsGoQuieterFirst_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("quieter");
        QTest::addColumn<QStringList>("louder");
        const QStringList raisedAgain = {"CH1 band 4", "CH2 band 6", "CH1 output", "CH2 output"};
        const QStringList loweredAgain = {"CH1 band 11", "CH2 band 21"};
        QTest::newRow("undo") << Action::UndoOfImport << loweredAgain << raisedAgain;
        QTest::newRow("redo") << Action::RedoOfImport << raisedAgain << loweredAgain;
        QTest::newRow("A/B switch") << Action::SwitchToImport << loweredAgain << raisedAgain;
    }

    void largeStepsGoQuieterFirst()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, quieter);
        QFETCH(QStringList, louder);
        ScriptedPrompt prompt;
        run(action);
        QVERIFY(rig->waitForWrites());
        QList<Write> writes = received();
        QVERIFY(writes.size() > 2);
        QVERIFY(isVolume(writes.takeFirst()));
        QVERIFY(isVolume(writes.takeLast()));
        QStringList names;
        for (const Write& write : writes)
            names.append(nameOf(write));
        QCOMPARE(names.size(), quieter.size() + louder.size());
        QStringList first = names.mid(0, quieter.size());
        QStringList last = names.mid(quieter.size());
        first.sort();
        last.sort();
        quieter.sort();
        louder.sort();
        QCOMPARE(first, quieter);
        QCOMPARE(last, louder);
    }

    // The link goes while the writes are on their way: the amplifier keeps
    // the output muted and the user is told.
    void unplugHalfWayLeavesItMuted()
    {
        ScriptedPrompt prompt;
        int total = 0;
        QTimer unplugger;
        QObject::connect(&unplugger, &QTimer::timeout, [&] {
            const int pending = rig->device->pendingWrites();
            total = std::max(total, pending);
            if (total > 10 && pending < total / 2) {
                rig->unplug();
                unplugger.stop();
            }
        });
        unplugger.start(0);
        data->resetEq();
        QVERIFY(total > 10);
        QVERIFY(!unplugger.isActive());
        QVERIFY(!amplifierOutputOn());
        QVERIFY(prompt.texts().contains(QuietBulkChange::failureText()));
        const QList<Write> writes = received();
        QCOMPARE(writes.first().cmd, CmdSetOutVolume);
        QVERIFY(writes.size() < 1 + 62);
    }

    // No mute for a single edit, with the setting switched off, or while the
    // output is off already.
    void noMuteWhereNotWanted()
    {
        ScriptedPrompt prompt;
        const auto noVolumeWrites = [this] {
            QVERIFY(rig->waitForWrites());
            const QList<Write> writes = received();
            QVERIFY(!writes.isEmpty());
            for (const Write& write : writes)
                QVERIFY(!isVolume(write));
            rig->backend.clearReceived(rig->port);
        };
        data->changeEqGain(3, 1.0);
        noVolumeWrites();
        history()->undo(); // a step of two values
        noVolumeWrites();
        ProtectionSettings::setQuietBulkChanges(false);
        data->resetEq();
        noVolumeWrites();
        ProtectionSettings::setQuietBulkChanges(true);
        data->setOutVolume(80, false);
        QVERIFY(rig->waitForWrites());
        rig->backend.clearReceived(rig->port);
        data->changeEqGain(3, 5.0);
        data->resetEq();
        noVolumeWrites();
        QVERIFY(prompt.texts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQuietBulkChange)
#include "tst_quietbulkchange.moc"
