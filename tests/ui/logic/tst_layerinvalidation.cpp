/*
 * Checks which parts of a kept EQ picture LayerInvalidation::between reports as needing a redraw
 * after a change. Each row copies one fixed baseline, applies its change through a stored
 * function, and compares the everything flag, the whole-picture flag and the channel list field by
 * field. Rows shared by both drawings are generated once per drawing, followed by rows whose
 * outcome depends on the drawing in use.
 */
#include "ui/logic/LayerInvalidation.h"

#include <QtTest>

#include <functional>

using LayerInvalidation::Inputs;
using LayerInvalidation::Stale;

// std::function is registered so that a change lambda can travel in a data column.
Q_DECLARE_METATYPE(std::function<void(Inputs&)>)
Q_DECLARE_METATYPE(LayerInvalidation::Stale)

namespace {

using Change = std::function<void(Inputs&)>;

// Four channels with flat filters, CH1 to CH3 shown, band 5 of CH2 picked.
Inputs shownThree(bool calculated)
{
    // An empty filter list marks a channel as hidden, which keeps channel 3 out of the picture
    // until a row gives it filters.
    Inputs inputs;
    inputs.pixels = QSize(1169, 260);
    inputs.calculated = calculated;
    inputs.shown.resize(4);
    for (int chn = 0; chn < 3; ++chn)
        inputs.shown[chn].filters = EqDisplayMath::Filters(EqDisplayMath::kFilters);
    inputs.selChannel = 1;
    inputs.selBand = 5;
    inputs.qMin = 0.5;
    inputs.qMax = 9.0;
    inputs.sampleRateHz = 48000;
    return inputs;
}

// Each helper sets one part of a Stale; a default Stale means nothing is stale.
Stale channels(const QVector<int>& list)
{
    Stale stale;
    stale.channels = list;
    return stale;
}

Stale whole()
{
    Stale stale;
    stale.wholePicture = true;
    return stale;
}

Stale everything()
{
    Stale stale;
    stale.everything = true;
    return stale;
}

} // namespace

// Which parts of the kept picture a change makes stale: a drag's change of
// one group's filters renews only those channels, a change of what every
// layer is drawn from renews all, and a change the drawing does not show
// renews nothing.
class TestLayerInvalidation : public QObject
{
    Q_OBJECT
private slots:
    void staleParts_data()
    {
        QTest::addColumn<bool>("calculated");
        QTest::addColumn<Change>("change");
        QTest::addColumn<Stale>("expected");
        // Each row in this loop is added twice, once per drawing, with the drawing's name in the
        // row title.
        for (bool calculated : {false, true}) {
            const char* drawing = calculated ? "calculated" : "simple";
            QTest::addRow("nothing, %s", drawing) << calculated << Change([](Inputs&) {}) << Stale();
            QTest::addRow("a gain of one channel, %s", drawing)
                << calculated << Change([](Inputs& in) { in.shown[2].filters[7].gain = 3.0; })
                << channels({2});
            QTest::addRow("a group of two moved, %s", drawing)
                << calculated << Change([](Inputs& in) {
                       in.shown[0].filters[17].freq = 1200;
                       in.shown[2].filters[17].freq = 1200;
                   })
                << channels({0, 2});
            // Changing the picked band's own Q still renews only its channel, while moving or
            // dropping the pick renews the whole picture.
            QTest::addRow("the picked band's own channel, %s", drawing)
                << calculated << Change([](Inputs& in) { in.shown[1].filters[5].q = 2.0; })
                << channels({1});
            QTest::addRow("a crossover's slope, %s", drawing)
                << calculated
                << Change([](Inputs& in) { in.shown[0].filters[EqDisplayMath::kFilters - 1].gain = -24; })
                << channels({0});
            QTest::addRow("another pick, %s", drawing)
                << calculated << Change([](Inputs& in) { in.selBand = 6; }) << whole();
            QTest::addRow("pick dropped, %s", drawing)
                << calculated << Change([](Inputs& in) { in.selChannel = in.selBand = -1; }) << whole();
            // Showing, hiding or dropping a channel changes which layers exist, so the whole
            // picture goes stale; a new size or the other drawing renews everything.
            QTest::addRow("a channel shown, %s", drawing)
                << calculated
                << Change([](Inputs& in) { in.shown[3].filters = EqDisplayMath::Filters(EqDisplayMath::kFilters); })
                << whole();
            QTest::addRow("a channel hidden, %s", drawing)
                << calculated << Change([](Inputs& in) { in.shown[0].filters.clear(); }) << whole();
            QTest::addRow("a model with fewer outputs, %s", drawing)
                << calculated << Change([](Inputs& in) { in.shown.resize(3); }) << whole();
            QTest::addRow("resized, %s", drawing)
                << calculated << Change([](Inputs& in) { in.pixels = QSize(2338, 520); }) << everything();
            QTest::addRow("other drawing, %s", drawing)
                << calculated << Change([](Inputs& in) { in.calculated = !in.calculated; }) << everything();
        }
        // What only one drawing shows.
        QTest::newRow("bypass, simple")
            << false << Change([](Inputs& in) { in.shown[1].eqBypassed = true; }) << Stale();
        // Only in the calculated drawing does bypass renew its channel and the sample rate renew
        // everything; only in the simple drawing do the Q limits renew everything.
        QTest::newRow("bypass, calculated")
            << true << Change([](Inputs& in) { in.shown[1].eqBypassed = true; }) << channels({1});
        QTest::newRow("sample rate, simple")
            << false << Change([](Inputs& in) { in.sampleRateHz = 96000; }) << Stale();
        QTest::newRow("sample rate, calculated")
            << true << Change([](Inputs& in) { in.sampleRateHz = 96000; }) << everything();
        QTest::newRow("Q limits, simple")
            << false << Change([](Inputs& in) { in.qMax = 20.0; }) << everything();
        QTest::newRow("Q limits, calculated")
            << true << Change([](Inputs& in) { in.qMin = 0.4; }) << Stale();
        // A hidden channel's filters are not drawn.
        QTest::newRow("a hidden channel's filters")
            << true << Change([](Inputs& in) { in.shown[3].eqBypassed = true; }) << Stale();
    }

    void staleParts()
    {
        QFETCH(bool, calculated);
        QFETCH(Change, change);
        QFETCH(Stale, expected);
        // The baseline stays const and the change works on a copy, so between sees both states.
        const Inputs before = shownThree(calculated);
        Inputs after = before;
        change(after);
        const Stale stale = LayerInvalidation::between(before, after);
        QCOMPARE(stale.everything, expected.everything);
        QCOMPARE(stale.wholePicture, expected.wholePicture);
        // The channel list is compared in order, so a change to a group must come back as 0 then
        // 2.
        QCOMPARE(stale.channels, expected.channels);
    }
};

// Builds main without any application object.
QTEST_APPLESS_MAIN(TestLayerInvalidation)
#include "tst_layerinvalidation.moc"
