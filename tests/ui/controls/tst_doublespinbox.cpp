/*
 * Checks DoubleSpinBox and the kiloText and parseKiloText functions it relies on. Values of 1000
 * and more are shown as whole thousands, the unit letter and one hundreds digit. While typing,
 * validate filters keystrokes. Only when Enter finishes the edit is the text turned into a value,
 * which is then clamped to the range. Unreadable text keeps the old value and marks the box as
 * refusing it. Other tests cover shrinking the font in narrow boxes and how the minus and step
 * keys behave.
 */
#include "ui/controls/DoubleSpinBox.h"
#include "ui/logic/KiloNotation.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A frequency box as the pages use it: 20 Hz .. 20 kHz in steps of 1.
struct FrequencyBox
{
    DoubleSpinBox box;
    // The range is set before the value, so setValue is checked against 20..20000 and a start such
    // as 12300 is kept.
    explicit FrequencyBox(double value)
    {
        box.setRange(20, 20000);
        box.setSingleStep(1);
        box.setValue(value);
    }
};

QLineEdit* editorOf(DoubleSpinBox& box)
{
    // The spin box edits through its QLineEdit child, and findChild returns the first one found.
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
        QTest::newRow("hundreds digit") << 1500.0 << "1K5";
        QTest::newRow("whole thousands") << 2000.0 << "2K";
        // 2050 has only a tens digit below the thousands, and the text drops tens, so it shows as
        // 2K.
        QTest::newRow("tens dropped") << 2050.0 << "2K";
        QTest::newRow("two-digit thousands") << 12300.0 << "12K3";
        QTest::newRow("exactly 1000") << 1000.0 << "1K";
        // Values below 1000 keep the ordinary decimal text with their fraction.
        QTest::newRow("below 1000 plain") << 999.5 << "999.5";
        QTest::newRow("negative") << -1500.0 << "-1K5";
    }
    void textOfValue()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        DoubleSpinBox box;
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
        QTest::newRow("unit in front") << "K5" << 5000.0;
        // Texts that cannot be read keep the current 440. Readable texts are clamped to 20..20000,
        // as 5 gives 20 and 25K gives 20000.
        QTest::newRow("lone unit keeps the value") << "K" << 440.0;
        QTest::newRow("not a number keeps the value") << "1xK" << 440.0;
        QTest::newRow("not finite keeps the value") << "infK" << 440.0;
        QTest::newRow("three parts keep the value") << "1K2K3" << 440.0;
        QTest::newRow("plain number") << "250" << 250.0;
        QTest::newRow("plain garbage keeps the value") << "abc" << 440.0;
        QTest::newRow("plain below the range gives the limit") << "5" << 20.0;
        QTest::newRow("plain above the range gives the limit") << "50000" << 20000.0;
        QTest::newRow("kilo above the range gives the limit") << "25K" << 20000.0;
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
        // 1250 shows as 1K2 because the tens digit is dropped, and reading 1K2 back would give
        // 1200.
        QCOMPARE(f.box.text(), QString("1K2"));
        QSignalSpy spy(&f.box, &DoubleSpinBox::valueChanged);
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
        // In these rows only a second unit letter, in either case, makes validate return Invalid.
        // Other bad text such as x passes here and is refused only when the edit is finished.
        QTest::newRow("anything else passes") << "x" << true;
        QTest::newRow("two units") << "1K5K" << false;
        QTest::newRow("two lower-case units") << "1k5k" << false;
    }
    void validation()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        DoubleSpinBox box;
        // validate takes the cursor position by reference; its value is not checked here.
        int pos = 0;
        QCOMPARE(box.validate(text, pos),
                 acceptable ? QValidator::Acceptable : QValidator::Invalid);
    }

    void typingEmitsOnlyWhenTheEditIsFinished()
    {
        FrequencyBox f(440);
        f.box.show();
        QSignalSpy spy(&f.box, &DoubleSpinBox::valueChanged);
        editorOf(f.box)->selectAll();
        // validate refuses 1K5K, so the last keystroke is dropped and the editor keeps 1K5.
        // Nothing is emitted while typing.
        QTest::keyClicks(&f.box, "1K5K"); // the second unit letter is refused
        QCOMPARE(editorOf(f.box)->text(), QString("1K5"));
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(&f.box, Qt::Key_Return);
        // Return finishes the edit: 1K5 reads as 1500 and valueChanged fires exactly once.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(f.box.value(), 1500.0);
    }

    // What a typed text becomes in each kind of box the pages use, finished
    // with Enter: the value, the text the box then shows, and whether the box
    // shows that it refused the text.
    void typedTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        // Each row is named after its kind and typed text, and refused defaults to false.
        auto row = [](const char* kind, const char* typed, double value, const char* shown,
                      bool refused = false) {
            QTest::addRow("%s: %s", kind, typed)
                << QString(kind) << QString(typed) << value << QString(shown) << refused;
        };
        // Channel gain -40..0 dB, starting at -10.
        row("gain", "-4", -4, "-4.0");
        row("gain", "-6", -6, "-6.0");
        row("gain", "-10.3", -10.3, "-10.3");
        // 30 is above the gain maximum of 0, so it clamps to 0.0 instead of being refused.
        row("gain", "30", 0, "0.0");
        row("gain", "-55", -40, "-40.0");
        // With kilo notation on, 1k reads as 1000 and clamps to the maximum 0.
        row("gain", "1k", 0, "0.0");
        // A lone minus cannot be read, so the value stays at the start -10 and the box shows the
        // refusal.
        row("gain", "-", -10, "-10.0", true);
        row("gain", "abc", -10, "-10.0", true);
        // Band gain -18..12 dB, starting at -10.
        row("band gain", "-25", -18, "-18.0");
        row("band gain", "-4.5", -4.5, "-4.5");
        row("band gain", "30", 12, "12.0");
        // Frequency 20..20000 Hz without kilo display, starting at 440.
        row("frequency", "50000", 20000, "20000");
        // The frequency box has kilo notation off. It still reads 2k5 as 2500 but shows the plain
        // number.
        row("frequency", "2k5", 2500, "2500");
        row("frequency", "2.5k", 2500, "2500");
        row("frequency", "20K", 20000, "20000");
        row("frequency", "1500", 1500, "1500");
        row("frequency", "5", 20, "20");
        row("frequency", "k", 440, "440", true);
        row("frequency", "12x", 440, "440", true);
        // Q 0..9, starting at 5.
        row("Q", "0.2", 0.2, "0.2");
        row("Q", "12", 9, "9.0");
        row("Q", "2k", 9, "9.0");
        row("Q", "..", 5, "5.0", true);
        // Delay 0..10 ms in hundredths, starting at 1.
        row("delay", "99", 10, "10.00");
        row("delay", "7.25", 7.25, "7.25");
        row("delay", "0", 0, "0.00");
        row("delay", "2..5", 1, "1.00", true);
        // Microphone level -12..12 dB with its unit, starting at -10.
        row("level", "-4", -4, "-4.0dB");
        // The suffix may be typed or left out; either way the value is -4 and the text shows dB.
        row("level", "-4dB", -4, "-4.0dB");
        row("level", "20", 12, "12.0dB");
        row("level", "-20", -12, "-12.0dB");
        row("level", "dB", -10, "-10.0dB", true);
    }
    void typedTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        struct Setup
        {
            double minimum, maximum, start;
            int decimals;
            bool kilo;
            const char* suffix;
        };
        // The keys match the kind column of the data rows.
        const QHash<QString, Setup> setups = {
            {"gain", {-40, 0, -10, 1, true, ""}},
            {"band gain", {-18, 12, -10, 1, true, ""}},
            {"frequency", {20, 20000, 440, 0, false, ""}},
            {"Q", {0, 9, 5, 1, true, ""}},
            {"delay", {0, 10, 1, 2, true, ""}},
            {"level", {-12, 12, -10, 1, true, "dB"}},
        };
        const Setup setup = setups.value(kind);
        DoubleSpinBox box;
        box.setRange(setup.minimum, setup.maximum);
        box.setDecimals(setup.decimals);
        box.setKiloNotation(setup.kilo);
        box.setSuffix(setup.suffix);
        // The start value is set last, after range and decimals, so the range and decimal setting
        // it is checked against are already the row's own.
        box.setValue(setup.start);
        box.show();
        QSignalSpy changed(&box, &DoubleSpinBox::valueChanged);
        // Selecting everything first makes the typed text replace the start value instead of being
        // inserted into it.
        editorOf(box)->selectAll();
        QTest::keyClicks(&box, typed);
        QCOMPARE(changed.count(), 0);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.value(), value);
        QCOMPARE(box.text(), shown);
        QCOMPARE(box.isShowingRefusal(), refused);
        // Refused rows, and rows that land on the start value, leave the value unchanged and must
        // not emit. Every other row emits once, on Enter.
        QCOMPARE(changed.count(), value == setup.start ? 0 : 1);
    }

    // Whatever width a box gets, its widest value fits: a box too narrow for
    // the font set shows its values in a smaller pixel size.
    void widestValueFits_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("keepsFont");
        QTest::newRow("gain, roomy") << -40.0 << 0.0 << 1 << 80 << true;
        QTest::newRow("gain, narrow") << -40.0 << 0.0 << 1 << 32 << false;
        QTest::newRow("delay, narrow") << 0.0 << 10.0 << 2 << 32 << false;
        QTest::newRow("frequency, narrow") << 20.0 << 20000.0 << 0 << 34 << false;
        QTest::newRow("Q, roomy") << 0.0 << 9.0 << 1 << 60 << true;
    }
    void widestValueFits()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, decimals);
        QFETCH(int, width);
        QFETCH(bool, keepsFont);
        DoubleSpinBox box;
        box.setRange(minimum, maximum);
        box.setDecimals(decimals);
        box.setKiloNotation(false);
        // Without buttons, the whole width is available to the text.
        box.setButtonSymbols(QAbstractSpinBox::NoButtons); // as the style sheet shows them
        QFont font = box.font();
        font.setPixelSize(11);
        box.setFont(font);
        box.resize(width, 18);
        box.show();
        // At 32 or 34 pixels the widest value does not fit at 11 pixels, so the box picks a
        // smaller pixel size. At 80 and 60 it keeps 11.
        QCOMPARE(box.font().pixelSize() == 11, keepsFont);
        QCOMPARE(editorOf(box)->font(), box.font());
        // The failure message prints the pixel size the box chose.
        QVERIFY2(box.widestTextWidth(box.font()) <= box.width(),
                 qPrintable(QString::number(box.font().pixelSize())));
        box.resize(200, 18); // room again: the font set comes back
        QCOMPARE(box.font().pixelSize(), 11);
    }

    // The minus key types the sign where negative values exist; Up, Down,
    // PageUp and PageDown keep stepping there.
    void minusKeyInANegativeRange_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("value"); // from -10 in steps of 0.1
        QTest::addColumn<QString>("text");
        // In a range with negative values, minus replaces the selected text with a lone sign. The
        // value stays -10 until the edit is finished.
        QTest::newRow("minus types the sign") << int(Qt::Key_Minus) << -10.0 << "-";
        // Down, Up, PageDown and PageUp step by the single step 0.1 from -10 and rewrite the
        // editor text.
        QTest::newRow("Down steps") << int(Qt::Key_Down) << -10.1 << "-10.1";
        QTest::newRow("PageDown steps") << int(Qt::Key_PageDown) << -10.1 << "-10.1";
        QTest::newRow("Up steps") << int(Qt::Key_Up) << -9.9 << "-9.9";
        QTest::newRow("PageUp steps") << int(Qt::Key_PageUp) << -9.9 << "-9.9";
    }
    void minusKeyInANegativeRange()
    {
        QFETCH(int, key);
        QFETCH(double, value);
        QFETCH(QString, text);
        DoubleSpinBox box;
        box.setRange(-40, 0);
        box.setSingleStep(0.1);
        box.setValue(-10);
        box.show();
        editorOf(box)->selectAll();
        QTest::keyClick(&box, Qt::Key(key));
        QCOMPARE(box.value(), value);
        QCOMPARE(editorOf(box)->text(), text);
    }

    void stepKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("value"); // from 440 in steps of 1
        // PageUp and PageDown move one single step here, so 440 becomes 441 or 439, not ten steps
        // as QAbstractSpinBox pages by default.
        QTest::newRow("PageUp steps once") << int(Qt::Key_PageUp) << 441.0;
        QTest::newRow("equals") << int(Qt::Key_Equal) << 441.0;
        QTest::newRow("plus") << int(Qt::Key_Plus) << 441.0;
        QTest::newRow("PageDown steps once") << int(Qt::Key_PageDown) << 439.0;
        // In a range without negative values, minus steps down like PageDown instead of typing a
        // sign. No key may leave a '-' in the editor.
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
        QVERIFY(!editorOf(f.box)->text().contains('-'));
    }

    void kiloNotationOff()
    {
        FrequencyBox f(1500);
        f.box.show();
        f.box.setKiloNotation(false);
        // With kilo notation off, 1500 shows as a plain decimal number. Turning it back on redraws
        // the text at once as 1K5.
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
        // 12300 shows as 12K3, so the end of the text is cursor position 4.
        QCOMPARE(editorOf(f.box)->cursorPosition(), 4);
    }

    void fontReachesTheEditor()
    {
        DoubleSpinBox box;
        QFont font = box.font();
        font.setPixelSize(23);
        box.setFont(font);
        // A font set on the box must also reach its line edit.
        QCOMPARE(editorOf(box)->font().pixelSize(), 23);
    }

    void kiloTextsOfHundredsReadBack()
    {
        // Multiples of 100 have no tens digit, so kiloText loses nothing and parseKiloText must
        // give back the exact value. The -1 fallback makes a refused text fail.
        for (int value = 1000; value <= 99900; value += 100)
            QCOMPARE(parseKiloText(kiloText(value, 'K'), 'K').value_or(-1), double(value));
    }

    void negativeKiloTextsReadBack()
    {
        // value_or(0) makes a refused text fail the comparison instead of passing silently.
        QCOMPARE(parseKiloText(kiloText(-1500, 'K'), 'K').value_or(0), -1500.0);
        QCOMPARE(parseKiloText(QStringLiteral("-1K5"), 'K').value_or(0), -1500.0);
        QCOMPARE(parseKiloText(QStringLiteral("-2K"), 'K').value_or(0), -2000.0);
    }

    void valuesBeyondTheDoubleRangeAreRefused()
    {
        // Both texts name values past the largest double, and parseKiloText must return an empty
        // optional for them rather than a value.
        QVERIFY(!parseKiloText(QStringLiteral("1e308K"), 'K'));
        QVERIFY(!parseKiloText(QStringLiteral("1K1e307"), 'K'));
    }

    void arbitraryTextsNeverGiveANonFiniteValue()
    {
        // Random texts over the characters a user can type into the editor.
        const QString alphabet = QStringLiteral("0123456789.,Kk eE+-xn");
        // The alphabet mixes digits, separators, both unit letters, signs, a space and other
        // letters. The fixed seed 7 makes every run test the same 20000 texts, so a failure
        // repeats.
        QRandomGenerator random(7);
        for (int i = 0; i < 20000; ++i) {
            QString text;
            // bounded(1, 12) excludes 12, so lengths run from 1 to 11.
            const int length = random.bounded(1, 12);
            for (int c = 0; c < length; ++c)
                text += alphabet.at(random.bounded(alphabet.size()));
            // An empty optional counts as a refusal and passes. Any value returned must be finite,
            // and the failing text is printed.
            if (const std::optional<double> value = parseKiloText(text, 'K'))
                QVERIFY2(std::isfinite(*value), qPrintable(text));
        }
    }
};

QTEST_MAIN(TestDoubleSpinBox)
#include "tst_doublespinbox.moc"
