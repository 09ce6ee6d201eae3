#include "app/MainPanel.h"
#include "app/SysManager.h"
#include "base/Timing.h"
#include "device/CmdCode.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/SpeakerDistances.h"
#include "sim/SimAmplifier.h"
#include "sim/SimDefaults.h"
#include "support/ProgramRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/frame/AlignmentPreview.h"
#include "ui/frame/Dialog.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WndTitleBar.h"
#include "ui/home/HomePage.h"
#include "ui/levels/DelayPanel.h"
#include "ui/levels/SpeakerDistanceDialog.h"
#include "ui/measure/RATInfoPage.h"
#include "ui/measure/SpeakerStateBox.h"
#include "ui/measure/SpeakerTestBox.h"
#include "ui/measure/SpeakerTestPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

constexpr quint32 kEightOutputs = ModelTable::kKestaG;
constexpr int kOutputs = 8;

struct Values
{
    float delayMs;
    float phaseDeg;
};

QAction* entryNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

// Time alignment against the simulated car (an amplifier with eight outputs):
// from the speaker test through Align, the preview and Apply into the
// amplifier and back with the File menu's "Undo time alignment"; and from distances typed on the
// delay page through the same preview.
class TestAlignment : public QObject
{
    Q_OBJECT

private:
    // The delays and phases the amplifier holds.
    QList<Values> amplifierValues()
    {
        return m_amplifier->withState([](SimState& s) {
            QList<Values> values;
            for (int chn = 0; chn < kOutputs; ++chn)
                values.append(
                    {s.area.block.channels[chn].delayMs, s.area.block.channels[chn].phaseDeg});
            return values;
        });
    }

    // Gives the channels known starting values and waits until they are sent.
    void startFrom(const QList<Values>& values)
    {
        DataManager* data = DataManager::instance();
        for (int chn = 0; chn < values.size(); ++chn) {
            data->placeChannelDelay(chn, values.at(chn).delayMs);
            data->setChannelPhase(chn, values.at(chn).phaseDeg);
        }
        QVERIFY(ProgramRig::waitForWrites());
        QVERIFY(!m_titleBarUndo());
        m_link.clearReceived();
    }

    // The File menu's undo entry while it takes back the alignment, from a
    // freshly built menu; null while it names another step.
    std::unique_ptr<QMenu> m_menu;
    QAction* m_titleBarUndo()
    {
        m_menu.reset(m_titleBar->buildFileMenu());
        return entryNamed(m_menu.get(), QStringLiteral("Undo time alignment"));
    }

    // The amplifier holds the proposal for aligned channels and the values
    // before for the others; channels whose values stay got no write.
    void compareWithProposal(const QList<TimeAlignment::ChannelProposal>& proposal,
                             const QList<Values>& before)
    {
        const QList<Values> after = amplifierValues();
        QSet<int> written;
        for (const CmdPacket& packet : m_link.received())
            if (packet.cmd == CmdSetChannelOutput)
                written.insert(qint32(packet.payloadWord(0)));
        for (const TimeAlignment::ChannelProposal& entry : proposal) {
            const int chn = entry.channel;
            const Values expected = entry.isAligned()
                                        ? Values{float(entry.newDelayMs), float(entry.newPhaseDeg)}
                                        : before.at(chn);
            QCOMPARE(after.at(chn).delayMs, expected.delayMs);
            QCOMPARE(after.at(chn).phaseDeg, expected.phaseDeg);
            const bool changed = expected.delayMs != before.at(chn).delayMs ||
                                 expected.phaseDeg != before.at(chn).phaseDeg;
            QCOMPARE(written.contains(chn), changed);
        }
    }

    void undoRestores(const QList<Values>& before)
    {
        QAction* undo = m_titleBarUndo();
        QVERIFY(undo && undo->isEnabled());
        undo->trigger();
        QVERIFY(ProgramRig::waitForWrites());
        const QList<Values> restored = amplifierValues();
        for (int chn = 0; chn < kOutputs; ++chn) {
            QCOMPARE(restored.at(chn).delayMs, before.at(chn).delayMs);
            QCOMPARE(restored.at(chn).phaseDeg, before.at(chn).phaseDeg);
        }
        QVERIFY(!m_titleBarUndo());
    }

    static AlignmentPreview* previewOf(Dialog* dialog)
    {
        return dialog ? qobject_cast<AlignmentPreview*>(dialog->content()) : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_link.start(&m_prompt);
        m_titleBar = MainPanel::mainWindow()->wndTitleBar()->titleBar();
        SimAmplifier::Config config;
        config.modelCode = kEightOutputs;
        m_amplifier = m_link.attach(config);
        QVERIFY(m_link.plugAndLoad());
        MainPanel::mainWindow()->show();
        m_testBox = MainPanel::instance()->measurePage()->speakerTestPanel()->testBox();
        m_delayPage = qobject_cast<DelayPanel*>(
            MainPanel::instance()->homePage()->overlay(HomePage::DelayPageType));
        QVERIFY(m_delayPage);
    }

    void alignWaitsForAUsableResult()
    {
        m_titleBar->pageButton(TitleBar::RtaPage)->click();
        QVERIFY(m_testBox->isVisible());
        QVERIFY(!m_testBox->alignButton()->isEnabled());
    }

    // Speaker test, Align, leave the subwoofer out, Apply; then undo.
    void alignFromTheSpeakerTest()
    {
        // Channel 3 is wired right but set to 180 degrees: the test hears it
        // reversed. Channel 7 starts with a delay of its own.
        const QList<Values> before{{0, 0}, {0, 0}, {0, 0}, {0, 180},
                                   {0, 0}, {0, 0}, {0, 0}, {3, 0}};
        startFrom(before);
        DelayGroups::storedGroup(0).write(1);
        DelayGroups::storedGroup(1).write(1);

        m_testBox->startButton()->click();
        QVERIFY(m_testBox->alignButton()->isEnabled());
        const QList<SpeakerStateBox*>& boxes =
            MainPanel::instance()->measurePage()->speakerTestPanel()->stateBoxes();
        const char* polarities = "NNRRNRNN"; // channels 2 and 5 are wired reversed
        for (int chn = 0; chn < kOutputs; ++chn)
            QCOMPARE(boxes.at(chn)->polarityText(), QString(QChar(polarities[chn])));

        m_testBox->alignButton()->click();
        AlignmentPreview* preview = previewOf(m_testBox->alignPreview());
        QVERIFY(preview);
        QVERIFY(preview->notesText().contains("343 m/s"));
        // Both front tweeters are in group 2 and get different delays.
        QVERIFY(preview->notesText().contains("GP 02: CH1, CH2"));

        // The subwoofer (channel 6, the farthest) is aligned by ear.
        preview->includeBox(6)->setChecked(false);
        const QList<TimeAlignment::ChannelProposal> proposal = preview->proposal();
        struct Expected
        {
            int chn;
            double delayMs;
            double phaseDeg;
        };
        // Measured 0.95, 1.42, 0.78, 1.36, 1.55, 1.85 and 1.12 m: the
        // rear-right speaker at 1.85 m is now the farthest.
        const Expected expected[] = {{0, 2.62, 0}, {1, 1.25, 0}, {2, 3.12, 180}, {3, 1.43, 0},
                                     {4, 0.87, 0}, {5, 0, 180},  {7, 2.13, 0}};
        for (const Expected& e : expected) {
            QVERIFY(proposal.at(e.chn).isAligned());
            QCOMPARE(proposal.at(e.chn).newDelayMs, e.delayMs);
            QCOMPARE(proposal.at(e.chn).newPhaseDeg, e.phaseDeg);
        }
        QCOMPARE(proposal.at(6).outcome, TimeAlignment::Outcome::LeftOut);

        preview->applyButton()->click();
        QVERIFY(ProgramRig::waitForWrites());
        QTRY_VERIFY(!m_testBox->alignPreview());
        compareWithProposal(proposal, before);

        // The phases now make up for the wiring: a second test hears all in phase.
        m_testBox->startButton()->click();
        for (int chn = 0; chn < kOutputs; ++chn)
            QCOMPARE(boxes.at(chn)->polarityText(), QStringLiteral("N"));

        undoRestores(before);
        DelayGroups::storedGroup(0).write(-1);
        DelayGroups::storedGroup(1).write(-1);
    }

    void cancelSendsNothing()
    {
        const QList<Values> before = amplifierValues();
        m_link.clearReceived();
        m_testBox->alignButton()->click();
        AlignmentPreview* preview = previewOf(m_testBox->alignPreview());
        QVERIFY(preview);
        preview->cancelButton()->click();
        QTRY_VERIFY(!m_testBox->alignPreview());
        QVERIFY(ProgramRig::waitForWrites());
        QVERIFY(!m_link.receivedCodes().contains(CmdSetChannelOutput));
        const QList<Values> after = amplifierValues();
        for (int chn = 0; chn < kOutputs; ++chn)
            QCOMPARE(after.at(chn).delayMs, before.at(chn).delayMs);
    }

    // Distances typed in centimetres on the delay page, kept for the model.
    void typedDistancesProposeTheSameWay()
    {
        const QList<Values> before{{5, 0}, {0, 180}, {1, 0}, {0, 0},
                                   {0, 0}, {0, 0},   {0, 0}, {0, 0}};
        startFrom(before);
        m_titleBar->pageButton(TitleBar::DelayPage)->click();
        QVERIFY(m_delayPage->isVisible());
        QVERIFY(m_delayPage->distancesButton()->isVisible());

        m_delayPage->distancesButton()->click();
        Dialog* dialog = m_delayPage->distanceDialog();
        QVERIFY(dialog);
        auto* entry = qobject_cast<SpeakerDistanceDialog*>(dialog->content());
        QVERIFY(entry);
        QCOMPARE(entry->centimetres(), QList<int>(kOutputs, 0));
        const QList<int> typed{100, 150, 200, 0, 0, 0, 0, 0};
        for (int chn = 0; chn < kOutputs; ++chn)
            entry->distanceBox(chn)->setValue(typed.at(chn));
        entry->proposeButton()->click();
        QCOMPARE(SpeakerDistances::read(kEightOutputs, kOutputs), typed);

        AlignmentPreview* preview = previewOf(m_delayPage->alignPreview());
        QVERIFY(preview);
        const QList<TimeAlignment::ChannelProposal> proposal = preview->proposal();
        const double delays[] = {2.92, 1.46, 0.0};
        for (int chn = 0; chn < 3; ++chn) {
            QCOMPARE(proposal.at(chn).newDelayMs, delays[chn]);
            QCOMPARE(proposal.at(chn).newPhaseDeg,
                     before.at(chn).phaseDeg); // a tape has no polarity
        }
        QVERIFY(preview->notesText().contains("CH4, CH5, CH6, CH7, CH8"));
        for (int chn = 3; chn < kOutputs; ++chn)
            QVERIFY(!preview->includeBox(chn)->isEnabled());
        preview->applyButton()->click();
        QVERIFY(ProgramRig::waitForWrites());
        compareWithProposal(proposal, before);
        undoRestores(before);

        // The distances come back the next time.
        m_delayPage->distancesButton()->click();
        entry = qobject_cast<SpeakerDistanceDialog*>(m_delayPage->distanceDialog()->content());
        QCOMPARE(entry->centimetres(), typed);
        m_delayPage->distanceDialog()->reject();
        QTRY_VERIFY(!m_delayPage->distanceDialog());
        QVERIFY(!m_delayPage->alignPreview());
    }

private:
    ProgramRig m_link;
    SimAmplifier* m_amplifier = nullptr;
    ScriptedPrompt m_prompt;
    TitleBar* m_titleBar = nullptr;
    SpeakerTestBox* m_testBox = nullptr;
    DelayPanel* m_delayPage = nullptr;
};

QTEST_MAIN(TestAlignment)
#include "tst_alignment.moc"
#include "ui/logic/DelayGroups.h"
