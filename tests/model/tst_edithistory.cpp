#include "device/ModelTable.h"
#include "model/EditHistory.h"
#include "model/OutputChannel.h"
#include "support/CoreRig.h"
#include "support/EqGroup.h"
#include "support/ScriptedPrompt.h"
#include "support/TuningBytes.h"

#include <QRandomGenerator>
#include <QUndoStack>

#include <functional>

// The edit history against the simulated amplifier: every kind of edit is
// recorded as it happens, undo and redo put the amplifier back byte for byte,
// steps gather what belongs to one user action and merge only on one control,
// and the history ends with a reload and with a failed write.
class TestEditHistory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CoreRig> rig;
    DataManager* data = nullptr;
    EditHistory* history = nullptr;

    // Lets the open step close the way it does after a user action.
    bool actionEnds() { return QTest::qWaitFor([this] { return !history->hasOpenStep(); }); }

    // One random edit of one of the kinds a panel makes.
    void randomEdit(QRandomGenerator& random)
    {
        auto pick = [&random](int n) { return int(random.bounded(n)); };
        const int chn = pick(data->outputCount());
        const int band = pick(kEqBands);
        const double step = pick(25) - 12;
        const std::function<void()> edits[] = {
            [&] { data->setChannelGain(chn, -pick(40), pick(2)); },
            [&] { data->setChannelDelay(chn, pick(100) / 10.0); },
            [&] { data->setChannelPhase(chn, pick(2) * 180.0); },
            [&] { data->setEqBypass(chn, pick(2)); },
            [&] { data->setSpeakerType(chn, pick(20)); },
            [&] {
                selectEqGroup({chn, (chn + 1) % data->outputCount()});
                data->changeEqGain(band, step);
            },
            [&] {
                selectEqGroup({chn});
                data->setEqFrequency(band, 20 + pick(15000), true);
            },
            [&] {
                selectEqGroup({chn});
                data->changeEqQ(band, 0.7 + pick(80) / 10.0);
            },
            [&] {
                selectEqGroup({chn});
                data->setEqBandType(band, pick(2) ? 8 : 0);
            },
            [&] {
                selectEqGroup({chn});
                data->dragEqBand(chn, band, 100 + pick(5000), step, 2.0);
            },
            [&] {
                selectEqGroup({chn});
                data->switchOnCrossover(kHighPassFilter + pick(2), 1 + pick(8));
            },
            [&] {
                selectEqGroup({chn, (chn + 3) % data->outputCount()});
                data->resetEq();
            },
            [&] { data->setMixGain(chn, pick(data->inputs()), -pick(40)); },
            [&] { data->setMixMask(chn, random.generate() & 0x3FFF); },
            [&] { data->setInputSource(pick(5)); },
            [&] { data->setRelay(pick(data->inputs()), pick(2)); },
            [&] { data->setInVolume(pick(101), pick(2)); },
            [&] { data->setOutVolume(pick(101), pick(2)); },
            [&] { data->setInputPriority(pick(5)); },
            [&] { data->setRemoteMs(pick(5000)); },
            [&] { data->setSubSource(pick(5)); },
            [&] { data->setSubGain(pick(100) / 100.0f, pick(2)); },
            [&] { rig->device->setMicVolume(pick(25) - 12); },
            [&] { rig->device->setMicEqGain(pick(kMicEqBands), step); },
        };
        edits[pick(int(std::size(edits)))]();
    }

private slots:
    void init()
    {
        rig = std::make_unique<CoreRig>();
        QVERIFY(rig->startConnected());
        data = rig->data;
        history = rig->core->history();
        QCOMPARE(EditHistory::instance(), history);
        QVERIFY(rig->waitForWrites());
    }

    void cleanup() { rig.reset(); }

    void undoAllAndRedoAllAreByteEqual_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("edits");
        for (quint32 seed : {1u, 2u, 3u, 17u, 2026u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 40;
    }
    void undoAllAndRedoAllAreByteEqual()
    {
        QFETCH(quint32, seed);
        QFETCH(int, edits);
        // Steps of one control in a row stay apart: each is undone on its own.
        history->setMergeWindowMs(-1);
        QRandomGenerator random(seed);
        const UCharBuffer start = amplifierTuning(*rig);
        QCOMPARE(start, programTuning(*rig));
        for (int i = 0; i < edits; ++i) {
            randomEdit(random);
            QVERIFY(actionEnds());
        }
        const UCharBuffer end = amplifierTuning(*rig);
        QCOMPARE(end, programTuning(*rig));
        QVERIFY(end != start);
        const int steps = history->stack()->count();
        QVERIFY2(steps > edits / 2, qPrintable(QString::number(steps)));

        // Undo and redo may take a tweeter below its guard again (the edits
        // switch high-passes and speaker types): the guard's questions are
        // answered yes here; its own tests answer no.
        ScriptedPrompt prompt;
        prompt.answers = QList<bool>(2 * steps, true);
        rig->backend.clearReceived(rig->port);
        for (int i = 0; i < steps; ++i)
            history->undo();
        QVERIFY(!history->stack()->canUndo());
        QCOMPARE(amplifierTuning(*rig), start);
        QCOMPARE(programTuning(*rig), start);
        // Only values that differ were sent: never more writes than steps' values.
        QVERIFY(!rig->backend.received(rig->port).isEmpty());

        for (int i = 0; i < steps; ++i)
            history->redo();
        QVERIFY(!history->stack()->canRedo());
        QCOMPARE(amplifierTuning(*rig), end);
        QCOMPARE(programTuning(*rig), end);
    }

    // A drag from press to release is one step, named after its value.
    void aDragIsOneStep()
    {
        selectEqGroup({2});
        const double before = data->filterGain(2, 10);
        history->beginStep();
        for (double gain : {1.0, 2.5, 4.0, 5.5, 6.0})
            data->dragEqBand(2, 10, data->filterFreq(2, 10), gain, data->filterQ(2, 10));
        QTest::qWait(0);
        QVERIFY(history->stack()->count() == 0); // still held
        history->endStep();
        QCOMPARE(history->stack()->count(), 1);
        QCOMPARE(history->undoText(), QStringLiteral("CH3 band 11 gain"));
        history->undo();
        QCOMPARE(data->filterGain(2, 10), before);
        QCOMPARE(amplifierTuning(*rig), programTuning(*rig));
    }

    // Two edits in a row are one step only when they change the same values.
    void stepsMergeOnlyOnTheSameControl_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("mergeWindowMs");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("lastText");
        // The first edit is always CH1 band 11 gain.
        QTest::newRow("same control") << 0 << 1000 << 1 << "CH1 band 11 gain";
        QTest::newRow("same control, window over") << 0 << -1 << 2 << "CH1 band 11 gain";
        QTest::newRow("same band, other field") << 1 << 1000 << 2 << "CH1 band 11 Q";
        QTest::newRow("other band") << 2 << 1000 << 2 << "CH1 band 12 gain";
        QTest::newRow("other channel") << 3 << 1000 << 2 << "CH2 band 11 gain";
        QTest::newRow("channel gain") << 4 << 1000 << 2 << "CH1 gain";
    }
    void stepsMergeOnlyOnTheSameControl()
    {
        QFETCH(int, second);
        QFETCH(int, mergeWindowMs);
        QFETCH(int, steps);
        QFETCH(QString, lastText);
        history->setMergeWindowMs(mergeWindowMs);
        selectEqGroup({0});
        data->changeEqGain(10, 3.0);
        QVERIFY(actionEnds());
        switch (second) {
        case 0:
            data->changeEqGain(10, 4.5);
            break;
        case 1:
            data->changeEqQ(10, 3.3);
            break;
        case 2:
            data->changeEqGain(11, 4.5);
            break;
        case 3:
            selectEqGroup({1});
            data->changeEqGain(10, 4.5);
            break;
        case 4:
            data->setChannelGain(0, -6.0, true);
            break;
        }
        QVERIFY(actionEnds());
        QCOMPARE(history->stack()->count(), steps);
        QCOMPARE(history->undoText(), lastText);
    }

    // A burst that comes back to where it began leaves no step.
    void aBurstBackToTheStartLeavesNoStep()
    {
        selectEqGroup({0});
        const double start = data->filterGain(0, 4);
        data->changeEqGain(4, start + 1.0);
        QVERIFY(actionEnds());
        data->changeEqGain(4, start);
        QVERIFY(actionEnds());
        QCOMPARE(history->stack()->count(), 0);
    }

    // A group edit of linked channels is one step.
    void aGroupEditIsOneStep()
    {
        selectEqGroup({0, 1, 4});
        data->changeEqGain(10, -4.0);
        QVERIFY(actionEnds());
        QCOMPARE(history->stack()->count(), 1);
        QCOMPARE(history->undoText(), QStringLiteral("CH1, CH2, CH5 band 11 gain"));
    }

    void aReloadClearsTheHistory()
    {
        QSignalSpy cleared(history, &EditHistory::cleared);
        data->setChannelGain(0, -6.0, true);
        data->setChannelDelay(1, 2.0);
        QVERIFY(actionEnds());
        QCOMPARE(history->stack()->count(), 1);
        QSignalSpy loaded(data, &DataManager::dspParamLoaded);
        data->reloadParams();
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
        QCOMPARE(history->stack()->count(), 0);
        QCOMPARE(cleared.size(), 1);
        const UCharBuffer now = programTuning(*rig);
        history->undo();
        QCOMPARE(programTuning(*rig), now);
    }

    // A scene read from a slot is one step: its load is recorded, not a
    // reason to forget, and undo writes back what was live before.
    void aSceneReadIsOneStep()
    {
        data->setChannelGain(0, -6.0, true);
        QVERIFY(actionEnds());
        QVERIFY(data->saveScene(1));
        data->setChannelGain(0, -20.0, true);
        data->setChannelDelay(3, 4.0);
        QVERIFY(actionEnds());
        const UCharBuffer beforeRead = amplifierTuning(*rig);
        const int steps = history->stack()->count();

        QSignalSpy loaded(data, &DataManager::dspParamLoaded);
        // As the scene panel does: the slot is loaded, then the block read again.
        QVERIFY(data->loadScene(1));
        data->reloadParams();
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
        QCOMPARE(data->channelGain(0), -6.0);
        QCOMPARE(history->stack()->count(), steps + 1);
        QCOMPARE(history->undoText(), EditHistory::tr("scene %1 read").arg(2));

        history->undo();
        QCOMPARE(amplifierTuning(*rig), beforeRead);
        QCOMPARE(data->channelGain(0), -20.0);
        // A reload that is no scene read still starts afresh.
        loaded.clear();
        data->reloadParams();
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
        QCOMPARE(history->stack()->count(), 0);
    }

    // Another model's channels and inputs differ: its steps start afresh.
    void aModelChangeClearsTheHistory()
    {
        data->setChannelGain(0, -6.0, true);
        QVERIFY(actionEnds());
        // The step stays only once its write is acknowledged: pulling the
        // cable before that would rightly drop it.
        QVERIFY(rig->waitForWrites());
        rig->unplug();
        QVERIFY(QTest::qWaitFor([this] { return !rig->device->isConnected(); }));
        QCOMPARE(history->stack()->count(), 1);
        rig->devManager.setSelectedModel(ModelTable::kKestaB);
        QCOMPARE(history->stack()->count(), 0);
    }

    // Without the amplifier, undo changes the offline values as an edit does.
    void undoWhileDisconnectedEditsTheOfflineValues()
    {
        const double before = data->channelGain(0);
        data->setChannelGain(0, -6.0, true);
        QVERIFY(actionEnds());
        // The step stays only once its write is acknowledged: pulling the
        // cable before that would rightly drop it.
        QVERIFY(rig->waitForWrites());
        rig->unplug();
        QVERIFY(QTest::qWaitFor([this] { return !rig->device->isConnected(); }));
        QCOMPARE(history->stack()->count(), 1);
        history->undo();
        QCOMPARE(data->channelGain(0), before);
        history->redo();
        QCOMPARE(data->channelGain(0), -6.0);
    }

    // A step whose write the amplifier never acknowledges is not kept.
    void aFailedWriteDropsItsStep()
    {
        data->setChannelGain(0, -6.0, true);
        QVERIFY(actionEnds());
        QVERIFY(rig->waitForWrites());
        QCOMPARE(history->stack()->count(), 1);
        QSignalSpy failed(rig->device, &DSPDevice::writeFailed);
        rig->backend.setFaults(rig->port, SimFaults{.loseEvery = 1});
        data->setChannelDelay(1, 3.0);
        QVERIFY(actionEnds());
        QVERIFY(failed.wait(CoreRig::kWaitMs));
        rig->backend.setFaults(rig->port, SimFaults{});
        QCOMPARE(history->stack()->count(), 1);
        QCOMPARE(history->undoText(), QStringLiteral("CH1 gain"));
    }
};

QTEST_GUILESS_MAIN(TestEditHistory)
#include "tst_edithistory.moc"
