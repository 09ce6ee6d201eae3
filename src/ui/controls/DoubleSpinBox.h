#pragma once

#include <QDoubleSpinBox>

#include <functional>

class QTimer;

// Spin box that shows values from 1000 on in kilo notation ("1K5" for 1500)
// and reads such texts back. Keyboard tracking is off: valueChanged() comes
// when an edit is finished or on a step, never per typed character.
//
// One rule for every typed value: a value beyond the range becomes the
// nearest limit and the box shows it; kilo notation is read in every box,
// whatever it shows; a text that cannot be read keeps the value, and the box
// shows a red frame for a moment to show that it refused the text.
//
// Keys: Up, PageUp, plus and equals step up, Down and PageDown step down. The
// minus key types a sign where the range has negative values and steps down
// elsewhere.
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DoubleSpinBox(QWidget* parent = nullptr);

    void setKiloNotation(bool on);
    bool kiloNotation() const { return m_kiloNotation; }

    // Sets the font of the box and of its editor. Where the box is too narrow
    // for its widest value at that font, it shows its values in the largest
    // smaller pixel size that fits, so that no value is ever clipped.
    void setFont(const QFont& font);

    // Puts the editor's text cursor after the last character.
    void moveCursorToEnd();

    // True while the box shows that it refused a typed text.
    bool isShowingRefusal() const;

    // Shows a value read from the model. One that is not a finite number
    // shows as "--" (the box holds its minimum meanwhile) until the user
    // enters a value; any other is limited to the range as setValue() does.
    void showValue(double value);
    // False while the box shows "--".
    bool hasValue() const { return !m_noValue; }

    void stepBy(int steps) override;

    // The width the box needs to show the widest text of its range at a font.
    int widestTextWidth(const QFont& font) const;
    // Wide enough for the widest value at the font set, where there is room.
    QSize sizeHint() const override;

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The text of a value, "--" aside.
    QString valueText(double value) const;
    // The editor's text without prefix and suffix.
    QString typedText(const QString& text) const;
    // Finishes an edit; a text that cannot be read is refused, visibly.
    void finishTyping(const std::function<void()>& entry);

    // Applies the font set, in the largest pixel size whose widest value fits.
    void fitFont();
    // Rewrites the editor's text from the value.
    void refreshText();
    // Runs a step or a finished edit; one owed since "--" showed is announced
    // even where it leaves the value the box held.
    void finishEntry(const std::function<void()>& entry);

    QChar m_unit = QLatin1Char('K');
    bool m_kiloNotation = true;
    bool m_noValue = false;
    QFont m_font; // as set; shown smaller where the box is too narrow
    bool m_entryOwed = false;
    QTimer* m_refusal;
};
