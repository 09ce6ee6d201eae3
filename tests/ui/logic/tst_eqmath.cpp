/*
 * Checks the widget-free mappings behind the crossover boxes and the EQ editor. These turn filter
 * orders into slope buttons, place frequencies on a base-2 logarithmic knob, and give each
 * crossover family's Q and the rules of each amplifier model. Band type codes and the band
 * indicator state are covered too, along with the pixel layouts of an EQ column, the ruler and the
 * channel switches. Each data slot lists rows, and its partner slot compares one call's result per
 * row, with garbled inputs such as NaN, infinity and negatives among them.
 */
#include "device/ModelTable.h"
#include "ui/logic/CrossoverMath.h"
#include "ui/logic/EqMath.h"
#include "ui/logic/KnobGeometry.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Value mappings and placements of the crossover boxes and the EQ editor,
// checked without widgets.
class TestEqMath : public QObject
{
    Q_OBJECT
private slots:
    void slopeButtonOfOrder_data()
    {
        QTest::addColumn<double>("order");
        QTest::addColumn<int>("button");
        // Orders 1 up to just under 9 give the button for the order's whole part minus one: 2.5
        // gives button 1 and 8.9 gives button 7. Anything else, including 0, 9 and up, negative,
        // NaN or infinite, gives -1 for no button.
        QTest::newRow("off") << 0.0 << -1;
        QTest::newRow("6 dB") << 1.0 << 0;
        QTest::newRow("24 dB") << 4.0 << 3;
        QTest::newRow("48 dB") << 8.0 << 7;
        QTest::newRow("fraction within") << 2.5 << 1;
        QTest::newRow("fraction of the last") << 8.9 << 7;
        QTest::newRow("beyond the buttons") << 9.0 << -1;
        QTest::newRow("far beyond") << 1e9 << -1;
        QTest::newRow("negative") << -3.0 << -1;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << -1;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << -1;
    }
    void slopeButtonOfOrder()
    {
        QFETCH(double, order);
        QFETCH(int, button);
        QCOMPARE(CrossoverMath::buttonOfOrder(order), button);
    }

    void slopeOfButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("slope");
        // Each button is 6 dB steeper than the one before: button 3 gives -6 × 4 = -24.
        QTest::newRow("6") << 0 << -6;
        QTest::newRow("24") << 3 << -24;
        QTest::newRow("48") << 7 << -48;
    }
    void slopeOfButton()
    {
        QFETCH(int, button);
        QFETCH(int, slope);
        QCOMPARE(CrossoverMath::slopeOfButton(button), slope);
    }

    void knobScale()
    {
        const CrossoverMath::KnobScale scale = CrossoverMath::knobScale(20, 20000);
        // The knob runs in base-2 logarithms of the frequency. log2(20) is 4.3219 and log2(20000)
        // is 14.2877, and a single step is one thousandth of the 9.9658 span.
        QCOMPARE(scale.minimum, 4.321928094887363);
        QCOMPARE(scale.maximum, 14.287712379549449);
        QCOMPARE(scale.singleStep, 0.009965784284662086);
    }

    // A press at the top of the knob: the knob angle 135 gives the mid value,
    // rounded to 934 steps, and the frequency of that value.
    void knobTopPress()
    {
        const CrossoverMath::KnobScale scale = CrossoverMath::knobScale(20, 20000);
        const double v = knobValueAt(knobAngleFromScreen(knobScreenAngle(0, 10)), scale.minimum,
                                     scale.maximum, scale.singleStep);
        // 934 steps of 0.0099658 give 9.308, and 2 to that power is about 633.9, which the knob
        // reports as 634 Hz.
        QCOMPARE(std::lround(v / scale.singleStep), 934L);
        QCOMPARE(v, 9.308042521874388);
        QCOMPARE(CrossoverMath::frequencyOfKnobValue(v), 634);
    }

    void knobFrequency_data()
    {
        QTest::addColumn<double>("freq");
        QTest::newRow("bottom") << 20.0;
        QTest::newRow("1 kHz") << 1000.0;
        QTest::newRow("top") << 20000.0;
    }
    void knobFrequency()
    {
        QFETCH(double, freq);
        // Mapping a frequency to the knob and back gives the whole number of Hz exactly, at both
        // ends and in the middle.
        QCOMPARE(CrossoverMath::frequencyOfKnobValue(CrossoverMath::knobValueOfFrequency(freq)),
                 int(freq));
    }

    void knobValueOfGarbledFrequency()
    {
        // Neither 0 nor a negative frequency has a logarithm, yet the knob value must stay finite.
        QVERIFY(std::isfinite(CrossoverMath::knobValueOfFrequency(0)));
        QVERIFY(std::isfinite(CrossoverMath::knobValueOfFrequency(-5)));
    }

    void familyQ_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<float>("q");
        // Butterworth's Q is 1/√2. Bessel and Linkwitz each lie about 0.013 above the family
        // before.
        QTest::newRow("Butterworth") << 0 << 0.70710677f;
        QTest::newRow("Bessel") << 1 << 0.72010678f;
        QTest::newRow("Linkwitz") << 2 << 0.73310679f;
    }
    void familyQ()
    {
        QFETCH(int, family);
        QFETCH(float, q);
        QCOMPARE(float(CrossoverMath::qOfFamily(family)), q);
        // The double value is checked exactly, not only after rounding to float.
        QCOMPARE(CrossoverMath::qOfFamily(1), 0.7201067805290222);
        QCOMPARE(CrossoverMath::familyOfQ(CrossoverMath::qOfFamily(family)), family);
    }

    void familyOfQ_data()
    {
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("family");
        QTest::newRow("0.70 is Butterworth") << 0.70 << 0;
        QTest::newRow("below is Butterworth") << 0.1 << 0;
        // 0.7200 is just under Bessel's 0.72011 and still counts as Butterworth. Very low Q counts
        // as Butterworth too, 9.0 as Linkwitz, and NaN falls back to family 0.
        QTest::newRow("just under Bessel") << 0.7200 << 0;
        QTest::newRow("9.0 is Linkwitz") << 9.0 << 2;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void familyOfQ()
    {
        QFETCH(double, q);
        QFETCH(int, family);
        QCOMPARE(CrossoverMath::familyOfQ(q), family);
    }

    void modelRules_data()
    {
        QTest::addColumn<uint>("model");
        QTest::addColumn<int>("families");
        QTest::addColumn<int>("onOrder");
        // A single-family model offers one family and switches a crossover on at order 2. The
        // 12-output model and model 0 offer three families and switch on at order 1.
        QTest::newRow("single-family model") << ModelTable::kKestaB << 1 << 2;
        QTest::newRow("12 outputs") << ModelTable::kKestaM << 3 << 1;
        QTest::newRow("no model") << 0u << 3 << 1;
    }
    void modelRules()
    {
        QFETCH(uint, model);
        QFETCH(int, families);
        QFETCH(int, onOrder);
        QCOMPARE(CrossoverMath::familyCount(model), families);
        QCOMPARE(CrossoverMath::switchOnOrder(model), onOrder);
    }

    void crossoverModes_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<bool>("lowPass");
        QTest::addColumn<int>("mode");
        // The mode must round-trip: modeOf builds it from the two flags, and highPassOn and
        // lowPassOn give them back.
        QTest::newRow("off") << false << false << int(CrossoverMath::Off);
        QTest::newRow("high-pass") << true << false << int(CrossoverMath::HighPass);
        QTest::newRow("low-pass") << false << true << int(CrossoverMath::LowPass);
        QTest::newRow("band-pass") << true << true << int(CrossoverMath::BandPass);
    }
    void crossoverModes()
    {
        QFETCH(bool, highPass);
        QFETCH(bool, lowPass);
        QFETCH(int, mode);
        QCOMPARE(int(CrossoverMath::modeOf(highPass, lowPass)), mode);
        QCOMPARE(CrossoverMath::highPassOn(CrossoverMath::Mode(mode)), highPass);
        QCOMPARE(CrossoverMath::lowPassOn(CrossoverMath::Mode(mode)), lowPass);
    }

    void bandTypes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("peaking") << 0 << 0 << false;
        // Codes 9 and 8 map to indexes 1 and 2 and are highlighted. Unknown code 5 gives -1, so no
        // reverse mapping is checked for it.
        QTest::newRow("all-pass 1") << 9 << 1 << true;
        QTest::newRow("all-pass 2") << 8 << 2 << true;
        QTest::newRow("unknown") << 5 << -1 << false;
    }
    void bandTypes()
    {
        QFETCH(int, code);
        QFETCH(int, index);
        QFETCH(bool, highlighted);
        QCOMPARE(EqMath::typeIndexOfCode(code), index);
        QCOMPARE(EqMath::isTypeHighlighted(index), highlighted);
        if (index >= 0)
            QCOMPARE(EqMath::codeOfTypeIndex(index), code);
    }

    // The gain as the one-decimal edit shows it decides between flat and on.
    void indicator_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("state");
        QTest::newRow("flat") << true << 0.0 << int(EqMath::Flat);
        QTest::newRow("0.1") << true << 0.1 << int(EqMath::Active);
        QTest::newRow("-0.1") << true << -0.1 << int(EqMath::Active);
        QTest::newRow("large") << true << -18.0 << int(EqMath::Active);
        // Off wins over gain: an off band shows Off even with 6 dB. Only an on band tells Flat
        // from Active by its gain.
        QTest::newRow("off and flat") << false << 0.0 << int(EqMath::Off);
        QTest::newRow("off with gain") << false << 6.0 << int(EqMath::Off);
    }
    void indicator()
    {
        QFETCH(bool, on);
        QFETCH(double, gain);
        QFETCH(int, state);
        QCOMPARE(int(EqMath::indicatorOf(on, gain)), state);
    }

    void columnLayout()
    {
        // d = 16, f = 3 at scale 1.
        const EqMath::ColumnLayout layout = EqMath::columnLayout(30, 300, 1.0);
        // With d = 16 and f = 3, the indicator is centred at (30 - 16) / 2 = 7. The type box
        // starts at 16 + 3 = 19 and the gain edit at 19 + 16 + 3 = 38. From the bottom, the Q edit
        // starts at 300 - 1 - 16 = 283 and the frequency edit at 283 - 16 - 3 = 264.
        QCOMPARE(layout.indicator, QRect(7, 0, 16, 16));
        QCOMPARE(layout.typeBox, QRect(0, 19, 30, 16));
        QCOMPARE(layout.gainEdit, QRect(0, 38, 30, 16));
        QCOMPARE(layout.slider.top(), 38 + 16 - 1 + 3);
        QCOMPARE(layout.freqEdit, QRect(0, 300 - 1 - 32 - 3, 30, 16));
        QCOMPARE(layout.qEdit, QRect(0, 300 - 1 - 16, 30, 16));
        // The slider ends f + 1 rows above the frequency edit.
        QCOMPARE(layout.slider.bottom() + 1, layout.freqEdit.top() - 4);
        // A column too short for the slider gives it no height.
        QCOMPARE(EqMath::columnLayout(30, 40, 1.0).slider.height(), 0);
    }

    void columnSpacing_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("columnNeed");
        QTest::addColumn<int>("spacing");
        // 31 columns, 4 px nominal gap.
        QTest::newRow("ample room") << 31 * (33 + 10) << 33 << 4;
        QTest::newRow("just the nominal gap") << 31 * (33 + 4) << 33 << 4;
        QTest::newRow("short: the gap gives way") << 31 * (33 + 2) + 30 << 33 << 2;
        QTest::newRow("shorter: one pixel") << 31 * 34 << 33 << 1;
        QTest::newRow("too short: still one pixel") << 31 * 30 << 33 << 1;
        QTest::newRow("no room at all") << 0 << 33 << 1;
    }
    void columnSpacing()
    {
        QFETCH(int, room);
        QFETCH(int, columnNeed);
        QFETCH(int, spacing);
        QCOMPARE(EqMath::columnSpacing(room, 31, columnNeed, 4), spacing);
        // Whatever the gap, the columns get at least their need where the room allows it.
        if (room >= 31 * (columnNeed + 1))
            QVERIFY((room - 31 * spacing) / 31 >= columnNeed);
    }

    void rulerLayout()
    {
        // h = 12, e = 6 at scale 1, widget 40 x 300.
        const EqMath::RulerLayout layout = EqMath::rulerLayout(40, 300, 12, 1.0, -18, 12, 6);
        // With h = 12 and e = 6, the type label starts at e + h = 18 and the dB label 18 further
        // down at 36. The Q label fills the last 12 rows from 288, and the frequency label sits 18
        // above it at 270.
        QCOMPARE(layout.type, QRect(0, 18, 40, 12));
        QCOMPARE(layout.dB, QRect(0, 36, 40, 12));
        QCOMPARE(layout.q, QRect(0, 288, 40, 12));
        QCOMPARE(layout.freq, QRect(0, 270, 40, 12));
        // Labels every 6 dB from -18 to 12 make six. The -18 label lies 30/31 of the 211 px span
        // below 53: int(257.19) + 2 - 6 = 253. The 12 dB label lies at 53 + 2 - 6 = 49.
        QCOMPARE(layout.labels.size(), 6);
        // u = 47 + 6 = 53, span = 270 - 6 - 53 = 211; divisor 31.
        QCOMPARE(layout.labels.first().dB, -18);
        QCOMPARE(layout.labels.first().rect.top(), int(30 / 31.0 * 211 + 53) + 2 - 6);
        QCOMPARE(layout.labels.last().dB, 12);
        QCOMPARE(layout.labels.last().rect.top(), 53 + 2 - 6);
    }

    void bypassAll_data()
    {
        QTest::addColumn<QList<bool>>("bypassed");
        QTest::addColumn<int>("state");
        // The state is 1 when every channel is bypassed, 0 when none is, and -1 for a mix.
        QTest::newRow("all") << QList<bool>(8, true) << 1;
        QTest::newRow("none") << QList<bool>(8, false) << 0;
        QTest::newRow("mixed") << QList<bool>({true, true, false, false}) << -1;
    }
    void bypassAll()
    {
        QFETCH(QList<bool>, bypassed);
        QFETCH(int, state);
        QCOMPARE(EqMath::bypassAllState(bypassed), state);
    }

    void channelSwitchCells()
    {
        // Channel n goes to column n / 2 and row n % 2, so the switches form a grid two rows high.
        QCOMPARE(EqMath::channelSwitchCell(0), QPoint(0, 0));  // CH1
        QCOMPARE(EqMath::channelSwitchCell(1), QPoint(0, 1));  // CH2
        QCOMPARE(EqMath::channelSwitchCell(10), QPoint(5, 0)); // CH11
        QCOMPARE(EqMath::channelSwitchCell(11), QPoint(5, 1)); // CH12
    }
};

QTEST_GUILESS_MAIN(TestEqMath)
#include "tst_eqmath.moc"
