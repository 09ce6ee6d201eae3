/*
 * Tests NewKeyControl, which moves the focus among controls of one kind (buttons, sliders, combo
 * boxes, spin boxes) with Tab, arrow and page keys. Each test builds a Window of controls at fixed
 * places. The Window creates the navigator last, so only widgets present then are listed, unless a
 * page is included later. KeySpy counts the presses that still reach the start widget: zero means
 * the navigator consumed the key, one means it let the key through.
 */
#include "app/NewKeyControl.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/Slider.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Counts the presses of one key that reach the object it watches.
class KeySpy : public QObject
{
public:
    KeySpy(QObject* watched, int key) : m_key(key) { watched->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A bool adds as 0 or 1, so only presses of m_key count.
        presses +=
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key;
        // Returning false lets the event go on, so the spy never changes what the control
        // receives.
        return false;
    }

private:
    int m_key;
};

// A window with controls at fixed places, and the navigator built over it.
//
//   buttonA (10,10)  sliderA (100,10)  buttonB (200,10)  sliderB (250,10)
//   buttonC (10,100) inside a panel
//   comboA (400,10)  comboB (400,100)  comboC (399,200)  comboD (500,50)
//   spinA (10,300)   spinB (150,300)
struct Window
{
    // Members are initialised in declaration order, so window exists before panel and before the
    // controls built as its children, and it deletes them as their Qt parent.
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QPushButton* buttonA = button(&window, 10, 10, "buttonA");
    QPushButton* buttonB = button(&window, 200, 10, "buttonB");
    // buttonC sits at (0,0) inside panel. The constructor moves panel to (10,100), which puts
    // buttonC at that place in the window.
    QPushButton* buttonC = button(panel, 0, 0, "buttonC");
    Slider* sliderA = place(new Slider(&window), 100, 10, "sliderA");
    Slider* sliderB = place(new Slider(&window), 250, 10, "sliderB");
    ComboBox* comboA = place(new ComboBox(&window), 400, 10, "comboA");
    ComboBox* comboB = place(new ComboBox(&window), 400, 100, "comboB");
    ComboBox* comboC = place(new ComboBox(&window), 399, 200, "comboC");
    ComboBox* comboD = place(new ComboBox(&window), 500, 50, "comboD");
    DoubleSpinBox* spinA = place(new DoubleSpinBox(&window), 10, 300, "spinA");
    DoubleSpinBox* spinB = place(new DoubleSpinBox(&window), 150, 300, "spinB");
    // Stays null until the constructor body, so the navigator is created after every control above
    // exists.
    NewKeyControl* navigator = nullptr;

    Window()
    {
        panel->setGeometry(10, 100, 80, 40);
        window.resize(640, 400);
        // The window is shown and activated before the navigator is created, so the tests can set
        // focus.
        window.show();
        window.activateWindow();
        navigator = NewKeyControl::create(&window);
    }

    // Gives every control a 40×30 geometry at its place, and its name as objectName, which named
    // and focusedName look up.
    template <class W> static W* place(W* widget, int x, int y, const char* name)
    {
        widget->setObjectName(name);
        widget->setGeometry(x, y, 40, 30);
        return widget;
    }
    static QPushButton* button(QWidget* parent, int x, int y, const char* name)
    {
        return place(new QPushButton(name, parent), x, y, name);
    }
    QWidget* named(const QString& name) const { return window.findChild<QWidget*>(name); }
};

QString focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

} // namespace

class TestNewKeyControl : public QObject
{
    Q_OBJECT
private slots:
    void movesBetweenControlsOfOneKind_data()
    {
        // Key is stored as an int so that one row can carry a modifier with the key; the test
        // splits them again with KeyboardModifierMask.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // Tab from buttonA passes over sliderA at x=100, because each kind has its own list.
        QTest::newRow("Tab skips the slider between buttons")
            << "buttonA" << int(Qt::Key_Tab) << "buttonB";
        // buttonB at (200,10) has no button to its right, so Right goes on to buttonC at (10,100).
        QTest::newRow("Right continues on the next row")
            << "buttonB" << int(Qt::Key_Right) << "buttonC";
        QTest::newRow("Left walks back") << "buttonB" << int(Qt::Key_Left) << "buttonA";
        QTest::newRow("Right between sliders") << "sliderA" << int(Qt::Key_Right) << "sliderB";
        QTest::newRow("Ctrl is not looked at")
            << "sliderA" << (Qt::Key_Right | Qt::ControlModifier).toCombined() << "sliderB";
        QTest::newRow("Down in column order") << "comboA" << int(Qt::Key_Down) << "comboB";
        // comboB at (400,100) has nothing below it at x=400, so Down goes to comboD at x=500.
        QTest::newRow("Down to the nearest larger x") << "comboB" << int(Qt::Key_Down) << "comboD";
        QTest::newRow("PageDown as Down") << "comboA" << int(Qt::Key_PageDown) << "comboB";
        // comboC at x=399 sits one pixel left of comboA and so comes first in column order, which
        // makes it the Up target from comboA.
        QTest::newRow("one pixel further left comes earlier")
            << "comboA" << int(Qt::Key_Up) << "comboC";
        QTest::newRow("PageUp as Up") << "comboA" << int(Qt::Key_PageUp) << "comboC";
        QTest::newRow("Tab between spin boxes") << "spinA" << int(Qt::Key_Tab) << "spinB";
    }
    void movesBetweenControlsOfOneKind()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        Window w;
        QWidget* start = w.named(from);
        start->setFocus();
        QTRY_COMPARE(focusedName(), from);
        // The spy watches the bare key, so a Ctrl+Right press is still counted as a Right press.
        KeySpy spy(start, key & ~Qt::KeyboardModifierMask);
        QTest::keyClick(start, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        QCOMPARE(focusedName(), to);
        QCOMPARE(spy.presses, 0); // consumed
    }

    // Keys at the end of a list, keys a kind has no list for, and keys the navigator ignores must
    // all reach the focused control once.
    void keyReachesTheControlAtTheEnd_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::newRow("Right on the last slider") << "sliderB" << int(Qt::Key_Right);
        QTest::newRow("Left on the first button") << "buttonA" << int(Qt::Key_Left);
        QTest::newRow("Up on the first combo box") << "comboC" << int(Qt::Key_Up);
        QTest::newRow("Down on the last combo box") << "comboD" << int(Qt::Key_Down);
        QTest::newRow("Down is never taken from a slider") << "sliderA" << int(Qt::Key_Down);
        QTest::newRow("Up is never taken from a spin box") << "spinA" << int(Qt::Key_Up);
        QTest::newRow("other keys pass") << "buttonA" << int(Qt::Key_Space);
    }
    void keyReachesTheControlAtTheEnd()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        Window w;
        QWidget* start = w.named(from);
        start->setFocus();
        QTRY_COMPARE(focusedName(), from);
        KeySpy spy(start, key);
        // A press without a release, so the spy counts exactly one press.
        QTest::keyPress(start, Qt::Key(key));
        QCOMPARE(spy.presses, 1);
    }

    // Right from buttonA goes to buttonB. When buttonB is hidden or disabled it goes on to
    // buttonC, and hiding the panel alone leaves buttonB as the target. With buttonB unusable and
    // buttonC disabled or hidden, no target is left.
    void unusableControlsAreSkipped_data()
    {
        QTest::addColumn<bool>("hideB");
        QTest::addColumn<bool>("disableB");
        QTest::addColumn<bool>("hidePanel"); // hides buttonC with its parent
        QTest::addColumn<bool>("disableC");
        QTest::addColumn<QString>("to"); // empty: the key reaches buttonA itself
        QTest::newRow("hidden") << true << false << false << false << "buttonC";
        QTest::newRow("disabled") << false << true << false << false << "buttonC";
        QTest::newRow("parent hidden") << false << false << true << false << "buttonB";
        QTest::newRow("none usable") << true << false << false << true << "";
        QTest::newRow("none shown") << true << false << true << false << "";
    }
    void unusableControlsAreSkipped()
    {
        QFETCH(bool, hideB);
        QFETCH(bool, disableB);
        QFETCH(bool, hidePanel);
        QFETCH(bool, disableC);
        QFETCH(QString, to);
        Window w;
        w.buttonB->setHidden(hideB);
        w.buttonB->setDisabled(disableB);
        w.panel->setHidden(hidePanel);
        w.buttonC->setDisabled(disableC);
        w.buttonA->setFocus();
        QTRY_COMPARE(focusedName(), QString("buttonA"));
        KeySpy spy(w.buttonA, Qt::Key_Right);
        QTest::keyPress(w.buttonA, Qt::Key_Right);
        QCOMPARE(spy.presses, to.isEmpty() ? 1 : 0);
        if (!to.isEmpty())
            QCOMPARE(focusedName(), to);
    }

    // Buttons and combo boxes deleted after the navigator is built must drop out of its lists, so
    // the moves skip over them.
    void destroyedWidgetIsNeverFocused()
    {
        Window w;
        delete w.buttonB;
        delete w.comboB;
        w.buttonA->setFocus();
        QTRY_COMPARE(focusedName(), QString("buttonA"));
        QTest::keyClick(w.buttonA, Qt::Key_Tab);
        QCOMPARE(focusedName(), QString("buttonC"));
        QTest::keyClick(w.comboA, Qt::Key_Down);
        QCOMPARE(focusedName(), QString("comboD"));
    }

    // The cursor of spinB is set to 0 first, so the check shows the move puts it at 4, the end of
    // the shown value.
    void spinBoxCursorEndsAtTheEnd()
    {
        Window w;
        w.spinB->setValue(12.5);
        w.spinB->findChild<QLineEdit*>()->setCursorPosition(0);
        w.spinA->setFocus();
        QTRY_COMPARE(focusedName(), QString("spinA"));
        QTest::keyClick(w.spinA, Qt::Key_Right);
        QCOMPARE(focusedName(), QString("spinB"));
        QCOMPARE(w.spinB->findChild<QLineEdit*>()->cursorPosition(), 4);
    }

    void widgetsCreatedLaterAreLeftAlone()
    {
        Window w;
        auto* later = Window::button(&w.window, 300, 300, "later");
        later->show();
        // later was created after the navigator, so processkey does not take keys from it. buttonC
        // stays the last button to the right.
        QVERIFY(!w.navigator->processkey(later, Qt::Key_Right));
        QVERIFY(!w.navigator->processkey(w.buttonC, Qt::Key_Right)); // later is in no list
    }

    // A page built after the navigator takes part once included, in the
    // places it has when shown: it is built hidden at the window's top-left
    // corner and only then laid out below buttonC.
    void includedPageTakesPartWhereItIsShown()
    {
        Window w;
        auto* page = new QWidget(&w.window);
        page->hide();
        QPushButton* later = Window::button(page, 0, 0, "later");
        w.navigator->include(page);
        w.navigator->include(page); // twice: still listed once
        // later at (0,0) inside the page lands at (10,200) in the window, below buttonC at
        // (10,100), so it follows buttonC in the button order.
        page->setGeometry(10, 200, 80, 40);
        page->show();
        w.buttonC->setFocus();
        QTRY_COMPARE(focusedName(), QString("buttonC"));
        QTest::keyClick(w.buttonC, Qt::Key_Right);
        QCOMPARE(focusedName(), QString("later"));
        KeySpy spy(later, Qt::Key_Right);
        QTest::keyClick(later, Qt::Key_Right); // the last button: nothing after it
        QCOMPARE(spy.presses, 1);
        QTest::keyClick(later, Qt::Key_Left);
        QCOMPARE(focusedName(), QString("buttonC"));
    }

    // processkey returns whether it took the key. A slider has a row list for Right but no column
    // list, so Up is not taken.
    void slidersHaveNoColumnList()
    {
        Window w;
        QVERIFY(!w.navigator->processkey(w.sliderA, Qt::Key_Up));
        QVERIFY(w.navigator->processkey(w.sliderA, Qt::Key_Right));
    }

    void secondCreationKeepsTheInstance()
    {
        Window w;
        // create returns the existing navigator whatever parent is passed. Deleting that navigator
        // clears instance().
        QCOMPARE(NewKeyControl::create(nullptr), w.navigator);
        QCOMPARE(NewKeyControl::instance(), w.navigator);
        delete w.navigator;
        QCOMPARE(NewKeyControl::instance(), nullptr);
    }
};

QTEST_MAIN(TestNewKeyControl)
#include "tst_newkeycontrol.moc"
