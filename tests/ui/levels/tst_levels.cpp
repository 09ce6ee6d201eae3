/*
 * Drives the level widgets (the paired gain and delay strip, the input and output volume boxes,
 * and the delay page with its groups and phase buttons) against the simulated amplifier in
 * CoreRig. Each test sets values in the DataManager singleton, builds a widget that reads them,
 * edits through the widget, and checks both the model and the other widgets that show the same
 * channel. Channel gain, delay, phase, volume and group state carry over from one test to the
 * next, so tests that change shared state restore it before returning. cleanupTestCase then waits
 * for pending writes and checks that the amplifier's block bytes match the device parameters.
 */
#include "app/ConfigManger.h"
#include "model/OutputChannel.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/LinkSwitcher.h"
#include "ui/controls/Slider.h"
#include "ui/levels/DelayGroup.h"
#include "ui/levels/DelayPanel.h"
#include "ui/levels/DelaySlider.h"
#include "ui/levels/DelaySpinBox.h"
#include "ui/levels/GainConfigBox.h"
#include "ui/levels/GainConfigPanel.h"
#include "ui/levels/OutputChnPanel.h"
#include "ui/levels/PhaseBtn.h"
#include "ui/levels/VolumeBox.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// Short names for the two halves of a box, used throughout the tests.
constexpr GainConfigBox::Side A = GainConfigBox::SideA;
constexpr GainConfigBox::Side B = GainConfigBox::SideB;

// Every widget reads this singleton, and initTestCase checks that it is the rig's own data, so
// setting values here is what the widgets show.
DataManager* model()
{
    return DataManager::instance();
}

// A box of channels 0 and 1 in the given mode, linked or not.
std::unique_ptr<GainConfigBox> boxOfFirstPair(int mode, bool linked)
{
    // The mode is set after setChannels and before the link state, so the controls for that mode
    // exist and already show the model when the link button is set.
    auto box = std::make_unique<GainConfigBox>();
    box->setChannels(model()->channel(0), model()->channel(1));
    box->setMode(mode);
    box->linkSwitcher()->setChecked(linked);
    return box;
}

// Builds a left-button mouse event in widget coordinates. A move carries no button but still
// reports the left button held, so it acts as a drag. A release reports no buttons held.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    // Press and release name the left button as the one that changed; a move names none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Sends a vertical wheel event of the given angle delta at the fixed point (5, 5) inside the
// widget. A delta of 120 is one standard notch.
void sendWheel(QWidget* widget, int delta)
{
    const QPointF at(5, 5);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The gain strip, the master volumes and the delay page against the simulated
// amplifier: every edit made through the widgets reaches its block.
class TestLevels : public QObject
{
    Q_OBJECT
private slots:
    // The config manager is created before the rig, and the rig must come up connected. Later
    // tests depend on the model reporting 12 outputs to start with.
    void initTestCase()
    {
        m_config = std::make_unique<ConfigManger>();
        m_rig = std::make_unique<CoreRig>();
        QVERIFY(m_rig->startConnected());
        QCOMPARE(model(), m_rig->data);
        QCOMPARE(model()->outputCount(), 12);
    }

    // The rig is released before the config, the reverse of the order they were created in.
    void cleanupTestCase()
    {
        // Everything the widgets wrote reached the amplifier as the program has it.
        QVERIFY(m_rig->waitForWrites());
        // The simulated amplifier's bytes must equal the device's own parameter block, so any edit
        // that never went out would show up here.
        QCOMPARE(m_rig->amplifier.blockBytes(), m_rig->device->params().blockBytes());
        m_rig.reset();
        m_config.reset();
    }

    // A linked edit moves B by the same delta as A, clamped to the strip's range. For example, A
    // goes from -10 to -12 (a delta of -2), so B goes from -6 to -8. In the clamped row, A goes
    // from -30 to -35 (a delta of -5), so B would reach -43 and is held at -40.
    void linkedGainEdit_data()
    {
        QTest::addColumn<double>("storedA");
        QTest::addColumn<double>("storedB");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("bySlider");
        QTest::addColumn<double>("newA");
        QTest::addColumn<double>("expectedB");
        QTest::newRow("linked") << -10.0 << -6.0 << true << false << -12.0 << -8.0;
        QTest::newRow("linked by slider") << -10.0 << -6.0 << true << true << -12.0 << -8.0;
        QTest::newRow("clamped at -40") << -30.0 << -38.0 << true << false << -35.0 << -40.0;
        QTest::newRow("unlinked") << -10.0 << -6.0 << false << false << -12.0 << -6.0;
        // The default +0.5 dB shows as 0 dB; the delta is taken from there.
        QTest::newRow("stored above the range") << 0.5 << -6.0 << true << false << -2.0 << -8.0;
    }
    // The third argument to setChannelGain is the channel's switch: boxHoldsControlsOfItsMode
    // shows a false value leaving the switch button unchecked. Both channels start switched on
    // here.
    void linkedGainEdit()
    {
        QFETCH(double, storedA);
        QFETCH(double, storedB);
        QFETCH(bool, linked);
        QFETCH(bool, bySlider);
        QFETCH(double, newA);
        QFETCH(double, expectedB);
        model()->setChannelGain(0, storedA, true);
        model()->setChannelGain(1, storedB, true);
        auto box = boxOfFirstPair(GainConfigBox::GainMode, linked);
        // The slider and the spin box must give the same result, so a linked move cannot depend on
        // which control sent it.
        if (bySlider)
            box->slider(A)->setValue(newA);
        else
            box->gainEdit(A)->setValue(newA);
        QCOMPARE(model()->channelGain(0), newA);
        QCOMPARE(model()->channelGain(1), expectedB);
        // B's edit and slider must both follow the model, not only the model value itself.
        QCOMPARE(box->gainEdit(B)->value(), expectedB);
        QCOMPARE(box->slider(B)->value(), expectedB);
        QVERIFY(model()->channelSwitch(0) && model()->channelSwitch(1));
    }

    // Channel 0 sits at the stored default of +0.5 dB, which shows as 0 dB. Its delay is 10.0,
    // which the Key_Up presses below treat as the end of the delay slider.
    void unchangedValueWritesNothing()
    {
        model()->setChannelGain(0, 0.5, true); // the default, shown as 0 dB
        model()->setChannelGain(1, -3.0, true);
        model()->setChannelDelay(0, 10.0);
        QVERIFY(m_rig->waitForWrites());
        // The baseline count of channel-output writes; after both key presses the count must be
        // unchanged.
        const int writes = m_rig->receivedOf(CmdSetChannelOutput).size();

        // A step past the end of a slider announces the end again: the value
        // shown, so nothing is written.
        auto box = boxOfFirstPair(GainConfigBox::GainMode, true);
        QSignalSpy gainSlider(box->slider(A), &Slider::valueChanged);
        // The slider does emit valueChanged once here, so the box has to compare the value with
        // the one shown and write nothing. Otherwise the stored 0.5 would be overwritten with 0.
        QTest::keyClick(box->slider(A), Qt::Key_Up);
        QCOMPARE(gainSlider.count(), 1);
        QCOMPARE(model()->channelGain(0), 0.5);
        QCOMPARE(model()->channelGain(1), -3.0);

        auto delayBox = boxOfFirstPair(GainConfigBox::DelayMode, true);
        QSignalSpy delays(model(), &DataManager::chnDelayChanged);
        // For delay, the key press at the end of the range must not even change the model, so no
        // chnDelayChanged is emitted.
        QTest::keyClick(delayBox->slider(A), Qt::Key_Up);
        QCOMPARE(delays.count(), 0);

        QVERIFY(m_rig->waitForWrites());
        QCOMPARE(m_rig->receivedOf(CmdSetChannelOutput).size(), writes);
    }

    // A linked phase click flips each channel rather than copying A onto B: 0/180 becomes 180/0.
    void linkedPhase()
    {
        model()->setChannelPhase(0, 0);
        model()->setChannelPhase(1, 180);
        auto box = boxOfFirstPair(GainConfigBox::DelayMode, true);
        QVERIFY(!box->phaseButton(A)->isChecked());
        QCOMPARE(box->phaseButton(B)->text(), QStringLiteral("180°"));
        box->phaseButton(A)->click();
        QCOMPARE(model()->channelPhase(0), 180.0);
        QCOMPARE(model()->channelPhase(1), 0.0);
        QCOMPARE(box->phaseButton(A)->text(), QStringLiteral("180°"));
        QCOMPARE(box->phaseButton(B)->text(), QStringLiteral("0°"));
    }

    // Muting and unmuting write the stored gains unchanged, also those above
    // the strip's range (the default +0.5 dB).
    void linkedSwitch_data()
    {
        QTest::addColumn<double>("gainA");
        QTest::addColumn<double>("gainB");
        QTest::newRow("within the range") << -5.0 << -7.0;
        QTest::newRow("default gain") << 0.5 << -7.0;
        QTest::newRow("both above the range") << 3.0 << 0.5;
    }
    // Clicking A's switch mutes both channels when linked, and B's button follows. The stored
    // gains must come back unchanged, including values above the strip's range such as 3.0, which
    // the strip could not display.
    void linkedSwitch()
    {
        QFETCH(double, gainA);
        QFETCH(double, gainB);
        model()->setChannelGain(0, gainA, true);
        model()->setChannelGain(1, gainB, true);
        auto box = boxOfFirstPair(GainConfigBox::GainMode, true);
        box->switchButton(A)->click();
        QVERIFY(!model()->channelSwitch(0));
        QVERIFY(!model()->channelSwitch(1));
        QVERIFY(!box->switchButton(B)->isChecked());
        QCOMPARE(model()->channelGain(0), gainA);
        QCOMPARE(model()->channelGain(1), gainB);
        box->switchButton(A)->click();
        QVERIFY(model()->channelSwitch(0) && model()->channelSwitch(1));
        QCOMPARE(model()->channelGain(0), gainA);
        QCOMPARE(model()->channelGain(1), gainB);
        QVERIFY(m_rig->waitForWrites());
        // Both mute and unmute writes must have reached the amplifier with the stored gains
        // intact.
        QCOMPARE(m_rig->amplifier.blockBytes(), m_rig->device->params().blockBytes());
    }

    // Here the box only reacts to a model change: the spy counts just the model's own signal, so
    // the box writes nothing back.
    void delayChangedElsewhere()
    {
        model()->setChannelDelay(0, 0.0);
        model()->setChannelDelay(1, 1.0);
        auto box = boxOfFirstPair(GainConfigBox::DelayMode, true);
        QSignalSpy delays(model(), &DataManager::chnDelayChanged);
        model()->setChannelDelay(0, 3.0); // from the delay page
        QCOMPARE(delays.count(), 1);      // shown without a write of its own
        QCOMPARE(box->delayEdit(A)->value(), 3.0);
        QCOMPARE(box->slider(A)->value(), 3.0);
        QCOMPARE(model()->channelDelay(1), 1.0);
        // The next linked move starts from 3.0, not from the 0.0 shown before.
        box->delayEdit(A)->setValue(3.5);
        QCOMPARE(model()->channelDelay(1), 1.5);
        // Phase changed elsewhere.
        model()->setChannelPhase(1, 180);
        QVERIFY(box->phaseButton(B)->isChecked());
        QCOMPARE(box->phaseButton(B)->text(), QStringLiteral("180°"));
    }

    // A gain set elsewhere (an EQ filter import's preamp) shows at once and is
    // the base of the next linked move.
    void gainChangedElsewhere()
    {
        model()->setChannelGain(0, -10.0, true);
        model()->setChannelGain(1, -6.0, true);
        auto box = boxOfFirstPair(GainConfigBox::GainMode, true);
        // The box must pick up the new gain before it is edited. The edit from -4.5 to -5.5 is a
        // delta of -1, taking B from -6 to -7; a stale base of -10 would have given B +4.5
        // instead.
        model()->setChannelGain(0, -4.5, true);
        QCOMPARE(box->gainEdit(A)->value(), -4.5);
        QCOMPARE(box->slider(A)->value(), -4.5);
        QCOMPARE(model()->channelGain(1), -6.0);
        box->gainEdit(A)->setValue(-5.5);
        QCOMPARE(model()->channelGain(1), -7.0);
    }

    // In combined mode the delay edit changes only its own channel, even with the link button on.
    void delayEditOutsideDelayMode()
    {
        model()->setChannelDelay(0, 1.0);
        model()->setChannelDelay(1, 1.0);
        auto box = boxOfFirstPair(GainConfigBox::CombinedMode, true);
        box->delayEdit(A)->setValue(2.0);
        QCOMPARE(model()->channelDelay(0), 2.0);
        QCOMPARE(model()->channelDelay(1), 1.0); // not linked outside delay mode
    }

    // A box holds the controls its mode shows and no others, also after a
    // change of mode; they show the model and edits through them reach it.
    void boxHoldsControlsOfItsMode_data()
    {
        // modes is applied in order, and the last mode decides the controls. sliderDelay says
        // whether the slider shows delay (delay mode only) or gain (gain and combined modes).
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<bool>("gain");
        QTest::addColumn<bool>("delay");
        QTest::addColumn<bool>("sliderDelay");
        const int gain = GainConfigBox::GainMode;
        const int delay = GainConfigBox::DelayMode;
        const int combined = GainConfigBox::CombinedMode;
        QTest::newRow("gain") << QList<int>{gain} << true << false << false;
        QTest::newRow("delay") << QList<int>{delay} << false << true << true;
        QTest::newRow("combined") << QList<int>{combined} << true << true << false;
        QTest::newRow("gain, then delay") << QList<int>{gain, delay} << false << true << true;
        QTest::newRow("combined, then gain")
            << QList<int>{combined, gain} << true << false << false;
        QTest::newRow("delay, then combined")
            << QList<int>{delay, combined} << true << true << false;
    }
    void boxHoldsControlsOfItsMode()
    {
        QFETCH(QList<int>, modes);
        QFETCH(bool, gain);
        QFETCH(bool, delay);
        QFETCH(bool, sliderDelay);
        model()->setChannelGain(0, -6.0, true);
        // Channel 1 is switched off so the test can see its switch button follow the model later.
        model()->setChannelGain(1, -9.0, false);
        model()->setChannelDelay(0, 1.5);
        model()->setChannelDelay(1, 2.25);
        model()->setChannelPhase(0, 0);
        model()->setChannelPhase(1, 180);
        GainConfigBox box;
        box.setChannels(model()->channel(0), model()->channel(1));
        for (int mode : modes)
            box.setMode(mode);

        // Per channel one slider and the edit and button of each value shown,
        // plus the link button; nothing kept hidden.
        const int shownValues = int(gain) + int(delay);
        QCOMPARE(box.findChildren<Slider*>().size(), 2);
        // Exact counts from findChildren catch controls from an earlier mode that were left hidden
        // instead of removed.
        QCOMPARE(box.findChildren<DoubleSpinBox*>().size(), 2 * shownValues);
        QCOMPARE(box.findChildren<QPushButton*>().size(), 1 + 2 * shownValues);
        for (GainConfigBox::Side side : {A, B}) {
            // Accessors return null for controls that the current mode does not build.
            QCOMPARE(box.gainEdit(side) != nullptr, gain);
            QCOMPARE(box.switchButton(side) != nullptr, gain);
            QCOMPARE(box.delayEdit(side) != nullptr, delay);
            QCOMPARE(box.phaseButton(side) != nullptr, delay);
        }

        QCOMPARE(box.slider(B)->value(), sliderDelay ? 2.25 : -9.0);
        if (gain) {
            QCOMPARE(box.gainEdit(B)->value(), -9.0);
            QVERIFY(!box.switchButton(B)->isChecked());
            box.gainEdit(A)->setValue(-7.5);
            QCOMPARE(model()->channelGain(0), -7.5);
            // Muting through the switch must keep the gain that was just edited.
            box.switchButton(A)->click();
            QVERIFY(!model()->channelSwitch(0));
            QCOMPARE(model()->channelGain(0), -7.5);
        }
        if (delay) {
            QCOMPARE(box.delayEdit(B)->value(), 2.25);
            QCOMPARE(box.phaseButton(B)->text(), QStringLiteral("180°"));
            box.delayEdit(A)->setValue(3.0);
            QCOMPARE(model()->channelDelay(0), 3.0);
            box.phaseButton(A)->click();
            QCOMPARE(model()->channelPhase(0), 180.0);
        }
        // The slider writes whichever value it shows, delay or gain.
        box.slider(B)->setValue(sliderDelay ? 4.0 : -12.0);
        QCOMPARE(sliderDelay ? model()->channelDelay(1) : model()->channelGain(1),
                 sliderDelay ? 4.0 : -12.0);

        // Changes made elsewhere show, whichever controls the box lacks.
        model()->setChannelGain(1, -3.0, true);
        model()->setChannelDelay(1, 0.5);
        model()->setChannelPhase(1, 0);
        QCOMPARE(box.slider(B)->value(), sliderDelay ? 0.5 : -3.0);
        if (gain)
            QVERIFY(box.switchButton(B)->isChecked());
        if (delay)
            QCOMPARE(box.phaseButton(B)->text(), QStringLiteral("0°"));
    }

    // The controls a mode builds follow their box's link button in the focus
    // chain (Shift+Tab walks it), not the widgets built after the strip.
    void stripFocusOrder()
    {
        // builtLater is created before setMode builds the delay controls. The mode's controls must
        // still be placed right after each box's link button in the focus chain, and so come
        // before builtLater.
        QWidget window;
        auto* panel = new GainConfigPanel(&window);
        auto* builtLater = new QPushButton(&window);
        panel->setMode(GainConfigBox::DelayMode);
        QList<QWidget*> expected;
        for (const GainConfigBox* box : panel->boxes()) {
            expected << box->linkSwitcher()->button();
            for (GainConfigBox::Side side : {A, B})
                expected << box->delayEdit(side) << box->slider(side) << box->phaseButton(side);
        }
        expected << builtLater;
        QList<QWidget*> chain;
        // The chain is read only as far as tab focus goes. Widgets that forward focus through a
        // proxy are skipped, because Tab never stops on them.
        for (QWidget* widget = window.nextInFocusChain(); widget != &window;
             widget = widget->nextInFocusChain()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
                chain << widget;
        }
        QCOMPARE(chain, expected);
    }

    // Each box holds a pair of channels, so the number of visible boxes is half the output count:
    // 10 outputs give 5 boxes.
    void stripShowsChannelsOfModel_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("boxes");
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("6") << 6 << 3;
        QTest::newRow("8") << 8 << 4;
        QTest::newRow("10") << 10 << 5;
        QTest::newRow("12") << 12 << 6;
    }
    void stripShowsChannelsOfModel()
    {
        QFETCH(int, outputs);
        QFETCH(int, boxes);
        // The panel and page are built while the model still has 12 outputs, so they must react
        // when the count changes later.
        GainConfigPanel panel;
        panel.setMode(GainConfigBox::GainMode);
        DelayPanel page;
        setOutputCount(outputs);
        for (int box = 0; box < GainConfigPanel::kBoxes; ++box)
            QCOMPARE(panel.boxes().at(box)->isVisibleTo(&panel), box < boxes);
        if (outputs == 10) {
            // The fifth box (index 4) takes the last pair, channels 8 and 9.
            QCOMPARE(panel.boxes().at(4)->channel(A)->index(), 8);
            QCOMPARE(panel.boxes().at(4)->channel(B)->index(), 9);
        }
        for (int row = 0; row < DelayPanel::kRows; ++row)
            QCOMPARE(page.rows().at(row)->isVisibleTo(&page), row < outputs);
        // Puts the count back to 12, which other tests depend on.
        setOutputCount(12);
    }

    // shownRows clamps the output count between 0 and the page's 12 rows: 15 gives 12 and -1 gives
    // 0.
    void delayRowsClamped_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("rows");
        QTest::newRow("6") << 6 << 6;
        QTest::newRow("12") << 12 << 12;
        QTest::newRow("15") << 15 << 12;
        QTest::newRow("negative") << -1 << 0;
    }
    void delayRowsClamped()
    {
        QFETCH(int, outputs);
        QFETCH(int, rows);
        QCOMPARE(DelayPanel::shownRows(outputs), rows);
    }

    void volumeShowsAndWrites()
    {
        VolumeBox box;
        // The box is given a size and shown so that the bar and labels have real geometry for the
        // mouse tests.
        box.resize(158, 53);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setMode(VolumeBox::OutputVolume);
        model()->setOutVolume(50, true);
        // syncDisplay is called explicitly after the model change to refresh the display. At 50 %
        // the device stores -17 dB, and 0 % gives -40 dB.
        box.syncDisplay();
        QCOMPARE(box.percentEdit()->value(), 50.0);
        QVERIFY(!box.switchButton()->isChecked());
        QCOMPARE(box.titleLabel()->text(), QStringLiteral("OUT VOL"));
        QCOMPARE(float(m_rig->device->params().settings().outVolDb), float(-17.0));

        const QRect bar = box.bar().rect();
        // The bar lies beside the title and the percent, never under them.
        QVERIFY(!bar.intersects(box.titleLabel()->geometry()));
        QVERIFY(!bar.intersects(box.percentEdit()->geometry()));
        // All presses and moves use the bar's vertical centre, so only the horizontal position
        // decides the level.
        const int y = bar.center().y();
        sendMouse(&box, QEvent::MouseButtonPress, {bar.left(), y});
        QCOMPARE(model()->outVolPercent(), 0);
        QCOMPARE(float(m_rig->device->params().settings().outVolDb), -40.0f);
        // Dragging past either end clamps to 100 % and to 0 %; the middle of the bar gives 50 %.
        sendMouse(&box, QEvent::MouseMove, {bar.right() + 40, y});
        QCOMPARE(model()->outVolPercent(), 100);
        sendMouse(&box, QEvent::MouseMove, {bar.left() - 20, y});
        QCOMPARE(model()->outVolPercent(), 0);
        sendMouse(&box, QEvent::MouseMove, {bar.left() + bar.width() / 2, y});
        QCOMPARE(model()->outVolPercent(), 50);
        // Once the button is released the drag ends, so the move that follows changes nothing.
        sendMouse(&box, QEvent::MouseButtonRelease, {bar.left() + bar.width() / 2, y});
        // No drag any more, and a press outside the bar starts none.
        sendMouse(&box, QEvent::MouseMove, {bar.right(), y});
        // A press left of the bar must not start a drag, so the move to the bar's right edge
        // leaves the level at 50 %.
        sendMouse(&box, QEvent::MouseButtonPress, {bar.left() - 5, y});
        sendMouse(&box, QEvent::MouseMove, {bar.right(), y});
        QCOMPARE(model()->outVolPercent(), 50);
        sendMouse(&box, QEvent::MouseButtonRelease, {bar.right(), y});

        // The wheel moves the level by one percent per 120 units: 120 gives +1 and -240 gives -2,
        // taking 51 to 49. The 60 in between changes nothing on its own, and it is not carried
        // into the next event either, since otherwise -240 would land at 50.
        sendWheel(&box, 120);
        QCOMPARE(model()->outVolPercent(), 51);
        sendWheel(&box, 60);
        QCOMPARE(model()->outVolPercent(), 51);
        sendWheel(&box, -240);
        QCOMPARE(model()->outVolPercent(), 49);
    }

    void muteKeepsStoredLevel_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("input") << int(VolumeBox::InputVolume);
        QTest::newRow("output") << int(VolumeBox::OutputVolume);
    }
    void muteKeepsStoredLevel()
    {
        QFETCH(int, mode);
        // Levels the percent scale cannot show: +8 dB shows as 100 %.
        m_rig->device->setInVolume(8.0, 8.0, true, true);
        VolumeBox box;
        box.setMode(mode);
        QCOMPARE(box.percentEdit()->value(), 100.0);
        QCOMPARE(box.titleLabel()->text(), mode == VolumeBox::InputVolume
                                               ? QStringLiteral("IN VOL")
                                               : QStringLiteral("OUT VOL"));
        // Muting one side leaves the other side's switch on, and neither side's stored +8 dB is
        // replaced by the 100 % the box shows.
        box.switchButton()->click();
        const DspSettings& settings = m_rig->device->params().settings();
        const bool input = mode == VolumeBox::InputVolume;
        QVERIFY(!(input ? model()->inVolSwitch() : model()->outVolSwitch()));
        QVERIFY(input ? model()->outVolSwitch() : model()->inVolSwitch());
        QCOMPARE(float(settings.inVolDb), 8.0f);
        QCOMPARE(float(settings.outVolDb), 8.0f);
        box.switchButton()->click();
        QVERIFY(input ? model()->inVolSwitch() : model()->outVolSwitch());
        QCOMPARE(float(input ? settings.inVolDb : settings.outVolDb), 8.0f);
        // Puts both volumes back to 87 % for the tests that follow.
        model()->setInVolume(87, true);
        model()->setOutVolume(87, true);
    }

    void volumeBelowScaleNotShown()
    {
        model()->setInVolume(50, true);
        VolumeBox box;
        box.setMode(VolumeBox::InputVolume);
        QCOMPARE(box.percentEdit()->value(), 50.0);
        // -45 dB lies below the scale, so the percent stays at 50, while the switch, set off here,
        // is still shown.
        m_rig->device->setInVolume(-45.0, 0.0, false, true);
        box.syncDisplay();
        QCOMPARE(box.percentEdit()->value(), 50.0);
        QVERIFY(!box.switchButton()->isChecked());
        model()->setInVolume(87, true);
    }

    // Channels 0, 2 and 5 join group index 1. A move of one member shifts the others by the same
    // delta, clamped to 10.0 ms: channel 2 goes from 1.0 to 1.5 (+0.5), so channel 0 becomes 1.5
    // and channel 5 goes from 9.8 to 10.3, held at 10.0.
    void groupMoves()
    {
        model()->setChannelDelay(0, 1.0);
        model()->setChannelDelay(2, 1.0);
        model()->setChannelDelay(5, 9.8);
        DelayPanel page;
        clickGroup(page, 0, 1); // the second button: group 2
        clickGroup(page, 2, 1);
        clickGroup(page, 5, 1);
        for (int channel : {0, 2, 5})
            QCOMPARE(page.groups().groupOf(channel), 1);
        // Only the edited channel should announce a delta. If the moved members announced theirs
        // too, they would move the group again.
        QSignalSpy deltas(model(), &DataManager::chnDelayDeltaChanged);

        page.rows().at(2)->delaySpinBox()->edit()->setValue(1.5);
        QCOMPARE(model()->channelDelay(2), 1.5);
        QCOMPARE(model()->channelDelay(0), 1.5);
        QCOMPARE(model()->channelDelay(5), 10.0);
        QCOMPARE(deltas.count(), 1); // no cascade: the moved members announce no delta
        QCOMPARE(page.rows().at(5)->delaySpinBox()->edit()->value(), 10.0);
        // The delay slider counts in hundredths of a millisecond, so 1.5 ms shows as 150.
        QCOMPARE(page.rows().at(0)->delaySlider()->slider()->value(), 150);

        // Channel 2 goes from 1.5 to 0, a delta of -1.5. Channel 5 moves from its clamped 10.0 to
        // 8.5, not from 10.3.
        page.rows().at(2)->delaySlider()->slider()->setValue(0); // -1.5 ms
        QCOMPARE(model()->channelDelay(2), 0.0);
        QCOMPARE(model()->channelDelay(0), 0.0);
        QCOMPARE(model()->channelDelay(5), 8.5);
        QCOMPARE(deltas.count(), 2);

        // Channels outside the group stay.
        model()->setChannelDelay(3, 4.0);
        page.rows().at(0)->delaySpinBox()->edit()->setValue(0.5);
        QCOMPARE(model()->channelDelay(3), 4.0);
        QCOMPARE(model()->channelDelay(2), 0.5);
        // A second click on a checked group button clears it, so this takes the channels out of
        // group 1 again.
        for (int channel : {0, 2, 5})
            clickGroup(page, channel, 1);
    }

    // The box's B side is channel 1, and its link button is off, so only the delay group carries
    // the +0.25 delta over to channel 4.
    void stripMovesGroup()
    {
        // A delay edit on the home page's delay strip moves the channel's group.
        model()->setChannelDelay(1, 2.0);
        model()->setChannelDelay(4, 2.0);
        DelayPanel page;
        clickGroup(page, 1, 3);
        clickGroup(page, 4, 3);
        auto box = boxOfFirstPair(GainConfigBox::DelayMode, false);
        box->delayEdit(B)->setValue(2.25);
        QCOMPARE(model()->channelDelay(4), 2.25);
        clickGroup(page, 1, 3);
        clickGroup(page, 4, 3);
    }

    // At most one group button per row is checked, and the choice is stored per channel: clicking
    // the checked button again stores -1, meaning no group.
    void exclusiveGroupButtons()
    {
        DelayPanel page;
        DelayGroup* group = page.rows().at(3)->delayGroup();
        QCOMPARE(group->buttons().at(0)->text(), QStringLiteral(" GP 01"));
        QCOMPARE(group->buttons().at(3)->text(), QStringLiteral(" GP 04"));
        group->buttons().at(0)->click();
        QCOMPARE(checkedButtons(group), QList<int>({0}));
        QCOMPARE(DelayGroups::storedGroup(3).read(), 0);
        group->buttons().at(2)->click();
        QCOMPARE(checkedButtons(group), QList<int>({2}));
        QCOMPARE(DelayGroups::storedGroup(3).read(), 2);
        group->buttons().at(2)->click();
        QCOMPARE(checkedButtons(group), QList<int>());
        QCOMPARE(DelayGroups::storedGroup(3).read(), -1);
    }

    // Up means 180 and down means 0; pressing toward the value already set changes nothing and
    // emits no signal.
    void phaseButtons_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<bool>("up");
        QTest::addColumn<double>("result");
        QTest::newRow("up from 0") << 0.0 << true << 180.0;
        QTest::newRow("up at 180 does nothing") << 180.0 << true << 180.0;
        QTest::newRow("down from 180") << 180.0 << false << 0.0;
        QTest::newRow("down at 0 does nothing") << 0.0 << false << 0.0;
    }
    void phaseButtons()
    {
        QFETCH(double, phase);
        QFETCH(bool, up);
        QFETCH(double, result);
        model()->setChannelPhase(6, phase);
        DelayPanel page;
        PhaseBtn* row = page.rows().at(6)->phaseBtn();
        QSignalSpy phases(model(), &DataManager::chnPhaseChanged);
        (up ? row->upButton() : row->downButton())->click();
        QCOMPARE(phases.count(), phase == result ? 0 : 1);
        QCOMPARE(model()->channelPhase(6), result);
        // The label follows the model; QString::arg prints 180.0 as "180".
        QCOMPARE(row->phaseLabel()->text(), QStringLiteral("%1°").arg(result));
    }

    // Groups are stored in settings, so a new ConfigManger stands in for a restart. The second
    // page must apply the stored groups as soon as it is built, with no show or refresh.
    void groupsSurviveRestart()
    {
        model()->setChannelDelay(7, 1.0);
        model()->setChannelDelay(8, 1.0);
        {
            DelayPanel page;
            clickGroup(page, 7, 2);
            clickGroup(page, 8, 2);
        }
        m_config.reset(); // the next run
        m_config = std::make_unique<ConfigManger>();
        {
            // The groups are in force as soon as the page is built, before it
            // is shown or refreshed.
            DelayPanel page;
            QVERIFY(!page.isVisible());
            // A change made through the model, not through the page, still moves channel 7 along
            // with channel 8.
            model()->setChannelDelay(8, 1.5);
            QCOMPARE(model()->channelDelay(7), 1.5);
            clickGroup(page, 8, 2);
        }
        // Only channel 8 was cleared, so channel 7's stored group index is still 2.
        QCOMPARE(QSettings(QStringLiteral("tarsk"), QStringLiteral("plim"))
                     .value(QStringLiteral("Delay/Group/CH7"))
                     .toInt(),
                 2);
        {
            DelayPanel page;
            QCOMPARE(checkedButtons(page.rows().at(7)->delayGroup()), QList<int>({2}));
            clickGroup(page, 7, 2);
        }
        // The third page shows channel 7's stored group, and clicking it clears the stored value
        // back to -1.
        QCOMPARE(DelayGroups::storedGroup(7).read(), -1);
    }

    void storedGroupOutOfRange_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("4") << 4;
        QTest::newRow("7") << 7;
        QTest::newRow("-2") << -2;
    }
    // Stored values outside the four buttons' indexes 0 to 3 are treated as no group: no button is
    // checked and the edit moves no other channel.
    void storedGroupOutOfRange()
    {
        QFETCH(int, stored);
        DelayGroups::storedGroup(4).write(stored);
        model()->setChannelDelay(4, 1.0);
        model()->setChannelDelay(3, 1.0);
        DelayPanel page;
        QCOMPARE(page.groups().groupOf(4), -1);
        QCOMPARE(checkedButtons(page.rows().at(4)->delayGroup()), QList<int>());
        page.rows().at(4)->delaySpinBox()->edit()->setValue(2.0); // moves nobody
        QCOMPARE(model()->channelDelay(3), 1.0);
        // Clears the stored value so that later tests start with channel 4 in no group.
        DelayGroups::storedGroup(4).write(-1);
    }

private:
    // Byte 16 of the device info is taken as the output count, and the QCOMPARE below checks that
    // the model picked it up.
    void setOutputCount(int outputs)
    {
        UCharBuffer info = m_rig->devManager.deviceInfo();
        info[16] = quint8(outputs);
        m_rig->devManager.setDeviceInfo(info);
        QCOMPARE(model()->outputCount(), outputs);
    }

    // group is the button index counted from 0, so 1 is the button labelled " GP 02".
    static void clickGroup(DelayPanel& page, int channel, int group)
    {
        page.rows().at(channel)->delayGroup()->buttons().at(group)->click();
    }

    // Returns the indexes of the checked group buttons, in order; it is empty when none is
    // checked.
    static QList<int> checkedButtons(const DelayGroup* group)
    {
        QList<int> checked;
        for (int i = 0; i < group->buttons().size(); ++i) {
            if (group->buttons().at(i)->isChecked())
                checked.append(i);
        }
        return checked;
    }

    // Declared before m_rig, so on destruction the rig goes first, the same order cleanupTestCase
    // uses.
    std::unique_ptr<ConfigManger> m_config;
    std::unique_ptr<CoreRig> m_rig;
};

// Creates the application that the widgets need and runs every private slot as a test.
QTEST_MAIN(TestLevels)
#include "tst_levels.moc"
#include "ui/logic/DelayGroups.h"
