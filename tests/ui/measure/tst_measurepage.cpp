/*
 * Drives the measurement page of the real main window against a simulated eight-output amplifier,
 * through a ProgramRig that connects, loads and unplugs it and records the packets the program
 * sends. initTestCase connects and opens the RTA page once; the slots then share that window,
 * device and page state and run in declaration order. Slots put back the HOLD state, averaging id,
 * sweep mode and amplifier handlers they change, so later ones start from spectrum mode. Prompts
 * go through WatchingPrompt, whose callback lets a test inspect the page while a measurement is
 * still waiting on the amplifier. The last slot unplugs mid-sweep and then plugs back in.
 */
#include "app/MainPanel.h"
#include "app/SysManager.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/CmdCode.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/AutoEqSession.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "model/ResponseCurve.h"
#include "params/DspParamBlock.h"
#include "sim/SimAmplifier.h"
#include "support/ProgramRig.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnv.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/Slider.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WndTitleBar.h"
#include "ui/home/EQConfigPanel.h"
#include "ui/home/EQSlider.h"
#include "ui/home/HomePage.h"
#include "ui/measure/AutoEqPanel.h"
#include "ui/measure/FreqSpectrumBox.h"
#include "ui/measure/FrequencyScanBox.h"
#include "ui/measure/FrequencyScanPanel.h"
#include "ui/measure/RATInfoPage.h"
#include "ui/measure/SpeakerStateBox.h"
#include "ui/measure/SpeakerTestBox.h"
#include "ui/measure/SpeakerTestPanel.h"
#include "ui/measure/WaveControlBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// With this model code only the first 8 of the 12 scan boxes are offered.
constexpr quint32 kEightOutputs = ModelTable::kKestaG;
// Upper bound for waits on timed amplifier traffic; the QTRY loops return as soon as their
// condition holds.
constexpr int kWaitMs = 20000;

// Records messages like ScriptedPrompt and lets a test look at the page at the
// moment a message appears (inside the measurement's wait).
class WatchingPrompt : public ScriptedPrompt
{
public:
    void showMessage(const QString& text, const QString& title, bool okVisible) override
    {
        ScriptedPrompt::showMessage(text, title, okVisible);
        // Tests set onMessage just before a click and reset it to nullptr right after, because the
        // lambdas capture locals by reference that end with the test.
        if (onMessage)
            onMessage(text);
    }
    std::function<void(const QString&)> onMessage;
};

// Element-wise mean of equal-length spectra. The list must not be empty, since first() sets the
// length; {1, 2} and {3, 4} give {2, 3}.
QList<double> meanOf(const QList<QList<double>>& spectra)
{
    QList<double> mean(spectra.first().size(), 0.0);
    for (const QList<double>& spectrum : spectra)
        for (int i = 0; i < mean.size(); ++i)
            mean[i] += spectrum.at(i);
    for (double& value : mean)
        value /= spectra.size();
    return mean;
}

// Lists of different length never match; otherwise every element must agree to within an absolute
// 1e-9.
bool nearlyEqual(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a.at(i) - b.at(i)) > 1e-9)
            return false;
    return true;
}

} // namespace

// The measurement page against a simulated amplifier with eight outputs: live
// spectrum with averaging, HOLD and readout; sweeps with their curve, EXIT and
// failures; the speaker test with its boxes and map; the RTA page button.
class TestMeasurePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The prompt is handed to the rig before anything connects, so every message from
        // connecting on is recorded.
        m_link.start(&m_prompt);
        m_titleBar = MainPanel::mainWindow()->wndTitleBar()->titleBar();
        // Before any amplifier is attached, the RTA page button is hidden.
        QVERIFY(!m_titleBar->pageButton(TitleBar::RtaPage)->isVisibleTo(m_titleBar));

        SimAmplifier::Config config;
        config.modelCode = kEightOutputs;
        m_amplifier = m_link.attach(config);
        // The page pointers below are taken only after the device is connected and loaded.
        QVERIFY(m_link.plugAndLoad());

        MainPanel::mainWindow()->show();
        m_page = MainPanel::instance()->measurePage();
        m_scan = m_page->frequencyScanPanel();
        m_chart = m_scan->spectrumBox();
        m_controls = m_scan->waveControlBox();
        m_speakers = m_page->speakerTestPanel();
        // Makes the measurement page the current one; later slots work on the page shown here.
        m_titleBar->pageButton(TitleBar::RtaPage)->click();
        QVERIFY(m_page->isVisible());
    }

    void rtaButtonShownWhileConnected()
    {
        QVERIFY(m_titleBar->pageButton(TitleBar::RtaPage)->isVisibleTo(m_titleBar));
        QCOMPARE(m_titleBar->currentPage(), int(TitleBar::RtaPage));
        QCOMPARE(MainPanel::instance()->stack()->currentWidget(), static_cast<QWidget*>(m_page));
    }

    void spectrumBarsFollowMicrophone()
    {
        QSignalSpy spectra(DataManager::instance(), &DataManager::micSpectrumChanged);
        // First any spectrum must arrive; then at least four must, and the average must have moved
        // from the first.
        QVERIFY(spectra.wait(kWaitMs));
        const QList<double> first = m_chart->averageSpectrum();
        QTRY_VERIFY_WITH_TIMEOUT(spectra.size() >= 4, kWaitMs);
        QVERIFY(m_chart->averageSpectrum() != first);
        // A positive peak shows that the simulated microphone delivers signal rather than an
        // all-zero list.
        QVERIFY(*std::max_element(first.begin(), first.end()) > 0.0);
    }

    void averagingWindowsAndHold_data()
    {
        QTest::addColumn<int>("averagingId");
        QTest::addColumn<int>("window");
        QTest::newRow("S1: two spectra") << 0 << 2;
        QTest::newRow("S3: four") << 2 << 4;
        QTest::newRow("S6: ten") << 5 << 10;
    }
    void averagingWindowsAndHold()
    {
        QFETCH(int, averagingId);
        QFETCH(int, window);
        m_controls->averagingButton(averagingId)->click();
        // Every spectrum as it arrives, with the chart's average right after it.
        QList<QList<double>> recorded;
        int mismatches = 0;
        int compared = 0;
        auto recorder =
            connect(DataManager::instance(), &DataManager::micSpectrumChanged, this, [&] {
                recorded.append(DataManager::instance()->micSpectrum());
                // Nothing is compared until `window` spectra have arrived after the click, so
                // spectra from before the click have left the average by then.
                if (recorded.size() < window)
                    return;
                ++compared;
                if (!nearlyEqual(m_chart->averageSpectrum(),
                                 meanOf(recorded.mid(recorded.size() - window))))
                    ++mismatches;
            });
        // At least three comparisons must run, and all of them must match.
        QTRY_VERIFY_WITH_TIMEOUT(compared >= 3, kWaitMs);
        QCOMPARE(mismatches, 0);

        // HOLD freezes the average: three more spectra arrive and it must not change.
        m_controls->holdButton()->click();
        const QList<double> held = m_chart->averageSpectrum();
        const qsizetype seen = recorded.size();
        QTRY_VERIFY_WITH_TIMEOUT(recorded.size() >= seen + 3, kWaitMs);
        QCOMPARE(m_chart->averageSpectrum(), held);
        // The recorder is disconnected before returning, because its lambda refers to this slot's
        // locals.
        disconnect(recorder);
        // The second click releases HOLD, and id 0 restores S1 for later slots.
        m_controls->holdButton()->click();
        m_controls->averagingButton(0)->click();
    }

    void readoutTexts_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        // 1234.5 Hz reads as "1.2kHz"; the level is the percentage less 100 with two decimals,
        // three spaces after the frequency: 100 gives 0.00dB, 40 gives -60.00dB.
        QTest::newRow("full band") << 1234.5 << 100.0 << "1.2kHz   0.00dB";
        QTest::newRow("band at 40 %") << 500.0 << 40.0 << "500.0Hz   -60.00dB";
    }
    void readoutTexts()
    {
        QFETCH(double, hz);
        QFETCH(double, percent);
        QFETCH(QString, text);
        QCOMPARE(WaveControlBox::readoutText(hz, percent), text);
    }

    void hoverShowsReadoutAndLeavingClearsIt()
    {
        m_controls->holdButton()->click(); // a steady average to compare with
        const int band = 20;
        const QPointF centre = m_chart->bars().at(band).center();
        // An enter event followed by a move to the centre of bar 20 makes it the hovered band.
        QEnterEvent enter(centre, m_chart->mapTo(m_chart->window(), centre),
                          m_chart->mapToGlobal(centre));
        QApplication::sendEvent(m_chart, &enter);
        QMouseEvent move(QEvent::MouseMove, centre, m_chart->mapToGlobal(centre), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_chart, &move);
        QCOMPARE(m_chart->hoveredBand(), band);
        // The readout shows the frequency under the pointer's x, with that band's average level.
        QCOMPARE(m_controls->readoutLabel()->text(),
                 WaveControlBox::readoutText(m_chart->axes().frequencyAt(centre.x()),
                                             m_chart->averageSpectrum().at(band)));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_chart, &leave);
        QVERIFY(m_controls->readoutLabel()->text().isEmpty());
        // Releases HOLD again.
        m_controls->holdButton()->click();
    }

    // Only the model's channels are offered; the others are hidden and
    // cannot start a sweep.
    void scanBoxesBeyondOutputCountCannotStart()
    {
        // Twelve boxes exist for this model as well; box i drives channel i.
        QCOMPARE(m_scan->scanBoxes().size(), 12);
        const int before = int(m_link.received().size());
        for (int i = 0; i < 12; ++i) {
            FrequencyScanBox* box = m_scan->scanBoxes().at(i);
            QCOMPARE(box->isVisibleTo(m_scan), i < 8);
            QCOMPARE(box->channel()->index(), i);
            QCOMPARE(box->startButton()->isEnabled(), i < 8);
        }
        // Emitting the signal directly bypasses the disabled button; the page must still refuse,
        // stay in spectrum mode and send no sweep start command.
        emit m_scan->scanBoxes().at(9)->startClicked();
        QCOMPARE(m_controls->mode(), int(WaveControlBox::SpectrumMode));
        // Only packets sent after this slot began are checked.
        for (const CmdPacket& packet : m_link.received().mid(before))
            QVERIFY(packet.cmd != CmdStartFreqSweep);
    }

    void sweepDrawsCurveOnGridScaleAndExits()
    {
        // While the sweep runs, no start button of the page is usable.
        bool allDisabled = false;
        // The callback runs while the sweep waits, so it sees the buttons mid-measurement; the
        // speaker test's start button counts too.
        m_prompt.onMessage = [&](const QString& text) {
            if (text != DSPDevice::tr("Frequency sweep in progress ..."))
                return;
            allDisabled = !m_speakers->testBox()->startButton()->isEnabled();
            for (FrequencyScanBox* box : m_scan->scanBoxes())
                allDisabled = allDisabled && !box->startButton()->isEnabled();
        };
        m_scan->scanBoxes().at(2)->startButton()->click();
        m_prompt.onMessage = nullptr;
        // After the click returns, the flag holds what was true mid-sweep, and the started
        // channel's button is enabled again.
        QVERIFY(allDisabled);
        QVERIFY(m_scan->scanBoxes().at(2)->startButton()->isEnabled());
        // Sweep mode swaps HOLD for EXIT.
        QCOMPARE(m_controls->mode(), int(WaveControlBox::SweepMode));
        QVERIFY(m_controls->exitButton()->isVisibleTo(m_controls));
        QVERIFY(!m_controls->holdButton()->isVisibleTo(m_controls));
        QCOMPARE(m_chart->sweepChannel(), 2);

        // shown reaches 399, the last index of the 400 sweep points, once the whole curve is
        // drawn.
        QTRY_COMPARE_WITH_TIMEOUT(m_chart->sweepRecord().shown, 399, kWaitMs);
        const QPolygonF curve = m_chart->sweepPolyline();
        QCOMPARE(curve.size(), 400);
        const SpectrumAxes& axes = m_chart->axes();
        for (int j = 0; j < curve.size(); ++j) {
            QCOMPARE(curve.at(j).y(), axes.y(m_chart->sweepRecord().points.at(j)));
            // Each y also stays between the 0 dB line and the plot bottom, so no point leaves the
            // grid.
            QVERIFY(curve.at(j).y() >= axes.y(0) && curve.at(j).y() <= axes.bottom);
        }

        // EXIT emits exitScan once and restores spectrum mode with HOLD back.
        QSignalSpy exits(m_controls, &WaveControlBox::exitScan);
        m_controls->exitButton()->click();
        QCOMPARE(exits.size(), 1);
        QCOMPARE(m_controls->mode(), int(WaveControlBox::SpectrumMode));
        QVERIFY(m_controls->holdButton()->isVisibleTo(m_controls));
        QVERIFY(!m_controls->exitButton()->isVisibleTo(m_controls));
    }

    void startTwiceKeepsCurve()
    {
        // A finished first sweep on channel 2 gives a full 400-point curve.
        m_scan->scanBoxes().at(2)->startButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_chart->sweepRecord().shown, 399, kWaitMs);
        // At the start of the second sweep of the same channel the curve is
        // still the first one.
        qsizetype pointsAtStart = -1;
        m_prompt.onMessage = [&](const QString& text) {
            if (text == DSPDevice::tr("Frequency sweep in progress ..."))
                pointsAtStart = m_chart->sweepPolyline().size();
        };
        m_scan->scanBoxes().at(2)->startButton()->click();
        m_prompt.onMessage = nullptr;
        QCOMPARE(pointsAtStart, qsizetype(400));
        QTRY_COMPARE_WITH_TIMEOUT(m_chart->sweepRecord().shown, 399, kWaitMs);

        // Another channel starts from an empty record.
        m_chart->setSweepChannel(4);
        QCOMPARE(m_chart->sweepPolyline().size(), 0);
        // Leaves sweep mode so the next slot starts from the spectrum.
        m_controls->exitButton()->click();
    }

    void sweepStartFailureReturnsToSpectrum()
    {
        // With an empty handler the simulator never answers sweep start commands, so the start
        // fails.
        m_amplifier->setHandler(CmdStartFreqSweep, {}); // never acknowledged
        m_scan->scanBoxes().at(1)->startButton()->click();
        // The replying handler is put back after the failed click so that later sweeps are
        // acknowledged.
        m_amplifier->setHandler(CmdStartFreqSweep,
                                [](SimState&, const CmdPacket& r, SimAmplifier::Answers& out) {
                                    out.append(SimAmplifier::reply(r));
                                });
        // The failure is reported through the prompt, and the page returns to spectrum mode with
        // the box usable again.
        QCOMPARE(m_prompt.lastText(),
                 FrequencyScanPanel::tr("The frequency sweep could not be started."));
        QCOMPARE(m_controls->mode(), int(WaveControlBox::SpectrumMode));
        QVERIFY(m_scan->scanBoxes().at(1)->startButton()->isEnabled());
    }

    void speakerTestFillsBoxesAndPlacesSpeakers()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // The simulator reports twelve distances and phases: 3.4 and 10 m are plain values, NaN,
        // -2 and 1.0e6 m are ones usableDistance refuses, and indices 8..11 lie beyond the eight
        // outputs.
        m_amplifier->withState([nan](SimState& s) {
            const float distances[] = {3.4f, 10.0f, float(nan), -2.0f, 1.0e6f, 2.0f,
                                       1.5f, 0.5f,  0.0f,       0.0f,  0.0f,   0.0f};
            const float phases[] = {0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.01f,
                                    0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.0f};
            std::copy(std::begin(distances), std::end(distances), s.speakerDistances.begin());
            std::copy(std::begin(phases), std::end(phases), s.speakerPhases.begin());
        });
        SpeakerTestBox* testBox = m_speakers->testBox();
        // The slider starts at 50, and that level must be what the start command carries.
        QCOMPARE(testBox->levelSlider()->value(), 50.0);
        bool allDisabled = false;
        m_prompt.onMessage = [&](const QString& text) {
            if (text != DSPDevice::tr("Delay and phase testing is in progress ..."))
                return;
            allDisabled = !testBox->startButton()->isEnabled();
            for (FrequencyScanBox* box : m_scan->scanBoxes())
                allDisabled = allDisabled && !box->startButton()->isEnabled();
        };
        // Packets before this index belong to earlier slots.
        const int before = int(m_link.received().size());
        testBox->startButton()->click();
        m_prompt.onMessage = nullptr;
        QVERIFY(allDisabled);
        QVERIFY(testBox->startButton()->isEnabled());

        // The test ran at the slider's level.
        float level = -1;
        // The level travels as the float's bit pattern in payload word 0; if no start command was
        // sent, level stays -1 and the compare fails.
        for (const CmdPacket& packet : m_link.received().mid(before))
            if (packet.cmd == CmdStartSpeakerTest)
                level = std::bit_cast<float>(packet.payloadWord(0));
        QCOMPARE(level, 50.0f);

        const QList<SpeakerStateBox*>& boxes = m_speakers->stateBoxes();
        struct Expected
        {
            int box;
            const char* delay;
            const char* distance;
            const char* polarity;
        };
        // The delay shown is distance × 1000 / 340, so 3.4 m gives 10.0 and 10.0 m gives 29.4;
        // refused distances print "--". A phase of 0.5 shows "R", while -0.5 and 0.0 show "N".
        const Expected expected[] = {
            {0, "10.0", "3.4", "R"}, {1, "29.4", "10.0", "N"}, {2, "--", "--", "R"},
            {3, "--", "--", "R"},    {4, "--", "--", "R"},     {5, "0.0", "0.0", "N"},
            {11, "0.0", "0.0", "N"},
        };
        for (const Expected& e : expected) {
            SpeakerStateBox* box = boxes.at(e.box);
            // Numbers are two digits counting from 1, so box 0 shows "01" and box 11 shows "12".
            QCOMPARE(box->numberText(), QString::asprintf("%02d", e.box + 1));
            QCOMPARE(box->delayText(), QString::fromLatin1(e.delay));
            QCOMPARE(box->distanceText(), QString::fromLatin1(e.distance));
            QCOMPARE(box->polarityText(), QString::fromLatin1(e.polarity));
        }

        const SpeakerMap& map = testBox->map();
        const QList<QPushButton*>& speakers = testBox->speakers();
        QCOMPARE(speakers.size(), 12);
        // Every speaker, including those beyond the outputs, must be visible and stay within the
        // map's margins.
        for (int j = 0; j < speakers.size(); ++j) {
            const QRect placed = speakers.at(j)->geometry();
            QVERIFY2(placed.left() >= map.left && placed.right() <= map.right,
                     qPrintable(QString::number(j)));
            QVERIFY(speakers.at(j)->isVisibleTo(testBox));
        }
        // 10 m reach the margin (within the pixel that centring the pad may leave).
        QVERIFY(std::abs(speakers.at(1)->geometry().right() - map.right) <= 1);
        // speakerRect gets the same 3.4 m that the box shows.
        QCOMPARE(speakers.at(0)->geometry(), map.speakerRect(0, 3.4f));
        // Left-side speakers end one pixel before the pad, and right-side ones begin just past it.
        for (int unmeasured : {2, 4}) // against the pad
            QCOMPARE(speakers.at(unmeasured)->geometry().right(), map.pad.left() - 1);
        for (int unmeasured : {3, 5})
            QCOMPARE(speakers.at(unmeasured)->geometry().left(), map.pad.left() + map.pad.width());
    }

    void resultColumnsMirror()
    {
        const QList<SpeakerStateBox*>& boxes = m_speakers->stateBoxes();
        // The state boxes are placed in the panel's QGridLayout.
        auto* grid = qobject_cast<QGridLayout*>(m_speakers->layout());
        QVERIFY(grid);
        for (int i = 0; i < boxes.size(); ++i) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(boxes.at(i)), &row, &column, &rowSpan, &columnSpan);
            // Box i is in row i/2, even boxes in column 0 and odd ones in column 2; box 5 is at
            // row 2, column 2.
            QCOMPARE(row, i / 2);
            QCOMPARE(column, i % 2 ? 2 : 0);
            QCOMPARE(boxes.at(i)->isLeftColumn(), i % 2 == 0);
            const StateBoxLayout& areas = boxes.at(i)->areas();
            // The polarity sits at the outer side of each column.
            QCOMPARE(areas.polarity.left() > areas.delay.left(), i % 2 == 0);
        }
    }

    void levelShownBesideSlider()
    {
        SpeakerTestBox* testBox = m_speakers->testBox();
        testBox->levelSlider()->setValue(72);
        QCOMPARE(testBox->valueLabel()->text(), QStringLiteral("72"));
        // Puts back 50, the starting level that the speaker test checks.
        testBox->levelSlider()->setValue(50);
        QCOMPARE(testBox->valueLabel()->text(), QStringLiteral("50"));
    }

    // The page's band editor edits the selected channel like the home page's:
    // an edit on either shows on both.
    void bandEditorEditsTheSelectedChannel()
    {
        EQConfigPanel* pageEditor = m_page->eqConfigPanel();
        EQConfigPanel* homeEditor = MainPanel::instance()->homePage()->eqConfigPanel();
        QVERIFY(pageEditor->isVisible());
        constexpr int kBand = 10;
        // Emitting the slider's signal stands in for a drag: band 10's gain reaches the selected
        // channel and the home editor's box.
        emit pageEditor->sliders().at(kBand)->gainValueChanged(-4.5);
        QCOMPARE(DataManager::instance()->selectedChannel()->filterGain(kBand), -4.5);
        QCOMPARE(homeEditor->sliders().at(kBand)->gainEdit()->value(), -4.5);
        // The other way round: an edit on the home editor shows up on the page's editor.
        emit homeEditor->sliders().at(kBand)->gainValueChanged(2.0);
        QCOMPARE(pageEditor->sliders().at(kBand)->gainEdit()->value(), 2.0);
    }

    // Sweep, Auto EQ, a second microphone position, fit, apply, export the
    // measurement, undo: the amplifier holds the fitted bands of the swept
    // channel only, and then its old ones again.
    void autoEqThroughThePage()
    {
        const int channel = 1;
        // Pending writes must land before the snapshot, so that the amplifier's bytes match the
        // program's bands.
        QVERIFY(m_link.waitForWrites());
        QVector<EqBand> before;
        for (int band = 0; band < 31; ++band)
            before.append(DataManager::instance()->eqBand(channel, band));
        // A copy of the whole parameter block taken before the fit, used later to check the other
        // channels and the undo.
        const UCharBuffer otherChannels = m_amplifier->blockBytes();

        m_scan->scanBoxes().at(channel)->startButton()->click();
        QVERIFY(m_controls->autoEqButton()->isVisible());
        // The Auto EQ panel opens on channel 1's sweep, with a target curve but no prediction
        // until a fit.
        m_controls->autoEqButton()->click();
        AutoEqPanel* panel = m_scan->autoEqPanel();
        QVERIFY(panel);
        QCOMPARE(m_chart->autoEqCurves().channel, channel);
        QVERIFY(!m_chart->autoEqCurves().target.isEmpty());
        QVERIFY(m_chart->autoEqCurves().predicted.isEmpty());

        // A second microphone position gives two positions in the session and on the chart.
        panel->addPositionButton()->click();
        QCOMPARE(m_scan->autoEq()->positions().count(), 2);
        QCOMPARE(m_chart->autoEqCurves().positions.size(), 2);
        panel->bandsBox()->setValue(6);
        panel->targetBox()->setCurrentIndex(AutoEqPanel::CarTarget);
        // setCurrentIndex does not emit activated, so the test emits it the way a user's choice
        // would.
        emit panel->targetBox()->activated(AutoEqPanel::CarTarget);
        // The fit may use up to the 6 bands set, and it must lower the RMS error.
        panel->fitButton()->click();
        QVERIFY(m_scan->autoEq()->hasFit());
        const AutoEqFit::Result result = m_scan->autoEq()->result();
        QVERIFY(result.bands.size() <= 6 && !result.bands.isEmpty());
        QVERIFY(result.rmsAfterDb < result.rmsBeforeDb);
        QVERIFY(!m_chart->autoEqCurves().predicted.isEmpty());

        // Apply writes the fitted bands to channel 1, and each fitted frequency is stored as whole
        // hertz.
        panel->applyButton()->click();
        QVERIFY(m_link.waitForWrites());
        for (int band = 0; band < result.bands.size(); ++band)
            QCOMPARE(DataManager::instance()->eqBand(channel, band).freqHz,
                     int(result.bands[band].freqHz));
        // The amplifier's block must equal the program's own copy.
        QCOMPARE(m_amplifier->blockBytes(), DSPDevice::instance()->params().blockBytes());
        // Only the swept channel's section changed.
        const int section = int(sizeof(ChannelParams));
        const UCharBuffer now = m_amplifier->blockBytes();
        for (int c = 0; c < 12; ++c)
            if (c != channel)
                QCOMPARE(now.mid(c * section, section), otherChannels.mid(c * section, section));

        // The scripted prompt answers the file dialog with this path, and the export adds ".txt".
        const QString path = QDir(TestEnv::configDir()).filePath(QStringLiteral("sweep"));
        m_prompt.fileChoices.append(path);
        panel->exportButton()->click();
        QFile file(path + QStringLiteral(".txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ResponseCurve::Content exported =
            ResponseCurve::parse(QString::fromUtf8(file.readAll()));
        QVERIFY(exported.isUsable());
        // The exported file parses back into the full 400-point sweep.
        QCOMPARE(exported.points.size(), 400);

        QVERIFY(panel->undoButton()->isEnabled());
        // Undo restores all 31 bands and leaves the whole block equal to the snapshot.
        panel->undoButton()->click();
        QVERIFY(m_link.waitForWrites());
        for (int band = 0; band < 31; ++band)
            QVERIFY(DataManager::instance()->eqBand(channel, band).sameAs(before[band]));
        QCOMPARE(m_amplifier->blockBytes(), otherChannels);

        // Closing the panel clears the chart's Auto EQ curves (channel -1); the panel may be
        // deleted or only hidden.
        panel->window()->close();
        QTRY_VERIFY(!m_scan->autoEqPanel() || !m_scan->autoEqPanel()->isVisible());
        QCOMPARE(m_chart->autoEqCurves().channel, -1);
        m_controls->exitButton()->click();
    }

    void unplugDuringSweepEndsItAndLeavesPageUsable()
    {
        // Cleared so that the failure text is looked for only among this slot's messages.
        m_prompt.messages.clear();
        m_prompt.onMessage = [this](const QString& text) {
            if (text == DSPDevice::tr("Frequency sweep in progress ..."))
                QTimer::singleShot(Timing::ms(400), this, [this] { m_link.unplug(); });
        };
        m_scan->scanBoxes().at(0)->startButton()->click();
        m_prompt.onMessage = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(!DSPDevice::instance()->isConnected(), kWaitMs);
        // Disconnecting hides the RTA button again.
        QVERIFY(!m_titleBar->pageButton(TitleBar::RtaPage)->isVisibleTo(m_titleBar));
        QVERIFY2(m_prompt.texts().contains(DSPDevice::tr("Frequency sweep failed!")),
                 qPrintable(m_prompt.texts().join(" | ")));

        // Only measured points are drawn; the page still answers.
        const Measurement::SweepCurve& record = m_chart->sweepRecord();
        // Fewer than 400 points were filled, and the curve draws none beyond them.
        QVERIFY(record.filled < 400);
        QVERIFY(m_chart->sweepPolyline().size() <= record.filled);
        // The speaker test can still be started, so the failed sweep released the buttons.
        QVERIFY(m_speakers->testBox()->startButton()->isEnabled());
        m_controls->exitButton()->click();
        QCOMPARE(m_controls->mode(), int(WaveControlBox::SpectrumMode));

        // Reconnecting brings the RTA button back.
        QVERIFY(m_link.plugAndLoad());
        QVERIFY(m_titleBar->pageButton(TitleBar::RtaPage)->isVisibleTo(m_titleBar));
    }

private:
    // Connects the simulator; m_prompt is passed to it in initTestCase.
    ProgramRig m_link;
    // The simulated amplifier returned by attach(); slots change its handlers and state.
    SimAmplifier* m_amplifier = nullptr;
    WatchingPrompt m_prompt;
    TitleBar* m_titleBar = nullptr;
    // Fetched once in initTestCase along with the other page pointers below.
    RATInfoPage* m_page = nullptr;
    FrequencyScanPanel* m_scan = nullptr;
    FreqSpectrumBox* m_chart = nullptr;
    WaveControlBox* m_controls = nullptr;
    SpeakerTestPanel* m_speakers = nullptr;
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestMeasurePage)
#include "tst_measurepage.moc"
