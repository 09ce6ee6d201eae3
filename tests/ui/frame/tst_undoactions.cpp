/*
 * Checks the edit history in the running program, which ProgramRig sets up with a plain kKestaM
 * connection. Before each test, channel index 2 is selected, pending work is allowed to settle and
 * the history is cleared. historyIdle waits until no step is open and the rig's writes are done,
 * so checks after an edit or an undo see settled values. Tests reach the history through a pointer
 * drag on the band 11 gain slider, the undo and redo keys, the File menu's Undo and Redo entries,
 * and the A/B tuning slot buttons.
 */
#include "app/MainPanel.h"
#include "app/SysManager.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/DSPDevice.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/EditHistory.h"
#include "model/OutputChannel.h"
#include "model/TuningSlots.h"
#include "support/PointerEvents.h"
#include "support/ProgramRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/Slider.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/TuningSlotButtons.h"
#include "ui/frame/WndTitleBar.h"
#include "ui/home/EQConfigPanel.h"
#include "ui/home/EQSlider.h"

#include <QMenu>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

// Zero-based band index; the history names it "band 11".
constexpr int kBand = 10; // shown as band 11

DataManager* model()
{
    return DataManager::instance();
}

QUndoStack* steps()
{
    return EditHistory::instance()->stack();
}

// Matches by prefix because the Undo and Redo entries carry the name of their step after the verb.
QAction* entryStartingWith(const QMenu* menu, const QString& start)
{
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(start))
            return action;
    }
    return nullptr;
}

} // namespace

// The edit history in the running program: a slider drag is one step, the
// keys undo and redo wherever the focus is in the main window, the File menu
// names the steps, and the title bar's A/B buttons store and switch.
class TestUndoActions : public QObject
{
    Q_OBJECT

private:
    ProgramRig m_link;
    ScriptedPrompt m_prompt;
    MainWindow* m_window = nullptr;

    // The eleventh slider of the first EQConfigPanel found in the window.
    EQSlider* bandSlider() const
    {
        return m_window->findChild<EQConfigPanel*>()->sliders().at(kBand);
    }

    // Drags the band's gain slider from its handle upwards in a few moves.
    void dragGainSlider()
    {
        Slider* slider = bandSlider()->gainSlider();
        QPoint at = slider->geometryOfParts().handle.center();
        PointerEvents::press(slider, at);
        for (int move = 0; move < 5; ++move) {
            at.ry() -= 6;
            PointerEvents::move(slider, at);
            // The event loop turns between the moves of a real drag.
            QCoreApplication::processEvents();
        }
        PointerEvents::release(slider, at);
    }

    // Both waits have to succeed; qWaitFor polls the event loop for up to its default five
    // seconds.
    bool historyIdle() const
    {
        return QTest::qWaitFor([] { return !EditHistory::instance()->hasOpenStep(); }) &&
               ProgramRig::waitForWrites();
    }

private slots:
    void initTestCase()
    {
        m_link.start(&m_prompt);
        m_window = MainPanel::mainWindow();
        QVERIFY(m_window);
        QVERIFY(m_link.connectPlain(ModelTable::kKestaM));
        m_window->show();
        // The window is shown and made active so that the key clicks in later tests reach it.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void init()
    {
        model()->setSelectedChannel(model()->channel(2));
        QVERIFY(historyIdle());
        // Cleared so that each test counts steps from zero and starts with Undo and Redo disabled.
        EditHistory::instance()->clear();
    }

    // Press to release on the slider is one step, whatever the moves wrote.
    void aSliderDragIsOneStep()
    {
        const double before = model()->filterGain(2, kBand);
        // Without merging, only the press and release hold the moves together.
        EditHistory::instance()->setMergeWindowMs(-1);
        dragGainSlider();
        // Puts the merge window back to 1000 ms for the tests that follow.
        EditHistory::instance()->setMergeWindowMs(1000);
        QVERIFY(historyIdle());
        QVERIFY(model()->filterGain(2, kBand) > before);
        QCOMPARE(steps()->count(), 1);
        QCOMPARE(EditHistory::instance()->undoText(), QStringLiteral("CH3 band 11 gain"));
        EditHistory::instance()->undo();
        QVERIFY(historyIdle());
        QCOMPARE(model()->filterGain(2, kBand), before);
        // After the undo, the simulated amplifier's block matches the device parameters byte for
        // byte, so the undo was written to the device as well.
        QCOMPARE(m_link.amplifier()->blockBytes(), DSPDevice::instance()->params().blockBytes());
    }

    void keysUndoAndRedoAnywhereInTheWindow_data()
    {
        QTest::addColumn<bool>("inTextBox");
        QTest::addColumn<int>("redoKey");
        QTest::addColumn<int>("redoModifiers");
        QTest::newRow("window, Ctrl+Shift+Z")
            << false << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("window, Ctrl+Y") << false << int(Qt::Key_Y) << int(Qt::ControlModifier);
        QTest::newRow("gain box, Ctrl+Shift+Z")
            << true << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("gain box, Ctrl+Y") << true << int(Qt::Key_Y) << int(Qt::ControlModifier);
    }
    // Ctrl+Z must undo, and Ctrl+Shift+Z or Ctrl+Y must redo, both with the window as target and
    // with focus in the band's gain box, where the model value must change all the same.
    void keysUndoAndRedoAnywhereInTheWindow()
    {
        QFETCH(bool, inTextBox);
        QFETCH(int, redoKey);
        QFETCH(int, redoModifiers);
        const double before = model()->channelGain(2);
        model()->setChannelGain(2, before - 5.0, true);
        QVERIFY(historyIdle());
        QWidget* target = m_window;
        if (inTextBox) {
            DoubleSpinBox* box = bandSlider()->gainEdit();
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            target = box;
        }
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(model()->channelGain(2), before);
        QTest::keyClick(target, Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
        QCOMPARE(model()->channelGain(2), before - 5.0);
    }

    // The File menu names the next undo and redo; each entry does its step.
    void fileMenuNamesTheSteps()
    {
        // The history was cleared in init, so both entries start disabled.
        TitleBar* bar = m_window->wndTitleBar()->titleBar();
        std::unique_ptr<QMenu> menu(bar->buildFileMenu());
        QVERIFY(!entryStartingWith(menu.get(), "Undo")->isEnabled());
        QVERIFY(!entryStartingWith(menu.get(), "Redo")->isEnabled());

        // Compared as truncated hundredths of a unit, so the value before the edit is compared
        // with the stored precision and not as an exact double.
        const int delayBefore = int(model()->channelDelay(4) * 100);
        model()->setChannelDelay(4, 2.5);
        QVERIFY(historyIdle());
        menu.reset(bar->buildFileMenu());
        QAction* undo = entryStartingWith(menu.get(), "Undo");
        QCOMPARE(undo->text(), QStringLiteral("Undo CH5 delay"));
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(int(model()->channelDelay(4) * 100), delayBefore);

        menu.reset(bar->buildFileMenu());
        QAction* redo = entryStartingWith(menu.get(), "Redo");
        QCOMPARE(redo->text(), QStringLiteral("Redo CH5 delay"));
        redo->trigger();
        QCOMPARE(model()->channelDelay(4), 2.5);
    }

    // A stores, B stores the edited tuning, A switches back; the tooltips
    // say what each slot holds.
    void titleBarButtonsStoreAndSwitch()
    {
        // Clicking the empty A stores the present tuning and checks A. After channel 6's gain is
        // lowered by 3, clicking B stores the edited tuning and checks B, and clicking A switches
        // back and restores the gain. B's tooltip then reports one value that differs from the
        // live tuning, and the switch is itself the next undo step.
        TuningSlotButtons* buttons = m_window->wndTitleBar()->titleBar()->tuningSlots();
        QPushButton* a = buttons->button(TuningSlots::A);
        QPushButton* b = buttons->button(TuningSlots::B);
        QCOMPARE(a->toolTip(), QStringLiteral("A: empty, press to store the present tuning"));
        const double before = model()->channelGain(6);
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(a->isChecked());
        model()->setChannelGain(6, before - 3.0, true);
        QVERIFY(historyIdle());
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(b->isChecked() && !a->isChecked());
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(historyIdle());
        QCOMPARE(model()->channelGain(6), before);
        QVERIFY(a->isChecked() && !b->isChecked());
        QVERIFY(b->toolTip().startsWith(QStringLiteral("B: stored ")));
        QVERIFY(b->toolTip().endsWith(QStringLiteral(", 1 value differs from live")));
        QCOMPARE(EditHistory::instance()->undoText(), QStringLiteral("switch to A"));
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order; the moc include
// supplies Q_OBJECT's code for a class defined in a .cpp file.
QTEST_MAIN(TestUndoActions)
#include "tst_undoactions.moc"
