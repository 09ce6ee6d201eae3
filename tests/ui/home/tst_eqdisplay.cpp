#include "app/SysManager.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "params/DspParamBlock.h"
#include "sim/SimAmplifier.h"
#include "support/EqGroup.h"
#include "support/PointerEvents.h"
#include "support/ProgramRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/home/EQDisplayPanel.h"
#include "ui/logic/ChannelColor.h"
#include "ui/logic/CrossoverMath.h"
#include "ui/logic/EqDisplayMath.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

namespace {

constexpr quint32 kTwelveOutputs = ModelTable::kKestaM;
constexpr quint32 kEightOutputs = ModelTable::kKestaF;
constexpr int kBand = 17; // the 1 kHz band

DataManager* model()
{
    return DataManager::instance();
}

DSPDevice* device()
{
    return DSPDevice::instance();
}

QVector<bool> switchesOn(const QList<int>& channels)
{
    QVector<bool> states(kMaxOutputChannels, false);
    for (int chn : channels)
        states[chn] = true;
    return states;
}

void storeCrossover(int chn, int band, int freq, double order)
{
    device()->setFilter(chn, band, freq, -6 * order, CrossoverMath::qOfFamily(0));
}

// Where a filter's handle of a channel is on the panel.
QPoint handleOf(const EQDisplayPanel& panel, int chn, int filter)
{
    const EqDisplayMath::Filter values{
        model()->filterGain(chn, filter), model()->filterFreq(chn, filter),
        model()->filterQ(chn, filter), model()->filterEnable(chn, filter)};
    return EqDisplayMath::handleCentre(panel.plot(), filter, values).toPoint();
}

QPushButton* buttonNamed(const QWidget& panel, const QString& text)
{
    for (QPushButton* button : panel.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Whether the curve of a channel passes within two rows of a level at a
// frequency: the curve is drawn opaque in the channel's colour.
bool curvePasses(const EQDisplayPanel& panel, int chn, double freq, double dB)
{
    const QImage image = const_cast<EQDisplayPanel&>(panel).grab().toImage();
    const int x = int(panel.plot().x(freq));
    const int y = int(panel.plot().y(dB));
    for (int row = y - 2; row <= y + 2; ++row) {
        if (image.pixelColor(x, row).rgb() == channelColor(chn).rgb())
            return true;
    }
    return false;
}

void wheel(QWidget* widget, QPoint pos, int delta)
{
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Picking, dragging and turning handles of the response display, against the
// program's block and then against a simulated amplifier.
class TestEqDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_link.start(&m_prompt); }

    void init()
    {
        DevManager::instance()->setSelectedModel(kTwelveOutputs);
        model()->setEqType(kParametricEq);
        for (int chn = 0; chn < kMaxOutputChannels; ++chn) {
            device()->setEqBypass(chn, false);
            device()->setFilter(chn, kBand, 1000, 0.0, 1.0);
            device()->setFilterEnable(chn, kBand, 1.0);
            storeCrossover(chn, kHighPassFilter, 100, 0);
            storeCrossover(chn, kLowPassFilter, 20000, 0);
        }
        m_panel = std::make_unique<EQDisplayPanel>();
        m_panel->resize(900, 260);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    }

    void cleanup() { m_panel.reset(); }

    void pressPicksHandleOfGroupChannel()
    {
        selectEqGroup({0});
        m_panel->setSwitchesState(switchesOn({0}));
        const QPoint handle = handleOf(*m_panel, 0, kBand);
        PointerEvents::press(m_panel.get(), handle + QPoint(4, -4));
        PointerEvents::release(m_panel.get(), handle + QPoint(4, -4));
        QCOMPARE(m_panel->pickedChannel(), 0);
        QCOMPARE(m_panel->pickedFilter(), kBand);
        // A press beside every handle clears the pick.
        PointerEvents::press(m_panel.get(), handle + QPoint(0, 40));
        QCOMPARE(m_panel->pickedChannel(), -1);
    }

    // The kept picture is painted again whenever what it shows changes, even
    // by a change that announced nothing, and only then.
    void pictureFollowsEveryChange()
    {
        selectEqGroup({0});
        m_panel->setSwitchesState(switchesOn({0}));
        const QImage first = m_panel->grab().toImage();
        QCOMPARE(m_panel->grab().toImage(), first);
        device()->setFilter(0, kBand, 1000, 6.0, 1.0);
        const QImage raised = m_panel->grab().toImage();
        QVERIFY(raised != first);
        const QPoint handle = handleOf(*m_panel, 0, kBand);
        PointerEvents::press(m_panel.get(), handle);
        PointerEvents::release(m_panel.get(), handle);
        const QImage picked = m_panel->grab().toImage();
        QVERIFY(picked != raised);
        m_panel->setSwitchesState(switchesOn({}));
        QVERIFY(m_panel->grab().toImage() != picked);
    }

    // During a drag only the moved channels' layers are painted again, in
    // the rows that changed, and the picture only where they and their
    // handles were or are: after every step it is the one a new panel paints
    // from scratch for the same settings. The four channels' handles, tags
    // and rings lie close together and overlap.
    void keptLayersMatchFreshPicture_data()
    {
        QTest::addColumn<bool>("calculated");
        QTest::addColumn<int>("filter");
        for (bool calculated : {false, true}) {
            const char* drawing = calculated ? "calculated" : "simple";
            QTest::addRow("band, %s", drawing) << calculated << kBand;
            QTest::addRow("low-pass, %s", drawing) << calculated << int(kLowPassFilter);
        }
    }

    void keptLayersMatchFreshPicture()
    {
        QFETCH(bool, calculated);
        QFETCH(int, filter);
        for (int chn = 0; chn < 4; ++chn) {
            device()->setFilter(chn, kBand, 800 + 300 * chn, 2.0 * chn - 3.0, 1.0 + chn);
            storeCrossover(chn, kLowPassFilter, 3000 + 200 * chn, 2);
        }
        selectEqGroup({1, 2});
        m_panel->setCalculated(calculated);
        m_panel->setSwitchesState(switchesOn({0, 1, 2, 3}));
        const QImage before = m_panel->grab().toImage();
        const QPoint from = handleOf(*m_panel, 2, filter);
        PointerEvents::press(m_panel.get(), from);
        QCOMPARE(m_panel->pickedChannel(), 2);
        // The crossover ends between two bands' handles, which lie on its line.
        const QPoint last = filter == kBand ? from + QPoint(-15, 20)
                                            : QPoint(qRound(m_panel->plot().x(5700)), from.y());
        // Small steps sideways carry the picked handle's texts across the
        // edges of the areas the picture is renewed in.
        QVector<QPoint> steps{from + QPoint(40, -30), from + QPoint(41, -31), from + QPoint(60, -45)};
        for (int dx = -70; filter == kBand && dx <= 70; dx += 7)
            steps.append(from + QPoint(dx, 20));
        steps.append(last);
        for (const QPoint to : steps) {
            PointerEvents::move(m_panel.get(), to);
            const QImage dragged = m_panel->grab().toImage();
            QVERIFY(dragged != before);
            EQDisplayPanel fresh;
            fresh.setCalculated(calculated);
            fresh.resize(m_panel->size());
            fresh.setSwitchesState(switchesOn({0, 1, 2, 3}));
            PointerEvents::press(&fresh, handleOf(fresh, 2, filter));
            PointerEvents::release(&fresh, handleOf(fresh, 2, filter));
            QCOMPARE(fresh.pickedFilter(), filter);
            QCOMPARE(fresh.pickedChannel(), m_panel->pickedChannel());
            QVERIFY2(fresh.grab().toImage() == dragged,
                     qPrintable(QStringLiteral("after the step to %1, %2").arg(to.x()).arg(to.y())));
        }
        PointerEvents::release(m_panel.get(), last);
    }

    // Channels beyond the model's outputs are neither drawn nor picked, even
    // with their display switch on.
    void channelsBeyondOutputsCannotBePicked()
    {
        DevManager::instance()->setSelectedModel(kEightOutputs);
        selectEqGroup({0});
        QList<OutputChannel*> group{model()->channel(0)};
        if (OutputChannel* beyond = model()->channel(9))
            group.append(beyond);
        model()->setEqChannels(group);
        m_panel->setSwitchesState(switchesOn({9}));
        device()->setFilter(9, kBand, 3000, 6.0, 1.0);
        const QPoint handle = handleOf(*m_panel, 9, kBand);
        PointerEvents::press(m_panel.get(), handle);
        QCOMPARE(m_panel->pickedChannel(), -1);
    }

    void switchingDisplayOffClearsPick()
    {
        selectEqGroup({1, 0});
        m_panel->setSwitchesState(switchesOn({0, 1}));
        device()->setFilter(1, kBand, 2000, 3.0, 1.0);
        PointerEvents::press(m_panel.get(), handleOf(*m_panel, 1, kBand));
        QCOMPARE(m_panel->pickedChannel(), 1);
        m_panel->setSwitchesState(switchesOn({0}));
        QCOMPARE(m_panel->pickedChannel(), -1);
    }

    // The toggle changes how the curves are drawn, and the choice is kept
    // for the next panel; without a stored choice the calculated response is
    // drawn. A 24 dB per octave high-pass at 200 Hz is drawn at -24 dB at its
    // corner as a simple shape, and 3 dB down as calculated.
    void drawingToggleIsKept()
    {
        selectEqGroup({0});
        m_panel->setSwitchesState(switchesOn({0}));
        storeCrossover(0, kHighPassFilter, 200, 4);
        QPushButton* calculated = buttonNamed(*m_panel, "Calculated");
        QPushButton* simple = buttonNamed(*m_panel, "Simple");
        QVERIFY(calculated && simple);
        QVERIFY(calculated->isChecked());
        QVERIFY(curvePasses(*m_panel, 0, 200, -3));

        QTest::mouseClick(simple, Qt::LeftButton);
        QVERIFY(!m_panel->isCalculated());
        QVERIFY(!curvePasses(*m_panel, 0, 200, -3));
        QVERIFY(!EQDisplayPanel().isCalculated());

        QTest::mouseClick(calculated, Qt::LeftButton);
        QVERIFY(m_panel->isCalculated());
        QVERIFY(curvePasses(*m_panel, 0, 200, -3));
        QVERIFY(EQDisplayPanel().isCalculated());
    }

    // The same drags in both drawings: the handles do not move with them.
    void dragLeavingPlotClampsToEdges_data()
    {
        QTest::addColumn<bool>("calculated");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("freq");
        QTest::addColumn<double>("gain");
        for (bool calculated : {false, true}) {
            const char* drawing = calculated ? "calculated" : "simple";
            QTest::addRow("left and above, %s", drawing)
                << calculated << QPoint(-300, -300) << 20 << 12.0;
            QTest::addRow("right and below, %s", drawing)
                << calculated << QPoint(2000, 900) << 20000 << -18.0;
        }
    }
    void dragLeavingPlotClampsToEdges()
    {
        QFETCH(bool, calculated);
        QFETCH(QPoint, to);
        QFETCH(int, freq);
        QFETCH(double, gain);
        m_panel->setCalculated(calculated);
        selectEqGroup({0});
        m_panel->setSwitchesState(switchesOn({0}));
        const QPoint handle = handleOf(*m_panel, 0, kBand);
        PointerEvents::press(m_panel.get(), handle);
        PointerEvents::move(m_panel.get(), to);
        PointerEvents::release(m_panel.get(), to);
        QCOMPARE(model()->filterFreq(0, kBand), freq);
        QCOMPARE(model()->filterGain(0, kBand), gain);
        QCOMPARE(m_panel->pickedFilter(), kBand); // the pick stays after release
    }

    void wheelTurnsWithinLimits_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<double>("start"); // Q of the band, slope of the crossover
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("expected");
        QTest::newRow("band Q up") << kBand << 1.0 << 120 << 1.1;
        QTest::newRow("band Q down two notches") << kBand << 1.0 << -240 << 0.8;
        QTest::newRow("band Q at its top") << kBand << 9.0 << 120 << 9.0;
        QTest::newRow("touchpad fractions add up") << kBand << 1.0 << 30 << 1.1;
        QTest::newRow("slope gentler") << kHighPassFilter << -24.0 << 120 << -18.0;
        QTest::newRow("slope steeper") << kLowPassFilter << -24.0 << -120 << -30.0;
        QTest::newRow("slope at its steepest") << kLowPassFilter << -48.0 << -120 << -48.0;
    }
    void wheelTurnsWithinLimits()
    {
        QFETCH(int, filter);
        QFETCH(double, start);
        QFETCH(int, delta);
        QFETCH(double, expected);
        selectEqGroup({0});
        m_panel->setSwitchesState(switchesOn({0}));
        if (filter == kBand)
            device()->setFilter(0, kBand, 1000, 0.0, start);
        else
            storeCrossover(0, filter, 3000, -start / 6);
        const QPoint handle = handleOf(*m_panel, 0, filter);
        PointerEvents::press(m_panel.get(), handle);
        PointerEvents::release(m_panel.get(), handle);
        QCOMPARE(m_panel->pickedFilter(), filter);
        // A touchpad sends a notch in four parts; a wheel in one.
        const int parts = std::abs(delta) < 120 ? 120 / std::abs(delta) : 1;
        for (int i = 0; i < parts; ++i)
            wheel(m_panel.get(), handle, delta);
        const double value =
            filter == kBand ? model()->filterQ(0, filter) : model()->filterGain(0, filter);
        QVERIFY2(std::abs(value - expected) < 1e-5, qPrintable(QString::number(value)));
    }

    // In a group of two, the channel not picked moves by the same step, and a
    // crossover turned off loses its pick so that a reverse turn does nothing.
    void wheelMovesGroupByPickedStep()
    {
        storeCrossover(1, kHighPassFilter, 700, 1); // -6, between band handles
        storeCrossover(0, kHighPassFilter, 700, 4); // -24, the selected channel
        selectEqGroup({1, 0});
        m_panel->setSwitchesState(switchesOn({0, 1}));
        storeCrossover(0, kHighPassFilter, 1500, 4);
        const QPoint handle = handleOf(*m_panel, 1, kHighPassFilter);
        PointerEvents::press(m_panel.get(), handle);
        PointerEvents::release(m_panel.get(), handle);
        QCOMPARE(m_panel->pickedChannel(), 1);
        QCOMPARE(m_panel->pickedFilter(), int(kHighPassFilter));
        // CH2 drives a tweeter in the default block: its high-pass going off asks first.
        m_prompt.questions.clear();
        m_prompt.answers = {true};
        wheel(m_panel.get(), handle, 120);
        QCOMPARE(m_prompt.questions.size(), 1);
        QCOMPARE(model()->filterEnable(1, kHighPassFilter), 0.0);
        QCOMPARE(model()->filterEnable(0, kHighPassFilter), 3.0);
        QCOMPARE(m_panel->pickedChannel(), -1);
        wheel(m_panel.get(), handle, -120);
        QCOMPARE(model()->filterEnable(1, kHighPassFilter), 0.0);
        QCOMPARE(model()->filterEnable(0, kHighPassFilter), 3.0);
    }

    // --- against the simulated amplifier ------------------------------------

    void clickWithoutMoveSendsNothing()
    {
        connectAmplifier();
        selectEqGroup({1, 0});
        m_panel->setSwitchesState(switchesOn({0, 1}));
        QVERIFY(ProgramRig::waitForWrites());
        m_link.clearReceived();
        for (int filter : {kBand}) {
            const QPoint handle = handleOf(*m_panel, 0, filter);
            PointerEvents::press(m_panel.get(), handle);
            PointerEvents::release(m_panel.get(), handle);
        }
        QCOMPARE(m_panel->pickedFilter(), kBand);
        QVERIFY(ProgramRig::waitForWrites());
        QVERIFY(m_link.receivedFilterWrites().isEmpty());
    }

    // A band dragged from 1 kHz / 0 dB to 2 kHz / +3 dB moves the whole group;
    // the amplifier ends with the program's block.
    void dragMovesGroupAndAmplifier()
    {
        selectEqGroup({1, 0});
        m_panel->setSwitchesState(switchesOn({0, 1}));
        QVERIFY(ProgramRig::waitForWrites());
        const EqDisplayMath::Plot& plot = m_panel->plot();
        const QPoint from = handleOf(*m_panel, 0, kBand);
        const QPoint to(qRound(plot.x(2000)), qRound(plot.y(3)));
        PointerEvents::press(m_panel.get(), from);
        for (int step = 1; step <= 5; ++step)
            PointerEvents::move(m_panel.get(), from + (to - from) * step / 5);
        PointerEvents::release(m_panel.get(), to);
        QVERIFY(ProgramRig::waitForWrites());
        const int freq = EqDisplayMath::dragFrequency(plot, to.x(), 20, 20000);
        const double gain = EqDisplayMath::dragGain(plot, to.y(), -18, 12);
        QVERIFY(std::abs(freq - 2000) <= 20);
        QVERIFY(std::abs(gain - 3.0) <= 0.2);
        for (int chn : {0, 1}) {
            QCOMPARE(model()->filterFreq(chn, kBand), freq);
            QCOMPARE(model()->filterGain(chn, kBand), float(gain));
        }
        QVERIFY(m_link.amplifier()->blockBytes() == device()->params().blockBytes());
    }

    // A tweeter's high-pass handle dragged from 4.5 kHz to 500 Hz stops at the
    // guard while it moves (no question, nothing below it sent); the release
    // asks once: yes sends 500 Hz, no returns to 4.5 kHz.
    void tweeterDragAsksOnRelease_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void tweeterDragAsksOnRelease()
    {
        QFETCH(bool, answer);
        constexpr int kFlTweeter = 3;
        connectAmplifier();
        const int typeBefore = model()->speakerType(0);
        const auto restoreType = qScopeGuard([&] {
            device()->setSpeakerType(0, typeBefore, 0);
            storeCrossover(0, kHighPassFilter, 100, 0);
            ProgramRig::waitForWrites();
        });
        device()->setSpeakerType(0, kFlTweeter, 0);
        storeCrossover(0, kHighPassFilter, 4500, 4); // between two bands' handles
        selectEqGroup({0});
        m_panel->setSwitchesState(switchesOn({0}));
        const qsizetype asked = m_prompt.questions.size();

        const EqDisplayMath::Plot& plot = m_panel->plot();
        const QPoint from = handleOf(*m_panel, 0, kHighPassFilter);
        const QPoint to(qRound(plot.x(500)), from.y());
        PointerEvents::press(m_panel.get(), from);
        for (int step = 1; step <= 5; ++step)
            PointerEvents::move(m_panel.get(), from + (to - from) * step / 5);
        QCOMPARE(model()->filterFreq(0, kHighPassFilter), 1000);

        m_prompt.answers = {answer};
        PointerEvents::release(m_panel.get(), to);
        QCOMPARE(m_prompt.questions.size(), asked + 1);
        const int letGo = EqDisplayMath::dragFrequency(plot, to.x(), 20, 20000);
        QCOMPARE(model()->filterFreq(0, kHighPassFilter), answer ? letGo : 4500);
        QVERIFY(ProgramRig::waitForWrites());
        QVERIFY(m_link.amplifier()->blockBytes() == device()->params().blockBytes());
    }

private:
    // Plugs the simulated amplifier in once; later tests keep it.
    void connectAmplifier()
    {
        if (!m_link.amplifier())
            QVERIFY(m_link.connectPlain(kTwelveOutputs));
    }

    ProgramRig m_link;
    ScriptedPrompt m_prompt;
    std::unique_ptr<EQDisplayPanel> m_panel;
};

QTEST_MAIN(TestEqDisplay)
#include "tst_eqdisplay.moc"
