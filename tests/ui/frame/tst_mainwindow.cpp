/*
 * Drives the running program's main window over a simulated HID link. Each test either picks a
 * model directly through DevManager or plugs a SimAmplifier into the shared SimHidBackend and
 * waits for the load sequence. It then checks the title bar's widgets, the File menu returned by
 * buildFileMenu, the page switching and the close path. The backend, window, title bar and
 * ScriptedPrompt are shared by every test, so cleanup unplugs the last port and waits for the
 * controller to report disconnected before the next test connects. Dialogs go through the
 * installed ScriptedPrompt: tests preload its fileChoices and answers and read back the questions,
 * messages and start folders it records.
 */
#include "app/ConfigManger.h"
#include "app/MainPanel.h"
#include "app/SysManager.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/CmdCode.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/HidBackend.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/ProtectionSettings.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnv.h"
#include "ui/base/Scale.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WndTitleBar.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Builds a simulated amplifier from the four fields the tests vary. Every config starts with
// featureCaps 0; hiddenPageReturnsHome sets 0x08 on a copy afterwards so that the Mic page button
// appears.
SimAmplifier::Config amplifier(quint32 model, int productId, quint8 familyMark,
                               quint16 occupiedScenes)
{
    SimAmplifier::Config config;
    config.modelCode = model;
    config.productId = productId;
    config.familyMark = familyMark;
    config.occupiedScenes = occupiedScenes;
    config.featureCaps = 0; // priority selector, no microphone page
    return config;
}

// Flattens a menu into comparable text, writing "-" for each separator, so a test can compare the
// whole layout in one QCOMPARE, e.g. {"Language", "-", "Firmware Upgrade", ...}.
QStringList entriesOf(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

// Returns the first action whose text matches exactly, or nullptr so callers can QVERIFY that an
// entry is absent; submenu entries are found by calling it again on action->menu().
QAction* entryNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// The main window and its title bars: priority selector, known-model check,
// debug-mode keys, File menu and closing.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole process: the backend and the prompt are installed here, and the
    // window and title bar fetched after SysManager::create are reused by every test.
    void initTestCase()
    {
        // The load sequence after a connection spaces its requests by a few
        // hundred milliseconds; keep them apart on a busy machine.
        Timing::setScale(0.25);
        HidBackend::install(&m_backend);
        SysManager::create(qApp);
        UserPrompt::install(&m_prompt); // the program installs its dialogs
        m_window = MainPanel::mainWindow();
        QVERIFY(m_window);
        // Cached because every test reaches the priority box, page buttons and File menu through
        // this title bar.
        m_titleBar = m_window->wndTitleBar()->titleBar();
    }

    // Runs after every test row. A test that never connected leaves m_port at -1 and skips this;
    // otherwise the port is unplugged and the wait of up to 10 s for isConnected to drop keeps the
    // old connection out of the next test's connectAmplifier.
    void cleanup()
    {
        if (m_port >= 0 && m_backend.isPlugged(m_port)) {
            m_backend.unplug(m_port);
            QTRY_VERIFY_WITH_TIMEOUT(!DSPDevice::instance()->isConnected(), 10000);
        }
    }

    // Each row pairs a model with a selector text and the input priority number it must write.
    // Different texts can share a number: USB and DSD both write 4, and AUX and LOW-IN both write
    // 1.
    void priorityChoiceWritesPriority_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("priority");
        QTest::newRow("USB source") << ModelTable::kKestaD << "USB" << 4;
        QTest::newRow("SPDIF") << ModelTable::kKestaM << "SPDIF" << 3;
        QTest::newRow("high level") << ModelTable::kKestaM << "HIGH-IN" << 0;
        QTest::newRow("DSD source") << ModelTable::kKestaM << "DSD" << 4;
        QTest::newRow("auxiliary input") << ModelTable::kKestaB << "AUX" << 1;
        QTest::newRow("low level") << ModelTable::kKestaM << "LOW-IN" << 1;
    }
    void priorityChoiceWritesPriority()
    {
        QFETCH(quint32, model);
        QFETCH(QString, text);
        QFETCH(int, priority);
        // The selector's entries depend on the selected model, so the model is set before the text
        // is looked up.
        DevManager::instance()->setSelectedModel(model);
        QComboBox* box = m_titleBar->priorityBox();
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        // Stepping to another index first makes the final setCurrentIndex a real change, so the
        // box reports it even when the wanted entry was already current; index 0 steps via 1, and
        // any other index steps via 0.
        box->setCurrentIndex(index == 0 ? 1 : 0);
        box->setCurrentIndex(index);
        QCOMPARE(DataManager::instance()->inputPriority(), priority);
        // Rebuilds the shown text from the stored priority; the same entry must come back, which
        // checks the mapping in both directions.
        m_titleBar->updatePriortyText();
        QCOMPARE(box->currentText(), text);
    }

    // For kKestaD the selector holds exactly these three entries in this order, and no SPDIF or
    // DSD entry.
    void priorityListFollowsModel()
    {
        DevManager::instance()->setSelectedModel(ModelTable::kKestaD);
        QComboBox* box = m_titleBar->priorityBox();
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries.append(box->itemText(i));
        QCOMPARE(entries, QStringList({"HIGH-IN", "AUX", "USB"}));
    }

    // At 1169×750 all three factors are 1.0, so later sizes are ratios of it: height 751 gives sy
    // = 751/750 ≈ 1.00133 and a second windowRatioChanged, and width 1198 gives sx = 1198/1169 ≈
    // 1.0248 while sf stays 1.0.
    void resizeSetsScaleFactors()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QSignalSpy changes(SysManager::instance(), &SysManager::windowRatioChanged);
        m_window->resize(1169, 750);
        // The TRY form lets the event loop deliver the resize before the signal is counted.
        QTRY_COMPARE(changes.count(), 1);
        QCOMPARE(Scale::sx(), 1.0);
        QCOMPARE(Scale::sy(), 1.0);
        QCOMPARE(Scale::sf(), 1.0);
        m_window->resize(1169, 751);
        QTRY_COMPARE(Scale::sy(), 751 / 750.0);
        QCOMPARE(changes.count(), 2);
        m_window->resize(1198, 750);
        QTRY_COMPARE(Scale::sx(), 1198 / 1169.0);
        QCOMPARE(Scale::sf(), 1.0);
    }

    // The window reads typed characters as they arrive: "xyLamix" switches debug mode on and puts
    // "Debug" in the title bar label, other text such as "12 ab" leaves the mode as it is, and
    // "quit" switches it off and empties the label.
    void typedWordsSwitchDebugMode()
    {
        ConfigManger* config = ConfigManger::instance();
        QLabel* mark = m_window->wndTitleBar()->debugLabel();
        QTest::keyClicks(m_window, "xyLamix");
        QVERIFY(config->isDebugMode());
        QCOMPARE(mark->text(), QStringLiteral("Debug"));
        QTest::keyClicks(m_window, "12 ab");
        QVERIFY(config->isDebugMode());
        QTest::keyClicks(m_window, "quit");
        QVERIFY(!config->isDebugMode());
        QVERIFY(mark->text().isEmpty());
    }

    // A page button click emits currentPageChanged exactly once, with the page's index as its
    // argument, and makes that page the window's current page.
    void pageButtonsChangePages()
    {
        DevManager::instance()->setSelectedModel(ModelTable::kKestaM);
        QSignalSpy pages(m_window, &MainWindow::currentPageChanged);
        m_titleBar->pageButton(TitleBar::DelayPage)->click();
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.at(0).at(0).toInt(), int(TitleBar::DelayPage));
        QCOMPARE(m_window->currentPage(), int(TitleBar::DelayPage));
        m_titleBar->pageButton(TitleBar::HomePage)->click();
        QCOMPARE(m_window->currentPage(), int(TitleBar::HomePage));
    }

    // A page whose button goes away (the RTA page on unplugging, the Mic
    // page with a model without microphone) hands over to the home page.
    void hiddenPageReturnsHome_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("RTA, amplifier unplugged") << int(TitleBar::RtaPage);
        QTest::newRow("Mic, model without microphone") << int(TitleBar::MicPage);
    }
    void hiddenPageReturnsHome()
    {
        QFETCH(int, page);
        // featureCaps 0x08 makes both the RTA and the Mic buttons visible, so either row can start
        // from its own page.
        SimAmplifier::Config withMic =
            amplifier(ModelTable::kKestaM, ModelTable::kWholeSectionPid, 8, 0x0001);
        withMic.featureCaps = 0x08;
        connectAmplifier(withMic);
        QTRY_VERIFY(!m_titleBar->pageButton(page)->isHidden());
        m_titleBar->pageButton(page)->click();
        QCOMPARE(m_window->currentPage(), page);
        // Created after the click, so it counts only the changes caused by the button going away.
        QSignalSpy pages(m_window, &MainWindow::currentPageChanged);
        if (page == TitleBar::RtaPage) {
            // For the RTA row, unplugging alone must hide the button.
            m_backend.unplug(m_port);
        } else {
            m_backend.unplug(m_port);
            // For the Mic row, the reconnect uses the amplifier() default featureCaps 0, which
            // must hide the Mic button; waiting for the disconnect first lets the second
            // connection start from a disconnected controller.
            QTRY_VERIFY_WITH_TIMEOUT(!DSPDevice::instance()->isConnected(), 10000);
            connectAmplifier(
                amplifier(ModelTable::kKestaM, ModelTable::kWholeSectionPid, 8, 0x0001));
        }
        // Waits up to 10 s, because the button hides only once the device layer has handled the
        // unplug or the new load.
        QTRY_VERIFY_WITH_TIMEOUT(m_titleBar->pageButton(page)->isHidden(), 10000);
        QCOMPARE(m_window->currentPage(), int(TitleBar::HomePage));
        QVERIFY(m_titleBar->pageButton(TitleBar::HomePage)->isChecked());
        QVERIFY(!pages.isEmpty());
        QCOMPARE(pages.last().at(0).toInt(), int(TitleBar::HomePage));
    }

    void unknownModelLimitsWindow_data()
    {
        QTest::addColumn<quint8>("familyMark");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("foreign family") << quint8(0) << false;
        QTest::newRow("family mark 8") << quint8(8) << true;
    }
    void unknownModelLimitsWindow()
    {
        QFETCH(quint8, familyMark);
        QFETCH(bool, accepted);
        // Cleared so that lastText and messages.last() below can only come from this row's
        // connection.
        m_prompt.messages.clear();
        // kKestaR with family mark 0 must be rejected and with mark 8 accepted; occupiedScenes
        // 0x0003 is otherwise the same in both rows.
        connectAmplifier(
            amplifier(ModelTable::kKestaR, ModelTable::kWholeSectionPid, familyMark, 0x0003));

        // The check also runs on the parameter load, before the device
        // information tells the family; its result after the record counts.
        QCOMPARE(m_window->content()->isEnabled(), accepted);
        for (int page : {TitleBar::HomePage, TitleBar::DelayPage, TitleBar::InputPage})
            QCOMPARE(m_titleBar->pageButton(page)->isEnabled(), accepted);
        QCOMPARE(m_titleBar->helpButton()->isEnabled(), accepted);
        // The File button stays enabled either way, so the firmware entries remain reachable on a
        // rejected device.
        QVERIFY(m_titleBar->fileButton()->isEnabled());
        QCOMPARE(m_titleBar->connectionIndicator()->isChecked(), accepted);
        if (!accepted)
            QCOMPARE(m_prompt.lastText(), QStringLiteral("Equipment mismatch"));
        if (!accepted)
            QCOMPARE(m_prompt.messages.last().title, QStringLiteral("Tips"));

        // Each test owns the menu that buildFileMenu returns; the unique_ptr deletes it when the
        // test ends.
        std::unique_ptr<QMenu> menu(m_titleBar->buildFileMenu());
        if (accepted) {
            QVERIFY(entryNamed(menu.get(), "Factory Reset"));
        } else {
            // On a rejected device the menu shrinks to Language and the two firmware upgrades, and
            // the indicator text reads as if no device were connected.
            QCOMPARE(entriesOf(menu.get()),
                     QStringList({"Language", "-", "Firmware Upgrade", "Remote Firmware Upgrade"}));
            QCOMPARE(m_titleBar->connectionIndicator()->text(),
                     QStringLiteral("DEVICE DISCONNECTED"));
        }
    }

    // The row names pair 0x0001 with one scene and 0x0201, which has two bits set, with two
    // scenes; Delete Default Scene is enabled only in the second row.
    void deleteDefaultSceneNeedsTwoScenes_data()
    {
        QTest::addColumn<quint16>("occupied");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("one scene") << quint16(0x0001) << false;
        QTest::newRow("two scenes") << quint16(0x0201) << true;
    }
    void deleteDefaultSceneNeedsTwoScenes()
    {
        QFETCH(quint16, occupied);
        QFETCH(bool, enabled);
        connectAmplifier(amplifier(ModelTable::kKestaM, ModelTable::kWholeSectionPid, 8, occupied));
        std::unique_ptr<QMenu> menu(m_titleBar->buildFileMenu());
        QAction* remove = entryNamed(menu.get(), "Delete Default Scene");
        QVERIFY(remove);
        QCOMPARE(remove->isEnabled(), enabled);
        // Save Whole Scene is offered in both rows, whatever the scene count.
        QVERIFY(entryNamed(menu.get(), "Save Whole Scene"));
    }

    // The Remote submenu has ten entries. Triggering the third writes 3000 ms into the device's
    // settings, and a menu built afterwards checks "3s" and nothing else, so the menu reads the
    // stored value back.
    void remoteSecondsEntry()
    {
        connectAmplifier(amplifier(ModelTable::kKestaM, ModelTable::kWholeSectionPid, 8, 0x0001));
        std::unique_ptr<QMenu> menu(m_titleBar->buildFileMenu());
        QAction* remote = entryNamed(menu.get(), "Remote");
        QVERIFY(remote && remote->menu());
        QCOMPARE(remote->menu()->actions().size(), 10);
        remote->menu()->actions().at(2)->trigger(); // "3s"
        // The TRY form waits for the setting to reach the device parameters.
        QTRY_COMPARE(int(DSPDevice::instance()->params().settings().remoteMs), 3000);
        std::unique_ptr<QMenu> again(m_titleBar->buildFileMenu());
        for (QAction* entry : entryNamed(again.get(), "Remote")->menu()->actions())
            QCOMPARE(entry->isChecked(), entry->text() == QStringLiteral("3s"));
    }

    // The EQ filter entries close the File menu; the import is one step of
    // the history's undo, and the file choice starts where the last one ended.
    void eqFilterEntries()
    {
        connectAmplifier(amplifier(ModelTable::kKestaM, ModelTable::kWholeSectionPid, 8, 0x0001));
        DataManager* data = DataManager::instance();
        // Channel index 2 becomes the target of the import; the filter gains are read back as
        // filterGain(2, band).
        data->setSelectedChannel(data->channel(2));
        // The folder and the filter file are removed when dir goes out of scope at the end of the
        // test.
        QTemporaryDir dir;
        const QString path = dir.filePath("filters.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Filter 1: ON PK Fc 125 Hz Gain -3.5 dB Q 2.00\n");
        file.close();

        std::unique_ptr<QMenu> menu(m_titleBar->buildFileMenu());
        // Only the last three entries are compared, so the rest of the menu can change without
        // breaking this check.
        QCOMPARE(entriesOf(menu.get()).mid(entriesOf(menu.get()).size() - 3),
                 QStringList({"-", "Import EQ filters...", "Export EQ filters..."}));
        // Before any import neither name of an undo entry exists.
        QVERIFY(!entryNamed(menu.get(), "Undo import"));
        QVERIFY(!entryNamed(menu.get(), "Undo EQ filter import"));

        // The queued path answers the next file dialog the import opens.
        m_prompt.fileChoices = {path};
        entryNamed(menu.get(), "Import EQ filters...")->trigger();
        // The file's single line sets band 0 of channel 2 to -3.5 dB.
        QCOMPARE(data->filterGain(2, 0), -3.5);
        menu.reset(m_titleBar->buildFileMenu());
        QAction* undo = entryNamed(menu.get(), "Undo EQ filter import");
        QVERIFY(undo && undo->isEnabled());
        undo->trigger();
        // One undo brings band 0 back to 0.0, so the whole import is a single history step.
        QCOMPARE(data->filterGain(2, 0), 0.0);
        menu.reset(m_titleBar->buildFileMenu());
        // Once used, the undo entry is gone from a newly built menu.
        QVERIFY(!entryNamed(menu.get(), "Undo EQ filter import"));

        m_prompt.fileChoices = {path};
        entryNamed(menu.get(), "Import EQ filters...")->trigger();
        // The second dialog starts in the folder of the first choice, which the prompt records in
        // fileDirs.
        QCOMPARE(m_prompt.fileDirs.last(), dir.path());
    }

    // The speaker protection entries show the stored choices and keep a new one.
    void protectionEntriesKeepTheChoices()
    {
        // The guard submenu lists five frequencies with 1 kHz checked by default, and the muting
        // entry starts checked.
        connectAmplifier(amplifier(ModelTable::kKestaM, ModelTable::kWholeSectionPid, 8, 0x0001));
        std::unique_ptr<QMenu> menu(m_titleBar->buildFileMenu());
        QAction* protection = entryNamed(menu.get(), "Speaker Protection");
        QVERIFY(protection && protection->menu());
        QMenu* guard = entryNamed(protection->menu(), "Tweeter High-Pass At Least")->menu();
        QCOMPARE(entriesOf(guard), (QStringList{"800 Hz", "1 kHz", "1.5 kHz", "2 kHz", "3 kHz"}));
        QVERIFY(entryNamed(guard, "1 kHz")->isChecked()); // the default
        QAction* quiet = entryNamed(protection->menu(), "Mute Output During Large Changes");
        QVERIFY(quiet->isChecked());

        // Both triggers change the stored settings, which are read back through ProtectionSettings
        // and then through a new menu.
        entryNamed(guard, "2 kHz")->trigger();
        quiet->trigger();
        QCOMPARE(ProtectionSettings::guardHz(), 2000);
        QVERIFY(!ProtectionSettings::quietBulkChanges());
        menu.reset(m_titleBar->buildFileMenu());
        protection = entryNamed(menu.get(), "Speaker Protection");
        QVERIFY(entryNamed(entryNamed(protection->menu(), "Tweeter High-Pass At Least")->menu(),
                           "2 kHz")
                    ->isChecked());
        QVERIFY(!entryNamed(protection->menu(), "Mute Output During Large Changes")->isChecked());

        // Puts both settings back to the defaults checked above, so later tests start from them.
        ProtectionSettings::setGuardHz(1000);
        ProtectionSettings::setQuietBulkChanges(true);
    }

    // The device actions of the File menu reach the operations: each begins
    // by asking for its file or its confirmation.
    void fileMenuActionsReachTheDevice_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("question"); // empty: the entry asks for a file
        QTest::newRow("firmware") << "Firmware Upgrade" << QString();
        QTest::newRow("remote firmware") << "Remote Firmware Upgrade" << QString();
        QTest::newRow("factory reset")
            << "Factory Reset"
            << "The device will be restored to the factory settings and all configurations "
               "will be erased. Do you want to continue?";
    }
    // The prompt is loaded with a path that does not exist and a "no" answer. The firmware rows
    // must use up that file choice and report an invalid package, while Factory Reset must ask its
    // question exactly once and stop at the "no".
    void fileMenuActionsReachTheDevice()
    {
        QFETCH(QString, entry);
        QFETCH(QString, question);
        connectAmplifier(amplifier(ModelTable::kKestaM, ModelTable::kWholeSectionPid, 8, 0x0001));
        m_prompt.questions.clear();
        m_prompt.messages.clear();
        m_prompt.fileChoices = {QStringLiteral("/nonexistent/not-an-image.txt")};
        m_prompt.answers = {false};
        std::unique_ptr<QMenu> menu(m_titleBar->buildFileMenu());
        QAction* action = entryNamed(menu.get(), entry);
        QVERIFY(action);
        action->trigger();
        if (question.isEmpty()) {
            QVERIFY(m_prompt.fileChoices.isEmpty());
            QCOMPARE(m_prompt.lastText(),
                     QStringLiteral("Invaid package ! Please select the correct upgrade file"));
        } else {
            QCOMPARE(m_prompt.questions, QStringList{question});
        }
        // Clears whatever a row left unused, such as the file choice in the Factory Reset row, so
        // that no later dialog receives it.
        m_prompt.fileChoices.clear();
        m_prompt.answers.clear();
    }

    // The microphone level is polled only while the measurement page shows.
    void measurementPagePollsTheMicrophone()
    {
        // Page changes go through MainPanel: switching to kMeasurePage starts the device's
        // microphone poll timer, and switching to HomePage stops it.
        MainPanel* panel = MainPanel::instance();
        panel->doCurrentPageChanged(MainPanel::kMeasurePage);
        QVERIFY(DSPDevice::instance()->micPollTimer()->isActive());
        panel->doCurrentPageChanged(TitleBar::HomePage);
        QVERIFY(!DSPDevice::instance()->micPollTimer()->isActive());
    }

    void closeAsksOnlyForUnsavedChunkedScene_data()
    {
        QTest::addColumn<int>("productId");
        QTest::addColumn<bool>("asks");
        // The row that quits comes last: once the application was asked to
        // quit, no further event loop of this process would run.
        QTest::newRow("channel pairs with a change asks") << ModelTable::kChannelPairsPid << true;
        QTest::newRow("whole section never asks") << ModelTable::kWholeSectionPid << false;
    }
    void closeAsksOnlyForUnsavedChunkedScene()
    {
        QFETCH(int, productId);
        QFETCH(bool, asks);
        // Both rows connect the same model and differ only in product id; the gain edit on channel
        // 0 marks the parameters as modified, so only the product id decides whether closing asks.
        connectAmplifier(amplifier(ModelTable::kKestaM, productId, 8, 0x0001));
        DataManager::instance()->setChannelGain(0, -7.5, true);
        QTRY_VERIFY(DSPDevice::instance()->params().isModified());
        m_prompt.questions.clear();
        // The "no" answers the question in the asking row, so the window stays open.
        m_prompt.answers = {false};

        // A nested loop: closeWindow runs once the loop starts, and a timer ends the loop with 1
        // after 2 s. When closing goes on to quit, QCoreApplication's quit also ends this loop,
        // with code 0.
        QEventLoop loop;
        QTimer::singleShot(0, m_window->wndTitleBar(), &WndTitleBar::closeWindow);
        QTimer::singleShot(2000, &loop, [&loop] { loop.exit(1); });
        const int result = loop.exec();
        QCOMPARE(m_prompt.questions.size(), asks ? 1 : 0);
        QCOMPARE(result, asks ? 1 : 0); // 0: the application was asked to quit
    }

private:
    // Connects a new simulated amplifier and returns only once its whole load sequence has run,
    // with each wait bounded at 20 s.
    void connectAmplifier(const SimAmplifier::Config& config)
    {
        auto* amp = new SimAmplifier(config);
        // The spies exist before the port is attached, so neither signal can be emitted before
        // anyone is listening.
        QSignalSpy loaded(DSPDevice::instance(), &DSPDevice::dspParaLoaded);
        QSignalSpy named(DSPDevice::instance(), &DSPDevice::modeInfoLoaded);
        m_port = m_backend.attach(amp);
        // A new port starts plugged in without announcing itself.
        m_backend.unplug(m_port);
        m_backend.plug(m_port);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        // The product name is the last step of the load sequence; once it has
        // arrived, no timed step of this connection can touch the next one.
        QTRY_VERIFY_WITH_TIMEOUT(!named.isEmpty(), 20000);
    }

    // The device controller outlives this object (it goes with the
    // application), so the simulated link stays for the whole process.
    SimHidBackend& m_backend = *new SimHidBackend;
    // Port of the most recent connection, -1 until the first one; cleanup uses it to unplug.
    int m_port = -1;
    MainWindow* m_window = nullptr;
    TitleBar* m_titleBar = nullptr;
    ScriptedPrompt m_prompt;
};

// QTEST_MAIN creates the QApplication and runs the private slots in order; the moc include
// supplies Q_OBJECT's code for a class defined in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
