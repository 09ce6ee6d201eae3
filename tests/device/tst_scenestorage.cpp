/*
 * Tests DSPDevice's scene storage against the simulated amplifier, for both scene transfers the
 * product ids select: the whole section at once or channel pairs. Each test builds a rig whose
 * simulator starts with a chosen mask of occupied slots and a default scene, runs a blocking scene
 * call (save, delete, set default, read, write, factory reset), then compares the device's
 * parameters with the simulator state and the command codes it received. Silencing one command
 * handler with an empty handler shows how each failure is reported. Slot -1 stands for the live
 * channel section rather than a stored slot.
 */
#include "base/QEventWaiter.h"
#include "device/ModelTable.h"
#include "device/SceneStorage.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

namespace {

// Bit n of occupied marks slot n as holding a scene when the simulator starts.
SimAmplifier::Config sceneConfig(int pid, quint16 occupied, int defaultScene)
{
    SimAmplifier::Config config = CoreRig::config(pid);
    config.occupiedScenes = occupied;
    config.defaultScene = defaultScene;
    return config;
}

// The live channel section with a few values the defaults never hold.
UCharBuffer changedSection(const DSPDevice& device, float gainDb)
{
    UCharBuffer section = device.params().channelSection();
    // The section bytes are read as an array of ChannelParams, so it must hold at least twelve
    // channels for the index 11 below.
    auto* channels = reinterpret_cast<ChannelParams*>(section.data());
    channels[2].gainDb = gainDb;
    channels[11].filters[7].freqHz = 777.0f;
    channels[11].filters[32].enable = 4.0f;
    return section;
}

// Both readers copy values out of the simulator's state inside withState, so the state is never
// read outside that call.
quint32 simSceneMask(CoreRig& rig)
{
    return rig.amplifier.withState(
        [](SimState& s) { return quint32(s.area.block.settings.sceneMask); });
}

int simDefaultScene(CoreRig& rig)
{
    return rig.amplifier.withState(
        [](SimState& s) { return int(s.area.block.settings.defaultScene); });
}

// The first payload words of the packets; a packet repeated after a lost
// answer counts once.
QList<quint32> firstWords(const QList<CmdPacket>& packets)
{
    QList<quint32> words;
    for (const CmdPacket& packet : packets) {
        if (words.isEmpty() || words.last() != packet.payloadWord(0))
            words.append(packet.payloadWord(0));
    }
    return words;
}

void addPids()
{
    QTest::addColumn<int>("pid");
    QTest::newRow("whole section") << ModelTable::kWholeSectionPid;
    QTest::newRow("channel pairs") << ModelTable::kChannelPairsPid;
}

} // namespace

class TestSceneStorage : public QObject
{
    Q_OBJECT

private slots:
    void saveMakesTheSlotDefaultAndCurrent_data() { addPids(); }
    // Slot 0 starts occupied (mask 0x0001); saving to slot 4 sets bit 4, giving 0x0011 on the
    // device and in the simulator, and makes slot 4 both default and current. Slot 10 is refused.
    void saveMakesTheSlotDefaultAndCurrent()
    {
        QFETCH(int, pid);
        ScriptedPrompt prompt;
        CoreRig rig(sceneConfig(pid, 0x0001, 0));
        QVERIFY(rig.startConnected());

        QVERIFY(rig.device->sceneCommand(SceneStorage::SaveScene, 4));
        QCOMPARE(quint32(rig.device->params().settings().sceneMask), 0x0011u);
        QCOMPARE(rig.device->params().defaultScene(), 4);
        QCOMPARE(rig.device->currentScene(), 4);
        QCOMPARE(simSceneMask(rig), 0x0011u);
        QVERIFY(!rig.device->sceneCommand(SceneStorage::SaveScene, 10));
    }

    void deletingTheDefaultChoosesTheNearestOccupiedSlot_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("occupied");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("newDefault");
        QTest::newRow("whole section below") << ModelTable::kWholeSectionPid << 0x008A << 3 << 1;
        QTest::newRow("channel pairs below") << ModelTable::kChannelPairsPid << 0x008A << 3 << 1;
        QTest::newRow("whole section above") << ModelTable::kWholeSectionPid << 0x0021 << 0 << 5;
    }
    // Mask 0x008A occupies slots 1, 3 and 7: deleting default 3 chooses slot 1, two away, over
    // slot 7, four away. Mask 0x0021 occupies 0 and 5, so deleting 0 chooses 5. Exactly one
    // set-default and one load command are sent, both for the new default.
    void deletingTheDefaultChoosesTheNearestOccupiedSlot()
    {
        QFETCH(int, pid);
        QFETCH(int, occupied);
        QFETCH(int, deleted);
        QFETCH(int, newDefault);
        ScriptedPrompt prompt;
        CoreRig rig(sceneConfig(pid, quint16(occupied), deleted));
        QVERIFY(rig.startConnected());
        rig.backend.clearReceived(rig.port);
        QSignalSpy reloaded(rig.device, &DSPDevice::dspParaLoaded);

        QVERIFY(rig.device->sceneCommand(SceneStorage::DeleteScene, deleted));
        QCOMPARE(rig.device->params().defaultScene(), newDefault);
        QCOMPARE(rig.device->currentScene(), newDefault);
        QVERIFY(!rig.device->params().occupiedSlots().at(deleted));
        QCOMPARE(firstWords(rig.receivedOf(CmdSetDefaultScene)),
                 QList<quint32>{quint32(newDefault)});
        QCOMPARE(firstWords(rig.receivedOf(CmdLoadScene)), QList<quint32>{quint32(newDefault)});
        QCOMPARE(simDefaultScene(rig), newDefault);

        // The block is read again from the amplifier after the load.
        QVERIFY(reloaded.wait(CoreRig::kWaitMs));
        // The whole-section product reloads the parameter block, while the channel-pair product
        // reads its settings again.
        const CmdCode reload =
            pid == ModelTable::kWholeSectionPid ? CmdReadParamBlock : CmdReadSettings;
        QVERIFY(!rig.receivedOf(reload).isEmpty());
    }

    // With slot 2 as the only occupied slot (0x0004) no other slot can become default: the default
    // stays 2, no scene is current, and after the wait only delete commands, possibly repeated,
    // were received.
    void deletingTheOnlySlotLeavesTheDefault()
    {
        ScriptedPrompt prompt;
        CoreRig rig(sceneConfig(ModelTable::kWholeSectionPid, 0x0004, 2));
        QVERIFY(rig.startConnected());
        rig.backend.clearReceived(rig.port);

        QVERIFY(rig.device->sceneCommand(SceneStorage::DeleteScene, 2));
        QCOMPARE(rig.device->params().defaultScene(), 2);
        QCOMPARE(rig.device->currentScene(), -1);
        QEventWaiter{3000};
        const QList<CmdCode> codes = rig.receivedCodes();
        QVERIFY(!codes.isEmpty());
        QCOMPARE(QSet<CmdCode>(codes.cbegin(), codes.cend()), QSet<CmdCode>{CmdDeleteScene});
    }

    // The default scene is set only when the amplifier acknowledges it, and
    // the result says so.
    void settingTheDefaultWaitsForTheAcknowledgement_data()
    {
        QTest::addColumn<bool>("acknowledged");
        QTest::newRow("acknowledged") << true;
        QTest::newRow("not acknowledged") << false;
    }
    // Slots 2 and 4 are occupied with 2 as default; without an acknowledgement both the device and
    // the simulator keep 2, and no write is left pending. Slot 10 is refused.
    void settingTheDefaultWaitsForTheAcknowledgement()
    {
        QFETCH(bool, acknowledged);
        ScriptedPrompt prompt;
        CoreRig rig(sceneConfig(ModelTable::kWholeSectionPid, 0x0014, 2));
        QVERIFY(rig.startConnected());
        if (!acknowledged)
            rig.amplifier.setHandler(CmdSetDefaultScene, {});

        QCOMPARE(rig.device->setDefaultScene(4), acknowledged);
        // Returned only after the amplifier had the command (and its answer).
        QVERIFY(!rig.receivedOf(CmdSetDefaultScene).isEmpty());
        QCOMPARE(rig.device->params().defaultScene(), acknowledged ? 4 : 2);
        QCOMPARE(simDefaultScene(rig), acknowledged ? 4 : 2);
        QCOMPARE(rig.device->pendingWrites(), 0);
        QVERIFY(!rig.device->setDefaultScene(10));
    }

    // A channel-pair read shows only "Reading" notices: more than six, rising from 0 to 100, the
    // last closing itself after 200 ms.
    void pairwiseReadShowsOneRisingRun()
    {
        ScriptedPrompt prompt;
        CoreRig rig(sceneConfig(ModelTable::kChannelPairsPid, 0x0021, 0));
        QVERIFY(rig.startConnected());
        prompt.messages.clear();

        UCharBuffer section;
        QVERIFY(rig.device->readScene(section, 5));
        QList<int> percents;
        const QRegularExpression reading(QStringLiteral("^Reading \\.\\.\\. (\\d+)%$"));
        for (const QString& text : prompt.texts()) {
            const QRegularExpressionMatch match = reading.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            percents.append(match.captured(1).toInt());
        }
        QVERIFY(percents.size() > 6);
        QCOMPARE(percents.first(), 0);
        QCOMPARE(percents.last(), 100);
        QVERIFY(std::is_sorted(percents.cbegin(), percents.cend()));
        QCOMPARE(prompt.lastAutoCloseMs, 200);

        // A second read starts its run from 0 again.
        prompt.messages.clear();
        QVERIFY(rig.device->readScene(section, 0));
        QCOMPARE(prompt.texts().first(), QStringLiteral("Reading ... 0%"));
    }

    // The close question compares the live setting with what the amplifier
    // holds for the current scene: exporting or importing other slots must not
    // make an unsaved change look saved.
    void snapshotFollowsOnlyTheCurrentScene()
    {
        ScriptedPrompt prompt;
        CoreRig rig(sceneConfig(ModelTable::kChannelPairsPid, 0x0021, 0));
        QVERIFY(rig.startConnected());
        QCOMPARE(rig.device->currentScene(), 0);
        QVERIFY(!rig.device->params().isModified());
        // Changing a gain makes the live setting differ from the snapshot of current scene 0.
        rig.data->setChannelGain(1, -9.5, true);
        QVERIFY(rig.device->params().isModified());

        UCharBuffer section;
        // Reading slot 5 and writing slot 3 touch other slots, so the change must still count as
        // unsaved.
        QVERIFY(rig.device->readScene(section, 5));
        QVERIFY(rig.device->writeScene(changedSection(*rig.device, -2.0f), 3));
        QVERIFY(rig.device->params().isModified());

        // Reading the current scene gives what the snapshot holds, and writing the live setting
        // into slot 0 makes the two equal again.
        QVERIFY(rig.device->readScene(section, 0));
        QCOMPARE(rig.device->params().snapshot(), section);
        QVERIFY(rig.device->writeCurrentScene(0));
        QVERIFY(!rig.device->params().isModified());
    }

    void liveSectionNeedsNoTraffic_data() { addPids(); }
    // Reading slot -1 returns the live channel section from the device itself; after a 100 ms wait
    // the simulator must have received nothing.
    void liveSectionNeedsNoTraffic()
    {
        QFETCH(int, pid);
        CoreRig rig(CoreRig::config(pid));
        QVERIFY(rig.startConnected());
        rig.backend.clearReceived(rig.port);

        UCharBuffer section;
        QVERIFY(rig.device->readScene(section, -1));
        QCOMPARE(section, rig.device->params().channelSection());
        QEventWaiter{100};
        QVERIFY(rig.receivedCodes().isEmpty());
    }

    void writtenSceneReadsBackUnchanged_data() { addPids(); }
    // The simulator must store the written bytes unchanged, and the device must mark slot 6
    // occupied and read the same bytes back without a read failure notice.
    void writtenSceneReadsBackUnchanged()
    {
        QFETCH(int, pid);
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(pid));
        QVERIFY(rig.startConnected());
        const UCharBuffer section = changedSection(*rig.device, -12.5f);

        QVERIFY(rig.device->writeScene(section, 6));
        QVERIFY(rig.device->params().occupiedSlots().at(6));
        QCOMPARE(rig.amplifier.withState([](SimState& s) { return s.scenes[6]; }), section);

        UCharBuffer readBack;
        QVERIFY(rig.device->readScene(readBack, 6));
        QCOMPARE(readBack, section);
        QVERIFY(!prompt.texts().contains(QStringLiteral("Read data failed !")));
    }

    // The reads that follow a load abort whatever is pending: they must wait
    // for a scene transfer started right after the load, and still run.
    void sceneWriteRightAfterALoadIsNotCutShort()
    {
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(ModelTable::kChannelPairsPid));
        QVERIFY(rig.startConnected());
        // A latency of 10 keeps a request pending most of the time, so the scene write is likely
        // to start while the reads that follow the load are still pending.
        rig.backend.setLatency(rig.port, 10); // a request is pending most of the time
        QSignalSpy loaded(rig.device, &DSPDevice::dspParaLoaded);
        rig.data->reloadParams();
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
        QSignalSpy named(rig.device, &DSPDevice::modeInfoLoaded);
        const UCharBuffer section = changedSection(*rig.device, -7.5f);

        QVERIFY(rig.device->writeScene(section, 4));
        QCOMPARE(rig.amplifier.withState([](SimState& s) { return s.scenes[4]; }), section);
        // modeInfoLoaded may have been emitted during the write already, so the spy is checked
        // before waiting.
        QVERIFY(!named.isEmpty() || named.wait(CoreRig::kWaitMs));
    }

    void currentSceneIsWrittenAndFileSceneReplacesTheLiveSection()
    {
        CoreRig rig(CoreRig::config(ModelTable::kChannelPairsPid));
        QVERIFY(rig.startConnected());
        // Writing the current scene into slot 3 stores the live channel section.
        QVERIFY(rig.device->writeCurrentScene(3));
        QCOMPARE(rig.amplifier.withState([](SimState& s) { return s.scenes[3]; }),
                 rig.device->params().channelSection());

        const UCharBuffer section = changedSection(*rig.device, -3.0f);
        QSignalSpy loaded(rig.device, &DSPDevice::dspParaLoaded);
        // Writing slot -1 replaces the live section and emits dspParaLoaded once; a section cut to
        // 100 bytes is refused.
        QVERIFY(rig.device->writeScene(section, -1));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(rig.device->params().channelSection(), section);
        QVERIFY(!rig.device->writeScene(section.first(100), -1));
    }

    // Without a connection both calls fail, and the failed read leaves the output section equal to
    // the live channel section.
    void writeWithoutAmplifierFails()
    {
        CoreRig rig;
        rig.start();
        QVERIFY(!rig.device->isConnected());
        QVERIFY(!rig.device->writeScene(rig.device->params().channelSection(), 1));

        UCharBuffer section;
        QVERIFY(!rig.device->readScene(section, 1));
        QCOMPARE(section, rig.device->params().channelSection());
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("write");
        QTest::addColumn<CmdCode>("silent");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole section select") << ModelTable::kWholeSectionPid << false
                                              << CmdCode(CmdSelectScene) << "Send request failed !";
        QTest::newRow("whole section read") << ModelTable::kWholeSectionPid << false
                                            << CmdCode(CmdReadScene) << "Read data failed !";
        QTest::newRow("whole section write") << ModelTable::kWholeSectionPid << true
                                             << CmdCode(CmdWriteScene) << "Write data failed !";
        QTest::newRow("channel pairs select")
            << ModelTable::kChannelPairsPid << true << CmdCode(CmdSelectScenePairWrite)
            << "Send request failed !";
        QTest::newRow("channel pairs read") << ModelTable::kChannelPairsPid << false
                                            << CmdCode(CmdReadScenePair) << "Read data failed !";
        QTest::newRow("channel pairs write") << ModelTable::kChannelPairsPid << true
                                             << CmdCode(CmdWriteScenePair) << "Write data failed !";
    }
    // The handler of the command named by the row is emptied so that it never answers; each row
    // expects its own notice, and a failed write must not mark slot 2 occupied.
    void failuresAreReported()
    {
        QFETCH(int, pid);
        QFETCH(bool, write);
        QFETCH(CmdCode, silent);
        QFETCH(QString, text);
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(pid));
        QVERIFY(rig.startConnected());
        rig.amplifier.setHandler(silent, {});

        UCharBuffer section = rig.device->params().channelSection();
        const bool ok =
            write ? rig.device->writeScene(section, 2) : rig.device->readScene(section, 2);
        QVERIFY(!ok);
        QCOMPARE(prompt.lastText(), text);
        if (write)
            QVERIFY(!rig.device->params().occupiedSlots().at(2));
    }

    // A pair index that does not match the request must fail the read and leave the snapshot
    // unchanged.
    void pairIndexMismatchFails()
    {
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(ModelTable::kChannelPairsPid));
        QVERIFY(rig.startConnected());
        // The amplifier ignores the pair selection and always sends pair 0.
        rig.amplifier.setHandler(CmdSelectScenePairRead,
                                 [](SimState& s, const CmdPacket& r, SimAmplifier::Answers& out) {
                                     s.pairSlot = int(r.payloadWord(0));
                                     s.pairIndex = 0;
                                     out.append(SimAmplifier::reply(r));
                                 });
        const UCharBuffer snapshot = rig.device->params().snapshot();
        UCharBuffer section;
        QVERIFY(!rig.device->readScene(section, 0));
        QCOMPARE(rig.device->params().snapshot(), snapshot);
    }

    // Slots 1, 2 and 9 start occupied (0x0206) with 9 as default, and channel 0 in the simulator
    // is changed. Declining the question sends nothing and returns false. Confirming it restores
    // slot 0 as the only occupied slot, default and current, and the reloaded block matches the
    // simulator byte for byte, with gain 0.5 on channel 0.
    void factoryResetRestoresTheAmplifier()
    {
        ScriptedPrompt prompt;
        CoreRig rig(sceneConfig(ModelTable::kWholeSectionPid, 0x0206, 9));
        QVERIFY(rig.startConnected());
        rig.amplifier.withState([](SimState& s) { s.area.block.channels[0].gainDb = -20.0f; });

        prompt.answers = {false};
        rig.backend.clearReceived(rig.port);
        QVERIFY(!rig.device->factoryReset());
        QVERIFY(rig.receivedCodes().isEmpty());

        prompt.answers = {true};
        QSignalSpy reloaded(rig.device, &DSPDevice::dspParaLoaded);
        QVERIFY(rig.device->factoryReset());
        QCOMPARE(prompt.texts().mid(prompt.texts().size() - 2),
                 (QStringList{"Factory reseting, please wait ...", "Factory reset success !"}));
        QCOMPARE(rig.device->currentScene(), 0);
        QVERIFY(reloaded.wait(CoreRig::kWaitMs));
        QCOMPARE(rig.device->params().blockBytes(), rig.amplifier.blockBytes());
        QCOMPARE(rig.device->params().defaultScene(), 0);
        QCOMPARE(quint32(rig.device->params().settings().sceneMask), 0x0001u);
        QCOMPARE(float(rig.device->params().block().channels[0].gainDb), 0.5f);
    }

    void factoryResetNotAcknowledged()
    {
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(ModelTable::kChannelPairsPid));
        QVERIFY(rig.startConnected());
        // An unanswered reset command must fail with its own notice even though the question was
        // confirmed.
        rig.amplifier.setHandler(CmdFactoryReset, {});
        prompt.answers = {true};
        QVERIFY(!rig.device->factoryReset());
        QCOMPARE(prompt.lastText(), QStringLiteral("Factory reset failed !"));
    }
};

QTEST_GUILESS_MAIN(TestSceneStorage)
#include "tst_scenestorage.moc"
