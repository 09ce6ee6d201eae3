/*
 * Exercises the DataManager facade against a simulated amplifier, with a fresh CoreRig built in
 * init and dropped in cleanup. Most tests first write raw filter values through
 * DSPDevice::setFilter, pick linked channels with selectEqGroup, and then make one edit through
 * the facade. They check the stored values, the signals the facade emits (in order through
 * SignalLog, or by count through QSignalSpy), and the commands the amplifier received. Many end by
 * waiting for writes and comparing the amplifier's block bytes with the program's copy, so local
 * and remote state must agree.
 */
#include "model/OutputChannel.h"
#include "support/CoreRig.h"
#include "support/EqGroup.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Names of the facade's announcements, in emission order.
class SignalLog : public QObject
{
public:
    // Each lambda has the log as its context object, so the connections end when the log is
    // destroyed. A log sees only the signals emitted after it is built.
    explicit SignalLog(DataManager* data)
    {
        connect(data, &DataManager::dspParamLoaded, this, [this] { names << "loaded"; });
        connect(data, &DataManager::eqChannelChanged, this, [this] { names << "eqChannel"; });
        connect(data, &DataManager::eqParamChanged, this, [this] { names << "eqParam"; });
        connect(data, &DataManager::speakerTypeChanged, this, [this] { names << "speakerType"; });
        connect(data, &DataManager::sourceChanged, this, [this] { names << "source"; });
        connect(data, &DataManager::selectedChannelChanged, this, [this] { names << "selected"; });
        connect(data, &DataManager::chnDelayChanged, this,
                [this](int chn) { names << QStringLiteral("delay%1").arg(chn); });
        // The delta is printed with QString::arg, so a move from 4.0 to 5.5 ms is logged as
        // "delta2:1.5".
        connect(data, &DataManager::chnDelayDeltaChanged, this, [this](int chn, qreal delta) {
            names << QStringLiteral("delta%1:%2").arg(chn).arg(delta);
        });
        connect(data, &DataManager::chnGainChanged, this,
                [this](int chn) { names << QStringLiteral("gain%1").arg(chn); });
        connect(data, &DataManager::chnPhaseChanged, this,
                [this](int chn) { names << QStringLiteral("phase%1").arg(chn); });
        connect(data, &DataManager::eqTypeChanged, this, [this] { names << "eqType"; });
        connect(data, &DataManager::paramStateChanged, this, [this] { names << "paramState"; });
    }
    QStringList names;
};

} // namespace

class TestDataManager : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CoreRig> rig;
    DataManager* data = nullptr;
    DSPDevice* device = nullptr;

    // Lets every pending write reach the amplifier, then forgets what the port has received so
    // far. Later receivedOf and receivedCodes checks then count only the commands of the edit
    // under test.
    void sendsNothingMore()
    {
        QVERIFY(rig->waitForWrites());
        rig->backend.clearReceived(rig->port);
    }

private slots:
    void init()
    {
        rig = std::make_unique<CoreRig>();
        QVERIFY(rig->startConnected());
        data = rig->data;
        device = rig->device;
    }

    void cleanup() { rig.reset(); }

    void sceneOperationsReachTheSlots()
    {
        QSignalSpy state(data, &DataManager::paramStateChanged);
        QVERIFY(data->saveScene(3));
        QCOMPARE(data->loadedScene(), 3);
        QVERIFY(data->validScenes().at(3));
        // Slot 12 and default slot 10 are refused, yet each call still counts toward the three
        // paramStateChanged signals below.
        QVERIFY(!data->deleteScene(12));
        QVERIFY(!data->setDefaultScene(10));
        QCOMPARE(state.count(), 3); // announced whatever the outcome

        // The live section stored into a slot, then a changed copy applied
        // to the live block without touching any slot.
        QVERIFY(data->storeCurrentScene(4));
        QCOMPARE(state.count(), 4);
        // The slot written by storeCurrentScene must hold exactly the live channel section as the
        // program has it.
        const UCharBuffer live = device->params().channelSection();
        QCOMPARE(rig->amplifier.withState([](SimState& s) { return s.scenes[4]; }), live);
        QByteArray changed(reinterpret_cast<const char*>(live.constData()), live.size());
        // Flipping one bit of the first byte gives a section that surely differs from the live
        // one, so the read-back below cannot pass by accident.
        changed[0] = char(changed[0] ^ 0x40);
        QSignalSpy loaded(data, &DataManager::dspParamLoaded);
        QVERIFY(data->writeScene(changed, -1));
        // Writing the live block counts as a load, but it is not a slot operation, so
        // paramStateChanged stays at 4.
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(state.count(), 4);
        QByteArray readBack;
        QVERIFY(data->readScene(readBack, -1));
        QCOMPARE(readBack, changed);
    }

    void freshLoadAnnouncesInOrder()
    {
        SignalLog log(data);
        data->reloadParams();
        QVERIFY(rig->waitForLoadSequence());
        // Only the first three names are compared, so announcements that come later in the load do
        // not matter.
        QCOMPARE(log.names.mid(0, 3), (QStringList{"loaded", "eqParam", "source"}));
    }

    // The facade hands each operation to one of its units and passes the
    // unit's announcements on: every change ends in the facade's own signals.
    void everyChangeIsAnnouncedByTheFacade()
    {
        struct Case
        {
            const char* name;
            std::function<void()> change;
            QStringList announced;
        };
        // Computed before any case runs, from channel 2's delay at that moment. None of the cases
        // ahead of the delay case touches the delay, so the expected delta is new minus old, e.g.
        // "delta2:1.5" from 0 ms.
        const QString delta = QStringLiteral("delta2:%1").arg(1.5 - data->channelDelay(2));
        const QList<Case> cases = {
            {"gain", [&] { data->setChannelGain(2, -3.0, true); }, {"gain2"}},
            {"delay", [&] { data->setChannelDelay(2, 1.5); }, {"delay2", delta}},
            {"phase", [&] { data->setChannelPhase(2, 180.0); }, {"phase2"}},
            {"bypass", [&] { data->setEqBypass(2, true); }, {"eqParam"}},
            {"speaker type", [&] { data->setSpeakerType(2, 0); }, {"speakerType"}},
            {"eq type", [&] { data->setEqType(kGraphicEq); }, {"eqType"}},
            {"selection", [&] { data->setSelectedChannel(data->channel(5)); },
             {"selected", "eqChannel"}},
            {"group edit", [&] { data->changeEqGain(3, 2.0); }, {"eqParam"}},
            {"input source", [&] { data->setInputSource(2); }, {"source"}},
            {"scene slot", [&] { data->setDefaultScene(1); }, {"paramState"}},
        };
        // A new log for each case. The comparison is exact, so a missing, extra or reordered
        // signal fails, and the name and the actual log appear in the message.
        for (const Case& c : cases) {
            SignalLog log(data);
            c.change();
            QVERIFY2(log.names == c.announced,
                     qPrintable(QStringLiteral("%1: %2").arg(c.name, log.names.join(' '))));
        }
    }

    void selectionKeepsTheSelectedChannelLast()
    {
        // There are 12 outputs, numbered 0 to 11, so asking for channel 12 gives null.
        QCOMPARE(data->eqBandCount(), 31);
        QCOMPARE(data->channel(12), nullptr);
        SignalLog log(data);
        selectEqGroup({0, 1, 3}, 0);
        // The selected channel 0 is moved to the end of the list, after 1 and 3 in their given
        // order.
        QCOMPARE(data->eqChannels(),
                 (QList<OutputChannel*>{data->channel(1), data->channel(3), data->channel(0)}));
        data->setSelectedChannel(data->channel(1));
        QCOMPARE(data->eqChannels().last(), data->channel(1));
        QCOMPARE(data->eqChannels().size(), 3);
        log.names.clear();
        // Selecting the channel that is already selected emits nothing.
        data->setSelectedChannel(data->channel(1));
        QVERIFY(log.names.isEmpty());
        data->setSelectedChannel(data->channel(7)); // outside the group: alone
        QCOMPARE(data->eqChannels(), QList<OutputChannel*>{data->channel(7)});
        QCOMPARE(log.names, (QStringList{"selected", "eqChannel"}));
    }

    void groupGainEditMovesEveryChannelWithinLimits()
    {
        device->setFilter(0, 4, 55, 1.0, 5.8);
        device->setFilter(1, 4, 125, 11.0, 3.0);
        device->setFilter(3, 4, 125, -17.5, 5.8);
        selectEqGroup({1, 3, 0}, 0);
        QSignalSpy changed(data, &DataManager::eqParamChanged);
        // The selected channel 0 goes from 1.0 to 3.0 dB, and the others move by the same +2 dB.
        // Channel 1 goes from 11 to 13, limited to 12. Channel 3 goes from -17.5 to -15.5. The
        // selected channel's 55 Hz becomes every channel's frequency. The whole group gives one
        // signal.
        data->changeEqGain(4, 3.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(data->filterGain(1, 4), 12.0);
        QCOMPARE(data->filterGain(3, 4), -15.5);
        QCOMPARE(data->filterGain(0, 4), 3.0);
        for (int chn : {0, 1, 3})
            QCOMPARE(data->filterFreq(chn, 4), 55);
        QCOMPARE(data->filterQ(1, 4), 3.0); // each keeps its own Q

        // Crossover slopes stay within -48..0 dB per octave.
        data->changeEqGain(kLowPassFilter, -60);
        QCOMPARE(data->filterEnable(0, kLowPassFilter), 8.0);
        QCOMPARE(data->filterGain(1, kLowPassFilter), -48.0);
        QVERIFY(rig->waitForWrites());
        QCOMPARE(rig->amplifier.blockBytes(), device->params().blockBytes());
    }

    void groupQEditMovesEveryChannelWithinLimits()
    {
        device->setFilter(0, 9, 160, 0.0, 2.0);
        device->setFilter(2, 9, 160, 0.0, 8.5);
        selectEqGroup({0, 2}, 0);
        // Channel 0's Q goes from 2.0 to 3.0, and channel 2 moves by the same +1, from 8.5 to 9.5,
        // limited to qMax 9.
        data->changeEqQ(9, 3.0);
        QCOMPARE(data->filterQ(0, 9), 3.0);
        QCOMPARE(data->filterQ(2, 9), 9.0);
    }

    void groupQSetGivesEveryChannelTheSameQ()
    {
        device->setFilter(0, kLowPassFilter, 500, -12, 0.70710677);
        device->setFilter(2, kLowPassFilter, 3000, -24, 0.9);
        selectEqGroup({0, 2}, 0);
        data->setEqQ(kLowPassFilter, 0.72010678);
        // The Q is compared as a float because that is how it is stored. Frequency and slope
        // remain each channel's own.
        QCOMPARE(data->filterQ(0, kLowPassFilter), 0.72010678f);
        QCOMPARE(data->filterQ(2, kLowPassFilter), 0.72010678f);
        QCOMPARE(data->filterFreq(2, kLowPassFilter), 3000);
        QCOMPARE(data->filterEnable(2, kLowPassFilter), 4.0);
        data->setEqQ(kLowPassFilter, 20.0);
        QCOMPARE(data->filterQ(0, kLowPassFilter), 9.0f);
        QVERIFY(rig->waitForWrites());
        QVERIFY(rig->amplifier.blockBytes() == device->params().blockBytes());
    }

    void crossoverSwitchesOnOnlyWhereOff()
    {
        device->setFilter(0, kHighPassFilter, 80, -24, 0.70710677);
        device->setFilter(2, kHighPassFilter, 80, 0, 0.70710677);
        selectEqGroup({0, 2}, 0);
        sendsNothingMore();
        // Channel 0's high-pass is already on at -24 and keeps it. Only channel 2, at gain 0, is
        // switched on with slope 1, so exactly one high-pass command is sent.
        data->switchOnCrossover(kHighPassFilter, 1);
        QCOMPARE(data->filterEnable(0, kHighPassFilter), 4.0);
        QCOMPARE(data->filterEnable(2, kHighPassFilter), 1.0);
        QVERIFY(rig->waitForWrites());
        QCOMPARE(rig->receivedOf(CmdSetHighPass).size(), 1);
        data->switchOnCrossover(kEqBands - 1, 1); // not a crossover: nothing
        QVERIFY(rig->waitForWrites());
        // The single code is the high-pass command from before, so the call for a non-crossover
        // band sent nothing.
        QCOMPARE(rig->receivedCodes().size(), 1);
    }

    void limitsReadable()
    {
        QCOMPARE(data->eqGainMin(), -18.0);
        QCOMPARE(data->eqGainMax(), 12.0);
        QCOMPARE(data->freqMin(), 20.0);
        QCOMPARE(data->freqMax(), 20000.0);
        QCOMPARE(data->qMin(), 0.7);
        QCOMPARE(data->qMax(), 9.0);
        QCOMPARE(DataManager::slopeMin(), -48.0);
        QCOMPARE(DataManager::slopeMax(), 0.0);
        QCOMPARE(data->outputCount(), 12);
    }

    void frequencyEditFollowsTheEqType()
    {
        selectEqGroup({0, 1}, 0);
        data->setEqType(kGraphicEq);
        sendsNothingMore();
        QSignalSpy changed(data, &DataManager::eqParamChanged);
        // With the graphic EQ, an ordinary band's frequency stays at 200 Hz. No signal is emitted
        // and no write is queued.
        data->setEqFrequency(10, 1000, true);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(data->filterFreq(0, 10), 200);
        QCOMPARE(device->pendingWrites(), 0);

        data->setEqFrequency(kHighPassFilter, 5, true); // crossovers still move, limited
        QCOMPARE(changed.count(), 1);
        // The requested 5 Hz is raised to freqMin 20 on both linked channels, giving one command
        // per channel.
        QCOMPARE(data->filterFreq(0, kHighPassFilter), 20);
        QCOMPARE(data->filterFreq(1, kHighPassFilter), 20);
        QVERIFY(rig->waitForWrites());
        QCOMPARE(rig->receivedOf(CmdSetHighPass).size(), 2);

        // Without sending only the local copy changes.
        data->setEqType(kParametricEq);
        // Clears what the switch back to parametric sent, so it cannot be confused with the edit
        // below.
        rig->backend.clearReceived(rig->port);
        data->setEqFrequency(10, 1234, false);
        QCOMPARE(data->filterFreq(1, 10), 1234);
        QCOMPARE(device->pendingWrites(), 0);
    }

    void groupEditsSkipNothingWithEmptyGroup()
    {
        // With no selection the group is empty. Each of the four group edits below must then do
        // nothing.
        data->setSelectedChannel(nullptr);
        QVERIFY(data->eqChannels().isEmpty());
        QSignalSpy changed(data, &DataManager::eqParamChanged);
        data->changeEqGain(4, 3.0);
        data->setEqFrequency(4, 300, true);
        data->setEqEnable(kHighPassFilter, 1);
        data->resetEq();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(device->pendingWrites(), 0);
    }

    void dragMovesTheGroupByTheSameAmount_data()
    {
        QTest::addColumn<int>("eqType");
        QTest::addColumn<int>("otherFreq");
        QTest::addColumn<double>("otherQ");
        QTest::newRow("parametric") << 0 << 700 << 9.0;
        QTest::newRow("graphic") << 1 << 500 << 8.0;
    }

    void dragMovesTheGroupByTheSameAmount()
    {
        QFETCH(int, eqType);
        QFETCH(int, otherFreq);
        QFETCH(double, otherQ);
        data->setEqType(eqType);
        device->setFilter(0, 14, 400, 2.0, 4.0);
        device->setFilter(1, 14, 500, 11.0, 8.0);
        selectEqGroup({0, 1}, 0);
        // Channel 0 is dragged from 2 dB, Q 4, 400 Hz to 5 dB, Q 6, 700 Hz. Channel 1 gains the
        // same +3 dB, from 11 to 14, limited to 12. With the parametric EQ it also takes 700 Hz
        // and Q 8+2, limited to 9. With the graphic EQ it keeps 500 Hz and Q 8.
        data->dragEqBand(0, 14, 700, 5.0, 6.0); // +3 dB, +2 Q
        QCOMPARE(data->filterGain(1, 14), 12.0);
        QCOMPARE(data->filterFreq(1, 14), otherFreq);
        QCOMPARE(data->filterQ(1, 14), otherQ);
        QCOMPARE(data->filterGain(0, 14), 5.0);

        QSignalSpy changed(data, &DataManager::eqParamChanged);
        // Dragging a channel outside the group changes nothing and emits nothing.
        data->dragEqBand(5, 14, 700, 5.0, 6.0); // not in the group
        QCOMPARE(changed.count(), 0);
    }

    // A bypassed channel shows its factory EQ; editing its bands (editor or
    // handle) leaves the block alone instead of moving the linked channels by
    // the difference to the factory values. Its crossovers stay live.
    void bypassedChannelMovesNoLinkedChannel_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("gain edit") << 0;
        QTest::newRow("Q edit") << 1;
        QTest::newRow("handle drag") << 2;
    }
    void bypassedChannelMovesNoLinkedChannel()
    {
        QFETCH(int, edit);
        device->setFilter(0, 6, 90, 4.0, 3.0);
        device->setFilter(1, 6, 120, -2.0, 2.0);
        device->setEqBypass(0, true);
        selectEqGroup({1, 0}, 0);
        sendsNothingMore();
        // Snapshot of the block after pending writes are drained, so any change the edit makes
        // shows up as a difference.
        const UCharBuffer block = device->params().blockBytes();
        QSignalSpy changed(data, &DataManager::eqParamChanged);
        if (edit == 0)
            data->changeEqGain(6, 3.0);
        else if (edit == 1)
            data->changeEqQ(6, 7.0);
        else
            data->dragEqBand(0, 6, 500, 10.0, 6.0);
        QCOMPARE(changed.count(), 1); // the editor shows the factory band again
        QCOMPARE(device->params().blockBytes(), block);
        QVERIFY(rig->waitForWrites());
        QVERIFY(rig->receivedCodes().isEmpty());

        data->changeEqGain(kLowPassFilter, -12); // crossovers move the group
        // A low-pass slope of -12 is applied to the linked channel 1 and reads back as enable 2.
        QCOMPARE(data->filterEnable(1, kLowPassFilter), 2.0);
        device->setEqBypass(0, false);
    }

    void resetReturnsBandsToDefaults()
    {
        device->setFilter(2, 3, 45, 6.0, 2.0);
        device->setFilter(2, kLowPassFilter, 3000, -12, 0.70710677);
        selectEqGroup({2}, 2);
        // Band 3 returns to 40 Hz, 0 dB and Q 5.8. The Q is stored as a float, hence double(5.8f).
        // The low-pass crossover is left at 3000 Hz.
        data->resetEq();
        QCOMPARE(data->filterFreq(2, 3), 40);
        QCOMPARE(data->filterGain(2, 3), 0.0);
        QCOMPARE(data->filterQ(2, 3), double(5.8f));
        QCOMPARE(data->filterFreq(2, kLowPassFilter), 3000); // crossovers stay
    }

    void delaysAreLimitedOnlyWhenAdded()
    {
        device->setChannelDelay(2, 8.5);
        device->setChannelDelay(5, -1.0);
        SignalLog log(data);
        // Adding 3 ms takes channel 2 from 8.5 to 11.5, limited to 10, and channel 5 from -1 to 2.
        // Only delay signals are logged, with no deltas.
        data->addDelay({2, 5}, 3.0f);
        QCOMPARE(data->channelDelay(2), 10.0);
        QCOMPARE(data->channelDelay(5), 2.0);
        QCOMPARE(log.names, (QStringList{"delay2", "delay5"}));

        data->setChannelDelay(3, 12.5); // no limit here
        QCOMPARE(data->channelDelay(3), 12.5);
    }

    void unchangedDelaySendsNothingButAnnounces()
    {
        data->setChannelDelay(2, 4.0);
        sendsNothingMore();
        SignalLog log(data);
        // Setting the same 4.0 ms queues no write, yet still announces the delay with a delta of
        // 0.
        data->setChannelDelay(2, 4.0);
        QCOMPARE(log.names, (QStringList{"delay2", "delta2:0"}));
        QCOMPARE(device->pendingWrites(), 0);
        data->setChannelDelay(2, 5.5);
        QCOMPARE(log.names.last(), QStringLiteral("delta2:1.5"));
    }

    void speakerTypePresetSetsBothCrossovers()
    {
        SignalLog log(data);
        // This preset leaves channel 0's high-pass off and sets a 200 Hz low-pass at -24, which
        // reads back as enable 4. The speaker type is announced before the EQ.
        data->applySpeakerType(0, 17, 0);
        QCOMPARE(log.names, (QStringList{"speakerType", "eqParam"}));
        QCOMPARE(data->speakerType(0), 17);
        QCOMPARE(data->filterEnable(0, kHighPassFilter), 0.0);
        QCOMPARE(data->filterEnable(0, kLowPassFilter), 4.0);
        QCOMPARE(data->filterFreq(0, kLowPassFilter), 200);
        QCOMPARE(data->filterGain(0, kLowPassFilter), -24.0);

        data->applySpeakerType(1, 7, 0); // band-pass preset
        QCOMPARE(data->filterFreq(1, kHighPassFilter), 60);
        QCOMPARE(data->filterEnable(1, kHighPassFilter), 4.0);
        QCOMPARE(data->filterFreq(1, kLowPassFilter), 800);
        QVERIFY(rig->waitForWrites());
        QCOMPARE(rig->amplifier.blockBytes(), device->params().blockBytes());
    }

    void volumesInPercent()
    {
        // Both out-of-range percentages are ignored: the level stays at 87 and only the later 100
        // % sends an in-volume command.
        data->setInVolume(101, true);
        data->setInVolume(-1, true);
        QCOMPARE(data->inVolPercent(), 87); // 0 dB
        data->setInVolume(100, true);
        // 100 % input is 6 dB, and 0 % output is -40 dB with the output switch off.
        QCOMPARE(float(device->params().settings().inVolDb), 6.0f);
        QCOMPARE(data->inVolPercent(), 100);
        data->setOutVolume(0, false);
        QCOMPARE(float(device->params().settings().outVolDb), -40.0f);
        QCOMPARE(data->outVolPercent(), 0);
        QVERIFY(!data->outVolSwitch());
        QVERIFY(data->inVolSwitch());
        QVERIFY(rig->waitForWrites());
        QCOMPARE(rig->receivedOf(CmdSetInVolume).size(), 1);
        QCOMPARE(rig->receivedOf(CmdSetOutVolume).size(), 1);
        QCOMPARE(rig->amplifier.blockBytes(), device->params().blockBytes());
    }

    void mixingFollowsTheInputSource()
    {
        QSignalSpy source(data, &DataManager::sourceChanged);
        // Source 7 leaves the source at 0, but sourceChanged is still emitted once.
        data->setInputSource(7);
        QCOMPARE(source.count(), 1);
        QCOMPARE(data->inputSource(), 0);
        data->setInputSource(3);
        QCOMPARE(data->inputSource(), 3);

        data->setSelectedChannel(data->channel(4));
        // With channel 4 selected under source 3, the single-index setter acts on that channel.
        // The value reads back through both the two-argument and the one-argument getters.
        data->setMixGain(5, -7.0); // right input of the two-input source
        QCOMPARE(data->mixGain(4, 1), -7.0);
        QCOMPARE(data->mixGain(3), -7.0);
        data->setMixMask(1u << 6); // left input of source 3
        QVERIFY(data->mixOn(0));
        QVERIFY(!data->mixOn(1));

        data->setRelay(2, true);
        data->setRelay(0, true);
        data->setRelay(2, false);
        data->setRelay(8, true); // beyond the inputs: ignored
        QVERIFY(data->relay(0));
        QVERIFY(!data->relay(2));
        QVERIFY(!data->relay(8));
        QVERIFY(rig->waitForWrites());
        // Relay 0 ends on, relay 2 is back off and relay 8 is ignored, so the last relay command
        // carries the mask 1.
        QCOMPARE(rig->receivedOf(CmdSetInputRelays).last().payloadWord(0), 1u);
        QCOMPARE(rig->amplifier.blockBytes(), device->params().blockBytes());
    }
};

QTEST_GUILESS_MAIN(TestDataManager)
#include "tst_datamanager.moc"
