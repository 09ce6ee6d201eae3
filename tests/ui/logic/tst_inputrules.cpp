/*
 * Runs the input-page rules as plain function calls under QtTest, with no widgets. It covers how
 * source indices are named, which sub sources a main source offers and which one a click writes,
 * and which mix-grid rows and cells are visible. It also covers the routing bit mask, column
 * alignment, and the level and slider mappings. Most checks come in pairs: a _data slot fills
 * named columns and rows, and the slot of the same name fetches one row at a time and compares one
 * call's result with it. Only the sub-source check carries state between calls, in one
 * SubSourceMemory per row.
 */
#include "device/ModelTable.h"
#include "ui/logic/InputSources.h"
#include "ui/logic/MicLevels.h"
#include "ui/logic/MixGrid.h"
#include "ui/logic/SubMixLevels.h"

#include <QtTest>

using namespace InputSources;

// QTest::addColumn and QFETCH can hold only registered metatypes, so both types used as data
// columns are declared here.
Q_DECLARE_METATYPE(InputSources::Name)
Q_DECLARE_METATYPE(InputSources::ModelTraits)

namespace {

// Sets only the two input counts, the aux flag, the model id and the output count; every other
// field, such as spdifInput and usbSource, keeps the value a default ModelTraits has.
ModelTraits traits(int high, int low, bool aux = false, quint32 model = 0, int outputs = 12)
{
    ModelTraits t;
    t.highInputs = high;
    t.lowInputs = low;
    t.auxInput = aux;
    t.model = model;
    t.outputs = outputs;
    return t;
}

// Asks rowShown about rows -1 through rowsBuilt + 2, one below and two above the built range, so
// an expected list without those proves out-of-range rows stay hidden; with 8 rows built it probes
// -1 to 10.
QList<int> shownRows(int source, const ModelTraits& t, int rowsBuilt)
{
    QList<int> rows;
    for (int row = -1; row <= rowsBuilt + 2; ++row) {
        if (MixGrid::rowShown(source, row, t, rowsBuilt))
            rows.append(row);
    }
    return rows;
}

} // namespace

// The model- and source-dependent rules of the input page, the sub-source
// mixer and the microphone page, without widgets.
class TestInputRules : public QObject
{
    Q_OBJECT
private slots:
    // The flags change only two indices here: 1 reads as Aux when auxInput is set and LowIn
    // otherwise, and 4 reads as Usb when usbSource is set and Dsd otherwise.
    void sourceNames_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("aux");
        QTest::addColumn<bool>("usb");
        QTest::addColumn<Name>("name");
        QTest::newRow("high") << 0 << true << true << Name::HighIn;
        QTest::newRow("low") << 1 << false << false << Name::LowIn;
        QTest::newRow("aux") << 1 << true << false << Name::Aux;
        QTest::newRow("bt") << 2 << true << true << Name::Bt;
        QTest::newRow("spdif") << 3 << false << false << Name::Spdif;
        QTest::newRow("dsd") << 4 << false << false << Name::Dsd;
        QTest::newRow("usb") << 4 << false << true << Name::Usb;
    }
    void sourceNames()
    {
        QFETCH(int, source);
        QFETCH(bool, aux);
        QFETCH(bool, usb);
        QFETCH(Name, name);
        ModelTraits t;
        t.auxInput = aux;
        t.usbSource = usb;
        QCOMPARE(nameOf(source, t), name);
    }

    // A digital main source (2 or 4) offers the analogue pair 0 and 1; an analogue main source
    // offers the digital sources 2 and 4, with 3 between them only when the model has an SPDIF
    // input.
    void subSourceChoicesAreOfTheOtherClass_data()
    {
        QTest::addColumn<int>("mainSource");
        QTest::addColumn<bool>("spdif");
        QTest::addColumn<QList<int>>("choices");
        QTest::newRow("BT main") << 2 << true << QList<int>{0, 1};
        QTest::newRow("USB main") << 4 << false << QList<int>{0, 1};
        QTest::newRow("HIGH-IN main, SPDIF model") << 0 << true << QList<int>{2, 3, 4};
        QTest::newRow("LOW-IN main, no SPDIF") << 1 << false << QList<int>{2, 4};
    }
    void subSourceChoicesAreOfTheOtherClass()
    {
        QFETCH(int, mainSource);
        QFETCH(bool, spdif);
        QFETCH(QList<int>, choices);
        ModelTraits t;
        t.spdifInput = spdif;
        QCOMPARE(subSourceChoices(mainSource, t), choices);
    }

    // Each step: the clicked main source, the sub source at that moment and
    // the sub source written (-1: none).
    void subSourceKeptOfTheOtherClass_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("subs");
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("sub LOW-IN, BT and SPDIF leave it")
            << QList<int>{2, 3} << QList<int>{1, 1} << QList<int>{-1, -1};
        QTest::newRow("sub LOW-IN, HIGH-IN takes BT when no digital was seen")
            << QList<int>{0} << QList<int>{1} << QList<int>{2};
        QTest::newRow("sub BT, SPDIF takes LOW-IN when no analogue was seen")
            << QList<int>{3} << QList<int>{2} << QList<int>{1};
        QTest::newRow("sub BT, HIGH-IN leaves it") << QList<int>{0} << QList<int>{2} << QList<int>{-1};
        // Tracing this row: clicking 0 over sub 4 writes nothing, yet 4 is recalled later;
        // clicking 3 over sub 4 needs an analogue sub and, with none seen, gets 1; clicking 1 over
        // sub 1 then gets the recalled 4. The next row mirrors it, with 2 as the digital default
        // and 0 recalled.
        QTest::newRow("last digital seen is kept")
            << QList<int>{0, 3, 1} << QList<int>{4, 4, 1} << QList<int>{-1, 1, 4};
        QTest::newRow("last analogue seen is kept")
            << QList<int>{2, 0, 4} << QList<int>{0, 0, 3} << QList<int>{-1, 2, 0};
    }
    void subSourceKeptOfTheOtherClass()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, subs);
        QFETCH(QList<int>, written);
        // One memory serves every step of a row, so earlier steps decide later ones and the order
        // of the lists matters.
        SubSourceMemory memory;
        for (int i = 0; i < clicks.size(); ++i) {
            const std::optional<int> sub = subSourceAfter(clicks[i], subs[i], memory);
            QCOMPARE(sub.value_or(-1), written[i]);
            if (sub)
                QVERIFY(!sameClass(*sub, clicks[i]));
        }
    }

    // Analogue sources show rows 0 to their own input count less one, aux just 0 and 1, and the
    // kKestaM and kKestaR low rows stop at six although lowInputs is 8. Digital sources keep fixed
    // rows whatever the counts: BT 0 and 1, SPDIF 2 and 3, USB 4 and 5.
    void rowsPerSourceAndModel_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<ModelTraits>("model");
        QTest::addColumn<int>("rowsBuilt");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("high 8") << 0 << traits(8, 8) << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("high 4 of low 6") << 0 << traits(4, 6) << 8 << QList<int>{0, 1, 2, 3};
        QTest::newRow("low 4 of high 8") << 1 << traits(8, 4) << 8 << QList<int>{0, 1, 2, 3};
        QTest::newRow("aux") << 1 << traits(4, 4, true) << 8 << QList<int>{0, 1};
        QTest::newRow("Kesta-M low")
            << 1 << traits(8, 8, false, ModelTable::kKestaM) << 8 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("Kesta-M high") << 0 << traits(8, 8, false, ModelTable::kKestaM) << 8
                                      << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("Kesta-R low")
            << 1 << traits(8, 8, false, ModelTable::kKestaR) << 8 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("BT") << 2 << traits(8, 8) << 8 << QList<int>{0, 1};
        QTest::newRow("SPDIF") << 3 << traits(2, 2, true) << 6 << QList<int>{2, 3};
        QTest::newRow("USB") << 4 << traits(8, 8) << 8 << QList<int>{4, 5};
        // More inputs than the grid was built with: only the rows that exist.
        QTest::newRow("high 10 on 8 rows") << 0 << traits(10, 10) << 8
                                           << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("high 15 on 6 rows") << 0 << traits(15, 2) << 6
                                           << QList<int>{0, 1, 2, 3, 4, 5};
    }
    void rowsPerSourceAndModel()
    {
        QFETCH(int, source);
        QFETCH(ModelTraits, model);
        QFETCH(int, rowsBuilt);
        QFETCH(QList<int>, rows);
        QCOMPARE(shownRows(source, model, rowsBuilt), rows);
        // Titles and cells follow one rule: a shown row has a shown cell in
        // the first column, a hidden row none in any column.
        for (int row = 0; row < rowsBuilt; ++row) {
            for (int column = 0; column < model.outputs; ++column)
                QCOMPARE(MixGrid::cellShown(source, row, column, model, rowsBuilt),
                         rows.contains(row));
        }
    }

    // With six outputs, column 5 is the last shown cell; column 6 and column -1 are hidden
    // although row 0 of source 0 is shown.
    void cellsFollowTheOutputCount()
    {
        const ModelTraits sixOutputs = traits(4, 4, false, ModelTable::kKestaB, 6);
        QVERIFY(MixGrid::cellShown(0, 0, 5, sixOutputs, 8));
        QVERIFY(!MixGrid::cellShown(0, 0, 6, sixOutputs, 8));
        QVERIFY(!MixGrid::cellShown(0, 0, -1, sixOutputs, 8));
    }

    // The grid has a row for every input a mix row holds: every input count an
    // amplifier reports is mixed, and every digital source has its pair.
    void rowsCoverEveryReportedInput_data()
    {
        QTest::addColumn<int>("inputs");
        QTest::newRow("2") << 2;
        QTest::newRow("8") << 8;
        QTest::newRow("14, the most a mix row holds") << 14;
    }
    void rowsCoverEveryReportedInput()
    {
        QFETCH(int, inputs);
        const ModelTraits t = traits(inputs, inputs);
        // Passing needs MixGrid::kRows to be at least 14, and USB keeps rows 4 and 5 whatever the
        // analogue count.
        QCOMPARE(shownRows(0, t, MixGrid::kRows).size(), inputs);
        QCOMPARE(shownRows(4, t, MixGrid::kRows), QList<int>({4, 5}));
    }

    // The mask keeps every stored flag of the source's inputs and changes only
    // the switched cell's bit.
    void switchedMask_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QList<bool>>("stored");
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("on");
        QTest::addColumn<unsigned>("mask");
        // Bits 0, 5 and 6 set, a mask of 0x61: setting input 1 gives 0x63, clearing input 0 gives
        // 0x60, and setting input 7 gives 0xE1.
        const QList<bool> eight = {true, false, false, false, false, true, true, false};
        QTest::newRow("high: inputs above the low count kept")
            << 0 << eight << 1 << true << 0x63u;
        QTest::newRow("high: switch off") << 0 << eight << 0 << false << 0x60u;
        QTest::newRow("low: switch input 7 on") << 1 << eight << 7 << true << 0xE1u;
        // Digital pairs sit above the analogue bits and the input is the grid row: BT left on sets
        // bit 4 beside the stored right bit 5, 0x30; SPDIF right, row 3, off leaves bit 6, 0x40;
        // USB right, row 5, on sets bit 9, 0x200.
        QTest::newRow("BT left on") << 2 << QList<bool>{false, true} << 0 << true << 0x30u;
        QTest::newRow("SPDIF right off") << 3 << QList<bool>{true, true} << 3 << false << 0x40u;
        QTest::newRow("USB right on") << 4 << QList<bool>{false, false} << 5 << true << 0x200u;
        // All fourteen flags set with input 13 cleared leaves bits 0 to 12, 0x1FFF.
        QTest::newRow("14 inputs") << 0 << QList<bool>(14, true) << 13 << false << 0x1FFFu;
    }
    void switchedMask()
    {
        QFETCH(int, source);
        QFETCH(QList<bool>, stored);
        QFETCH(int, input);
        QFETCH(bool, on);
        QFETCH(unsigned, mask);
        QCOMPARE(MixGrid::switchedMask(source, stored, input, on), mask);
    }

    // Grid columns under the channel boxes: the titles take the room left of
    // the first shown box, every cell column its box's width and the distance
    // to the next shown box; boxes not shown leave their columns empty.
    void alignedColumns_data()
    {
        QTest::addColumn<QList<int>>("boxes"); // left, width per box
        QTest::addColumn<QList<int>>("columns"); // pitch, width per column
        // Boxes start at 240, 320 and 400, each 78 wide. The title column gets pitch 238 and width
        // 236, 2 less than 240 and 2 less again. Each box then gets its own width and a pitch
        // reaching the next box's left, 80. The last box has no next box, so its pitch equals its
        // 78 width.
        QTest::newRow("even row") << QList<int>{240, 78, 320, 78, 400, 78}
                                  << QList<int>{238, 236, 80, 78, 80, 78, 78, 78};
        QTest::newRow("uneven widths") << QList<int>{100, 50, 152, 51, 205, 50}
                                       << QList<int>{98, 96, 52, 50, 53, 51, 50, 50};
        // A box with zero left and width counts as not shown and yields a 0, 0 column, so the last
        // shown box's pitch becomes its own width, 51.
        QTest::newRow("last two not shown") << QList<int>{100, 50, 152, 51, 0, 0, 0, 0}
                                            << QList<int>{98, 96, 52, 50, 51, 51, 0, 0, 0, 0};
        QTest::newRow("first not shown") << QList<int>{0, 0, 152, 51}
                                         << QList<int>{150, 148, 0, 0, 51, 51};
        // The first box at 1 leaves no room for titles, since 1 less 2 is negative, and the title
        // column comes out 0, 0 rather than negative.
        QTest::newRow("box left of the grid") << QList<int>{1, 50, 53, 50}
                                              << QList<int>{0, 0, 52, 50, 50, 50};
        // With no box shown, or no boxes at all, not even the title column comes back.
        QTest::newRow("none shown") << QList<int>{0, 0, 0, 0} << QList<int>{};
        QTest::newRow("no boxes") << QList<int>{} << QList<int>{};
    }
    void alignedColumns()
    {
        QFETCH(QList<int>, boxes);
        QFETCH(QList<int>, columns);
        QList<MixGrid::Span> spans;
        for (int i = 0; i + 1 < boxes.size(); i += 2)
            spans.append({boxes.at(i), boxes.at(i + 1)});
        QList<int> placed;
        for (const MixGrid::Column& column : MixGrid::alignedColumns(2, 2, spans))
            placed << column.pitch << column.width;
        QCOMPARE(placed, columns);
    }

    // Source 1 caps a reported 15 at 14, and source 3 has 2 inputs whatever the count passed.
    void sourceInputs()
    {
        QCOMPARE(MixGrid::sourceInputs(0, 8), 8);
        QCOMPARE(MixGrid::sourceInputs(1, 15), 14);
        QCOMPARE(MixGrid::sourceInputs(3, 8), 2);
    }

    // Off shows index 0 whatever the gain. When on, 0 to 0.3 shows 1, 0.31 to 0.45 shows 2, 0.8
    // shows 3 and 0.81 to 1 shows 4, so 0.3 and 0.8 belong to the lower step.
    void subLevelShown_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("index");
        QTest::newRow("off whatever the level") << 0.8 << false << 0;
        QTest::newRow("0") << 0.0 << true << 1;
        QTest::newRow("0.3") << 0.3 << true << 1;
        QTest::newRow("0.31") << 0.31 << true << 2;
        QTest::newRow("0.45") << 0.45 << true << 2;
        QTest::newRow("0.8") << 0.8 << true << 3;
        QTest::newRow("0.81") << 0.81 << true << 4;
        QTest::newRow("1") << 1.0 << true << 4;
    }
    void subLevelShown()
    {
        QFETCH(double, gain);
        QFETCH(bool, on);
        QFETCH(int, index);
        QCOMPARE(SubMixLevels::indexOf(gain, on), index);
    }

    // Index 0 writes an off level, and 1, 3 and 4 write 0.3, 0.8 and 1.0 switched on. An index
    // outside 0 to 4, such as -1 for no choice or 5, writes 0 and off.
    void subLevelWritten_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("gain");
        QTest::addColumn<bool>("on");
        QTest::newRow("OFF") << 0 << 0.0f << false;
        QTest::newRow("30%") << 1 << 0.3f << true;
        QTest::newRow("80%") << 3 << 0.8f << true;
        QTest::newRow("100%") << 4 << 1.0f << true;
        QTest::newRow("none chosen") << -1 << 0.0f << false;
        QTest::newRow("beyond") << 5 << 0.0f << false;
    }
    void subLevelWritten()
    {
        QFETCH(int, index);
        QFETCH(float, gain);
        QFETCH(bool, on);
        QCOMPARE(SubMixLevels::written(index).gain, gain);
        QCOMPARE(SubMixLevels::written(index).on, on);
    }

    // The level slider counts half steps: the level is doubled and truncated toward zero, so 0.7
    // gives 1.4 and then 1, and -0.7 gives -1. Going back, the slider value is halved.
    void micLevelSteps_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("slider");
        QTest::newRow("12") << 12.0 << 24;
        QTest::newRow("-10") << -10.0 << -20;
        QTest::newRow("0.7 truncated") << 0.7 << 1;
        QTest::newRow("-0.7 truncated") << -0.7 << -1;
    }
    void micLevelSteps()
    {
        QFETCH(double, level);
        QFETCH(int, slider);
        QCOMPARE(MicLevels::levelSliderValue(level), slider);
        QCOMPARE(MicLevels::levelOfSlider(slider), double(slider) / 2);
    }

    // The EQ slider counts tenths with halves rounded upward: 0.05 gives 1, -0.05 gives 0 and
    // -0.25 gives -2. Snapping is a separate rule that zeroes plus or minus 0.05 but keeps 0.1 and
    // -0.25 as they are.
    void micEqSteps_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("slider");
        QTest::addColumn<double>("snapped");
        QTest::newRow("0.05 snaps to 0") << 0.05 << 1 << 0.0;
        QTest::newRow("-0.05 snaps to 0") << -0.05 << 0 << 0.0;
        QTest::newRow("0.1 stays") << 0.1 << 1 << 0.1;
        QTest::newRow("-0.25 half up") << -0.25 << -2 << -0.25;
        QTest::newRow("12") << 12.0 << 120 << 12.0;
        QTest::newRow("-12") << -12.0 << -120 << -12.0;
    }
    void micEqSteps()
    {
        QFETCH(double, gain);
        QFETCH(int, slider);
        QFETCH(double, snapped);
        QCOMPARE(MicLevels::eqSliderValue(gain), slider);
        QCOMPARE(MicLevels::snappedEqGain(gain), snapped);
    }

    // The mute button is checked for a value of 0 and not for 1, and micSoundOn returns the
    // negation of its argument.
    void muteButton()
    {
        QVERIFY(MicLevels::muteChecked(0));
        QVERIFY(!MicLevels::muteChecked(1));
        QVERIFY(!MicLevels::micSoundOn(true));
        QVERIFY(MicLevels::micSoundOn(false));
    }
};

QTEST_GUILESS_MAIN(TestInputRules)
#include "tst_inputrules.moc"
