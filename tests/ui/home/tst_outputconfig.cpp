/*
 * Qt Test cases drive the output-channel row through mouse clicks, context-menu events and direct
 * DataManager calls, then check the DataManager singleton and the widgets' visibility.
 * initTestCase sets up SysManager and the scripted prompt once. init selects a 12-output model and
 * builds a fresh, shown OutputConfigPanel before each test, and cleanup deletes it. The
 * DataManager singleton outlives each panel, so tests that change speaker types set them back to 0
 * at their end. The helpers in the anonymous namespace turn channel lists into indexes and locate
 * the context menu, its entries and the car plan dialog.
 */
#include "app/SysManager.h"
#include "base/UserPrompt.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/MementoManager.h"
#include "model/OutputChannel.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnv.h"
#include "ui/base/Scale.h"
#include "ui/controls/ComboBox.h"
#include "ui/home/CarPlanDialog.h"
#include "ui/home/ChnTypeCfgMenu.h"
#include "ui/home/OutputConfigBox.h"
#include "ui/home/OutputConfigPanel.h"
#include "ui/home/Speaker.h"
#include "ui/home/SpeakerGroup.h"
#include "ui/home/SpeakerLocator.h"
#include "ui/home/SpeakerTypes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Keeps the list's order, so a comparison such as {2, 0} checks the order in which the group holds
// its channels, not only which channels it holds.
QList<int> indexesOf(const QList<OutputChannel*>& channels)
{
    QList<int> indexes;
    for (const OutputChannel* channel : channels)
        indexes.append(channel->index());
    return indexes;
}

// Returns the shared DataManager's current EQ group as channel indexes; the tests expect the
// selected channel to come last.
QList<int> eqGroup()
{
    return indexesOf(DataManager::instance()->eqChannels());
}

// The menu a right click on the box opens; null when none shows.
ChnTypeCfgMenu* openContextMenu(OutputConfigBox* box)
{
    // sendEvent delivers the event synchronously, so the box has already built its menu when
    // findChild runs. Returning null for a hidden menu lets the caller's QVERIFY2 name the box
    // that failed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), box->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(box, &event);
    ChnTypeCfgMenu* menu = box->findChild<ChnTypeCfgMenu*>();
    return menu && menu->isVisible() ? menu : nullptr;
}

// Matches the whole action text, including the tab-separated preset part such as "FR WF\tBP 60 Hz
// - 800 Hz"; returns null when no entry matches.
QAction* entryNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Accepts a CarPlanDialog only when its top-level window is visible, so QTRY_VERIFY can poll this
// until the dialog shows.
CarPlanDialog* openCarPlan()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* plan = widget->findChild<CarPlanDialog*>(); plan && widget->isVisible())
            return plan;
    }
    return nullptr;
}

// A point on the box away from its link square and its switch.
QPoint plainSpot()
{
    return {3, 3};
}

} // namespace

// The channel row: selection, linking by the square, the subwoofer switch and
// the speaker-type names and menu.
class TestOutputConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Registering the pointer type lets QSignalSpy record signals that carry an
        // OutputChannel*.
        qRegisterMetaType<OutputChannel*>();
        SysManager::create(qApp);
        UserPrompt::install(&m_prompt); // the program installs its dialogs
        QVERIFY(DataManager::instance());
    }

    void init()
    {
        // The model is set before the panel is built so that all twelve boxes exist; the panel is
        // exposed so that mouse positions map onto real geometry.
        DevManager::instance()->setSelectedModel(ModelTable::kKestaM); // 12 outputs
        m_panel = new OutputConfigPanel;
        m_panel->resize(1169, 60);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    }

    void cleanup()
    {
        delete m_panel;
        m_panel = nullptr;
    }

    void startsWithChannelOneSelected()
    {
        // The starting state: channel 0 selected, the group holding only {0}, and each box as its
        // own link group (linkGroup(i) == i).
        QCOMPARE(DataManager::instance()->selectedChannel()->index(), 0);
        QCOMPARE(eqGroup(), QList<int>({0}));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(m_panel->linkGroup(i), i);
    }

    void linkSquareLinksAndSelectionGathersGroup()
    {
        OutputConfigBox* third = m_panel->box(2);
        QSignalSpy selection(DataManager::instance(), &DataManager::selectedChannelChanged);
        // A separate press and release on the square of box 2 adds channel 2 to the group.
        // Selection stays on channel 0 (the spy counts 0), box 2 stays unchecked, and both boxes
        // take group number 2.
        QTest::mousePress(third, Qt::LeftButton, {}, third->linkSquare().center());
        QTest::mouseRelease(third, Qt::LeftButton, {}, third->linkSquare().center());

        QCOMPARE(eqGroup(), QList<int>({2, 0})); // selected channel last
        QVERIFY(!third->isChecked());
        QVERIFY(third->countsAsLinked());
        QVERIFY(m_panel->box(0)->countsAsLinked());
        QCOMPARE(m_panel->linkGroup(0), 2);
        QCOMPARE(m_panel->linkGroup(2), 2);
        QCOMPARE(selection.count(), 0);

        // Selecting box 4 replaces the group with {4}. Selecting box 0 again brings back {2, 0},
        // so the link stays tied to channel 0 while another channel is selected.
        QTest::mouseClick(m_panel->box(4), Qt::LeftButton, {}, plainSpot());
        QCOMPARE(DataManager::instance()->selectedChannel()->index(), 4);
        QCOMPARE(eqGroup(), QList<int>({4}));
        QVERIFY(!third->countsAsLinked());

        QTest::mouseClick(m_panel->box(0), Qt::LeftButton, {}, plainSpot());
        QCOMPARE(DataManager::instance()->selectedChannel()->index(), 0);
        QCOMPARE(eqGroup(), QList<int>({2, 0}));
        QVERIFY(third->countsAsLinked());
    }

    void squareOfSelectedBoxIsInert()
    {
        OutputConfigBox* first = m_panel->box(0);
        QSignalSpy links(first, &OutputConfigBox::linkStateChanged);
        QSignalSpy groups(DataManager::instance(), &DataManager::eqChannelChanged);
        // The square of the box that is already selected emits neither linkStateChanged nor
        // eqChannelChanged, and the box stays checked and not pressed.
        QTest::mouseClick(first, Qt::LeftButton, {}, first->linkSquare().center());
        QCOMPARE(links.count(), 0);
        QCOMPARE(groups.count(), 0);
        QVERIFY(first->isChecked());
        QVERIFY(!first->isDown());
        QCOMPARE(eqGroup(), QList<int>({0}));
    }

    void unlinkingKeepsGroupNumbers()
    {
        OutputConfigBox* third = m_panel->box(2);
        // The square toggles: the first click links channel 2 and the second unlinks it, yet
        // linkGroup(2) keeps the value 2.
        QTest::mouseClick(third, Qt::LeftButton, {}, third->linkSquare().center());
        QCOMPARE(eqGroup(), QList<int>({2, 0}));
        QTest::mouseClick(third, Qt::LeftButton, {}, third->linkSquare().center());
        QCOMPARE(eqGroup(), QList<int>({0}));
        QCOMPARE(m_panel->linkGroup(2), 2);
    }

    void visibleBoxesAndSubSwitches_data()
    {
        // Columns: the model, the number of visible boxes, and the index of the first box with a
        // sub switch. For 8 channels, boxes 0..7 show and the switches sit on 4..7; for 2
        // channels, on 0..1.
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("firstSwitch");
        QTest::newRow("6 channels") << ModelTable::kKestaB << 6 << 4;
        QTest::newRow("8 channels") << ModelTable::kKestaC << 8 << 4;
        QTest::newRow("10 channels") << ModelTable::kKestaL << 10 << 6;
        QTest::newRow("12 channels") << ModelTable::kKestaN << 12 << 6;
        QTest::newRow("2 channels") << ModelTable::kKestaA << 2 << 0;
    }
    void visibleBoxesAndSubSwitches()
    {
        QFETCH(quint32, model);
        QFETCH(int, shown);
        QFETCH(int, firstSwitch);
        // The model changes on the live panel, so visibility must follow the change; boxes from
        // the shown count up to 11 must be hidden.
        DevManager::instance()->setSelectedModel(model);
        for (int i = 0; i < 12; ++i) {
            OutputConfigBox* box = m_panel->box(i);
            QCOMPARE(box->isVisibleTo(m_panel), i < shown);
            QCOMPARE(box->subSwitch()->isVisibleTo(box), i >= firstSwitch && i < shown);
        }
    }

    // The switch's nominal font is small (5 px on twelve channels): the scaled
    // size never drops below the legible minimum, and its whole text fits.
    void subSwitchTextStaysLegible_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("pixelSize");
        // Expected pixel sizes: both models give 9 at factor 1, while doubling gives 10 for twelve
        // channels and 14 for six.
        QTest::newRow("12 channels") << ModelTable::kKestaN << 1.0 << 9;
        QTest::newRow("6 channels") << ModelTable::kKestaB << 1.0 << 9;
        QTest::newRow("12 channels, doubled window") << ModelTable::kKestaN << 2.0 << 10;
        QTest::newRow("6 channels, doubled window") << ModelTable::kKestaB << 2.0 << 14;
    }
    void subSwitchTextStaysLegible()
    {
        QFETCH(quint32, model);
        QFETCH(double, factor);
        QFETCH(int, pixelSize);
        // The Scale factors are global, so they are saved here and restored with the panel size.
        // The final QCOMPARE comes after the restore so that its early return on failure leaves
        // the factors restored.
        const double before[] = {Scale::sx(), Scale::sy(), Scale::sf()};
        DevManager::instance()->setSelectedModel(model);
        Scale::setFactors(factor, factor, factor);
        m_panel->rescale();
        // The row's width in the main window at its smallest size.
        m_panel->resize(int(960 * factor), int(45 * factor));
        const int shown = m_panel->box(5)->subSwitch()->font().pixelSize();
        // The last shown box, e.g. index 5 for six outputs or 11 for twelve, carries a switch in
        // both data rows.
        QPushButton* subSwitch = m_panel->box(DevManager::instance()->outputs() - 1)->subSwitch();
        // The whole text fits, and the switch stays clear of the channel name:
        // right of it or below its baseline.
        const QPoint baseline = OutputConfigBox::nameBaseline();
        // The right edge of the widest name, "CH12", in the scaled 12 px bold font measured from
        // the name baseline.
        const int nameRight =
            baseline.x() + QFontMetrics(Scale::font(12, true)).horizontalAdvance("CH12");
        // Polls because the switch's geometry settles through the layout after the resize.
        QTRY_VERIFY(subSwitch->width() >=
                        subSwitch->fontMetrics().horizontalAdvance(subSwitch->text()) &&
                    (subSwitch->x() > nameRight || subSwitch->y() > baseline.y()));
        Scale::setFactors(before[0], before[1], before[2]);
        m_panel->resize(1169, 60);
        QCOMPARE(shown, pixelSize);
    }

    void subSwitchSavesMemoryAndWritesType()
    {
        DevManager::instance()->setSelectedModel(ModelTable::kKestaC); // switches on channels 5..8
        OutputConfigBox* sixth = m_panel->box(5);
        QSignalSpy normal(MementoManager::instance(), &MementoManager::saveNorMem);
        QSignalSpy sub(MementoManager::instance(), &MementoManager::saveSubMem);

        // Switching on selects channel 5, emits saveNorMem with 5 and no saveSubMem, and sets type
        // kSpeakerTypeSub1; switching off then emits saveSubMem with 5 and resets the type to 0.
        sixth->subSwitch()->click();
        QCOMPARE(DataManager::instance()->selectedChannel()->index(), 5);
        QVERIFY(sixth->isChecked());
        QCOMPARE(normal.count(), 1);
        QCOMPARE(normal.at(0).at(0).toInt(), 5);
        QCOMPARE(sub.count(), 0);
        QCOMPARE(DataManager::instance()->speakerType(5), kSpeakerTypeSub1);
        QVERIFY(sixth->subSwitch()->isChecked());

        sixth->subSwitch()->click();
        QCOMPARE(sub.count(), 1);
        QCOMPARE(sub.at(0).at(0).toInt(), 5);
        QCOMPARE(DataManager::instance()->speakerType(5), 0);
        QVERIFY(!sixth->subSwitch()->isChecked());

        // A type written straight into DataManager updates both the switch and the type combo; it
        // is reset to 0 so later tests start clean.
        DataManager::instance()->setSpeakerType(5, kSpeakerTypeSub2);
        QVERIFY(sixth->subSwitch()->isChecked());
        QCOMPARE(sixth->typeBox()->currentText(), QStringLiteral("SUB2"));
        DataManager::instance()->setSpeakerType(5, 0);
    }

    void speakerTypeNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // Code 9 is CENTER2 and code 10 is CENTER1, the reverse of numeric order; codes out of
        // range such as 21 and -1 fall back to NOTUSED, like 0.
        QTest::newRow("not used") << 0 << "NOTUSED";
        QTest::newRow("second centre is 9") << 9 << "CENTER2";
        QTest::newRow("first centre is 10") << 10 << "CENTER1";
        QTest::newRow("sub 1") << 17 << "SUB1";
        QTest::newRow("last") << 20 << "RR FULL";
        QTest::newRow("above range") << 21 << "NOTUSED";
        QTest::newRow("negative") << -1 << "NOTUSED";
    }
    void speakerTypeNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(speakerTypeName(code), name);
    }

    void typeMenuListsCodesAndApplies()
    {
        OutputChannel* channel = DataManager::instance()->channel(3);
        // Type 9 is set before the menu is built, so exactly the action for code 9 must start
        // checked.
        DataManager::instance()->setSpeakerType(3, 9);
        auto* menu = new ChnTypeCfgMenu(channel);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 21);
        // Menu order differs from code order: 10 precedes 9, and 19 and 20 precede 15..18. So
        // action 10 is code 9 (CENTER2) and action 19 is code 17 (SUB1).
        const QList<int> order = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 9,
                                  11, 12, 13, 14, 19, 20, 15, 16, 17, 18};
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(menu->codeOf(actions.at(i)), order.at(i));
            QVERIFY(actions.at(i)->isCheckable());
            QCOMPARE(actions.at(i)->isChecked(), order.at(i) == 9);
        }
        QCOMPARE(actions.at(10)->text(), QStringLiteral("CENTER2\tHP 200 Hz"));

        actions.at(19)->trigger(); // SUB1 with its crossover preset
        QCOMPARE(DataManager::instance()->speakerType(3), 17);
        // Triggering the entry applies the type together with its preset filter values, checked
        // here by their filter indexes.
        QCOMPARE(DataManager::instance()->filterFreq(3, 32), 200);
        QCOMPARE(DataManager::instance()->filterEnable(3, 31), 0.0);
        delete menu;
        DataManager::instance()->applySpeakerType(3, 0, 0);
    }

    // Every channel box opens the speaker-type menu on a right click, and
    // choosing an entry applies the type to that box's channel.
    void everyBoxOffersTheTypeMenu()
    {
        DataManager* model = DataManager::instance();
        for (int i = 0; i < 12; ++i) {
            ChnTypeCfgMenu* menu = openContextMenu(m_panel->box(i));
            QVERIFY2(menu, qPrintable(QStringLiteral("no menu on box %1").arg(i + 1)));
            // 23 actions: the 21 type entries, a separator and the car-plan entry.
            QCOMPARE(menu->actions().size(), 21 + 2); // the types, a separator, the car plan
            QVERIFY(entryNamed(menu, QStringLiteral("Car plan...")));
            QAction* woofer = entryNamed(menu, QStringLiteral("FR WF\tBP 60 Hz - 800 Hz"));
            QVERIFY(woofer);
            woofer->trigger();
            // The popup is hidden before the next box opens its own, so openContextMenu's
            // visibility check applies to the new menu.
            menu->hide();
            QCOMPARE(model->speakerType(i), 8);
            QCOMPARE(model->filterFreq(i, kHighPassFilter), 60);
            QCOMPARE(
                m_panel->box(i)->toolTip(),
                QStringLiteral("CH%1 drives FR WF. Right-click to choose the speaker.").arg(i + 1));
        }
        for (int i = 0; i < 12; ++i)
            model->applySpeakerType(i, 0, 0);
    }

    void presetTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Codes without a crossover, such as 19 and 0, give "full range".
        QTest::newRow("tweeter") << 3 << "HP 5 kHz";
        QTest::newRow("mid-range") << 14 << "HP 500 Hz";
        QTest::newRow("woofer") << 15 << "BP 60 Hz - 800 Hz";
        QTest::newRow("centre") << 10 << "HP 200 Hz";
        QTest::newRow("sub") << 18 << "LP 200 Hz";
        QTest::newRow("full range") << 19 << "full range";
        QTest::newRow("not used") << 0 << "full range";
    }
    void presetTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(ChnTypeCfgMenu::presetText(code), text);
    }

    // The context menu's last entry opens the car plan: each channel's button
    // beside the position its type names, none for an unused channel; a button
    // selects its channel.
    void carPlanShowsWhichOutputDrivesWhichSpeaker()
    {
        DataManager* model = DataManager::instance();
        // Types for channels 0..5; channels 4 and 5 both use 17 and so share position 12 below,
        // while speakers 6..11 are expected hidden as unused.
        const QList<int> types = {3, 4, 7, 8, 17, 17};
        for (int i = 0; i < types.size(); ++i)
            model->applySpeakerType(i, types.at(i), 0);
        ChnTypeCfgMenu* menu = openContextMenu(m_panel->box(0));
        QVERIFY(menu);
        entryNamed(menu, QStringLiteral("Car plan..."))->trigger();
        menu->hide();
        QTRY_VERIFY(openCarPlan());
        CarPlanDialog* plan = openCarPlan();
        QTRY_VERIFY(plan->locator()->speakers().at(0)->isVisible());
        const QList<int> positions = {0, 3, 2, 5, 12, 12};
        for (int i = 0; i < 12; ++i) {
            Speaker* speaker = plan->locator()->speakers().at(i);
            if (i < positions.size()) {
                QVERIFY(speaker->isVisible());
                QCOMPARE(speaker->group()->position(), positions.at(i));
            } else {
                QVERIFY(!speaker->isVisible());
            }
        }
        // A speaker button selects its channel: clicking speaker 3 makes channel 3 the selected
        // one.
        QTest::mouseClick(plan->locator()->speakers().at(3), Qt::LeftButton);
        QCOMPARE(model->selectedChannel()->index(), 3);
        plan->window()->close();
        // Puts channels 0..5 back to unused so that later tests see the default types.
        for (int i = 0; i < types.size(); ++i)
            model->applySpeakerType(i, 0, 0);
    }

private:
    // Owned by the test object and rebuilt by init for each test.
    OutputConfigPanel* m_panel = nullptr;
    // A member, so the prompt installed in initTestCase lives as long as the test object.
    ScriptedPrompt m_prompt;
};

// QTEST_MAIN supplies a main that creates the QApplication these widget tests need.
QTEST_MAIN(TestOutputConfig)
#include "tst_outputconfig.moc"
