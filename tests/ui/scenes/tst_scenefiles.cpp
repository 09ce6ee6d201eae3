/*
 * Exercises the scene entries of the File menu: saving, loading and deleting the default scene,
 * exporting the current scene or all filled slots, and importing one file or a set, online and
 * offline. Each test connects its own simulated amplifier, given its filled slots as a bit mask
 * (bit n for slot index n) and its default slot as an index, and cleanup disconnects it and checks
 * that no picker is left on screen. Pickers are answered by callbacks that pickSlot, pickFileInRow
 * and pickFileSet register before runMenuEntry triggers the entry. File dialogs, questions and
 * messages go through the rig's scripted prompt, whose lists init empties, and the checks then
 * read the prompt, the amplifier's received commands and slots, and the live channel section.
 */
#include "app/MainPanel.h"
#include "device/CmdRecords.h"
#include "device/ModelTable.h"
#include "scenefile/SceneFile.h"
#include "support/SceneRig.h"
#include "support/TestEnv.h"
#include "ui/controls/ComboBox.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WndTitleBar.h"
#include "ui/scenes/SceneFileSelctor.h"
#include "ui/scenes/SceneSelector.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace SceneTest;

namespace {

TitleBar* titleBar()
{
    return MainPanel::mainWindow()->wndTitleBar()->titleBar();
}

// Runs a File-menu entry the way the user does: through the built menu.
void runMenuEntry(const QString& text)
{
    // The menu is built fresh on each call, so the enabled states reflect the program at that
    // moment.
    std::unique_ptr<QMenu> menu(titleBar()->buildFileMenu());
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            // A disabled entry fails the test, named by its text, instead of being triggered.
            QVERIFY2(action->isEnabled(), qPrintable(text));
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no entry ") + text));
}

void pickSlot(int slot, QString* title = nullptr)
{
    // slot is the zero-based index stored as the list's item data, so pickSlot(4) leads to
    // messages about scene 5. The selector's title is copied only when a target is given.
    answerPicker<SceneSelector>([slot, title](SceneSelector* selector, const QString& t) {
        if (title)
            *title = t;
        ComboBox* list = selector->slotList();
        list->setCurrentIndex(list->findData(slot));
        selector->doOkBtnClicked();
    });
}

// Answers the one-row file picker with the file the look-up is given.
void pickFileInRow(ScriptedPrompt& prompt, const QString& path, QString* title = nullptr)
{
    answerPicker<SceneFileSelctor>(
        [&prompt, path, title](SceneFileSelctor* picker, const QString& t) {
            if (title)
                *title = t;
            prompt.fileChoices = {path};
            // The look-up of every shown row is clicked, and each takes the same path from
            // fileChoices.
            for (int row = 0; row < kSceneSlots; ++row) {
                if (picker->isRowShown(row))
                    picker->lookupButton(row)->click();
            }
            picker->doOkBtnClicked();
        });
}

void pickFileSet(ScriptedPrompt& prompt, const QStringList& paths)
{
    answerPicker<SceneFileSelctor>([&prompt, paths](SceneFileSelctor* picker, const QString&) {
        // All the paths go in as one multi-file choice for the select button.
        prompt.fileListChoices = {paths};
        picker->selectButton()->click();
        picker->doOkBtnClicked();
    });
}

UCharBuffer liveSection()
{
    return DSPDevice::instance()->params().channelSection();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array instead of a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The default-scene and scene-file operations of the File menu against the
// simulated amplifier, with the file dialogs and pickers answered here.
class TestSceneFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_rig.start();
        // The model is selected once for all tests, while each test connects its own amplifier.
        DevManager::instance()->setSelectedModel(ModelTable::kKestaM);
    }

    void init()
    {
        // The prompt records accumulate across tests, so they are emptied here. Received commands
        // are not cleared, so tests that check commands clear them themselves.
        m_rig.prompt.messages.clear();
        m_rig.prompt.questions.clear();
        m_rig.prompt.answers.clear();
        m_rig.prompt.fileChoices.clear();
        m_rig.prompt.fileCaptions.clear();
    }

    void cleanup()
    {
        // Every test ends disconnected; the offline tests rely on starting from that state.
        QVERIFY(m_rig.disconnect());
        // A picker still shown means that a registered answer was never used or that a dialog
        // stayed open.
        QVERIFY(!shownPicker<SceneSelector>() && !shownPicker<SceneFileSelctor>());
    }

    // Without an amplifier nothing can be made default or imported as a set:
    // the user is told so first and asked nothing.
    // The default-scene entries say so too, also while the slots of an
    // amplifier unplugged earlier are still known.
    void refusedWithoutAmplifier_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("earlierSlots");
        QTest::newRow("save as default") << "Save As Default Scene" << 0;
        QTest::newRow("load default") << "Load Default Scene" << 0;
        // 0x0006 fills slot indexes 1 and 2. An amplifier plugged in and out first leaves these
        // slots known, and the entry must still refuse.
        QTest::newRow("load earlier default") << "Load Default Scene" << 0x0006;
        QTest::newRow("delete earlier default") << "Delete Default Scene" << 0x0006;
        QTest::newRow("load whole scene") << "Load Whole Scene" << 0;
        QTest::newRow("save whole scene") << "Save Whole Scene" << 0;
    }
    void refusedWithoutAmplifier()
    {
        QFETCH(QString, entry);
        QFETCH(int, earlierSlots);
        if (earlierSlots != 0) {
            QVERIFY(
                m_rig.connect(amplifier(ModelTable::kWholeSectionPid, quint16(earlierSlots), 2)));
            QVERIFY(m_rig.disconnect());
            // Messages from that connection are dropped, so the comparison below sees only the
            // entry's.
            m_rig.prompt.messages.clear();
        }
        runMenuEntry(entry);
        // Exactly one message and nothing else: no question and no file dialog.
        QCOMPARE(m_rig.prompt.texts(), QStringList{"DSP disconnected"});
        QVERIFY(m_rig.prompt.questions.isEmpty());
        QVERIFY(m_rig.prompt.fileCaptions.isEmpty());
    }

    void saveAsDefault_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("whole section") << ModelTable::kWholeSectionPid;
        QTest::newRow("channel pairs") << ModelTable::kChannelPairsPid;
    }
    void saveAsDefault()
    {
        QFETCH(int, pid);
        // Mask 0x0015 sets bits 0, 2 and 4, so index 4, picked below, is a filled slot.
        QVERIFY(m_rig.connect(amplifier(pid, 0x0015, 0)));
        QString title;
        pickSlot(4, &title);
        runMenuEntry(QStringLiteral("Save As Default Scene"));
        QCOMPARE(title, QStringLiteral("Select a scene ..."));
        // Index 4 is reported as scene 5.
        QCOMPARE(m_rig.prompt.lastText(), QStringLiteral("Save scene 5 as default successful !"));
        QCOMPARE(DataManager::instance()->defaultScene(), 4);
        // QTRY_ allows the command to arrive after the message has been shown.
        QTRY_VERIFY(m_rig.receivedCodes().contains(CmdSetDefaultScene));
    }

    void loadDefaultScene()
    {
        // Mask 0x0005 with default index 2, which is a filled slot.
        QVERIFY(m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0005, 2)));
        QSignalSpy loaded(DSPDevice::instance(), &DSPDevice::dspParaLoaded);
        runMenuEntry(QStringLiteral("Load Default Scene"));
        // After the progress of reading the slot for the speaker guard.
        const QStringList texts = m_rig.prompt.texts();
        // Index of the loading message; every text before it must be reading progress.
        const int loading = int(texts.indexOf(QStringLiteral("Loading default scene ...")));
        QVERIFY(loading >= 0);
        for (const QString& text : texts.mid(0, loading))
            QVERIFY2(text.startsWith(QStringLiteral("Reading ...")), qPrintable(text));
        // The loading message is shown without its OK button.
        QVERIFY(!m_rig.prompt.messages.at(loading).okVisible);
        // The load completes asynchronously, so the test waits up to 20 seconds for the parameters
        // to be read back.
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
    }

    // The amplifier switches to the slot with its output muted: the mute is
    // acknowledged before the load goes out, and the switch is back on before
    // the parameters are read again.
    void sceneLoadMutesFirstAndRestores()
    {
        QVERIFY(m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0005, 2)));
        // Cleared so that the connection's own traffic does not count.
        m_rig.clearReceived();
        QSignalSpy loaded(DSPDevice::instance(), &DSPDevice::dspParaLoaded);
        runMenuEntry(QStringLiteral("Load Default Scene"));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        // First the slot is read for the speaker guard; nothing is written before.
        const QList<CmdCode> codes = m_rig.receivedCodes();
        // The first output-volume command is the mute.
        const int mute = int(codes.indexOf(CmdSetOutVolume));
        QVERIFY(mute >= 0);
        QVERIFY(!codes.mid(0, mute).contains(CmdLoadScene));
        // Mute, load and unmute must arrive as three consecutive commands.
        QCOMPARE(codes.mid(mute, 3),
                 (QList<CmdCode>{CmdSetOutVolume, CmdLoadScene, CmdSetOutVolume}));
        const QList<CmdPacket> packets = m_rig.received();
        // payloadWord counts 32-bit words, so the byte offset of outVolSwitch within VolumeRecord
        // is divided by 4.
        const int outSwitchWord = offsetof(VolumeRecord, outVolSwitch) / 4;
        // A word of 0 is 0.0f, the switch off.
        QCOMPARE(packets.at(mute).payloadWord(outSwitchWord), 0u);
        QCOMPARE(packets.at(mute + 2).payloadWord(outSwitchWord), 0x3f800000u); // 1.0f
        // The program's own record of the switch also ends on.
        QVERIFY(DataManager::instance()->outVolSwitch());
    }

    // A slot whose CH3 has its tweeter's high-pass off asks before it is
    // loaded; No leaves the amplifier as it was: no mute, no load.
    void tweeterExposingSlotAsksFirst()
    {
        QVERIFY(m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0005, 2)));
        DataManager::instance()->applySpeakerType(2, 3, 0); // FL TW, high-pass 5 kHz
        // Lets the speaker type writes reach the amplifier before the live section is copied.
        QVERIFY(ProgramRig::waitForWrites());
        UCharBuffer section = liveSection();
        // Channel records lie end to end, so index 2 is CH3. Its high-pass is switched off in the
        // copy only.
        reinterpret_cast<ChannelParams*>(section.data())[2].filters[kHighPassFilter].enable = 0.0f;
        // The copy goes into slot 2, the default loaded below.
        m_rig.setSlot(2, section);
        const UCharBuffer liveBefore = liveSection();
        m_rig.clearReceived();
        // The single question is answered No.
        m_rig.prompt.answers = {false};
        runMenuEntry(QStringLiteral("Load Default Scene"));
        QCOMPARE(m_rig.prompt.questions,
                 QStringList{QStringLiteral("CH3 drives a tweeter. A high-pass below 1 kHz can "
                                            "destroy it. Continue?")});
        // Waits for any writes the refused load might have sent before the received codes are
        // read.
        QVERIFY(ProgramRig::waitForWrites());
        const QList<CmdCode> codes = m_rig.receivedCodes();
        QVERIFY(!codes.contains(CmdLoadScene));
        QVERIFY(!codes.contains(CmdSetOutVolume));
        QCOMPARE(liveSection(), liveBefore);
        // Resets the speaker type, so later tests start without a tweeter on CH3.
        DataManager::instance()->applySpeakerType(2, 0, 0);
    }

    // An empty default slot holds nothing to load: that is a failure, and
    // the amplifier is not asked.
    void loadingAnEmptyDefaultFails()
    {
        // Mask 0x0005 has bit 1 clear, so default index 1 points at an empty slot, reported as
        // scene 2.
        QVERIFY(m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0005, 1)));
        runMenuEntry(QStringLiteral("Load Default Scene"));
        QCOMPARE(m_rig.prompt.texts(), QStringList{"Load default scene 2 failed !"});
        QVERIFY(!m_rig.receivedCodes().contains(CmdLoadScene));
    }

    void deleteDefaultScene()
    {
        // Slots 1 and 2 are filled, and 2 is the default.
        QVERIFY(m_rig.connect(amplifier(ModelTable::kChannelPairsPid, 0x0006, 2)));
        runMenuEntry(QStringLiteral("Delete Default Scene"));
        QVERIFY(
            m_rig.prompt.texts().contains(QStringLiteral("Delete default scene successfully !")));
        // Bit 2 is cleared, and the default moves to index 1, the one filled slot left.
        QVERIFY(!(m_rig.slotMask() & 0x4));
        QCOMPARE(DataManager::instance()->defaultScene(), 1);
    }

    // The current setting goes into a file tagged with the default slot (or
    // slot 0 without an amplifier).
    void exportCurrentScene_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("chosenName"); // a bare name gets the extension
        const char* offline = "Save the current scene configuration to the file successfully!";
        // Connected, the file is tagged with default index 3, shown as scene 4.
        QTest::newRow("amplifier") << true << 3 << "Write scene 4 to file successful !"
                                   << "mine.dspcfg";
        QTest::newRow("amplifier, bare name") << true << 3 << "Write scene 4 to file successful !"
                                              << "mine";
        QTest::newRow("offline") << false << 0 << offline << "mine.dspcfg";
        QTest::newRow("offline, bare name") << false << 0 << offline << "mine";
    }
    void exportCurrentScene()
    {
        QFETCH(bool, connected);
        QFETCH(int, index);
        QFETCH(QString, success);
        QFETCH(QString, chosenName);
        if (connected)
            QVERIFY(m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0009, 3)));
        // Changes CH3's gain before the export, so the file is checked against the live section as
        // the program holds it.
        DataManager::instance()->setChannelGain(2, -3.5, true);
        QTemporaryDir dir;
        // The expected name for both kinds of row, because a bare name must gain .dspcfg.
        const QString path = dir.filePath("mine.dspcfg");
        m_rig.prompt.fileChoices = {dir.filePath(chosenName)};
        runMenuEntry(QStringLiteral("Save Scene To File"));
        QCOMPARE(m_rig.prompt.fileCaptions, QStringList{"Select a file to save scene ..."});
        QCOMPARE(m_rig.prompt.lastText(), success);
        const SceneInfo scene = readSceneFile(path);
        QCOMPARE(scene.index, index);
        QCOMPARE(scene.data, liveSection());
        QCOMPARE(scene.outputChannels, quint32(DevManager::instance()->outputs()));
        // Exactly one file, so a bare name must not also leave a file without the extension.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"mine.dspcfg"});
    }

    // Export every slot, put one file into another slot: the amplifier then
    // holds the same bytes there; the whole set goes back into the slots.
    void exportAllAndImportBack_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("whole section") << ModelTable::kWholeSectionPid;
        QTest::newRow("channel pairs") << ModelTable::kChannelPairsPid;
    }
    void exportAllAndImportBack()
    {
        QFETCH(int, pid);
        // Mask 0x0025 fills indexes 0, 2 and 5, which are exported as scene-1, scene-3 and scene-6
        // with one-based names.
        QVERIFY(m_rig.connect(amplifier(pid, 0x0025, 0)));
        // Two slots get distinct contents, so a file that matches one of them shows which slot it
        // came from.
        const UCharBuffer third = distinctSection(m_rig.slot(2), -6.5f);
        m_rig.setSlot(2, third);
        const UCharBuffer sixth = distinctSection(m_rig.slot(5), 2.0f);
        m_rig.setSlot(5, sixth);

        QTemporaryDir dir;
        // For the whole export, the chosen path is a directory.
        m_rig.prompt.fileChoices = {dir.path()};
        runMenuEntry(QStringLiteral("Save Whole Scene"));
        QCOMPARE(m_rig.prompt.lastText(), QStringLiteral("Export scene finished !"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList({"scene-1.dspcfg", "scene-3.dspcfg", "scene-6.dspcfg"}));
        const SceneInfo exported = readSceneFile(dir.filePath("scene-3.dspcfg"));
        // The file keeps the zero-based index: 2 for scene-3.
        QCOMPARE(exported.index, 2);
        QCOMPARE(exported.data, third);
        QCOMPARE(readSceneFile(dir.filePath("scene-6.dspcfg")).index, 5);

        // One file into slot 8 (button "8"): same bytes, then loaded.
        const UCharBuffer liveBefore = liveSection();
        QString slotTitle;
        QString fileTitle;
        // Index 7 is slot 8; it lies outside mask 0x0025, so it starts empty.
        pickSlot(7, &slotTitle);
        pickFileInRow(m_rig.prompt, dir.filePath("scene-3.dspcfg"), &fileTitle);
        QSignalSpy loaded(DSPDevice::instance(), &DSPDevice::dspParaLoaded);
        runMenuEntry(QStringLiteral("Load Scene From File"));
        QCOMPARE(slotTitle, QStringLiteral("Import to scene ..."));
        QCOMPARE(fileTitle, QStringLiteral("Select scene file ..."));
        QVERIFY(m_rig.prompt.texts().contains(QStringLiteral("Write data to scene 8 success !")));
        QCOMPARE(m_rig.prompt.lastText(), QStringLiteral("Refresh parameter ..."));
        QCOMPARE(m_rig.slot(7), third);
        // Bit 7 is now set, so the slot counts as filled.
        QVERIFY(m_rig.slotMask() & 0x80);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        // The import also loads the slot, so the live section becomes the file's.
        QTRY_COMPARE_WITH_TIMEOUT(liveSection(), third, 20000);
        // Guards that the previous comparison shows a real change.
        QVERIFY(liveBefore != third);

        // The set back into slots 1, 3 and 6 after they changed.
        for (int slot : {0, 2, 5})
            m_rig.setSlot(slot, distinctSection(m_rig.slot(slot), 9.0f));
        // The slots were changed first, so matching bytes afterwards can only come from the
        // import.
        QStringList files;
        for (const QString& name : {"scene-1.dspcfg", "scene-3.dspcfg", "scene-6.dspcfg"})
            files.append(dir.filePath(name));
        pickFileSet(m_rig.prompt, files);
        // Earlier messages are dropped, so only this import's texts are searched.
        m_rig.prompt.messages.clear();
        runMenuEntry(QStringLiteral("Load Whole Scene"));
        // The regular expression drops every text that starts with Writing, the per-slot progress,
        // and keeps the step messages.
        const QStringList steps = m_rig.prompt.texts().filter(QRegularExpression("^(?!Writing)"));
        QVERIFY2(steps.contains(QStringLiteral("Import scene finished !")),
                 qPrintable(steps.join(" | ")));
        QCOMPARE(m_rig.slot(2), third);
        QCOMPARE(m_rig.slot(5), sixth);
        // Slot 0 must hold the bytes of scene-1 as read back from the file.
        QCOMPARE(m_rig.slot(0), readSceneFile(files.first()).data);
    }

    // A broken file is refused with its message; neither the amplifier nor
    // the live setting changes.
    void brokenFilesAreRefused_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // A valid file to damage; each broken variant changes one thing.
        const QByteArray good = encodeSceneFile({1, 8, 12}, liveSection());
        QByteArray magic = good;
        // Byte 1 is changed for the wrong-magic row, and byte 17 for the wrong-size row.
        magic[1] = 0x7f;
        QByteArray size = good;
        size[17] = 0x01;
        // Each broken file is tried with and without an amplifier, and the two messages differ.
        for (const bool connected : {true, false}) {
            const QString text = connected ? QStringLiteral("Invalid scene file !")
                                           : QStringLiteral("The selected file is invalid!");
            const char* where = connected ? "amplifier" : "offline";
            QTest::addRow("short, %s", where)
                << connected << good.left(kSceneFileSize - 20) << text;
            QTest::addRow("wrong magic, %s", where) << connected << magic << text;
            QTest::addRow("wrong size, %s", where) << connected << size << text;
        }
    }
    void brokenFilesAreRefused()
    {
        QFETCH(bool, connected);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.dspcfg");
        QFile file(path);
        // The bytes are written raw, without going through the program's encoder.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        if (connected) {
            QVERIFY(m_rig.connect(amplifier(ModelTable::kChannelPairsPid, 0x0001, 0)));
            // Connected, the file goes through the slot and file pickers; offline, the file dialog
            // takes it directly.
            pickSlot(3);
            pickFileInRow(m_rig.prompt, path);
        } else {
            m_rig.prompt.fileChoices = {path};
        }
        const UCharBuffer live = liveSection();
        // Offline there is no slot to snapshot.
        const UCharBuffer slot = connected ? m_rig.slot(3) : UCharBuffer();
        const quint32 mask = connected ? m_rig.slotMask() : 0;
        runMenuEntry(QStringLiteral("Load Scene From File"));
        QCOMPARE(m_rig.prompt.texts(), QStringList{text});
        QCOMPARE(liveSection(), live);
        if (connected) {
            QCOMPARE(m_rig.slot(3), slot);
            QCOMPARE(m_rig.slotMask(), mask);
            // The refusal must come before this command is sent.
            QVERIFY(!m_rig.receivedCodes().contains(CmdSelectScenePairWrite));
        }
    }

    // Offline, a file replaces the live setting with its crossover types forced.
    void offlineImportForcesCrossoverTypes()
    {
        // Runs unconnected, because the previous test's cleanup disconnected. A distinct section
        // makes the change of the live setting visible.
        UCharBuffer section = distinctSection(liveSection(), -1.0f);
        // Index 4 is CH5, whose high-pass type is set to 0 in the file only.
        reinterpret_cast<ChannelParams*>(section.data())[4].filters[kHighPassFilter].type = 0.0f;
        QTemporaryDir dir;
        const QString path = dir.filePath("x.dspcfg");
        QVERIFY(writeSceneFile(path, {6, 8, 12}, section));
        m_rig.prompt.fileChoices = {path};
        runMenuEntry(QStringLiteral("Load Scene From File"));
        QCOMPARE(m_rig.prompt.lastText(), QStringLiteral("Scene file imported successfully!"));
        // The expected live section is the file's after forceCrossoverTypes, the same forcing the
        // import applies.
        forceCrossoverTypes(section);
        QCOMPARE(liveSection(), section);
    }

    // A file that would take the high-pass off the tweeter on CH3 asks first;
    // No sends nothing at all: no slot write, no scene load, no mute.
    void tweeterExposingFileAsksFirst()
    {
        // Default index 0; slot 2 is picked below.
        QVERIFY(m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0001, 0)));
        DataManager::instance()->applySpeakerType(2, 3, 0); // FL TW, high-pass 5 kHz
        QVERIFY(ProgramRig::waitForWrites());
        UCharBuffer section = distinctSection(liveSection(), 0.0f);
        // The file switches off the high-pass of CH3, which was just given the tweeter type.
        reinterpret_cast<ChannelParams*>(section.data())[2].filters[kHighPassFilter].enable = 0.0f;
        QTemporaryDir dir;
        const QString path = dir.filePath("open-tweeter.dspcfg");
        QVERIFY(writeSceneFile(path, {0, 8, 12}, section));
        const UCharBuffer slotBefore = m_rig.slot(2);
        const UCharBuffer liveBefore = liveSection();
        m_rig.clearReceived();
        pickSlot(2);
        pickFileInRow(m_rig.prompt, path);
        // The tweeter question is answered No.
        m_rig.prompt.answers = {false};
        runMenuEntry(QStringLiteral("Load Scene From File"));
        QCOMPARE(m_rig.prompt.questions,
                 QStringList{QStringLiteral("CH3 drives a tweeter. A high-pass below 1 kHz can "
                                            "destroy it. Continue?")});
        QVERIFY(ProgramRig::waitForWrites());
        // Nothing at all may be received, not even the mute that precedes a load.
        QCOMPARE(m_rig.receivedCodes(), QList<CmdCode>{});
        QCOMPARE(m_rig.slot(2), slotBefore);
        QCOMPARE(liveSection(), liveBefore);
        // Resets the speaker type for the tests that follow.
        DataManager::instance()->applySpeakerType(2, 0, 0);
    }

    // A file of a model with other counts is imported only when the user agrees.
    void otherModelsFileIsConfirmed()
    {
        QVERIFY(m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0001, 0)));
        QTemporaryDir dir;
        const QString path = dir.filePath("small.dspcfg");
        // The header counts 4 and 6 differ from the 8 and 12 in this test's other files.
        QVERIFY(writeSceneFile(path, {0, 4, 6}, distinctSection(liveSection(), 1.5f)));
        const UCharBuffer before = m_rig.slot(2);
        pickSlot(2);
        pickFileInRow(m_rig.prompt, path);
        // The single question is answered No.
        m_rig.prompt.answers = {false};
        runMenuEntry(QStringLiteral("Load Scene From File"));
        QCOMPARE(m_rig.prompt.questions.size(), 1);
        QCOMPARE(m_rig.slot(2), before);
        // Slot 2 stays empty, because mask 0x0001 had bit 2 clear.
        QVERIFY(!(m_rig.slotMask() & 0x4));
    }

    // Existing files are replaced only after one question.
    void exportAllAsksBeforeReplacing()
    {
        // Mask 0x0003 exports scene-1 and scene-2, and scene-2 already exists.
        QVERIFY(m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0003, 0)));
        QTemporaryDir dir;
        QFile old(dir.filePath("scene-2.dspcfg"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("keep") == 4);
        old.close();
        m_rig.prompt.fileChoices = {dir.path()};
        // With No, nothing is written, not even scene-1, which did not exist.
        m_rig.prompt.answers = {false};
        runMenuEntry(QStringLiteral("Save Whole Scene"));
        QCOMPARE(m_rig.prompt.questions.size(), 1);
        QCOMPARE(fileBytes(old.fileName()), QByteArray("keep"));
        QVERIFY(!QFile::exists(dir.filePath("scene-1.dspcfg")));

        m_rig.prompt.fileChoices = {dir.path()};
        // questions is not cleared between the two runs, so the second question brings the count
        // to 2.
        m_rig.prompt.answers = {true};
        runMenuEntry(QStringLiteral("Save Whole Scene"));
        QCOMPARE(m_rig.prompt.questions.size(), 2);
        // scene-2 now holds slot index 1.
        QCOMPARE(readSceneFile(old.fileName()).index, 1);
    }

    // The whole import ends naming the slots that failed.
    void wholeImportNamesFailures()
    {
        SimAmplifier* amp = m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0001, 0));
        QVERIFY(amp);
        QTemporaryDir dir;
        QStringList files;
        // Files for indexes 1 and 3, named scene-2 and scene-4.
        for (int slot : {1, 3}) {
            files.append(dir.filePath(QStringLiteral("scene-%1.dspcfg").arg(slot + 1)));
            QVERIFY(writeSceneFile(files.last(), {slot, 8, 12}, liveSection()));
        }
        // Slot 4 (index 3) cannot be selected on the amplifier.
        amp->setHandler(CmdSelectScene,
                        [](SimState& s, const CmdPacket& r, SimAmplifier::Answers& out) {
                            // A select request for index 3 gets no reply; every other request is
                            // recorded as the selection and answered.
                            if (r.payloadWord(0) == 3)
                                return;
                            s.selectedScene = int(r.payloadWord(0));
                            out.append(SimAmplifier::reply(r));
                        });
        pickFileSet(m_rig.prompt, files);
        runMenuEntry(QStringLiteral("Load Whole Scene"));
        // The failure is named one-based: index 3 is scene 4.
        QCOMPARE(m_rig.prompt.lastText(),
                 QStringLiteral("Import scene finished, scene 4 failed !"));
        // Index 1 was imported and index 3 was not.
        QVERIFY(m_rig.slotMask() & 0x2);
        QVERIFY(!(m_rig.slotMask() & 0x8));
    }

    // An unplug in the middle of a whole export ends it with messages; every
    // file written is complete.
    void unplugDuringWholeExport()
    {
        // Mask 0x000F gives four slots, exported as scene-1 to scene-4.
        QVERIFY(m_rig.connect(amplifier(ModelTable::kChannelPairsPid, 0x000F, 0)));
        QTemporaryDir dir;
        m_rig.prompt.fileChoices = {dir.path()};
        QTimer unplugger;
        // Polls every 2 ms until the first file exists, then unplugs once.
        unplugger.setInterval(2);
        // dir and unplugger are captured by reference; both live until this test returns, and the
        // timer stops there at the latest.
        connect(&unplugger, &QTimer::timeout, this, [&] {
            if (QFile::exists(dir.filePath("scene-1.dspcfg"))) {
                m_rig.unplug();
                unplugger.stop();
            }
        });
        unplugger.start();
        // The checks below read the result as soon as this returns.
        runMenuEntry(QStringLiteral("Save Whole Scene"));
        const QString last = m_rig.prompt.lastText();
        QVERIFY2(last.startsWith(QStringLiteral("Export scene finished, scene ")),
                 qPrintable(last));
        // Scene 4, the last slot, must be among the failures.
        QVERIFY2(last.contains(QStringLiteral("4")), qPrintable(last));
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QVERIFY(files.contains(QStringLiteral("scene-1.dspcfg")));
        QVERIFY(!files.contains(QStringLiteral("scene-4.dspcfg")));
        // Every file present has the full size and decodes, so no partial file was left.
        for (const QString& name : files) {
            QCOMPARE(QFileInfo(dir.filePath(name)).size(), qint64(kSceneFileSize));
            QVERIFY(!readSceneFile(dir.filePath(name)).invalid());
        }
    }

    // While an operation runs, no other scene entry can be started.
    void entriesDisabledWhileRunning()
    {
        QVERIFY(m_rig.connect(amplifier(ModelTable::kWholeSectionPid, 0x0003, 0)));
        QStringList enabled;
        // Runs while the selector of Save As Default Scene is open, and lists the entries with
        // "Scene" in their text that are still enabled.
        answerPicker<SceneSelector>([&enabled](SceneSelector* selector, const QString&) {
            std::unique_ptr<QMenu> menu(titleBar()->buildFileMenu());
            for (QAction* action : menu->actions()) {
                if (action->text().contains(QStringLiteral("Scene")) && action->isEnabled())
                    enabled.append(action->text());
            }
            // Cancel ends the operation, so cleanup finds no picker.
            selector->doCancelBtnClicked();
        });
        runMenuEntry(QStringLiteral("Save As Default Scene"));
        QVERIFY2(enabled.isEmpty(), qPrintable(enabled.join(", ")));
    }

private:
    // Started once in initTestCase and shared by all tests.
    SceneRig m_rig;
};

QTEST_MAIN(TestSceneFiles)
#include "tst_scenefiles.moc"
