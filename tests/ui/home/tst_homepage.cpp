/*
 * Qt Test suite for the home page widgets. It covers the channel colour table, the wave switch box
 * following the EQ group and the model's output count, the switch button's painted bar, overlay
 * geometry and lazy building, the level panel modes, the speaker locator and the link switcher
 * layout. The tests share the SysManager, DevManager and DataManager singletons and the scripted
 * prompt installed once in initTestCase. Each test that selects another model switches back to
 * kKestaM before returning, because later tests expect its 12 outputs.
 */
#include "app/SysManager.h"
#include "base/UserPrompt.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "support/EqGroup.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnv.h"
#include "ui/base/Scale.h"
#include "ui/controls/LinkSwitcher.h"
#include "ui/home/HomePage.h"
#include "ui/home/Speaker.h"
#include "ui/home/SpeakerGroup.h"
#include "ui/home/SpeakerLocator.h"
#include "ui/home/WaveSwitchBox.h"
#include "ui/home/WaveSwitchButton.h"
#include "ui/levels/DelayPanel.h"
#include "ui/levels/GainConfigBox.h"
#include "ui/levels/GainConfigPanel.h"
#include "ui/levels/VolumeBox.h"
#include "ui/logic/ChannelColor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds the expected switch states: count entries, false except at the listed indices. For
// example, statesOf({0, 4}, 12) is true only at 0 and 4. Each index must lie in 0..count-1.
QVector<bool> statesOf(const QList<int>& checked, int count)
{
    QVector<bool> states(count, false);
    for (int index : checked)
        states[index] = true;
    return states;
}

} // namespace

// The home page arrangement, the channel switcher beside the EQ display, the
// link switcher and the car plan.
class TestHomePage : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every test. SysManager is created before anything else, and the scripted
    // prompt is installed before any model change can ask a question.
    void initTestCase()
    {
        SysManager::create(qApp);
        UserPrompt::install(&m_prompt); // the program installs its dialogs
        DevManager::instance()->setSelectedModel(ModelTable::kKestaM);
    }

    // Checks the first, a middle and the last of the twelve channel indices, plus one index just
    // below and one just above that range, where channelColor must return an invalid QColor.
    void channelColors_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("color");
        QTest::newRow("CH1") << 0 << QColor(66, 117, 191);
        QTest::newRow("CH10") << 9 << QColor(254, 225, 54);
        QTest::newRow("CH12") << 11 << QColor(194, 121, 180);
        QTest::newRow("below") << -1 << QColor();
        QTest::newRow("above") << 12 << QColor();
    }
    void channelColors()
    {
        QFETCH(int, index);
        QFETCH(QColor, color);
        QCOMPARE(channelColor(index), color);
    }

    // A click adds to the current selection rather than replacing it: group {0} plus a click on
    // CH5 gives {0, 4}. A later EQ group change overwrites the states and emits stateChanged.
    void switcherFollowsEqGroup()
    {
        selectEqGroup({0});
        WaveSwitchBox box;
        QCOMPARE(box.buttons().size(), 12);
        box.buttons().at(4)->click(); // the user adds CH5
        QCOMPARE(box.switchStates(), statesOf({0, 4}, 12));

        QSignalSpy changes(&box, &WaveSwitchBox::stateChanged);
        selectEqGroup({1, 3});
        QCOMPARE(box.switchStates(), statesOf({1, 3}, 12));
        QVERIFY(changes.count() >= 1);
        // Puts the group back to {0} so later tests start from the same selection.
        selectEqGroup({0});
    }

    // The box is never shown, so isVisibleTo(&box) is used instead of isVisible to test the
    // per-button hiding. CH8 is checked and then hidden by the 6-output model, and the final
    // compare shows that hiding does not clear its state.
    void switcherShowsChannelsOfModel()
    {
        WaveSwitchBox box;
        box.buttons().at(7)->click();
        const QVector<bool> before = box.switchStates();
        DevManager::instance()->setSelectedModel(ModelTable::kKestaB); // 6 outputs
        for (int i = 0; i < 12; ++i)
            QCOMPARE(box.buttons().at(i)->isVisibleTo(&box), i < 6);
        QCOMPARE(box.buttons().at(5)->text(), QStringLiteral("CH6"));
        DevManager::instance()->setSelectedModel(ModelTable::kKestaM);
        for (int i = 0; i < 12; ++i)
            QVERIFY(box.buttons().at(i)->isVisibleTo(&box));
        QCOMPARE(box.switchStates(), before);
    }

    // Samples the column two pixels from the right edge. The checked button paints the channel
    // colour there from the top row down, but not six pixels in, so the bar is a thin strip on the
    // right edge.
    void switchPaintsChannelBar()
    {
        WaveSwitchButton button;
        button.setColor(channelColor(2));
        button.resize(60, 30);
        const int x = button.width() - 2;
        QVERIFY(button.grab().toImage().pixelColor(x, 10) != channelColor(2));
        button.setChecked(true);
        const QImage checked = button.grab().toImage();
        QCOMPARE(checked.pixelColor(x, 10), channelColor(2));
        QCOMPARE(checked.pixelColor(x, 0), channelColor(2));
        QVERIFY(checked.pixelColor(button.width() - 6, 10) != channelColor(2));
    }

    // Heights are unscaled pixels: analogue sources with six inputs get 6 rows of 56 = 336, while
    // bluetooth and usb get a fixed 112.
    void overlayGeometries_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("height");
        QTest::newRow("high-level, 6 inputs") << 0 << 6 * 56;
        QTest::newRow("low-level, 6 inputs") << 1 << 6 * 56;
        QTest::newRow("bluetooth") << 2 << 112;
        QTest::newRow("usb") << 4 << 112;
    }
    void overlayGeometries()
    {
        QFETCH(int, source);
        QFETCH(int, height);
        DevManager::instance()->setSelectedModel(ModelTable::kKestaF); // 6 inputs, 8 outputs
        HomePage page;
        page.resize(1169, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        DataManager::instance()->setInputSource(source);
        const QRect input = page.inputOverlayGeometry();
        // int() truncates like the page's own arithmetic. At sx = 1 the overlay starts at x = 1,
        // and at sx = 1.5 at 99 - 147 = -48.
        QCOMPARE(input.topLeft(), QPoint(int(99 - 98 * Scale::sx()), 0));
        QCOMPARE(input.width(), int((page.rect().right() - input.left()) + 3 * Scale::sx()));
        QCOMPARE(input.height(), int(height * Scale::sy()));
        // The delay overlay gets one 52-pixel row per output, eight for kKestaF. The mic overlay
        // is a fixed 600 x 470, both scaled.
        QCOMPARE(page.delayOverlayGeometry().size(),
                 QSize(int(600 * Scale::sx()), int(8 * 52 * Scale::sy())));
        QCOMPARE(page.micOverlayGeometry().size(),
                 QSize(int(600 * Scale::sx()), int(470 * Scale::sy())));
        DevManager::instance()->setSelectedModel(ModelTable::kKestaM);
    }

    // Overlays are built when their page first shows, once, and stay stacked
    // in the order they were added whatever order they were built in.
    void overlaysFollowPageType()
    {
        HomePage page;
        page.resize(1169, 600);
        QLabel* input = nullptr;
        QLabel* mic = nullptr;
        int builds = 0;
        // Makes a builder that counts its calls and writes the new label into the caller's
        // pointer, so the test can see which overlays were built and when. Each label is parented
        // to the page.
        const auto label = [&builds](QLabel*& made) {
            return [&made, &builds](HomePage* home) {
                ++builds;
                return made = new QLabel(home);
            };
        };
        page.addOverlay(HomePage::InputPageType, label(input), &HomePage::inputOverlayGeometry);
        page.addOverlay(HomePage::MicPageType, label(mic), &HomePage::micOverlayGeometry);
        QSignalSpy built(&page, &HomePage::overlayBuilt);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Showing the page alone builds nothing; an overlay is only built by showOverlay for its
        // type.
        QCOMPARE(builds, 0);

        page.showOverlay(HomePage::MicPageType);
        QVERIFY(mic && mic->isVisible() && !input);
        QCOMPARE(mic->geometry(), page.micOverlayGeometry());
        page.showOverlay(HomePage::InputPageType);
        QVERIFY(input->isVisible());
        QVERIFY(!mic->isVisible());
        QCOMPARE(input->geometry(), page.inputOverlayGeometry());
        const QList<QObject*> stacking = page.children();
        // Children keep creation order, so input still comes before mic here, even though input
        // was built second.
        QVERIFY(stacking.indexOf(input) < stacking.indexOf(mic)); // mic raised last
        page.showOverlay(HomePage::HomePageType);
        QVERIFY(!input->isVisible());
        QVERIFY(!mic->isVisible());
        // Showing input again reuses the same label: the build count and the overlayBuilt signal
        // count both stay at one per overlay.
        page.showOverlay(HomePage::InputPageType);
        QCOMPARE(page.overlay(HomePage::InputPageType), input);
        QCOMPARE(builds, 2);
        QCOMPARE(built.count(), 2);
        QVERIFY(page.overlay(HomePage::DelayPageType)); // the page's own
        // The home type has no overlay, so overlay() returns null for it.
        QCOMPARE(page.overlay(HomePage::HomePageType), nullptr);
    }

    void levelPanelsInTheirCells()
    {
        HomePage page;
        page.resize(1169, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The panels are looked up by object name, so renaming those objects in HomePage breaks
        // these lookups.
        const auto* gain = page.findChild<GainConfigPanel*>(QStringLiteral("m_pGainMutePanel"));
        const auto* delay = page.findChild<GainConfigPanel*>(QStringLiteral("m_pDelayPhasePanel"));
        QVERIFY(gain && delay);
        for (const GainConfigBox* box : gain->boxes())
            QCOMPARE(box->mode(), int(GainConfigBox::GainMode));
        for (const GainConfigBox* box : delay->boxes())
            QCOMPARE(box->mode(), int(GainConfigBox::DelayMode));
        QCOMPARE(page.findChild<VolumeBox*>(QStringLiteral("m_pInVolBox"))->mode(),
                 int(VolumeBox::InputVolume));
        QCOMPARE(page.findChild<VolumeBox*>(QStringLiteral("m_pOutVolBox"))->mode(),
                 int(VolumeBox::OutputVolume));

        // The delay panel joins the page's children only when its overlay type is first shown.
        // Going back to the home type hides it again.
        QVERIFY(!page.findChild<DelayPanel*>()); // built when first shown
        page.showOverlay(HomePage::DelayPageType);
        auto* delayPage = page.findChild<DelayPanel*>();
        QVERIFY(delayPage && delayPage->isVisible());
        QCOMPARE(page.overlay(HomePage::DelayPageType), delayPage);
        QCOMPARE(delayPage->geometry(), page.delayOverlayGeometry());
        page.showOverlay(HomePage::HomePageType);
        QVERIFY(!delayPage->isVisible());
    }

    void carPlanIsBuiltButHidden()
    {
        HomePage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // With kKestaM selected, the car plan holds all 12 speakers even though it is not shown.
        QVERIFY(!page.speakerLocator()->isVisible());
        QCOMPARE(page.speakerLocator()->speakers().size(), 12);
    }

    void linkSwitcherState()
    {
        LinkSwitcher switcher;
        switcher.setTexts("1", "2");
        switcher.resize(90, 25);
        switcher.show();
        QVERIFY(QTest::qWaitForWindowExposed(&switcher));
        auto* button = switcher.findChild<QPushButton*>();
        const QList<QLabel*> labels = switcher.findChildren<QLabel*>();
        // The "State" property mirrors the checked state as "0" or "1".
        QCOMPARE(switcher.property("State").toString(), QStringLiteral("0"));
        QSignalSpy changes(&switcher, &LinkSwitcher::stateChanged);
        button->click();
        QCOMPARE(changes.count(), 1);
        QVERIFY(switcher.isChecked());
        QCOMPARE(switcher.property("State").toString(), QStringLiteral("1"));
        for (const QLabel* label : labels)
            QVERIFY(!label->isEnabled());
        // A programmatic setChecked does not emit stateChanged, so the count stays 1, but it still
        // resets the property and re-enables the labels.
        switcher.setChecked(false);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(switcher.property("State").toString(), QStringLiteral("0"));
        for (const QLabel* label : labels)
            QVERIFY(label->isEnabled());
        // The button is a square of 0.76 x 25 = 19 pixels, centred: (90 - 19) / 2 = 35.
        QCOMPARE(button->geometry(), QRect((90 - 19) / 2, 0, 19, 19));
    }

    // However narrow the switch, the link button and the two numbers never
    // overlap and stay inside it; with room they are squares of 0.76 h.
    void linkSwitcherPartsNeverOverlap_data()
    {
        QTest::addColumn<int>("width");
        for (const int width : {90, 60, 50, 40})
            QTest::addRow("%d px", width) << width;
    }
    // Two-digit texts at widths down to 40 must still fit whole, away from the button and from
    // each other. The button may shrink to empty when there is no room; its 19 x 19 size is only
    // required at 90 px.
    void linkSwitcherPartsNeverOverlap()
    {
        QFETCH(int, width);
        LinkSwitcher switcher;
        switcher.setTexts("11", "12");
        switcher.resize(width, 25);
        switcher.show();
        QVERIFY(QTest::qWaitForWindowExposed(&switcher));
        const QRect button = switcher.findChild<QPushButton*>()->geometry();
        const QList<QLabel*> labels = switcher.findChildren<QLabel*>();
        QCOMPARE(labels.size(), 2);
        for (const QLabel* label : labels) {
            QVERIFY2(!label->geometry().intersects(button), qPrintable(label->text()));
            QVERIFY(switcher.rect().contains(label->geometry()));
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        }
        QVERIFY(!labels.at(0)->geometry().intersects(labels.at(1)->geometry()));
        QVERIFY(switcher.rect().contains(button) || button.isEmpty());
        if (width >= 90)
            QCOMPARE(button.size(), QSize(19, 19));
    }

    void speakersSitAtTheirPositions()
    {
        DataManager* model = DataManager::instance();
        // The current types of these channels are saved so the loop at the end can restore them
        // for later tests.
        const QList<int> channels = {1, 4, 6};
        QList<int> types;
        for (int channel : channels)
            types.append(model->speakerType(channel));
        SpeakerLocator locator;
        locator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&locator));
        // Type 17 on channels 1 and 4 places both in group 12.
        model->setSpeakerType(1, 17);
        model->setSpeakerType(4, 17);
        m_prompt.answers = {true};    // a tweeter with its high-pass off: the guard asks
        model->setSpeakerType(6, 11); // rear left tweeter, alone at position 6
        // The emptied list shows the guard asked exactly once and used the scripted answer.
        QCOMPARE(m_prompt.answers.size(), 0);
        // QTRY_ polls while processing events, because the locator may regroup after the model
        // change rather than at once.
        QTRY_COMPARE(locator.group(12)->members().size(), 2);
        SpeakerGroup* sub = locator.group(12);
        const QRect first = locator.speakers().at(1)->geometry();
        const QRect second = locator.speakers().at(4)->geometry();
        // Channel 1 sits 5 * sx pixels left of the group, and channel 4 touches channel 1 with no
        // gap, since right() is left() - 1.
        QCOMPARE(first.right(), sub->geometry().left() - int(5 * Scale::sx()) - 1);
        QCOMPARE(second.right(), first.left() - 1);
        QVERIFY(locator.group(6)->isVisible());

        // Type 0 removes the speaker, and its position group is hidden with it.
        model->setSpeakerType(6, 0);
        QTRY_VERIFY(!locator.speakers().at(6)->isVisible());
        QVERIFY(!locator.group(6)->isVisible());

        // Clicking a speaker selects its channel in the model and leaves that speaker's button
        // checked.
        locator.speakers().at(3)->click();
        QCOMPARE(model->selectedChannel()->index(), 3);
        QVERIFY(locator.speakers().at(3)->isChecked());
        // Putting the tweeter back on CH2 (high-pass off) asks again.
        m_prompt.answers = {true};
        for (int i = 0; i < channels.size(); ++i)
            model->setSpeakerType(channels.at(i), types.at(i));
        QCOMPARE(m_prompt.answers.size(), 0);
    }

private:
    // Supplies the answers to any question raised through UserPrompt. A test that expects a
    // question fills answers first, and an empty list afterwards shows each answer was used.
    ScriptedPrompt m_prompt;
};

// QTEST_MAIN creates the application and runs the slots in declaration order. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
