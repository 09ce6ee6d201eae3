/*
 * Drives the microphone page's controls and checks each one against the device's stored parameters
 * and the simulated amplifier. Every test gets a fresh rig, which must connect before the page is
 * built, and a fresh page. After each test, once pending writes have gone out, the amplifier's
 * microphone bytes must equal the program's, so a test that alters stored values directly must put
 * them back. Level controls pair an integer slider counting half-dB steps with an edit in dB, EQ
 * gain sliders count tenths of a dB, and a checked Mute button goes with a stored micMute of 0.
 */
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/logic/MicLevels.h"
#include "ui/mic/MicConfPanel.h"
#include "ui/mic/MicEQPanel.h"
#include "ui/mic/MicMainPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

// The microphone page against the simulated amplifier: levels at their
// limits, Mute, the five EQ bands, and the amplifier's record equal to the
// program's afterwards.
class TestMicPage : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_rig = std::make_unique<CoreRig>();
        // A failed connection stops init here, leaving m_page empty.
        QVERIFY(m_rig->startConnected());
        m_page = std::make_unique<MicMainPanel>();
    }

    void cleanup()
    {
        // Guards on m_rig because init may have stopped early, and the byte comparison is made
        // only while the device is still connected.
        if (m_rig && m_rig->device->isConnected()) {
            QVERIFY(m_rig->waitForWrites());
            // Whatever a test did, the amplifier holds what the program shows.
            QCOMPARE(m_rig->amplifier.subMicBytes(), m_rig->device->params().subMicBytes());
        }
        // The page is released before the rig, so it never outlives the device it was built
        // against.
        m_page.reset();
        m_rig.reset();
    }

    void levelRows_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("sliderMax");
        QTest::addColumn<double>("editMax");
        // One slider unit is half a dB: a slider limit of 24 goes with an edit limit of 12.0, and
        // 20 goes with 10.0.
        QTest::newRow("volume") << int(MicConfPanel::Volume) << "Mic Volume" << 24 << 12.0;
        QTest::newRow("echo") << int(MicConfPanel::Echo) << "Echo Volume" << 24 << 12.0;
        QTest::newRow("treble") << int(MicConfPanel::Treble) << "Terble Volume" << 20 << 10.0;
        QTest::newRow("bass") << int(MicConfPanel::Bass) << "Bass Volume" << 20 << 10.0;
    }
    void levelRows()
    {
        QFETCH(int, level);
        QFETCH(QString, label);
        QFETCH(int, sliderMax);
        QFETCH(double, editMax);
        MicConfPanel* conf = m_page->confPanel();
        QCOMPARE(conf->label(level)->text(), label);
        QCOMPARE(conf->slider(level)->minimum(), -sliderMax);
        QCOMPARE(conf->slider(level)->maximum(), sliderMax);
        QCOMPARE(conf->edit(level)->minimum(), -editMax);
        QCOMPARE(conf->edit(level)->maximum(), editMax);
        // Without tracking, a dragged slider reports its value only when it is released.
        QVERIFY(!conf->slider(level)->hasTracking());
        // An edit step of 0.5 dB matches one slider unit.
        QCOMPARE(conf->edit(level)->singleStep(), 0.5);
    }

    // A slider at its end writes the end in dB, and the edit follows through
    // the controller's change signal.
    void sliderEndsWriteTheLimits_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("slider");
        QTest::addColumn<double>("written");
        QTest::newRow("volume 24") << int(MicConfPanel::Volume) << 24 << 12.0;
        QTest::newRow("echo -24") << int(MicConfPanel::Echo) << -24 << -12.0;
        QTest::newRow("treble -20") << int(MicConfPanel::Treble) << -20 << -10.0;
        // An inner value checks the same halving: slider 7 gives 3.5 dB.
        QTest::newRow("bass 7") << int(MicConfPanel::Bass) << 7 << 3.5;
    }
    void sliderEndsWriteTheLimits()
    {
        QFETCH(int, level);
        QFETCH(int, slider);
        QFETCH(double, written);
        MicConfPanel* conf = m_page->confPanel();
        QSignalSpy changed(m_rig->device, &DSPDevice::micChanged);
        conf->slider(level)->setValue(slider);
        // setValue emits valueChanged even with tracking off, and one move must give exactly one
        // change signal.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(storedLevel(level), written);
        QCOMPARE(conf->edit(level)->value(), written);
    }

    void editBeyondTheRangeIsLimited()
    {
        MicConfPanel* conf = m_page->confPanel();
        conf->edit(MicConfPanel::Volume)->setValue(20.0);
        // 20.0 is beyond the edit's maximum and lands on 12.0; the stored value follows, and so
        // does the slider at 12.0 × 2 = 24.
        QCOMPARE(conf->edit(MicConfPanel::Volume)->value(), 12.0);
        QCOMPARE(storedLevel(MicConfPanel::Volume), 12.0);
        QCOMPARE(conf->slider(MicConfPanel::Volume)->value(), 24);
        // The controller limits what reaches it by other ways too.
        m_rig->device->setMicEcho(-30.0);
        // The -30.0 bypasses the edit entirely and still ends as -12.0.
        QCOMPARE(storedLevel(MicConfPanel::Echo), -12.0);
        QCOMPARE(conf->edit(MicConfPanel::Echo)->value(), -12.0);
    }

    void muteWritesAndFollowsTheStoredValue()
    {
        QPushButton* mute = m_page->confPanel()->muteButton();
        QCOMPARE(mute->text(), QString("Mute"));
        mute->click(); // now checked, whatever it showed
        // The checks below are relative to the state after the first click, so they hold whichever
        // state the button started in.
        const bool firstChecked = mute->isChecked();
        // A checked button stores micMute 0 and an unchecked one stores 1.
        QCOMPARE(int(m_rig->device->params().subMic().micMute), firstChecked ? 0 : 1);
        mute->click();
        QCOMPARE(int(m_rig->device->params().subMic().micMute), firstChecked ? 1 : 0);
        // The stored value reaches the button on every refresh.
        m_rig->device->setMicMute(false);
        // false shows as checked and true as unchecked, matching the inverted stored flag.
        QVERIFY(mute->isChecked());
        m_rig->device->setMicMute(true);
        QVERIFY(!mute->isChecked());
    }

    void muteShowsTheLoadedValue()
    {
        // Only the amplifier's own record gets micMute 0, so a checked button can only come from
        // the load.
        m_rig->amplifier.withState([](SimState& s) { s.area.subMic.micMute = 0; });
        QSignalSpy loaded(m_rig->device, &DSPDevice::micLoaded);
        m_rig->device->loadSubChnMix();
        // Waits up to CoreRig::kWaitMs for the device to announce the loaded microphone values.
        QVERIFY(loaded.wait(CoreRig::kWaitMs));
        QVERIFY(m_page->confPanel()->muteButton()->isChecked());
    }

    void eqBands_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("slider");
        QTest::addColumn<double>("q");
        // Columns are the band index, its label, the gain typed into the edit, the slider position
        // that gain gives in tenths of a dB, and Q.
        QTest::newRow("70Hz") << 0 << "70Hz" << 12.0 << 120 << 0.7;
        QTest::newRow("100Hz") << 1 << "100Hz" << -12.0 << -120 << 9.0;
        QTest::newRow("600Hz") << 2 << "600Hz" << -3.4 << -34 << 1.5;
        // 0.05 dB lies between steps and lands on slider 0 after snapping.
        QTest::newRow("1000Hz") << 3 << "1000Hz" << 0.05 << 0 << 2.5;
        QTest::newRow("8000Hz") << 4 << "8000Hz" << 6.6 << 66 << 4.2;
    }
    void eqBands()
    {
        QFETCH(int, band);
        QFETCH(QString, frequency);
        QFETCH(double, gain);
        QFETCH(int, slider);
        QFETCH(double, q);
        MicEQPanel* eq = m_page->eqPanel();
        QCOMPARE(eq->frequencyLabel(band)->text(), frequency);
        QSignalSpy changed(m_rig->device, &DSPDevice::micEQChanged);
        eq->gainEdit(band)->setValue(gain);
        eq->qEdit(band)->setValue(q);
        // The expected edit value goes through the same snapping, so the 0.05 row is compared
        // against its snapped value.
        const double shown = MicLevels::snappedEqGain(gain);
        QCOMPARE(eq->gainEdit(band)->value(), shown);
        QCOMPARE(eq->gainSlider(band)->value(), slider);
        // Stored gains and Qs are floats, so the expected double is first rounded through float:
        // 0.7 and float(0.7) differ at double precision.
        QCOMPARE(double(m_rig->device->params().micEqGain(band)), double(float(shown)));
        QCOMPARE(double(m_rig->device->params().micEqQ(band)), double(float(q)));
        // One signal comes from the gain write and one from the Q write, and the first carries the
        // band index.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.first().first().toInt(), band);
    }

    void eqSliderWritesTenths()
    {
        MicEQPanel* eq = m_page->eqPanel();
        // -75 tenths give -7.5 dB in both the edit and the stored gain.
        eq->gainSlider(2)->setValue(-75);
        QCOMPARE(eq->gainEdit(2)->value(), -7.5);
        QCOMPARE(m_rig->device->params().micEqGain(2), -7.5f);
    }

    void eqChangeOfAnUnknownBandChangesNothing()
    {
        MicEQPanel* eq = m_page->eqPanel();
        // Stored values changed behind the page's back show only when their
        // own band is announced.
        FilterParams* bands = m_rig->device->params().subMic().micEq;
        for (int band = 0; band < MicEQPanel::kBands; ++band)
            bands[band].gainDb = 4.0f;
        // Both indexes lie outside 0 to kBands - 1, so every edit must stay at 0.0.
        emit m_rig->device->micEQChanged(7);
        emit m_rig->device->micEQChanged(-1);
        for (int band = 0; band < MicEQPanel::kBands; ++band)
            QCOMPARE(eq->gainEdit(band)->value(), 0.0);
        emit m_rig->device->micEQChanged(4);
        // Only band 4 picks up the 4.0 written above, with its slider at 40 tenths.
        QCOMPARE(eq->gainEdit(4)->value(), 4.0);
        QCOMPARE(eq->gainSlider(4)->value(), 40);
        // The reset keeps cleanup's byte comparison with the amplifier true, because the amplifier
        // never received the 4.0.
        for (int band = 0; band < MicEQPanel::kBands; ++band)
            bands[band].gainDb = 0.0f; // as the amplifier has them
    }

private:
    // Reads a stored level in dB by its MicConfPanel index. The array order requires Volume, Echo,
    // Treble and Bass to be 0 to 3 in that order, and level must lie in that range.
    double storedLevel(int level) const
    {
        const SubMicParams& stored = m_rig->device->params().subMic();
        const float values[] = {stored.micVolume, stored.micEcho, stored.micTreble, stored.micBass};
        return values[level];
    }

    // Declared first, so it is constructed before the rig and page and destroyed after them.
    ScriptedPrompt m_prompt;
    // Recreated for every test in init.
    std::unique_ptr<CoreRig> m_rig;
    std::unique_ptr<MicMainPanel> m_page;
};

QTEST_MAIN(TestMicPage)
#include "tst_micpage.moc"
