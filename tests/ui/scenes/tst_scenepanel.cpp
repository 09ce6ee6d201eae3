/*
 * Tests the scene-slot panel and the two scene pickers. Pure rule functions are checked on table
 * rows first, then the same rules are checked on ReadWriteOptionBox, SceneSelector and
 * SceneFileSelctor. Offline cases put slot occupancy straight into the device settings through
 * setOfflineSlots; online cases connect a simulated amplifier through the shared SceneRig. The rig
 * records every prompt, and each dialog is answered by first queuing answers, file choices or
 * picker callbacks. Every test starts on model kKestaM with empty prompt records, and it must
 * leave the rig disconnected.
 */
#include "device/ModelTable.h"
#include "scenefile/SceneFile.h"
#include "support/SceneRig.h"
#include "support/TestEnv.h"
#include "ui/controls/ComboBox.h"
#include "ui/logic/SceneSlotRules.h"
#include "ui/scenes/ReadWriteOptionBox.h"
#include "ui/scenes/SceneFileSelctor.h"
#include "ui/scenes/ScenePosButton.h"
#include "ui/scenes/SceneSelector.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace SceneTest;

namespace {

// Turns a list of occupied slot indexes into a kSceneSlots-long flag list; {1, 5} sets entries 1
// and 5 and leaves the rest false, and each index must lie inside the list.
QList<bool> slotsOf(const QList<int>& occupied)
{
    QList<bool> held(kSceneSlots, false);
    for (int slot : occupied)
        held[slot] = true;
    return held;
}

// Packs occupied indexes into a bit mask with bit n for slot n, so {1, 5} gives 0x22 and an empty
// list gives 0.
quint32 maskOf(const QList<int>& occupied)
{
    quint32 mask = 0;
    for (int slot : occupied)
        mask |= 1u << slot;
    return mask;
}

// The offline block's slots, as a model chosen without an amplifier shows them.
void setOfflineSlots(const QList<int>& occupied, int defaultSlot = 0)
{
    // Writes into the device singleton's settings, which persist from test to test because init
    // does not reset them; any test that depends on occupancy sets it itself.
    DspSettings& settings = DSPDevice::instance()->params().settings();
    settings.sceneMask = maskOf(occupied);
    settings.defaultScene = defaultSlot;
}

// Collects the combo box's item texts in display order, so whole lists can be compared at once.
QStringList entriesOf(const ComboBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->itemText(i));
    return entries;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, int sceneIndex)
{
    const QString path = dir.filePath(name);
    // The file carries the device's current channel section; the scene index is the only header
    // field the tests vary.
    const UCharBuffer section = DSPDevice::instance()->params().channelSection();
    // Returns an empty path when writing fails, which makes every later comparison against the
    // path fail.
    return writeSceneFile(path, {sceneIndex, 8, 12}, section) ? path : QString();
}

} // namespace

// The scene slots panel: its rules, markers and slot actions on both
// amplifier generations; the two scene pickers in their modes.
class TestScenePanel : public QObject
{
    Q_OBJECT
private slots:
    // The rig is started once and shared by all tests.
    void initTestCase() { m_rig.start(); }

    void init()
    {
        // Each test starts on the ten-slot model; tests that need the six-slot one switch to it.
        DevManager::instance()->setSelectedModel(ModelTable::kKestaM);
        m_rig.prompt.messages.clear();
        m_rig.prompt.questions.clear();
        m_rig.prompt.answers.clear();
        m_rig.prompt.fileCaptions.clear();
    }

    // A test passes only if the rig can also disconnect afterwards.
    void cleanup() { QVERIFY(m_rig.disconnect()); }

    void enablingRules_data()
    {
        QTest::addColumn<QList<int>>("occupied");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("remove");
        // The slot to save before Write is offered (slots fill from the first).
        QTest::addColumn<int>("saveFirst");
        // Slots 0 and 1 are full and slot 3 is chosen: slot 2 is empty, so nothing is offered and
        // slot 2 is named as the one to save first.
        QTest::newRow("gap after two") << QList<int>{0, 1} << 3 << false << false << false << 2;
        // The next free slot may be written, though it has nothing to read or remove yet; -1 means
        // no earlier slot needs saving.
        QTest::newRow("next after two") << QList<int>{0, 1} << 2 << true << false << false << -1;
        QTest::newRow("occupied of two") << QList<int>{0, 1} << 1 << true << true << true << -1;
        // The only scene can be overwritten and read, but not removed.
        QTest::newRow("only one") << QList<int>{4} << 4 << true << true << false << -1;
        // Slot 0 is always writable, even with no scene saved at all.
        QTest::newRow("first always") << QList<int>{} << 0 << true << false << false << -1;
        QTest::newRow("occupied after gap") << QList<int>{1, 5} << 1 << true << true << true << -1;
        // Only slot 1 is full, yet slot 0 is empty, so writing slot 3 first asks for slot 0.
        QTest::newRow("empty after gap") << QList<int>{1} << 3 << false << false << false << 0;
        QTest::newRow("last slot") << QList<int>{8, 9} << 9 << true << true << true << -1;
        // No chosen slot (-1) disables all three actions.
        QTest::newRow("none chosen") << QList<int>{0} << -1 << false << false << false << -1;
    }
    void enablingRules()
    {
        QFETCH(QList<int>, occupied);
        QFETCH(int, slot);
        // Both rule functions get the same flag list that the panel would build from the slot
        // mask.
        const SlotActions actions = slotActions(slotsOf(occupied), slot);
        QTEST(actions.write, "write");
        QTEST(actions.read, "read");
        QTEST(actions.remove, "remove");
        QTEST(slotToSaveFirst(slotsOf(occupied), slot), "saveFirst");
    }

    void panelFollowsRules()
    {
        // Slots 1 and 5 are full and slot 5 is the default, leaving slot 0 empty; that gap drives
        // the hint below.
        setOfflineSlots({1, 5}, 5);
        ReadWriteOptionBox box;
        box.syncDisplay();
        // Button indexes are zero-based while panel texts count from one, so posButton(1) is "slot
        // 2" and posButton(3) is "Slot 4".
        box.posButton(1)->click();
        QVERIFY(box.writeButton()->isEnabled()); // saved again in place
        QVERIFY(box.readButton()->isEnabled());
        QVERIFY(box.deleteButton()->isEnabled());
        QVERIFY(box.hintLabel()->text().isEmpty());
        // Choosing empty slot 3 leaves slot 0 unsaved, so Write is greyed out and so is Read,
        // because the slot is empty.
        box.posButton(3)->click();
        QVERIFY(!box.writeButton()->isEnabled());
        QVERIFY(!box.readButton()->isEnabled());
        // The greyed buttons and the panel say why.
        QCOMPARE(box.hintLabel()->text(), QStringLiteral("Save slot 1 first"));
        QCOMPARE(box.writeButton()->toolTip(), QStringLiteral("Save slot 1 first"));
        QCOMPARE(box.readButton()->toolTip(), QStringLiteral("Slot 4 holds no scene"));
        // Flat buttons mark empty slots, so occupied slot 5 stays raised.
        QVERIFY(box.posButton(3)->isFlat());
        QVERIFY(!box.posButton(5)->isFlat());
        QVERIFY(box.deleteButton()->text().isEmpty());
    }

    void markerColors_data()
    {
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isLoaded");
        QTest::addColumn<QColor>("color");
        // The default marker (red) takes precedence when a slot is both default and loaded.
        QTest::newRow("default and loaded") << true << true << QColor(255, 0, 0);
        QTest::newRow("default") << true << false << QColor(255, 0, 0);
        QTest::newRow("loaded") << false << true << QColor(0, 255, 0);
        // An invalid colour means no marker is drawn.
        QTest::newRow("neither") << false << false << QColor();
    }
    void markerColors()
    {
        QFETCH(bool, isDefault);
        QFETCH(bool, isLoaded);
        QFETCH(QColor, color);
        QCOMPARE(slotMarkerColor(isDefault, isLoaded), color);

        ScenePosButton button;
        button.setText(QStringLiteral("3"));
        button.resize(40, 26);
        button.setDefaultMark(isDefault);
        button.setLoadedMark(isLoaded);
        // The rendered button is grabbed, and its left edge at mid-height is read to check that
        // the marker colour is painted, not only computed.
        const QImage image = button.grab().toImage();
        const QColor edge = image.pixelColor(0, image.height() / 2);
        if (color.isValid())
            QCOMPARE(edge, color);
        else
            QVERIFY(edge != QColor(255, 0, 0) && edge != QColor(0, 255, 0));
    }

    void checkedSlotStaysShown_data()
    {
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("result");
        // A loaded slot that the model shows wins over the checked one.
        QTest::newRow("loaded wins") << 2 << 4 << 10 << 4;
        QTest::newRow("nothing loaded") << 2 << -1 << 10 << 2;
        // Checked slot 8 lies beyond a six-slot model and nothing is loaded, so the choice falls
        // back to slot 0.
        QTest::newRow("checked hidden") << 8 << -1 << 6 << 0;
        // Loaded slot 7 is hidden, so visible checked slot 3 is kept.
        QTest::newRow("loaded hidden") << 3 << 7 << 6 << 3;
        QTest::newRow("both hidden") << 9 << 7 << 6 << 0;
    }
    void checkedSlotStaysShown()
    {
        QFETCH(int, checked);
        QFETCH(int, loaded);
        QFETCH(int, count);
        // The arguments are the checked slot, the loaded slot (-1 for none) and the number of
        // slots the model shows.
        QTEST(slotToCheck(checked, loaded, count), "result");
    }

    // Kesta-B has six slots: the others are hidden and the chosen
    // slot moves off a hidden button.
    void sixSlotModel()
    {
        setOfflineSlots({0, 8});
        ReadWriteOptionBox box;
        // The box must be shown, because isVisible on the slot buttons is only true inside a
        // visible window.
        box.show();
        box.posButton(8)->click();
        QCOMPARE(box.checkedSlot(), 8);
        // Switching the model while the box is open has to hide the surplus buttons and move the
        // checked slot 8 off them.
        DevManager::instance()->setSelectedModel(ModelTable::kKestaB);
        for (int slot = 0; slot < kSceneSlots; ++slot)
            QCOMPARE(box.posButton(slot)->isVisible(), slot < 6);
        QCOMPARE(box.checkedSlot(), 0);
        // The fallback slot 0 is occupied, so Read becomes available at once.
        QVERIFY(box.readButton()->isEnabled());
    }

    void actionsWithoutAmplifierAskNothing_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("write") << 0;
        QTest::newRow("read") << 1;
        QTest::newRow("delete") << 2;
    }
    void actionsWithoutAmplifierAskNothing()
    {
        QFETCH(int, action);
        setOfflineSlots({0, 1});
        ReadWriteOptionBox box;
        box.syncDisplay();
        box.posButton(1)->click();
        // The data row's action number indexes Write, Read and Delete in this order.
        QPushButton* buttons[] = {box.writeButton(), box.readButton(), box.deleteButton()};
        QVERIFY(buttons[action]->isEnabled());
        buttons[action]->click();
        // Without a connected amplifier, each action only reports the disconnection and asks no
        // confirmation question.
        QCOMPARE(m_rig.prompt.texts(), QStringList{QStringLiteral("DSP disconnected")});
        QVERIFY(m_rig.prompt.questions.isEmpty());
    }

    void writeReadDelete_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("whole section") << ModelTable::kWholeSectionPid;
        QTest::newRow("channel pairs") << ModelTable::kChannelPairsPid;
    }
    void writeReadDelete()
    {
        QFETCH(int, pid);
        // The same sequence runs for each amplifier protocol named by the pid row.
        QVERIFY(m_rig.connect(amplifier(pid, 0x0001)));
        DataManager* model = DataManager::instance();
        ReadWriteOptionBox box;
        QCOMPARE(box.checkedSlot(), 0);
        // Right after connecting, slot 0 is checked and carries both the default and the loaded
        // marker.
        QVERIFY(box.posButton(0)->defaultMark() && box.posButton(0)->loadedMark());

        // Write the current setting into slot 2 (button "2").
        model->setChannelGain(3, -4.5, true);
        box.posButton(1)->click();
        QVERIFY(box.writeButton()->isEnabled());
        // One queued "yes" answers the save confirmation.
        m_rig.prompt.answers = {true};
        box.writeButton()->click();
        QCOMPARE(m_rig.prompt.questions, QStringList{QStringLiteral("Save scene 2?")});
        // Bit 0x2 is slot index 1, the slot just written.
        QVERIFY(m_rig.slotMask() & 0x2);
        // The simulated amplifier must now hold exactly the device's current channel section in
        // that slot.
        QCOMPARE(m_rig.slot(1), DSPDevice::instance()->params().channelSection());
        // Saving moves both markers to the new slot and takes the default marker away from slot 0.
        QVERIFY(box.posButton(1)->defaultMark() && box.posButton(1)->loadedMark());
        QVERIFY(!box.posButton(0)->defaultMark());
        QVERIFY(!box.posButton(1)->isFlat());
        // The final progress text is checked only for the whole-section protocol.
        if (pid == ModelTable::kWholeSectionPid)
            QCOMPARE(m_rig.prompt.lastText(), QStringLiteral("Saving ... 100%"));
        QVERIFY(!m_rig.prompt.texts().contains(
            QStringLiteral("Failed to save current configuration !")));

        // Read slot 1 back: the amplifier loads it and the block is read again.
        box.posButton(0)->click();
        m_rig.prompt.answers = {true};
        // The spy must exist before the click, so that the reload signal cannot be missed.
        QSignalSpy loaded(DSPDevice::instance(), &DSPDevice::dspParaLoaded);
        box.readButton()->click();
        QVERIFY(m_rig.prompt.texts().contains(QStringLiteral("Loading ...")));
        QVERIFY(m_rig.receivedCodes().contains(CmdLoadScene));
        // Reading reloads the whole block from the amplifier, so the wait may take up to 20
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        QCOMPARE(model->loadedScene(), 0);
        QCOMPARE(box.checkedSlot(), 0);

        // Delete slot 2.
        box.posButton(1)->click();
        QVERIFY(box.deleteButton()->isEnabled());
        m_rig.prompt.answers = {true};
        box.deleteButton()->click();
        // Deleting clears the slot's mask bit, flattens its button and moves the checked slot back
        // to 0.
        QCOMPARE(m_rig.prompt.lastText(), QStringLiteral("Delete scene 2 successfully !"));
        QVERIFY(!(m_rig.slotMask() & 0x2));
        QVERIFY(box.posButton(1)->isFlat());
        QCOMPARE(box.checkedSlot(), 0);
    }

    // A failed load and a failed pairwise save both say so.
    void failuresAreShown_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("write");
        QTest::addColumn<CmdCode>("silent");
        QTest::addColumn<QString>("text");
        // Each row names the command that gets no handler on the simulated amplifier and the
        // message that must follow.
        QTest::newRow("read whole section") << ModelTable::kWholeSectionPid << false
                                            << CmdCode(CmdLoadScene) << "Failed to read scene 1 !";
        QTest::newRow("read channel pairs") << ModelTable::kChannelPairsPid << false
                                            << CmdCode(CmdLoadScene) << "Failed to read scene 1 !";
        QTest::newRow("save channel pairs")
            << ModelTable::kChannelPairsPid << true << CmdCode(CmdSaveScene)
            << "Failed to save current configuration !";
        QTest::newRow("store channel pairs")
            << ModelTable::kChannelPairsPid << true << CmdCode(CmdWriteScenePair)
            << "Failed to save current configuration !";
    }
    void failuresAreShown()
    {
        QFETCH(int, pid);
        QFETCH(bool, write);
        QFETCH(CmdCode, silent);
        QFETCH(QString, text);
        SimAmplifier* amp = m_rig.connect(amplifier(pid, 0x0001));
        QVERIFY(amp);
        // An empty handler is installed for the chosen command, so that step of the exchange
        // fails.
        amp->setHandler(silent, {});
        ReadWriteOptionBox box;
        box.posButton(0)->click();
        m_rig.prompt.answers = {true};
        (write ? box.writeButton() : box.readButton())->click();
        QCOMPARE(m_rig.prompt.lastText(), text);
        // After the failure the panel must not stay locked; Write is enabled again.
        QVERIFY(box.writeButton()->isEnabled()); // usable again afterwards
    }

    void selectorModes_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("occupied");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("firstSlot");
        // Mode 0 lists only occupied slots and preselects the first of them.
        QTest::newRow("occupied") << ModelTable::kKestaM << 0 << QList<int>{1, 4}
                                  << QStringList{"Scene 2", "Scene 5"} << 1;
        // With no occupied slot, mode 0 shows a single "None" entry and selects slot -1.
        QTest::newRow("none occupied")
            << ModelTable::kKestaM << 0 << QList<int>{} << QStringList{"None"} << -1;
        QStringList ten;
        for (int n = 1; n <= 10; ++n)
            ten.append(QStringLiteral("Scene %1").arg(n));
        // Mode 1 lists every slot of the model and starts on slot 0, whatever is occupied.
        QTest::newRow("all") << ModelTable::kKestaM << 1 << QList<int>{2} << ten << 0;
        QTest::newRow("all of six")
            << ModelTable::kKestaB << 1 << QList<int>{2} << ten.mid(0, 6) << 0;
        // On the six-slot model, occupied slot 7 is dropped from mode 0's list.
        QTest::newRow("occupied of six")
            << ModelTable::kKestaB << 0 << QList<int>{2, 7} << QStringList{"Scene 3"} << 2;
    }
    void selectorModes()
    {
        QFETCH(quint32, model);
        QFETCH(int, mode);
        QFETCH(QList<int>, occupied);
        QFETCH(QStringList, entries);
        QFETCH(int, firstSlot);
        DevManager::instance()->setSelectedModel(model);
        setOfflineSlots(occupied);
        SceneSelector selector(mode);
        QCOMPARE(entriesOf(selector.slotList()), entries);
        QCOMPARE(selector.selectedSlot(), firstSlot);
        // The dialog size stays the same in every mode and for every model.
        QCOMPARE(selector.contentSize(), QSize(280, 150));
    }

    void selectorAnswers()
    {
        setOfflineSlots({1, 4});
        // The queued callback runs on the picker once pick opens it; entry 1 of "Scene 2, Scene 5"
        // is slot 4.
        answerPicker<SceneSelector>([](SceneSelector* selector, const QString&) {
            selector->slotList()->setCurrentIndex(1);
            selector->doOkBtnClicked();
        });
        QCOMPARE(SceneSelector::pick(0, QStringLiteral("t")), 4);
        answerPicker<SceneSelector>(
            [](SceneSelector* selector, const QString&) { selector->doCancelBtnClicked(); });
        // Cancelling makes pick return -1.
        QCOMPARE(SceneSelector::pick(0, QStringLiteral("t")), -1);
    }

    void fileSelectorForms_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("selectShown");
        // Mode -1 shows one row per slot of the model, plus the button for choosing many files.
        QTest::newRow("ten rows") << ModelTable::kKestaM << -1
                                  << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << true;
        QTest::newRow("six rows") << ModelTable::kKestaB << -1 << QList<int>{0, 1, 2, 3, 4, 5}
                                  << true;
        // A slot number as mode shows only that slot's row and hides the multi-file button.
        QTest::newRow("one row") << ModelTable::kKestaM << 4 << QList<int>{4} << false;
    }
    void fileSelectorForms()
    {
        QFETCH(quint32, model);
        QFETCH(int, mode);
        QFETCH(QList<int>, rows);
        QFETCH(bool, selectShown);
        DevManager::instance()->setSelectedModel(model);
        SceneFileSelctor picker(mode);
        picker.show();
        for (int row = 0; row < kSceneSlots; ++row) {
            QCOMPARE(picker.pathEdit(row)->isVisible(), rows.contains(row));
            QCOMPARE(picker.lookupButton(row)->isVisible(), rows.contains(row));
            // Path fields are never editable; they are filled only through the look-up and select
            // buttons.
            QVERIFY(!picker.pathEdit(row)->isEnabled());
        }
        QCOMPARE(picker.selectButton()->isVisible(), selectShown);
        const QPushButton* select = picker.selectButton();
        // The layout may settle after show, so the wait ends once the button has grown wider than
        // its text.
        QTRY_VERIFY(!selectShown ||
                    select->width() > select->fontMetrics().horizontalAdvance(select->text()));
        QCOMPARE(picker.contentSize(), mode < 0 ? QSize(600, 500) : QSize(600, 160));
    }

    // Files sort into the rows of their own slots; the later of two files of
    // one slot wins; invalid files and slots the model lacks are skipped.
    void selectButtonSortsFiles()
    {
        QTemporaryDir dir;
        // Four valid files are written: slot 0, slot 3 twice, and slot 8, which the six-slot model
        // lacks.
        const QString first = writeFile(dir, "a.dspcfg", 0);
        const QString three = writeFile(dir, "b.dspcfg", 3);
        const QString threeLater = writeFile(dir, "c.dspcfg", 3);
        const QString eight = writeFile(dir, "d.dspcfg", 8);
        const QString broken = dir.filePath("broken.dspcfg");
        QFile file(broken);
        // A 100-byte file of 'x' characters serves as the invalid file.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(100, 'x')) == 100);
        file.close();

        DevManager::instance()->setSelectedModel(ModelTable::kKestaB);
        SceneFileSelctor picker(-1);
        // The order of the list matters: c.dspcfg comes after b.dspcfg, so it takes row 3.
        m_rig.prompt.fileListChoices = {{first, three, broken, threeLater, eight}};
        picker.doSelBtnClicked();
        QCOMPARE(m_rig.prompt.fileCaptions, QStringList{"Select scene files ..."});
        QCOMPARE(picker.pathEdit(0)->text(), first);
        QCOMPARE(picker.pathEdit(3)->text(), threeLater);
        for (int row : {1, 2, 4, 5, 8})
            QVERIFY(picker.pathEdit(row)->text().isEmpty());
        // Skipped files are dropped without any message.
        QVERIFY(m_rig.prompt.messages.isEmpty());

        // Only filled rows become scenes, in row order, each indexed by its row.
        const QList<SceneInfo> scenes = picker.selectedScenes();
        QCOMPARE(scenes.size(), 2);
        QCOMPARE(scenes.at(0).index, 0);
        QCOMPARE(scenes.at(1).index, 3);
    }

    void lookupTakesAnyValidFile()
    {
        QTemporaryDir dir;
        // A file stored for slot 7 is taken into row 2, and the resulting scene takes the row's
        // index, not the file's.
        const QString seven = writeFile(dir, "seven.dspcfg", 7);
        SceneFileSelctor picker(-1);
        m_rig.prompt.fileChoices = {seven};
        picker.lookupButton(2)->click();
        QCOMPARE(picker.pathEdit(2)->text(), seven);
        const QList<SceneInfo> scenes = picker.selectedScenes();
        QCOMPARE(scenes.size(), 1);
        QCOMPARE(scenes.first().index, 2);

        // A file that disappears after it was chosen is left out silently.
        QVERIFY(QFile::remove(seven));
        // The file is checked again when the scenes are collected, not only when it is chosen.
        QVERIFY(picker.selectedScenes().isEmpty());
    }

    void lookupRefusesInvalidFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good =
            encodeSceneFile({1, 8, 12}, DSPDevice::instance()->params().channelSection());
        // Copies of a valid file get one byte changed each; the offsets are the ones this reader
        // is expected to check.
        QByteArray magic = good;
        magic[0] = 0x05;
        QByteArray size = good;
        size[16] = 0x01;
        QByteArray slot = good;
        // The stored slot byte is set to 10, one past the last zero-based slot, which appears as
        // "slot 11" in one-based counting.
        slot[20] = 10;
        // A file one byte shorter than kSceneFileSize.
        QTest::newRow("short") << good.left(kSceneFileSize - 1);
        QTest::newRow("wrong magic") << magic;
        QTest::newRow("wrong size") << size;
        QTest::newRow("slot 11") << slot;
    }
    void lookupRefusesInvalidFiles()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.dspcfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        // Mode 3 shows only row 3, whose look-up button is clicked below.
        SceneFileSelctor picker(3);
        m_rig.prompt.fileChoices = {path};
        picker.lookupButton(3)->click();
        // Every malformed file gives the same single message and leaves the row empty.
        QCOMPARE(m_rig.prompt.texts(), QStringList{"Invalid scene file !"});
        QVERIFY(picker.pathEdit(3)->text().isEmpty());
        QVERIFY(picker.selectedScenes().isEmpty());
    }

    // The look-up handler acts only for a row's own button.
    void lookupIgnoresOtherSenders()
    {
        SceneFileSelctor picker(-1);
        m_rig.prompt.fileChoices = {QStringLiteral("/nonexistent.dspcfg")};
        // Called directly, the handler has no sending button and opens no file dialog.
        picker.doLookupBtnClicked();
        QVERIFY(m_rig.prompt.fileCaptions.isEmpty());
        // Wired to the select button, it must still ignore that sender, so only the multi-file
        // dialog's caption is recorded.
        connect(picker.selectButton(), &QPushButton::clicked, &picker,
                &SceneFileSelctor::doLookupBtnClicked);
        picker.selectButton()->setVisible(true);
        // An empty file list answers the multi-file dialog.
        m_rig.prompt.fileListChoices = {{}};
        picker.selectButton()->click();
        QCOMPARE(m_rig.prompt.fileCaptions, QStringList{"Select scene files ..."});
    }

private:
    // The rig stands in for the amplifier and for every dialog; its records are cleared in init.
    SceneRig m_rig;
};

QTEST_MAIN(TestScenePanel)
#include "tst_scenepanel.moc"
