/*
 * Drives the home page's crossover, EQ band and bypass widgets with simulated keys, clicks and
 * pointer presses, then checks what lands in the shared DataManager and DSPDevice singletons. Each
 * test stores its starting filters straight into the device's block with storeCrossover or
 * setFilter, selects a linked group with selectEqGroup, builds the widget under test, acts on it
 * and reads the model back. Because the singletons carry state from one test to the next, init
 * resets the model to twelve outputs, parametric EQ, no bypass and both crossovers off at the ends
 * of their range. ProgramRig is started once with the ScriptedPrompt, whose scripted answers reply
 * to confirmation questions. From unchangedEditsSendNothing on, a simulated amplifier is attached,
 * and the tests compare the writes it received, or the block it holds, with the program's block.
 */
#include "app/SysManager.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/Memento.h"
#include "model/MementoManager.h"
#include "model/OutputChannel.h"
#include "params/DspParamBlock.h"
#include "sim/SimAmplifier.h"
#include "support/EqGroup.h"
#include "support/PointerEvents.h"
#include "support/ProgramRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/controls/BgCComboBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/Knob.h"
#include "ui/controls/Slider.h"
#include "ui/controls/ThreeSwitchBtn.h"
#include "ui/home/CrossOverBox.h"
#include "ui/home/EQConfigPanel.h"
#include "ui/home/EQDisplayPanel.h"
#include "ui/home/EQSlider.h"
#include "ui/home/EQWaveControler.h"
#include "ui/home/FrequencyConfigBox.h"
#include "ui/home/HomePage.h"
#include "ui/home/WaveSwitchBox.h"
#include "ui/logic/CrossoverMath.h"
#include "ui/logic/EqMath.h"

#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Model codes from the table. Tests switch the selected model between them, and init always
// returns to the twelve-output one.
constexpr quint32 kTwelveOutputs = ModelTable::kKestaM;
// Used where the crossover family list shrinks to a single entry and band-pass switches filters on
// at a different order than on the twelve-output model.
constexpr quint32 kSingleFamily = ModelTable::kKestaB; // 6 outputs
constexpr quint32 kEightOutputs = ModelTable::kKestaF;

// Shorthands for the two singletons. A value set through either of them persists into later tests
// unless init or the test itself puts it back.
DataManager* model()
{
    return DataManager::instance();
}

DSPDevice* device()
{
    return DSPDevice::instance();
}

// Stores a crossover directly in the program's block (no widget involved).
void storeCrossover(int chn, int band, int freq, double order, double q)
{
    // The slope is passed in the gain argument as -6 dB per order, so order 4 is stored as -24 and
    // order 0 as 0.
    device()->setFilter(chn, band, freq, -6 * order, q);
}

void typeInto(DoubleSpinBox* edit, const QString& text)
{
    // selectAll comes first so that the typed text replaces the current value instead of being
    // inserted into it. Return commits the text, so the checks that follow can read the model.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void clickMode(CrossOverBox& box, CrossoverMath::Mode mode)
{
    // Clicks the box's own button for the mode, so the box's click handling runs instead of the
    // mode being set directly.
    QTest::mouseClick(box.modeButton(mode), Qt::LeftButton);
}

} // namespace

// Crossover and EQ editing through the home page's boxes: first against the
// program's own block with a chosen model, then against a simulated amplifier.
class TestEqEditing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The prompt is handed to the rig once for the whole run. Tests fill m_prompt.answers
        // before any action that may ask a question.
        m_link.start(&m_prompt);
        DevManager::instance()->setSelectedModel(kTwelveOutputs);
    }

    void init()
    {
        // Every test starts from the twelve-output model, even if the previous test switched to
        // another one.
        DevManager::instance()->setSelectedModel(kTwelveOutputs);
        model()->setEqType(kParametricEq);
        // Loops over every channel, not only the model's outputs, so channels beyond the eighth
        // are reset as well.
        for (int chn = 0; chn < kMaxOutputChannels; ++chn) {
            device()->setEqBypass(chn, false);
            // With order 0 both crossovers sit at the ends of the 20 Hz to 20 kHz range with the
            // first family's Q. Later tests rely on this; for example, the memory test expects a
            // low-pass of 20000.
            storeCrossover(chn, kHighPassFilter, 20, 0, CrossoverMath::qOfFamily(0));
            storeCrossover(chn, kLowPassFilter, 20000, 0, CrossoverMath::qOfFamily(0));
        }
    }

    // The edit has its range before any channel is selected: 20000 Hz is
    // shown as such and a typed 1500 stays 1500.
    void frequencyEditHasRangeFromStart()
    {
        // With no selected channel the box has no group to read, so the range and the value
        // checked next must come from the box itself.
        model()->setSelectedChannel(nullptr);
        FrequencyConfigBox box;
        box.setKind(FrequencyConfigBox::LowPass);
        QCOMPARE(box.freqEdit()->minimum(), 20.0);
        QCOMPARE(box.freqEdit()->maximum(), 20000.0);
        QCOMPARE(box.freqEdit()->value(), 20000.0);

        // Only after the group and a 5 kHz low-pass exist does the box sync, so typed values have
        // a channel to go to.
        selectEqGroup({0});
        storeCrossover(0, kLowPassFilter, 5000, 2, CrossoverMath::qOfFamily(0));
        box.syncDisplay();
        box.show();
        typeInto(box.freqEdit(), "1500");
        QCOMPARE(model()->filterFreq(0, kLowPassFilter), 1500);
        // A value beyond the range becomes its limit; kilo notation is read.
        typeInto(box.freqEdit(), "30000");
        QCOMPARE(model()->filterFreq(0, kLowPassFilter), 20000);
        QCOMPARE(box.freqEdit()->text(), QStringLiteral("20000"));
        typeInto(box.freqEdit(), "2k5");
        QCOMPARE(model()->filterFreq(0, kLowPassFilter), 2500);
    }

    void knobTopPressSetsFrequency()
    {
        selectEqGroup({0});
        storeCrossover(0, kHighPassFilter, 80, 2, CrossoverMath::qOfFamily(0));
        FrequencyConfigBox box;
        box.setKind(FrequencyConfigBox::HighPass);
        // A fixed size gives the knob a definite geometry, so the point near its top edge maps to
        // the same value on every run.
        box.resize(300, 300);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        Knob* knob = box.knob();
        // This point is at the horizontal centre, two pixels below the top edge. The test name
        // says a press there sets the frequency rather than starting a turn.
        const QPoint top((knob->width() - 1) / 2, 2);
        // The spy records every value the knob emits, so the first emission can be checked apart
        // from the value the knob settles on.
        QSignalSpy turns(knob, &Knob::valueChanged);
        PointerEvents::press(knob, top);
        PointerEvents::release(knob, top);
        // 934 steps.
        QVERIFY(!turns.isEmpty());
        QCOMPARE(turns.at(0).at(0).toDouble(), 9.308042521874388);
        // The release keeps the press's value; the knob then shows the
        // frequency the model holds.
        QCOMPARE(knob->value(), std::log2(634.0));
        // The stored 80 Hz is replaced by 634 Hz, and the edit shows the same number.
        QCOMPARE(model()->filterFreq(0, kHighPassFilter), 634);
        QCOMPARE(box.freqEdit()->value(), 634.0);
    }

    void slopeButtonOfStoredOrder_data()
    {
        QTest::addColumn<double>("order");
        QTest::addColumn<int>("checked"); // -1: none
        QTest::addColumn<bool>("enabled");
        QTest::newRow("off") << 0.0 << -1 << false;
        QTest::newRow("24 dB") << 4.0 << 3 << true;
        QTest::newRow("48 dB") << 8.0 << 7 << true;
        // Button index is the order minus one: order 4 checks index 3 and order 8 checks index 7.
        // Order 9 has no button, so none is checked even though the filter runs.
        QTest::newRow("beyond the buttons") << 9.0 << -1 << true;
    }
    void slopeButtonOfStoredOrder()
    {
        QFETCH(double, order);
        QFETCH(int, checked);
        QFETCH(bool, enabled);
        selectEqGroup({0});
        FrequencyConfigBox box;
        box.setKind(FrequencyConfigBox::HighPass);
        // The filter is stored at order 4 and synced. Then only its enable value is overwritten
        // with the row's order and synced again, so the second sync must take the order from the
        // enable value.
        storeCrossover(0, kHighPassFilter, 300, 4, CrossoverMath::qOfFamily(0));
        box.syncDisplay();
        device()->setFilterEnable(0, kHighPassFilter, order);
        box.syncDisplay();
        // Only the button at the expected index may be checked. A row with -1 requires every
        // button to be unchecked.
        for (int id = 0; id < box.slopeButtons().size(); ++id)
            QCOMPARE(box.slopeButtons().at(id)->isChecked(), id == checked);
        QCOMPARE(box.isEnabled(), enabled);
        QCOMPARE(box.freqEdit()->value(), 300.0); // still shown while off
    }

    void slopeButtonMovesGroup()
    {
        // Channel 1 runs at order 1 and channel 0 at order 2, and channel 0 is the selected
        // channel in the group {1, 0}. The 24 dB click moves channel 0 by +2 to order 4, and
        // channel 1 by the same +2 to order 3.
        storeCrossover(1, kLowPassFilter, 3000, 1, CrossoverMath::qOfFamily(0));
        storeCrossover(0, kLowPassFilter, 3000, 2, CrossoverMath::qOfFamily(0));
        selectEqGroup({1, 0});
        FrequencyConfigBox box;
        box.setKind(FrequencyConfigBox::LowPass);
        box.show();
        QTest::mouseClick(box.slopeButtons().at(3), Qt::LeftButton); // "24"
        QCOMPARE(model()->filterEnable(0, kLowPassFilter), 4.0);
        QCOMPARE(model()->filterEnable(1, kLowPassFilter), 3.0); // moved by the same amount
    }

    // Band-pass switches on what is off and keeps a running filter's slope.
    void bandPassKeepsRunningSlope_data()
    {
        QTest::addColumn<quint32>("modelCode");
        QTest::addColumn<double>("onOrder");
        // The order that band-pass gives to a filter it switches on: 1 on the twelve-output model
        // and 2 on the single-family one.
        QTest::newRow("12 outputs") << kTwelveOutputs << 1.0;
        QTest::newRow("single-family model") << kSingleFamily << 2.0;
    }
    void bandPassKeepsRunningSlope()
    {
        QFETCH(quint32, modelCode);
        QFETCH(double, onOrder);
        // The model is changed before the group and the box exist, so the box is built for that
        // model.
        DevManager::instance()->setSelectedModel(modelCode);
        storeCrossover(0, kHighPassFilter, 80, 4, CrossoverMath::qOfFamily(0));
        selectEqGroup({1, 0});
        CrossOverBox box;
        box.show();
        // Only the 80 Hz high-pass is on and the low-pass is off from init, so the box shows
        // high-pass mode.
        QVERIFY(box.modeButton(CrossoverMath::HighPass)->isChecked());
        clickMode(box, CrossoverMath::BandPass);
        // Channel 0's running high-pass keeps order 4. Every filter that was off, including both
        // of channel 1's, comes on at the row's order.
        QCOMPARE(model()->filterEnable(0, kHighPassFilter), 4.0);
        QCOMPARE(model()->filterEnable(0, kLowPassFilter), onOrder);
        QCOMPARE(model()->filterEnable(1, kHighPassFilter), onOrder);
        QCOMPARE(model()->filterEnable(1, kLowPassFilter), onOrder);

        // CH1 and CH2 drive tweeters in the default block: switching their
        // high-pass off asks first.
        m_prompt.questions.clear();
        m_prompt.answers = {true};
        model()->speakerGuard().forgetConsents(); // the other row's consent
        // Low-pass mode switches the high-passes off after a single question for the group. The
        // low-pass orders set by band-pass stay.
        clickMode(box, CrossoverMath::LowPass);
        QCOMPARE(m_prompt.questions.size(), 1);
        QCOMPARE(model()->filterEnable(0, kHighPassFilter), 0.0);
        QCOMPARE(model()->filterEnable(0, kLowPassFilter), onOrder);
        // Off then switches the remaining low-passes off on both channels.
        clickMode(box, CrossoverMath::Off);
        QCOMPARE(model()->filterEnable(0, kLowPassFilter), 0.0);
        QCOMPARE(model()->filterEnable(1, kLowPassFilter), 0.0);
    }

    // Every group channel ends on the family's Q, whatever Q it had.
    void familyGivesEveryChannelItsQ()
    {
        // Channel 1 holds a Q of 0.9 and channel 0 the first family's Q. The box starts on index
        // 0, the family that the selected channel's Q gives.
        storeCrossover(1, kLowPassFilter, 3000, 2, 0.9);
        storeCrossover(0, kLowPassFilter, 500, 2, CrossoverMath::qOfFamily(0));
        selectEqGroup({1, 0});
        CrossOverBox box;
        QCOMPARE(box.familyBox(1)->currentIndex(), 0);
        box.familyBox(1)->setCurrentIndex(1); // BESSEL
        // Both group channels end on the same Q, although channel 1 started from another one.
        // Channel 1 keeps its own frequency.
        QCOMPARE(model()->filterQ(0, kLowPassFilter), 0.72010678f);
        QCOMPARE(model()->filterQ(1, kLowPassFilter), 0.72010678f);
        QCOMPARE(model()->filterFreq(1, kLowPassFilter), 3000); // own frequency kept
        QCOMPARE(model()->filterQ(0, kHighPassFilter), 0.70710677f);
    }

    void familyShownFromQ_data()
    {
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("family");
        // Neither 0.70 nor 9.0 is set through qOfFamily. The rows expect index 0 for 0.70 and
        // index 2 for 9.0, so the shown family comes from the stored Q, not from an exact match.
        QTest::newRow("0.70") << 0.70 << 0;
        QTest::newRow("Linkwitz") << double(CrossoverMath::qOfFamily(2)) << 2;
        QTest::newRow("9.0") << 9.0 << 2;
    }
    void familyShownFromQ()
    {
        QFETCH(double, q);
        QFETCH(int, family);
        // The Q is stored before the group is selected and the box is built, so the index comes
        // from the box's first read.
        storeCrossover(0, kHighPassFilter, 100, 2, q);
        selectEqGroup({0});
        CrossOverBox box;
        QCOMPARE(box.familyBox(0)->currentIndex(), family);
    }

    // The family list is rebuilt when the model changes.
    void familyListFollowsModel()
    {
        storeCrossover(0, kLowPassFilter, 500, 2, CrossoverMath::qOfFamily(2));
        selectEqGroup({0});
        CrossOverBox box;
        // familyBox(1) is the low-pass row, whose Q was stored above. On the twelve-output model
        // it lists three families.
        QCOMPARE(box.familyBox(1)->count(), 3);
        QCOMPARE(box.familyBox(1)->objectName(), QStringLiteral("TypeSelCom"));
        // The single-family model shrinks the list to one entry and changes the object name. Going
        // back restores index 2, and the stored Q still equals family 2's, so the switch did not
        // rewrite it.
        DevManager::instance()->setSelectedModel(kSingleFamily);
        QCOMPARE(box.familyBox(1)->count(), 1);
        QCOMPARE(box.familyBox(1)->currentIndex(), 0);
        QCOMPARE(box.familyBox(1)->objectName(), QStringLiteral("TypeNonSelCom"));
        DevManager::instance()->setSelectedModel(kTwelveOutputs);
        QCOMPARE(box.familyBox(1)->count(), 3);
        QCOMPARE(box.familyBox(1)->currentIndex(), 2); // the shown family is kept
        QCOMPARE(model()->filterQ(0, kLowPassFilter), float(CrossoverMath::qOfFamily(2)));
    }

    void crossoverMemoryRecordsShownState()
    {
        storeCrossover(5, kHighPassFilter, 80, 4, CrossoverMath::qOfFamily(0));
        selectEqGroup({5});
        CrossOverBox box;
        // Saving the normal memory for channel 5 records what the box shows: the 80 Hz high-pass
        // in both high-pass fields, the 20000 Hz low-pass left by init, and mode 0.
        MementoManager::instance()->emitSaveNorMem(5);
        // The pointer is kept and read again after the sub save, so both saves fill the same
        // record.
        const Memento* record = MementoManager::instance()->memento(5);
        QCOMPARE(record->normalHpFreq, 80);
        QCOMPARE(record->normalHpFreq2, 80);
        QCOMPARE(record->normalLpFreq, 20000);
        QCOMPARE(record->normalMode, 0);
        MementoManager::instance()->emitSaveSubMem(5);
        QCOMPARE(record->subHpFreq, 80);
        QCOMPARE(record->subMode, 0);
    }

    void graphicModeFixesFrequencyAndQ()
    {
        selectEqGroup({0});
        EQConfigPanel panel;
        // The EQ type changes after the panel exists, so the sliders must react to the change, not
        // only to their construction.
        model()->setEqType(kGraphicEq);
        for (EQSlider* slider : panel.sliders()) {
            QVERIFY(!slider->freqEdit()->isEnabled());
            QVERIFY(!slider->qEdit()->isEnabled());
            QVERIFY(slider->gainEdit()->isEnabled());
            QVERIFY(slider->typeBox()->isEnabled());
        }
        model()->setEqType(kParametricEq);
        // Back in parametric mode, band 4's frequency and Q edits are enabled again.
        QVERIFY(panel.sliders().at(4)->freqEdit()->isEnabled());
        QVERIFY(panel.sliders().at(4)->qEdit()->isEnabled());
    }

    void allPassTypeIsHighlighted()
    {
        selectEqGroup({1, 0});
        EQConfigPanel panel;
        EQSlider* band5 = panel.sliders().at(5);
        band5->typeBox()->setCurrentIndex(1); // APF1
        // The type codes stored on every group channel are 9 for APF1, 8 for APF2 and 0 for PEAK.
        // The highlight is looked up by band index and is off again once PEAK is chosen.
        QCOMPARE(model()->filterType(0, 5), 9);
        QCOMPARE(model()->filterType(1, 5), 9);
        QVERIFY(BgCComboBox::isHighlighted(5));
        band5->typeBox()->setCurrentIndex(2); // APF2
        QCOMPARE(model()->filterType(0, 5), 8);
        band5->typeBox()->setCurrentIndex(0); // PEAK
        QCOMPARE(model()->filterType(0, 5), 0);
        QVERIFY(!BgCComboBox::isHighlighted(5));
    }

    // An unknown type code shows the first type, unhighlighted, and keeps the code.
    void unknownTypeShowsFirstType()
    {
        // Channel 1 gets code 9, which the box shows as index 1 with highlight. Channel 0 gets 5,
        // a code the box has no entry for.
        device()->setFilterType(1, 3, 9);
        device()->setFilterType(0, 3, 5);
        selectEqGroup({1});
        EQConfigPanel panel;
        EQSlider* band3 = panel.sliders().at(3);
        QCOMPARE(band3->typeBox()->currentIndex(), 1);
        QVERIFY(BgCComboBox::isHighlighted(3));
        selectEqGroup({0});
        // Selecting channel 0 shows index 0 without highlight, while the 5 stays in the model, so
        // showing the type does not rewrite the code.
        QCOMPARE(band3->typeBox()->currentIndex(), 0);
        QVERIFY(!BgCComboBox::isHighlighted(3));
        QCOMPARE(model()->filterType(0, 3), 5);
        // Both codes are put back to 0, because the device keeps them for later tests and init
        // does not reset band types.
        device()->setFilterType(0, 3, 0);
        device()->setFilterType(1, 3, 0);
    }

    // The indicator follows the gain as the one-decimal edit shows it.
    void indicatorColours_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("state");
        QTest::newRow("0.04 shows 0.0: flat") << true << 0.04 << 0;
        QTest::newRow("0.05 shows 0.1: on") << true << 0.05 << 1;
        QTest::newRow("0.1") << true << 0.1 << 1;
        QTest::newRow("-0.1") << true << -0.1 << 1;
        QTest::newRow("-0.04") << true << -0.04 << 0;
        QTest::newRow("off") << false << 0.0 << 2;
        QTest::newRow("off with gain") << false << 5.0 << 2;
    }
    void indicatorColours()
    {
        QFETCH(bool, on);
        QFETCH(double, gain);
        QFETCH(int, state);
        device()->setFilter(0, 7, 400, gain, 2.0);
        device()->setFilterEnable(0, 7, on ? 1 : 0);
        selectEqGroup({0});
        EQConfigPanel panel;
        threeSwitchBtn* indicator = panel.sliders().at(7)->enableButton();
        // State and checked are separate. An off band has state 2 and is unchecked, while a flat
        // band has state 0 but is still checked.
        QCOMPARE(indicator->state(), state);
        QCOMPARE(indicator->isChecked(), on);
        // Each state index picks its image from the list: white for 0, green for 1 and red for 2.
        QCOMPARE(threeSwitchBtn::imageOf(state),
                 QStringList({":/images/white_circle.png", ":/images/green_circle.png",
                              ":/images/red_circle.png"})
                     .at(state));
    }

    // Values the amplifier holds beyond the ranges: a value that is not a
    // finite number shows as "--" with the indicator unlit, a finite one
    // at the nearest limit. Typing a value over "--" writes it.
    void outOfRangeBandValues_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("freq");
        QTest::addColumn<QString>("gainText");
        QTest::addColumn<QString>("qText");
        QTest::addColumn<QString>("freqText");
        QTest::addColumn<int>("state");
        // These values are stored straight through the device, outside the edits' ranges.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("gain not a number") << nan << 2.0 << 400 << "--"
                                           << "2.0"
                                           << "400" << 0;
        QTest::newRow("gain infinite") << -inf << 2.0 << 400 << "--"
                                       << "2.0"
                                       << "400" << 0;
        QTest::newRow("Q not a number") << 3.0 << nan << 400 << "3.0"
                                        << "--"
                                        << "400" << 1;
        // Finite values past the ranges are shown at the limits: gain 99 as 12.0, Q 1e30 as 9.0
        // and frequency 99999 as 20000. The indicator stays lit.
        QTest::newRow("finite values clamped") << 99.0 << 1e30 << 99999 << "12.0"
                                               << "9.0"
                                               << "20000" << 1;
    }
    void outOfRangeBandValues()
    {
        QFETCH(double, gain);
        QFETCH(double, q);
        QFETCH(int, freq);
        QFETCH(QString, gainText);
        QFETCH(QString, qText);
        QFETCH(QString, freqText);
        QFETCH(int, state);
        device()->setFilter(0, 7, freq, gain, q);
        device()->setFilterEnable(0, 7, 1);
        selectEqGroup({0});
        EQConfigPanel panel;
        panel.show();
        EQSlider* column = panel.sliders().at(7);
        QCOMPARE(column->gainEdit()->text(), gainText);
        QCOMPARE(column->qEdit()->text(), qText);
        QCOMPARE(column->freqEdit()->text(), freqText);
        QCOMPARE(column->enableButton()->state(), state);

        // The gain edit is typed into when the gain is not finite; otherwise the Q edit is, which
        // shows either -- or a clamped value.
        DoubleSpinBox* edit = std::isfinite(gain) ? column->qEdit() : column->gainEdit();
        typeInto(edit, "2");
        // In every row the typed 2 reaches the model, replacing NaN, infinity or the out-of-range
        // value.
        QCOMPARE(std::isfinite(gain) ? model()->filterQ(0, 7) : model()->filterGain(0, 7), 2.0);
        // Band 7 of channel 0 is put back to finite values for the tests that follow.
        device()->setFilter(0, 7, 400, 0.0, 2.0);
    }

    void indicatorSwitchesBandOfGroup()
    {
        selectEqGroup({1, 0});
        EQConfigPanel panel;
        panel.show();
        threeSwitchBtn* indicator = panel.sliders().at(9)->enableButton();
        QVERIFY(indicator->isChecked());
        // The click switches band 9 off on both group channels and shows state 2. A second click
        // switches it back on.
        QTest::mouseClick(indicator, Qt::LeftButton);
        QCOMPARE(model()->filterEnable(0, 9), 0.0);
        QCOMPARE(model()->filterEnable(1, 9), 0.0);
        QCOMPARE(indicator->state(), 2);
        QTest::mouseClick(indicator, Qt::LeftButton);
        QCOMPARE(model()->filterEnable(1, 9), 1.0);
    }

    // A slider step sends one group change; the edit follows without a second one.
    void gainSliderMovesGroup()
    {
        // Channel 1 sits 2 dB below channel 0. Moving the selected channel 0 to +3 therefore takes
        // channel 1 to +1.
        device()->setFilter(1, 12, 250, -2.0, 5.8);
        device()->setFilter(0, 12, 250, 0.0, 5.8);
        selectEqGroup({1, 0});
        EQConfigPanel panel;
        EQSlider* band12 = panel.sliders().at(12);
        // The spy counts emissions of eqParamChanged. One emission covers the whole group, so the
        // edit's update to 3.0 must not emit again.
        QSignalSpy changes(model(), &DataManager::eqParamChanged);
        band12->gainSlider()->setValue(3.0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(model()->filterGain(0, 12), 3.0f);
        QCOMPARE(model()->filterGain(1, 12), 1.0f);
        QCOMPARE(band12->gainEdit()->value(), 3.0);
    }

    void qEditIsLimitedByModel()
    {
        selectEqGroup({0});
        EQConfigPanel panel;
        panel.show();
        EQSlider* band2 = panel.sliders().at(2);
        QCOMPARE(band2->qEdit()->minimum(), 0.0);
        QCOMPARE(band2->qEdit()->maximum(), 9.0);
        QCOMPARE(band2->gainEdit()->minimum(), -18.0);
        QCOMPARE(band2->gainEdit()->maximum(), 12.0);
        // 0.2 is inside the edit's own 0.0 minimum but below what the model accepts. The model
        // stores 0.7, and the edit shows 0.7 back.
        typeInto(band2->qEdit(), "0.2");
        QCOMPARE(model()->filterQ(0, 2), 0.7f);
        QCOMPARE(band2->qEdit()->value(), 0.7);
    }

    void bypassAllWithMixedState()
    {
        EQWaveControler controler;
        QPushButton* bypass = controler.bypassButton();
        // The button follows the channels only when all of them agree. A mixture of bypassed and
        // running channels leaves it as it was, whether checked or unchecked.
        QVERIFY(!bypass->isChecked());
        model()->setEqBypass(0, true);
        model()->setEqBypass(1, true);
        QVERIFY(controler.channelSwitches().at(0)->isChecked());
        QVERIFY(!bypass->isChecked()); // a mixture keeps the state
        bypass->setChecked(true);
        model()->setEqBypass(1, false);
        QVERIFY(bypass->isChecked());

        QTest::mouseClick(bypass, Qt::LeftButton); // unchecks: restores all
        for (int chn = 0; chn < 12; ++chn)
            QVERIFY(!model()->eqBypass(chn));
        // Checking it again bypasses all twelve channels, and their switches show checked.
        QTest::mouseClick(bypass, Qt::LeftButton);
        for (int chn = 0; chn < 12; ++chn) {
            QVERIFY(model()->eqBypass(chn));
            QVERIFY(controler.channelSwitches().at(chn)->isChecked());
        }
    }

    void channelSwitchBypassesItsChannel()
    {
        EQWaveControler controler;
        controler.show();
        // Channel switch 4 bypasses channel 4 alone; its neighbour keeps running.
        QTest::mouseClick(controler.channelSwitches().at(4), Qt::LeftButton);
        QVERIFY(model()->eqBypass(4));
        QVERIFY(!model()->eqBypass(3));
    }

    // An 8-output model: CH9..CH12 hidden, Bypass sets and counts its 8 channels.
    void bypassAllOnEightOutputs()
    {
        DevManager::instance()->setSelectedModel(kEightOutputs);
        EQWaveControler controler;
        // The controller is never shown, so isVisibleTo(&controler) is needed. Plain isVisible
        // would be false for every switch.
        for (int chn = 0; chn < 12; ++chn)
            QCOMPARE(controler.channelSwitches().at(chn)->isVisibleTo(&controler), chn < 8);
        for (int chn = 0; chn < 8; ++chn)
            model()->setEqBypass(chn, true);
        // Bypassing the eight outputs is enough to check the button, so channels 9 to 12 are not
        // counted.
        QVERIFY(controler.bypassButton()->isChecked());
        QTest::mouseClick(controler.bypassButton(), Qt::LeftButton);
        for (int chn = 0; chn < 8; ++chn)
            QVERIFY(!model()->eqBypass(chn));
        QVERIFY(!controler.bypassButton()->isChecked());
    }

    void eqTypeButtonsFollowStoredSetting()
    {
        EQWaveControler controler;
        // Both type buttons are hidden, yet button 0 holds the checked state for the parametric
        // type that init sets.
        QVERIFY(controler.eqTypeButton(0)->isChecked());
        QVERIFY(!controler.eqTypeButton(0)->isVisibleTo(&controler));
        QVERIFY(!controler.eqTypeButton(1)->isVisibleTo(&controler));
        // click() still runs the handler of a hidden button. The handler sets graphic EQ and
        // stores 1 under Setup/EQType in the user's native settings.
        controler.eqTypeButton(1)->click();
        QCOMPARE(model()->eqType(), kGraphicEq);
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "tarsk", "plim");
        QCOMPARE(settings.value("Setup/EQType").toInt(), 1);
        // A controller built afterwards reads the stored choice and checks button 1.
        EQWaveControler rebuilt;
        QVERIFY(rebuilt.eqTypeButton(1)->isChecked());
        // Clicking button 0 returns the model to type 0.
        controler.eqTypeButton(0)->click();
        QCOMPARE(model()->eqType(), 0);
    }

    // Reset rewrites every band of the group: only after the user agrees.
    void resetAsksFirst()
    {
        // Band 4 of both channels starts away from its default: 77 Hz at +6 dB and 88 Hz at -3 dB.
        device()->setFilter(0, 4, 77, 6.0, 2.0);
        device()->setFilter(1, 4, 88, -3.0, 1.0);
        selectEqGroup({1, 0});
        EQWaveControler controler;
        m_prompt.questions.clear();
        // After a no, the rig records one question, the bands stay untouched and the button stays
        // enabled.
        m_prompt.answers = {false};
        controler.resetButton()->click();
        QCOMPARE(m_prompt.questions.size(), 1);
        QCOMPARE(model()->filterGain(0, 4), 6.0f);
        QVERIFY(controler.resetButton()->isEnabled());
        m_prompt.answers = {true};
        controler.resetButton()->click();
        // After a yes, band 4 of both channels goes to 0 dB, the band's table frequency and Q 5.8.
        for (int chn : {0, 1}) {
            QCOMPARE(model()->filterGain(chn, 4), 0.0f);
            QCOMPARE(model()->filterFreq(chn, 4), kEqBandFrequencies[4]);
            QCOMPARE(model()->filterQ(chn, 4), 5.8f);
        }
    }

    void homePageFillsItsCells()
    {
        HomePage page;
        QCOMPARE(page.lowPassBox()->kind(), int(FrequencyConfigBox::LowPass));
        QCOMPARE(page.highPassBox()->kind(), int(FrequencyConfigBox::HighPass));
        QCOMPARE(page.lowPassBox()->objectName(), QStringLiteral("LPConfigBox"));
        // Selecting the group {2, 5} switches on exactly those two display switches and leaves
        // channel 0 off.
        selectEqGroup({2, 5});
        QCOMPARE(page.eqDisplayPanel()->switchesState(), page.waveSwitcher()->switchStates());
        QVERIFY(page.eqDisplayPanel()->switchesState().at(2));
        QVERIFY(page.eqDisplayPanel()->switchesState().at(5));
        QVERIFY(!page.eqDisplayPanel()->switchesState().at(0));
    }

    // The selected channel's frequency entered again, by edit or knob, brings
    // the linked channels that hold another one into line.
    void reenteredFrequencyAlignsTheGroup_data()
    {
        QTest::addColumn<bool>("byKnob");
        QTest::newRow("edit") << false;
        QTest::newRow("knob") << true;
    }
    void reenteredFrequencyAlignsTheGroup()
    {
        QFETCH(bool, byKnob);
        // Selected channel 0 already holds 634 Hz, the value that both the typed entry and the
        // knob's top press give. The entry is no change for channel 0, but channel 1 at 3 kHz must
        // still move to 634.
        storeCrossover(0, kLowPassFilter, 634, 2, CrossoverMath::qOfFamily(0));
        storeCrossover(1, kLowPassFilter, 3000, 2, CrossoverMath::qOfFamily(0));
        selectEqGroup({1, 0});
        FrequencyConfigBox box;
        box.setKind(FrequencyConfigBox::LowPass);
        box.show();
        if (byKnob) {
            Knob* knob = box.knob();
            const QPoint top((knob->width() - 1) / 2, 2); // 634 Hz
            PointerEvents::press(knob, top);
            PointerEvents::release(knob, top);
        } else {
            typeInto(box.freqEdit(), "634");
        }
        QCOMPARE(model()->filterFreq(1, kLowPassFilter), 634);
        QCOMPARE(model()->filterFreq(0, kLowPassFilter), 634);
    }

    // --- against the simulated amplifier ------------------------------------

    // Leaving an edit or pressing a button without a new value sends nothing.
    void unchangedEditsSendNothing()
    {
        // Attaches the simulated amplifier for this test and the later ones. waitForWrites lets
        // queued writes finish before the received list is cleared.
        QVERIFY(m_link.connectPlain(kTwelveOutputs));
        // The low-pass is at order 3, which is why slope button 2 ("18") is the checked one below.
        storeCrossover(0, kLowPassFilter, 2000, 3, CrossoverMath::qOfFamily(0));
        selectEqGroup({0});
        QVERIFY(ProgramRig::waitForWrites());
        FrequencyConfigBox box;
        box.setKind(FrequencyConfigBox::LowPass);
        CrossOverBox crossover;
        EQConfigPanel panel;
        box.show();
        crossover.show();
        panel.show();
        m_link.clearReceived();

        // Each of these actions enters a value already held: 2000 Hz, the checked slope, the
        // current mode, 0 dB and band 6's table frequency.
        typeInto(box.freqEdit(), "2000");
        QTest::mouseClick(box.slopeButtons().at(2), Qt::LeftButton); // the checked "18"
        clickMode(crossover, CrossoverMath::LowPass);                // the checked mode
        typeInto(panel.sliders().at(6)->gainEdit(), "0");
        typeInto(panel.sliders().at(6)->freqEdit(), QString::number(kEqBandFrequencies[6]));
        QVERIFY(ProgramRig::waitForWrites());
        QVERIFY(m_link.receivedFilterWrites().isEmpty());

        // A real change to 2500 sends exactly one filter write.
        typeInto(box.freqEdit(), "2500");
        QVERIFY(ProgramRig::waitForWrites());
        QCOMPARE(m_link.receivedFilterWrites().size(), 1);

        // A click on the knob sends its frequency once.
        m_link.clearReceived();
        Knob* knob = box.knob();
        const QPoint top((knob->width() - 1) / 2, 2);
        PointerEvents::press(knob, top);
        PointerEvents::release(knob, top);
        QVERIFY(ProgramRig::waitForWrites());
        QCOMPARE(m_link.receivedFilterWrites().size(), 1);
        // The knob press moves the low-pass from 2500 to 634 Hz with a single write.
        QCOMPARE(model()->filterFreq(0, kLowPassFilter), 634);
    }

    // Edits through the widgets on a group of two linked channels leave the
    // amplifier with the program's block, byte for byte.
    void amplifierEndsWithProgramsBlock()
    {
        // The amplifier attached in unchangedEditsSendNothing is still connected, since QtTest
        // runs the slots in the order they are declared.
        selectEqGroup({3, 2});
        QVERIFY(ProgramRig::waitForWrites());
        HomePage page;
        page.resize(1169, 650);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // Crossover: band-pass, high-pass by knob, low-pass by edit, slopes.
        clickMode(*page.crossOverBox(), CrossoverMath::BandPass);
        Knob* knob = page.highPassBox()->knob();
        // A press near the top followed by moves to the right and down turns the high-pass knob by
        // dragging, not only by a top press.
        PointerEvents::press(knob, QPoint(knob->width() / 2, 2));
        PointerEvents::move(knob, QPoint(knob->width() / 2 + 10, 3));
        PointerEvents::move(knob, QPoint(knob->width() / 2 + 20, 5));
        PointerEvents::release(knob, QPoint(knob->width() / 2 + 20, 5));
        typeInto(page.lowPassBox()->freqEdit(), "3000");
        // Slope index 3 gives the high-pass order 4, which the check of channel 2's enable value
        // below confirms.
        QTest::mouseClick(page.highPassBox()->slopeButtons().at(3), Qt::LeftButton);
        QTest::mouseClick(page.lowPassBox()->slopeButtons().at(1), Qt::LeftButton);
        // familyBox(0) is the high-pass row, as familyShownFromQ reads a high-pass Q from it.
        // Index 2 picks its third family.
        page.crossOverBox()->familyBox(0)->setCurrentIndex(2);

        // EQ band edits.
        EQConfigPanel* panel = page.eqConfigPanel();
        typeInto(panel->sliders().at(10)->gainEdit(), "4.5");
        typeInto(panel->sliders().at(10)->freqEdit(), "210");
        typeInto(panel->sliders().at(10)->qEdit(), "2.5");
        panel->sliders().at(11)->typeBox()->setCurrentIndex(2);
        panel->sliders().at(12)->gainSlider()->setValue(-6.0);
        QTest::mouseClick(panel->sliders().at(13)->enableButton(), Qt::LeftButton);
        panel->sliders().at(13)->typeBox()->setCurrentIndex(1);

        // Bypass one channel of the group and back, then reset.
        EQWaveControler* controler = page.eqWaveControler();
        // Band 20 is edited while channel 2 is bypassed and band 21 after it is back. The block
        // comparison below covers both.
        QTest::mouseClick(controler->channelSwitches().at(2), Qt::LeftButton);
        typeInto(panel->sliders().at(20)->gainEdit(), "3");
        QTest::mouseClick(controler->channelSwitches().at(2), Qt::LeftButton);
        typeInto(panel->sliders().at(21)->gainEdit(), "2");
        QVERIFY(ProgramRig::waitForWrites());
        // Spot checks across both channels show that the group moved together, before the whole
        // block is compared.
        QCOMPARE(model()->filterGain(3, 21), 2.0f);
        QCOMPARE(model()->filterGain(2, 10), 4.5f);
        QCOMPARE(model()->filterEnable(2, kHighPassFilter), 4.0);
        QCOMPARE(model()->filterFreq(3, kLowPassFilter), 3000);
        // The block must match byte for byte, so a write that the amplifier missed, or that
        // carried a different value, fails here.
        QVERIFY(m_link.amplifier()->blockBytes() == device()->params().blockBytes());

        // The reset asks first. The scripted yes lets it rewrite the bands, and the block
        // comparison is repeated afterwards.
        m_prompt.answers = {true};
        controler->resetButton()->click();
        QVERIFY(ProgramRig::waitForWrites());
        QCOMPARE(model()->filterGain(2, 21), 0.0f);
        QVERIFY(m_link.amplifier()->blockBytes() == device()->params().blockBytes());
    }

private:
    // The rig and the prompt live for the whole run, so the amplifier connection and the recorded
    // questions carry over from test to test.
    ProgramRig m_link;
    ScriptedPrompt m_prompt;
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot in order.
QTEST_MAIN(TestEqEditing)
#include "tst_eqediting.moc"
