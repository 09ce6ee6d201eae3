/*
 * Drives EqFilterFiles end to end. Each test gets a fresh CoreRig started connected, a
 * ScriptedPrompt that supplies file choices and records the messages shown, and a MemoryStore for
 * saved folders, then imports or exports through the core's EqFilterFiles instance. Band state is
 * read back through DataManager as 31-band snapshots and compared band by band with sameAs. After
 * every change that should reach the device, amplifierHoldsTheProgramsBlock waits for pending
 * writes and compares the amplifier's block with the device's parameter block. Refused imports
 * instead clear the port's received codes and expect nothing new.
 */
#include "model/EqFilterFiles.h"
#include "model/OutputChannel.h"
#include "support/CoreRig.h"
#include "support/EqGroup.h"
#include "support/MemoryStore.h"
#include "support/ScriptedPrompt.h"

#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Bands per channel read by bandsOf; the refusal for 32 filters names the same count.
constexpr int kBands = 31;

// Writes text as UTF-8 to a file in dir and returns its path. When the file cannot be opened it
// returns an empty string, which then reaches importFile as an empty path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toUtf8());
    return path;
}

// Returns the whole file as UTF-8, or an empty string when it cannot be opened, so a missing
// export fails the startsWith and count checks instead of aborting the run.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A preamp and three peaking filters, the third OFF; the group import test expects exactly these
// as bands 1 to 3, the third disabled, and -4.5 dB as channel gain.
const QString kThreeFilters = QStringLiteral("Preamp: -4.5 dB\n"
                                             "Filter 1: ON PK Fc 63 Hz Gain -6 dB Q 4.5\n"
                                             "Filter 2: ON PK Fc 250 Hz Gain 2.5 dB Q 1.2\n"
                                             "Filter 3: OFF PK Fc 4000 Hz Gain -1 dB Q 3\n");

} // namespace

// Importing filter text into the EQ group against the simulated amplifier,
// exporting it back, undoing an import, and the file choices around them.
class TestEqFilterImport : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init for every test function; data and files point into it and are only valid
    // until cleanup resets it.
    std::unique_ptr<CoreRig> rig;
    std::unique_ptr<ScriptedPrompt> prompt;
    DataManager* data = nullptr;
    EqFilterFiles* files = nullptr;
    // One temporary folder for the whole test object, so files written by one test stay for the
    // next and reused names such as three.txt are overwritten.
    QTemporaryDir dir;
    std::unique_ptr<MemoryStore> store; // what the settings would keep

    // Snapshot of bands 0 to 30 of channel chn, in band order, as DataManager reports them at the
    // moment of the call.
    QVector<EqBand> bandsOf(int chn) const
    {
        QVector<EqBand> bands;
        for (int band = 0; band < kBands; ++band)
            bands.append(data->eqBand(chn, band));
        return bands;
    }

    // Vectors of different length never count as the same; otherwise every index must pass
    // EqBand::sameAs, and the first mismatch ends the comparison.
    static bool same(const QVector<EqBand>& a, const QVector<EqBand>& b)
    {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i) {
            if (!a.at(i).sameAs(b.at(i)))
                return false;
        }
        return true;
    }

    // An EQ edited the way the band editor edits it.
    void editEq()
    {
        // Changes bands 3, 7, 10 and 12 of the selected channels. Band 12 is the highest changed
        // index, which is why the export test expects 13 lines, Filter 1 to Filter 13, while band
        // 0 stays flat.
        data->changeEqGain(3, -4.5);
        data->setEqFrequency(3, 333, true);
        data->changeEqQ(3, 2.5);
        data->setEqBandType(7, EqBand::AllPass1);
        data->setEqEnable(10, 0);
        data->changeEqGain(12, 2.0);
    }

    // True only when all queued writes finish in time and the amplifier's block is byte for byte
    // the device's current parameter block.
    bool amplifierHoldsTheProgramsBlock()
    {
        return rig->waitForWrites() &&
               rig->amplifier.blockBytes() == rig->device->params().blockBytes();
    }

private slots:
    // Runs before every test function. It starts a new rig connected, checks that the core's
    // filter object is the shared instance, and then calls selectEqGroup with {0} and 0, so
    // imports and exports refer to CH1, as the messages below show.
    void init()
    {
        rig = std::make_unique<CoreRig>();
        QVERIFY(rig->startConnected());
        data = rig->data;
        files = rig->core->eqFilters();
        QCOMPARE(EqFilterFiles::instance(), files);
        prompt = std::make_unique<ScriptedPrompt>();
        store = std::make_unique<MemoryStore>();
        selectEqGroup({0}, 0);
    }

    // Releases store and prompt before the rig; after this, data and files dangle until the next
    // init assigns them again.
    void cleanup()
    {
        store.reset();
        prompt.reset();
        rig.reset();
    }

    // Export, flatten, import: the same bands, and the amplifier holds them.
    void exportThenImportGivesTheSameBands()
    {
        editEq();
        const QVector<EqBand> edited = bandsOf(0);
        const QString path = dir.filePath("ch1.txt");
        QVERIFY(files->exportFile(path));
        // A flat first band is still written out, at 20 Hz with 0.0 dB gain and Q 5.80, so the
        // exported bands keep their positions when read back.
        QVERIFY(readFile(path).startsWith("Filter 1: ON PK Fc 20 Hz Gain 0.0 dB Q 5.80\n"));
        QCOMPARE(readFile(path).count('\n'), 13); // up to the last band that is not flat

        // After a reset the bands must differ from the edited ones and must reach the amplifier;
        // otherwise the import below could pass without restoring anything.
        data->resetEq();
        QVERIFY(!same(bandsOf(0), edited));
        QVERIFY(amplifierHoldsTheProgramsBlock());
        QVERIFY(files->importFile(path));
        QVERIFY(same(bandsOf(0), edited));
        QVERIFY(amplifierHoldsTheProgramsBlock());
    }

    // Every group channel takes the filters in its first bands, flat bands
    // after them and the preamp as its gain; undo brings back each one's own.
    void importIntoTheGroupAndUndo()
    {
        // Groups channels 0 and 1; the import message below names both.
        selectEqGroup({0, 1}, 1);
        data->changeEqGain(0, -3.0); // both channels
        data->setEqBandType(20, EqBand::AllPass2);
        // Only channel 1 gets -10 dB, so the two channels hold different gains and undo must
        // restore each one's own value.
        data->setChannelGain(1, -10.0, true);
        const QVector<EqBand> before0 = bandsOf(0);
        const QVector<EqBand> before1 = bandsOf(1);
        const double gain0 = data->channelGain(0);
        // There is nothing to undo before the first import.
        QVERIFY(!files->canUndo());

        // Counts undoAvailableChanged: one emission when the import makes undo possible, and a
        // second when undo uses it up.
        QSignalSpy undoable(files, &EqFilterFiles::undoAvailableChanged);
        QVERIFY(files->importFile(writeFile(dir, "three.txt", kThreeFilters)));
        QCOMPARE(prompt->lastText(), QStringLiteral("3 filters imported into CH1, CH2; the other "
                                                    "bands are flat.\nChannel gain set to the "
                                                    "preamp: -4.5 dB."));
        // The three bands from the file come first, in order, with the OFF filter as a disabled
        // band. flatEqBand then fills bands 3 to 30, giving 31 bands for each channel.
        QVector<EqBand> expected;
        expected << EqBand{63, -6.0, 4.5, EqBand::Peak, true}
                 << EqBand{250, 2.5, 1.2, EqBand::Peak, true}
                 << EqBand{4000, -1.0, 3.0, EqBand::Peak, false};
        for (int band = 3; band < kBands; ++band)
            expected << DataManager::flatEqBand(band);
        QVERIFY(same(bandsOf(0), expected));
        QVERIFY(same(bandsOf(1), expected));
        QCOMPARE(data->channelGain(0), -4.5);
        QCOMPARE(data->channelGain(1), -4.5);
        QVERIFY(files->canUndo());
        QCOMPARE(undoable.count(), 1);
        QVERIFY(amplifierHoldsTheProgramsBlock());

        files->undoImport();
        QVERIFY(same(bandsOf(0), before0));
        QVERIFY(same(bandsOf(1), before1));
        QCOMPARE(data->channelGain(0), gain0);
        // Channel 1 returns to its own -10 dB, not to channel 0's gain.
        QCOMPARE(data->channelGain(1), -10.0);
        QVERIFY(!files->canUndo());
        QCOMPARE(undoable.count(), 2);
        QVERIFY(amplifierHoldsTheProgramsBlock());
    }

    // Undo lasts until the next EQ or gain edit or a new parameter block.
    void undoEndsWithTheNextChange_data()
    {
        // change selects the edit made after the import: 0 is a band gain, 1 an EQ reset, 2 a
        // parameter reload and 3 a channel gain.
        QTest::addColumn<int>("change");
        QTest::newRow("band gain edit") << 0;
        QTest::newRow("EQ reset") << 1;
        QTest::newRow("parameters loaded again") << 2;
        QTest::newRow("channel gain edit") << 3;
    }
    void undoEndsWithTheNextChange()
    {
        QFETCH(int, change);
        QVERIFY(files->importFile(writeFile(dir, "three.txt", kThreeFilters)));
        QVERIFY(files->canUndo());
        if (change == 0)
            data->changeEqGain(5, 1.0);
        else if (change == 1)
            data->resetEq();
        else if (change == 3)
            data->setChannelGain(0, -12.0, true);
        else {
            // The spy exists before reloadParams so the dspParamLoaded emission cannot be missed;
            // the wait gives up after CoreRig::kWaitMs.
            QSignalSpy loaded(data, &DataManager::dspParamLoaded);
            data->reloadParams();
            QVERIFY(loaded.wait(CoreRig::kWaitMs));
        }
        // Any of the four changes ends undo, and calling undoImport afterwards must leave the
        // bands as the change left them, not as they were before the import.
        QVERIFY(!files->canUndo());
        const QVector<EqBand> now = bandsOf(0);
        files->undoImport();
        QVERIFY(same(bandsOf(0), now));
    }

    // A file that cannot be used, or a state that refuses filters: a message
    // that says why, and nothing sent.
    void refusedImportsChangeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state"); // 0 as is, 1 graphic EQ, 2 CH1 bypassed
        QTest::addColumn<QString>("message");
        QTest::newRow("shelf filter")
            << "Filter 1: ON PK Fc 63 Hz Gain -6 dB Q 4.5\nFilter 2: ON LS Fc 80 Hz Gain 3 dB Q 0.7"
            << 0
            << "Nothing was imported:\nLine 2: shelf filter \"LS\": the bands are peaking or "
               "all-pass filters and cannot shelve";
        // Thirty-two identical lines, one more than the 31 bands, so only the count is refused.
        QTest::newRow("too many filters")
            << QString("Filter: ON PK Fc 100 Hz Gain 1 dB Q 1\n").repeated(32) << 0
            << "Nothing was imported:\nThe file holds 32 filters, but a channel has only 31 bands.";
        QTest::newRow("graphic EQ") << kThreeFilters << 1
                                    << "The graphic EQ keeps every band at its fixed frequency, "
                                       "so filters with frequencies of their own cannot be "
                                       "imported. Choose the parametric EQ to import filters.";
        QTest::newRow("bypassed EQ")
            << kThreeFilters << 2
            << "The EQ of CH1 is bypassed. Switch its bypass off to import filters.";
    }
    void refusedImportsChangeNothing()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(QString, message);
        // The state is set before the snapshots, so the comparisons after the refused import
        // measure only what the import itself did.
        if (state == 1)
            data->setEqType(kGraphicEq);
        if (state == 2)
            data->setEqBypass(0, true);
        const QVector<EqBand> before = bandsOf(0);
        const double gain = data->channelGain(0);
        // Pending writes from setup are flushed and the port's received codes cleared, so any code
        // seen at the end came from the refused import.
        QVERIFY(rig->waitForWrites());
        rig->backend.clearReceived(rig->port);

        // The import returns false, and the prompt's last text must be the whole refusal message.
        QVERIFY(!files->importFile(writeFile(dir, "bad.txt", text)));
        QCOMPARE(prompt->lastText(), message);
        QVERIFY(same(bandsOf(0), before));
        QCOMPARE(data->channelGain(0), gain);
        QVERIFY(!files->canUndo());
        QVERIFY(rig->waitForWrites());
        QVERIFY(rig->receivedCodes().isEmpty());
    }

    // The menu's import asks for a file where the last choice was made; a
    // refused state is told before any file is asked for.
    void fileChoicesStartInTheLastFolder()
    {
        const QString first = writeFile(dir, "three.txt", kThreeFilters);
        // fileChoices supplies the dialog's answer, and fileDirs is checked for the path each
        // dialog started at.
        prompt->fileChoices = {first};
        files->importFilters();
        // The first dialog starts from an empty path because no folder is stored yet; the chosen
        // file's folder is then kept under Folders/EqFilters.
        QCOMPARE(prompt->fileDirs, QStringList{QString()});
        QCOMPARE(store->values.value("Folders/EqFilters").toString(), dir.path());
        QVERIFY(files->canUndo());

        prompt->fileChoices = {dir.filePath("saved")};
        files->exportFilters();
        // The export dialog proposes CH1-EQ.txt in the stored folder, and the chosen name, given
        // without a suffix, is written as saved.txt.
        QCOMPARE(prompt->fileDirs.last(), dir.filePath("CH1-EQ.txt"));
        QVERIFY(QFile::exists(dir.filePath("saved.txt"))); // the suffix added

        prompt->fileChoices = {QString()}; // cancelled
        files->importFilters();
        // Import dialogs start at the stored folder itself, without a file name.
        QCOMPARE(prompt->fileDirs.last(), dir.path());

        data->setEqType(kGraphicEq);
        // The caption count grows with each dialog shown, so an unchanged count after switching to
        // the graphic EQ means the refusal came before any file was asked for.
        const int asked = prompt->fileCaptions.size();
        files->importFilters();
        QCOMPARE(prompt->fileCaptions.size(), asked);
        QVERIFY(prompt->lastText().startsWith("The graphic EQ"));
    }

    // A flat EQ has nothing to export; a failed write says so and leaves what
    // was there.
    void exportRefusals()
    {
        // The rig starts with a flat EQ, so export is refused and no file is created.
        QVERIFY(!files->exportFile(dir.filePath("flat.txt")));
        QCOMPARE(prompt->lastText(),
                 QStringLiteral("The EQ of CH1 is flat: there are no filters to export."));
        QVERIFY(!QFile::exists(dir.filePath("flat.txt")));

        editEq();
        const QString kept = writeFile(dir, "kept.txt", "previous");
        // The path runs through an existing file, so the write cannot open; the check after it
        // makes sure the existing file kept its text.
        QVERIFY(!files->exportFile(kept + "/ch1.txt")); // a file is no folder
        QVERIFY(prompt->lastText().startsWith("Cannot write"));
        QCOMPARE(readFile(kept), QStringLiteral("previous"));
    }
};

// Generates main with a non-GUI application object; it runs every private slot, with init before
// and cleanup after each one.
QTEST_GUILESS_MAIN(TestEqFilterImport)
#include "tst_eqfilterimport.moc"
