/*
 * Drives `DSPDevice` against a simulated amplifier through `CoreRig`, for two products: one read
 * as a whole parameter block, one read as a settings record plus the default scene in channel
 * pairs. The tests check the order of the announcements a load emits, at start-up and on hot-plug.
 * They check that the loaded data mirrors the amplifier, and how a load ends when it is unplugged,
 * superseded, aborted or answered wrongly. They also check that a failed load is reported once and
 * can be retried. `markAmplifier` makes the loaded data distinguishable from the defaults, and
 * `EventLog` turns the signals of one load into an ordered list of names.
 */
#include "device/ModelTable.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>

namespace {

// Writes into the simulated amplifier's live block (whole-section product)
// and its default scene (channel-pairs product) a value the program's
// defaults never hold, so that a loaded block is told apart from the defaults.
void markAmplifier(CoreRig& rig)
{
    // The simulator state is changed only inside the `withState` callback.
    rig.amplifier.withState([](SimState& s) {
        s.area.block.channels[3].gainDb = -7.5f;
        DspParamArea scene{};
        // The default scene is stored as raw bytes, so it is copied into a `DspParamArea` to
        // change one field, then copied back.
        std::copy(s.scenes[0].cbegin(), s.scenes[0].cend(), reinterpret_cast<quint8*>(&scene));
        scene.block.channels[3].gainDb = -7.5f;
        const auto* bytes = reinterpret_cast<const quint8*>(&scene);
        // Only the first `kChannelSectionSize` bytes of the struct are stored back as the scene.
        s.scenes[0] = UCharBuffer(bytes, bytes + kChannelSectionSize);
    });
}

// Records the announcements of one load sequence by name, in order.
class EventLog : public QObject
{
public:
    // Every connection uses `this` as context, so recording stops when the log is destroyed.
    // Signals emitted before the log exists are never recorded.
    EventLog(DSPDevice* device, DevManager* dev)
    {
        connect(device, &DSPDevice::connectStateChanged, this, [this] { names << "connect"; });
        connect(device, &DSPDevice::dspParaLoaded, this, [this] { names << "loaded"; });
        connect(dev, &DevManager::DspDevChanged, this, [this] { names << "devinfo"; });
        connect(device, &DSPDevice::micLoaded, this, [this] { names << "submic"; });
        connect(device, &DSPDevice::modeInfoLoaded, this, [this] { names << "name"; });
    }
    QStringList names;
};

} // namespace

class TestDspConnection : public QObject
{
    Q_OBJECT

private slots:
    void loadsAtStartUpAndByHotPlug_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("hotPlug");
        QTest::newRow("whole section start-up") << ModelTable::kWholeSectionPid << false;
        QTest::newRow("whole section hot-plug") << ModelTable::kWholeSectionPid << true;
        QTest::newRow("channel pairs start-up") << ModelTable::kChannelPairsPid << false;
        QTest::newRow("channel pairs hot-plug") << ModelTable::kChannelPairsPid << true;
    }

    void loadsAtStartUpAndByHotPlug()
    {
        QFETCH(int, pid);
        QFETCH(bool, hotPlug);
        CoreRig rig(CoreRig::config(pid));
        markAmplifier(rig);
        // At start-up the amplifier is present before `start()`, so the connection happens before
        // the log exists and "connect" is absent from the expected list.
        if (!hotPlug)
            rig.plug();
        rig.start();
        QCOMPARE(rig.device->isConnected(), !hotPlug);
        EventLog log(rig.device, &rig.devManager);
        if (hotPlug)
            rig.plug();
        QVERIFY(rig.waitForLoadSequence());

        QCOMPARE(rig.device->devicePid(), pid);
        // At start-up the early product-name read may answer before the load.
        log.names.removeAll(QStringLiteral("name"));
        log.names.append(QStringLiteral("name"));
        const QStringList expected =
            hotPlug ? QStringList{"connect", "loaded", "devinfo", "submic", "name"}
                    : QStringList{"loaded", "devinfo", "submic", "name"};
        QCOMPARE(log.names, expected);

        // The live block mirrors the amplifier: the whole block, or the
        // settings record plus the default scene's channel section.
        const DspParamStore& params = rig.device->params();
        // -7.5 dB was written only by `markAmplifier`, so this value proves the block was read
        // from the amplifier and not left at defaults.
        QCOMPARE(float(params.block().channels[3].gainDb), -7.5f);
        if (pid == ModelTable::kWholeSectionPid) {
            QCOMPARE(params.blockBytes(), rig.amplifier.blockBytes());
        } else {
            // The channel-pairs product is expected to select six pairs while reading the default
            // scene.
            QCOMPARE(rig.receivedOf(CmdSelectScenePairRead).size(), 6);
            QVERIFY(!params.isModified()); // the pairwise read took the snapshot
        }
        // Both products load the sub/mic data from the amplifier as part of the sequence.
        QCOMPARE(params.subMicBytes(), rig.amplifier.subMicBytes());
        QVERIFY(rig.devManager.infoValid());
        QCOMPARE(rig.device->currentScene(), 0);
    }

    void secondArrivalWhileConnectedDoesNothing()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        // A second `connectDevice()` on a connected device must not emit `connectStateChanged`
        // again.
        QSignalSpy state(rig.device, &DSPDevice::connectStateChanged);
        rig.device->connectDevice();
        QCOMPARE(state.count(), 0);
        QVERIFY(rig.device->isConnected());
    }

    void secondGenerationWithoutModelLoadsNoScene()
    {
        // Model code 0 leaves the second-generation product with no model, so after its settings
        // it has no scene to read.
        CoreRig rig(CoreRig::config(ModelTable::kChannelPairsPid, 0));
        rig.plug();
        rig.start();
        QSignalSpy loaded(rig.device, &DSPDevice::dspParaLoaded);
        // The test first waits until the settings request has reached the amplifier, then until
        // its answer has been taken. The fixed wait after that gives a scene read time to start if
        // it were going to.
        QVERIFY(QTest::qWaitFor([&] { return !rig.receivedOf(CmdReadSettings).isEmpty(); },
                                CoreRig::kWaitMs));
        // Well after the settings answer the scene read would have begun.
        QVERIFY(QTest::qWaitFor([&] { return !rig.device->transfer()->isPending(CmdReadSettings); },
                                CoreRig::kWaitMs));
        QTest::qWait(Timing::ms(1000));
        QCOMPARE(loaded.count(), 0);
        QVERIFY(rig.receivedOf(CmdSelectScenePairRead).isEmpty());
        QVERIFY(rig.receivedOf(CmdReadScenePair).isEmpty());
    }

    void unplugDuringLoadAbortsAndReplugLoadsAgain_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("whole section") << ModelTable::kWholeSectionPid;
        QTest::newRow("channel pairs") << ModelTable::kChannelPairsPid;
    }

    void unplugDuringLoadAbortsAndReplugLoadsAgain()
    {
        QFETCH(int, pid);
        CoreRig rig(CoreRig::config(pid));
        ScriptedPrompt prompt;
        rig.start();
        QSignalSpy loaded(rig.device, &DSPDevice::dspParaLoaded);
        QSignalSpy progress(rig.device->transfer(), &DataTransfer::progressChanged);
        // A latency of 5 slows the load so that the unplug lands in the middle of it; the first
        // progress signal proves the load has begun.
        rig.backend.setLatency(rig.port, 5);
        rig.plug();
        QVERIFY(progress.wait(CoreRig::kWaitMs));
        rig.unplug();
        QVERIFY(QTest::qWaitFor([&] { return !rig.device->isConnected(); }, CoreRig::kWaitMs));
        // The wait leaves time for any late time-out. No load completes, and neither read is left
        // pending.
        QTest::qWait(Timing::ms(3000));
        QCOMPARE(loaded.count(), 0);
        QVERIFY(!rig.device->transfer()->isPending(CmdReadParamBlock));
        QVERIFY(!rig.device->transfer()->isPending(CmdReadSettings));

        // With latency back at zero, the replug must load normally.
        rig.backend.setLatency(rig.port, 0);
        rig.plug();
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
        QVERIFY(rig.device->isConnected());
    }

    // The reads that follow a load are scheduled for one connection; a quick
    // replug must load without them cutting in, and a reload started among
    // them must not be aborted by them.
    void followUpReadsNeverAbortALoad_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("replug");
        QTest::newRow("whole section replug") << ModelTable::kWholeSectionPid << true;
        QTest::newRow("channel pairs replug") << ModelTable::kChannelPairsPid << true;
        QTest::newRow("whole section reload") << ModelTable::kWholeSectionPid << false;
        QTest::newRow("channel pairs reload") << ModelTable::kChannelPairsPid << false;
    }

    void followUpReadsNeverAbortALoad()
    {
        QFETCH(int, pid);
        QFETCH(bool, replug);
        CoreRig rig(CoreRig::config(pid));
        ScriptedPrompt prompt;
        rig.plug();
        rig.start();
        QSignalSpy loaded(rig.device, &DSPDevice::dspParaLoaded);
        QVERIFY(loaded.wait(CoreRig::kWaitMs));

        // The next load lasts well beyond the follow-up delays.
        rig.backend.setLatency(rig.port, 10);
        if (replug) {
            rig.unplug();
            QVERIFY(QTest::qWaitFor([&] { return !rig.device->isConnected(); }, CoreRig::kWaitMs));
            // Clearing the record means `receivedCodes()` lists only what the second load sent.
            rig.backend.clearReceived(rig.port);
            rig.plug();
        } else {
            rig.backend.clearReceived(rig.port);
            rig.data->reloadParams();
        }
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
        // Two loads: the first from the initial plug, the second from the replug or the reload.
        QCOMPARE(loaded.count(), 2);
        QVERIFY(!prompt.texts().contains(
            QStringLiteral("Loading parameters failed, please reconnect the device !")));
        // Nothing but the load itself went out until it ended.
        const QList<CmdCode> codes = rig.receivedCodes();
        QVERIFY(!codes.contains(CmdReadDeviceInfo));
        QVERIFY(!codes.contains(CmdReadSubMic));

        rig.backend.setLatency(rig.port, 0);
        // Once the load is fast again, the follow-up reads run. The device information is read
        // exactly once, so follow-ups held back from the first connection did not also fire.
        QSignalSpy nameLoaded(rig.device, &DSPDevice::modeInfoLoaded);
        QVERIFY(nameLoaded.wait(CoreRig::kWaitMs));
        QCOMPARE(rig.receivedOf(CmdReadDeviceInfo).size(), 1);
    }

    void answersOfWrongSizeAreIgnored()
    {
        CoreRig rig;
        rig.start();
        DSPDevice& device = *rig.device;
        const UCharBuffer before = device.params().blockBytes();
        const UCharBuffer subMicBefore = device.params().subMicBytes();
        QSignalSpy loaded(&device, &DSPDevice::dspParaLoaded);
        QSignalSpy sub(&device, &DSPDevice::subChnChanged);
        QSignalSpy name(&device, &DSPDevice::modeInfoLoaded);
        QSignalSpy info(&rig.devManager, &DevManager::DspDevChanged);

        // Each buffer has a size its command's handler refuses, so none of them may change the
        // stored parameters or emit a signal.
        device.doDataRecieved(CmdReadParamBlock, UCharBuffer(12003, 0x11));
        device.doDataRecieved(CmdReadParamBlock, UCharBuffer(12005, 0x11));
        device.doDataRecieved(CmdReadSettings, UCharBuffer(95, 0x11));
        device.doDataRecieved(CmdReadSubMic, UCharBuffer(167, 0x11));
        device.doDataRecieved(CmdReadDeviceInfo, UCharBuffer(29, 0x11));
        device.doDataRecieved(CmdReadProductName, UCharBuffer(31, 'A'));

        QCOMPARE(device.params().blockBytes(), before);
        QCOMPARE(device.params().subMicBytes(), subMicBefore);
        QCOMPARE(loaded.count() + sub.count() + name.count() + info.count(), 0);
        QVERIFY(!rig.devManager.infoValid());
    }

    void versionTexts()
    {
        CoreRig rig;
        rig.start();
        // Before any amplifier is plugged, the text reads "disconnected".
        QCOMPARE(rig.device->dspVersionText(), QStringLiteral("DSP Version: disconnected"));

        QString atConnection;
        QObject::connect(rig.device, &DSPDevice::connectStateChanged, rig.device,
                         [&] { atConnection = rig.device->dspVersionText(); });
        rig.plug();
        QVERIFY(rig.waitForLoadSequence());
        QCOMPARE(atConnection, QStringLiteral("DSP Version: NOLA-DSP V24.1.4"));
        // The simulator's product name and firmware version 1.3.2.
        QCOMPARE(rig.device->dspVersionText(), QStringLiteral("DSP Version: Kesta-M V1.3.2"));

        rig.unplug();
        QVERIFY(QTest::qWaitFor([&] { return !rig.device->isConnected(); }, CoreRig::kWaitMs));
        // Unplugging returns the text to "disconnected".
        QCOMPARE(rig.device->dspVersionText(), QStringLiteral("DSP Version: disconnected"));
    }

    void versionTextNamesTheModelBeforeTheProductName()
    {
        // With model `kKestaF` configured, the version text at load time is built from the model
        // table's name ("Kesta-F Pro") plus "-DSP". The product name read later ("Kesta-M") does
        // not replace that model name at this point.
        SimAmplifier::Config config =
            CoreRig::config(ModelTable::kWholeSectionPid, ModelTable::kKestaF);
        CoreRig rig(config);
        rig.start();
        QString atLoad;
        QObject::connect(rig.device, &DSPDevice::dspParaLoaded, rig.device,
                         [&] { atLoad = rig.device->dspVersionText(); });
        rig.plug();
        QVERIFY(rig.waitForLoadSequence());
        QCOMPARE(atLoad, QStringLiteral("DSP Version: Kesta-F Pro-DSP V1.3.2"));
        QCOMPARE(rig.device->productName(0), QStringLiteral("Kesta-M"));
    }

    // A load superseded by a newer one while it reads the default scene's
    // pairs ends silently; the newer load brings the parameters.
    void supersededLoadEndsSilently()
    {
        CoreRig rig(CoreRig::config(ModelTable::kChannelPairsPid));
        ScriptedPrompt prompt;
        QVERIFY(rig.startConnected());
        QSignalSpy loaded(rig.device, &DSPDevice::dspParaLoaded);
        // `std::atomic` is used because the handler is called from the simulator rather than from
        // the test body.
        std::atomic<bool> reloaded = false;
        const SimAmplifier::Handler pairRead = rig.amplifier.handler(CmdReadScenePair);
        rig.amplifier.setHandler(
            CmdReadScenePair, [&](SimState& s, const CmdPacket& r, SimAmplifier::Answers& out) {
                // `exchange(true)` lets only the first pair read start a reload, so the second
                // load is not superseded in turn.
                if (!reloaded.exchange(true))
                    QMetaObject::invokeMethod(rig.device, "loadDspConfigs",
                                              Qt::QueuedConnection);
                // The original handler still answers, so the superseded load gets its data and
                // must end without a signal of its own.
                pairRead(s, r, out);
            });

        rig.data->reloadParams();
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
        QVERIFY(reloaded);
        QTest::qWait(Timing::ms(3000)); // room for a late failure report
        // Exactly one `dspParaLoaded`: the newer load's, with none from the superseded one.
        QCOMPARE(loaded.count(), 1);
        QVERIFY(!prompt.texts().contains(
            QStringLiteral("Loading parameters failed, please reconnect the device !")));
        // The loaded channel section equals the scene that the amplifier's settings name as
        // default.
        QCOMPARE(rig.device->params().channelSection(), rig.amplifier.withState([](SimState& s) {
            return s.scenes[s.area.block.settings.defaultScene];
        }));
    }

    // An abort from elsewhere (the firmware upgrade aborts everything) ends
    // the running load: the follow-up reads are not skipped afterwards, and a
    // later, unrelated time-out is not reported as a failed load.
    void abortEndsTheRunningLoad()
    {
        CoreRig rig(CoreRig::config(ModelTable::kWholeSectionPid));
        ScriptedPrompt prompt;
        QVERIFY(rig.startConnected());
        // A latency of 2 keeps the load running when `abortAll()` is called.
        rig.backend.setLatency(rig.port, 2);
        QSignalSpy progress(rig.device->transfer(), &DataTransfer::progressChanged);
        rig.device->loadDspConfigs();
        QVERIFY(progress.wait(CoreRig::kWaitMs));
        rig.device->transfer()->abortAll();
        rig.backend.setLatency(rig.port, 0);

        rig.backend.clearReceived(rig.port);
        QSignalSpy info(&rig.devManager, &DevManager::DspDevChanged);
        // A device information read issued after the abort must go out and be answered, not be
        // skipped as part of the aborted load.
        rig.device->loadDevInfo();
        QVERIFY(info.wait(CoreRig::kWaitMs));

        // With no handler, the mic spectrum request is never answered, so the transfer gives up
        // and emits `reloadTimeOut`.
        rig.amplifier.setHandler(CmdReadMicSpectrum, {}); // never answered: given up
        QSignalSpy gaveUp(rig.device->transfer(), &DataTransfer::reloadTimeOut);
        rig.device->readMicAmps();
        QVERIFY(gaveUp.wait(CoreRig::kWaitMs));
        QVERIFY(!prompt.texts().contains(
            QStringLiteral("Loading parameters failed, please reconnect the device !")));
    }

    void failedLoadIsReportedAndRetried_data()
    {
        // The amplifier's answers that arrive before three in a row are lost.
        QTest::addColumn<int>("pid");
        // `answeredFirst` is the number of answers that pass before the three lost ones.
        QTest::addColumn<int>("answeredFirst");
        QTest::newRow("whole section block") << ModelTable::kWholeSectionPid << 0;
        QTest::newRow("channel pairs settings") << ModelTable::kChannelPairsPid << 0;
        // Three settings chunks and the pair selection pass; the pair read fails.
        QTest::newRow("channel pairs default scene") << ModelTable::kChannelPairsPid << 4;
    }

    void failedLoadIsReportedAndRetried()
    {
        QFETCH(int, pid);
        QFETCH(int, answeredFirst);
        CoreRig rig(CoreRig::config(pid));
        ScriptedPrompt prompt;
        SimFaults faults;
        // The script is `answeredFirst` times `None` followed by three `Lose`, for example four
        // passes then three losses for the default-scene row.
        faults.script = QList<SimFault>(answeredFirst, SimFault::None);
        faults.script << SimFault::Lose << SimFault::Lose << SimFault::Lose;
        rig.backend.setFaults(rig.port, faults);
        rig.start();
        QSignalSpy loaded(rig.device, &DSPDevice::dspParaLoaded);
        rig.plug();
        const QString failure =
            QStringLiteral("Loading parameters failed, please reconnect the device !");
        QVERIFY(
            QTest::qWaitFor([&] { return prompt.texts().contains(failure); }, CoreRig::kWaitMs));
        // A failed load emits no `dspParaLoaded` but keeps the device connected, so a reload can
        // be tried without replugging.
        QCOMPARE(loaded.count(), 0);
        QVERIFY(rig.device->isConnected());

        // The script is used up: a reload now brings the parameters.
        rig.data->reloadParams();
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
    }
};

QTEST_GUILESS_MAIN(TestDspConnection)
#include "tst_dspconnection.moc"
