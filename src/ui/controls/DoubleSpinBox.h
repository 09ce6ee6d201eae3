#pragma once

#include <QDoubleSpinBox>

// Spin box that shows values from 1000 on in kilo notation ("1K5" for 1500)
// and reads such texts back. Keyboard tracking is off: valueChanged() comes
// when an edit is finished or on a step, never per typed character. Plus,
// equals and PageUp step up, minus and PageDown step down by one step.
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DoubleSpinBox(QWidget* parent = nullptr);

    void setKiloNotation(bool on);
    bool kiloNotation() const { return m_kiloNotation; }

    // Sets the font of the box and of its editor.
    void setFont(const QFont& font);

    // Puts the editor's text cursor after the last character.
    void moveCursorToEnd();

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QChar m_unit = QLatin1Char('K');
    bool m_kiloNotation = true;
};
