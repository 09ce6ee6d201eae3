/*
 * Checks DoubleSpinBox's kilo notation in both directions (a value such as 1500 shown as "1K5",
 * and typed text read back to a value), along with its validator, step keys, editor font and
 * cursor, and the free functions kiloText and parseKiloText. Each data-driven case pairs a _data
 * method that fills named columns with a test method that fetches one row at a time. The widget
 * cases show the box first, so that key clicks reach its line editor.
 */
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/KiloNotation.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A frequency box as the pages use it: 20 Hz .. 20 kHz in steps of 1.
struct FrequencyBox
{
    DoubleSpinBox box;
    explicit FrequencyBox(double value)
    {
        // The range is set before the value, so 440 or 12300 is taken against the 20..20000 bounds
        // rather than against whatever bounds the box started with.
        box.setRange(20, 20000);
        box.setSingleStep(1);
        box.setValue(value);
    }
};

QLineEdit* editorOf(DoubleSpinBox& box)
{
    // Returns the first QLineEdit child found. The tests dereference the result directly, so they
    // rely on the box having an editor.
    return box.findChild<QLineEdit*>();
}

} // namespace

class TestDoubleSpinBox : public QObject
{
    Q_OBJECT
private slots:
    void textOfValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Only one digit follows the unit, so tens and units are dropped: 2050 gives "2K" and
        // 12300 gives "12K3". Values below 1000 keep the plain decimal form.
        QTest::newRow("hundreds digit") << 1500.0 << "1K5";
        QTest::newRow("whole thousands") << 2000.0 << "2K";
        QTest::newRow("tens dropped") << 2050.0 << "2K";
        QTest::newRow("two-digit thousands") << 12300.0 << "12K3";
        QTest::newRow("exactly 1000") << 1000.0 << "1K";
        QTest::newRow("below 1000 plain") << 999.5 << "999.5";
        QTest::newRow("negative") << -1500.0 << "-1K5";
    }
    void textOfValue()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        DoubleSpinBox box;
        // The range is widened below zero so that the negative row lies inside it.
        box.setRange(-20000, 20000);
        QCOMPARE(box.textFromValue(value), text);
    }

    void valueOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // the current value is 440
        QTest::newRow("thousands") << "20K" << 20000.0;
        QTest::newRow("with hundreds") << "1K5" << 1500.0;
        QTest::newRow("decimal thousands") << "1.5K" << 1500.0;
        QTest::newRow("lower case") << "1.5k" << 1500.0;
        // The expected values show that a text which cannot be read returns the box's current
        // value (440) instead of a number or an error.
        QTest::newRow("unit in front") << "K5" << 5000.0;
        QTest::newRow("lone unit keeps the value") << "K" << 440.0;
        QTest::newRow("not a number keeps the value") << "1xK" << 440.0;
        QTest::newRow("not finite keeps the value") << "infK" << 440.0;
        QTest::newRow("three parts keep the value") << "1K2K3" << 440.0;
        QTest::newRow("plain number") << "250" << 250.0;
        QTest::newRow("plain garbage keeps the value") << "abc" << 440.0;
        // "5" is below the minimum of 20, so it is refused like garbage and 440 comes back.
        QTest::newRow("plain out of range keeps the value") << "5" << 440.0;
    }
    void valueOfText()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        FrequencyBox f(440);
        QCOMPARE(f.box.valueFromText(text), value);
    }

    void shownTextKeepsTheValue()
    {
        // 1250 is shown as 1K2; finishing an edit without typing keeps 1250.
        FrequencyBox f(1250);
        f.box.show();
        QCOMPARE(f.box.text(), QString("1K2"));
        QSignalSpy spy(&f.box, &DoubleSpinBox::valueChanged);
        // Return finishes the edit of the shown text "1K2". Reading that back would give 1200, but
        // the test expects 1250 to stay and no valueChanged to be emitted.
        QTest::keyClick(&f.box, Qt::Key_Return);
        QCOMPARE(f.box.value(), 1250.0);
        QCOMPARE(spy.count(), 0);
    }

    void validation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("one unit") << "1K5" << true;
        QTest::newRow("no unit") << "125" << true;
        // Only a second unit letter makes text Invalid, in either case. Every other text, even
        // "x", is Acceptable here.
        QTest::newRow("anything else passes") << "x" << true;
        QTest::newRow("two units") << "1K5K" << false;
        QTest::newRow("two lower-case units") << "1k5k" << false;
    }
    void validation()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        DoubleSpinBox box;
        // validate takes the cursor position by reference, so it needs an lvalue.
        int pos = 0;
        QCOMPARE(box.validate(text, pos),
                 acceptable ? QValidator::Acceptable : QValidator::Invalid);
    }

    void typingEmitsOnlyWhenTheEditIsFinished()
    {
        FrequencyBox f(440);
        f.box.show();
        QSignalSpy spy(&f.box, &DoubleSpinBox::valueChanged);
        // The whole text is selected first, so the typed keys replace "440" instead of being added
        // to it.
        editorOf(f.box)->selectAll();
        QTest::keyClicks(&f.box, "1K5K"); // the second unit letter is refused
        QCOMPARE(editorOf(f.box)->text(), QString("1K5"));
        // No signal while typing. The single emission comes only when Return ends the edit.
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(&f.box, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(f.box.value(), 1500.0);
    }

    void stepKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("value"); // from 440 in steps of 1
        // PageUp and PageDown are expected to move by one single step, and '=' and '+' act like
        // Up.
        QTest::newRow("PageUp steps once") << int(Qt::Key_PageUp) << 441.0;
        QTest::newRow("equals") << int(Qt::Key_Equal) << 441.0;
        QTest::newRow("plus") << int(Qt::Key_Plus) << 441.0;
        QTest::newRow("PageDown steps once") << int(Qt::Key_PageDown) << 439.0;
        QTest::newRow("minus") << int(Qt::Key_Minus) << 439.0;
        QTest::newRow("Up as the spin box does") << int(Qt::Key_Up) << 441.0;
    }
    void stepKeys()
    {
        QFETCH(int, key);
        QFETCH(double, value);
        FrequencyBox f(440);
        f.box.show();
        QTest::keyClick(&f.box, Qt::Key(key));
        QCOMPARE(f.box.value(), value);
        // The minus key must step the value down and must not type a '-' into the editor.
        QVERIFY(!editorOf(f.box)->text().contains('-'));
    }

    void kiloNotationOff()
    {
        FrequencyBox f(1500);
        f.box.show();
        f.box.setKiloNotation(false);
        // With the notation off, the text is the plain decimal form with one decimal place.
        QCOMPARE(f.box.text(), QString("1500.0"));
        QCOMPARE(f.box.valueFromText("2000"), 2000.0);
        f.box.setKiloNotation(true);
        QCOMPARE(f.box.text(), QString("1K5"));
    }

    void cursorMovesToTheEnd()
    {
        FrequencyBox f(12300);
        f.box.show();
        editorOf(f.box)->setCursorPosition(0);
        f.box.moveCursorToEnd();
        // "12K3" has four characters, so the end position is 4.
        QCOMPARE(editorOf(f.box)->cursorPosition(), 4);
    }

    void fontReachesTheEditor()
    {
        DoubleSpinBox box;
        QFont font = box.font();
        font.setPixelSize(23);
        box.setFont(font);
        QCOMPARE(editorOf(box)->font().pixelSize(), 23);
    }

    void kiloTextsOfHundredsReadBack()
    {
        // Every multiple of 100 from 1000 to 99900 must read back exactly. value_or(-1) turns a
        // failed parse into a mismatch.
        for (int value = 1000; value <= 99900; value += 100)
            QCOMPARE(parseKiloText(kiloText(value, 'K'), 'K').value_or(-1), double(value));
    }

    void negativeKiloTextsReadBack()
    {
        QCOMPARE(parseKiloText(kiloText(-1500, 'K'), 'K').value_or(0), -1500.0);
        QCOMPARE(parseKiloText(QStringLiteral("-1K5"), 'K').value_or(0), -1500.0);
        QCOMPARE(parseKiloText(QStringLiteral("-2K"), 'K').value_or(0), -2000.0);
    }

    void valuesBeyondTheDoubleRangeAreRefused()
    {
        // Both texts stand for values beyond the double range. The parse must return no value
        // rather than an infinity.
        QVERIFY(!parseKiloText(QStringLiteral("1e308K"), 'K'));
        QVERIFY(!parseKiloText(QStringLiteral("1K1e307"), 'K'));
    }

    void arbitraryTextsNeverGiveANonFiniteValue()
    {
        // Random texts over the characters a user can type into the editor.
        const QString alphabet = QStringLiteral("0123456789.,Kk eE+-xn");
        // The fixed seed makes the same 20000 texts every run. bounded(1, 12) gives lengths 1 to
        // 11.
        QRandomGenerator random(7);
        for (int i = 0; i < 20000; ++i) {
            QString text;
            const int length = random.bounded(1, 12);
            for (int c = 0; c < length; ++c)
                text += alphabet.at(random.bounded(alphabet.size()));
            // An empty result is allowed. Only a returned value must be finite, and a failure
            // reports the text that caused it.
            if (const std::optional<double> value = parseKiloText(text, 'K'))
                QVERIFY2(std::isfinite(*value), qPrintable(text));
        }
    }
};

// The moc output is included because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDoubleSpinBox)
#include "tst_doublespinbox.moc"
