#include "ui/controls/DoubleSpinBox.h"

#include "ui/controls/KiloNotation.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

DoubleSpinBox::DoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setDecimals(1);
    setKeyboardTracking(false);
}

void DoubleSpinBox::setKiloNotation(bool on)
{
    if (on == m_kiloNotation)
        return;
    m_kiloNotation = on;
    // Re-setting the special value text makes the box rewrite its editor text.
    setSpecialValueText(specialValueText());
    update();
}

void DoubleSpinBox::setFont(const QFont& font)
{
    QDoubleSpinBox::setFont(font);
    lineEdit()->setFont(font);
}

void DoubleSpinBox::moveCursorToEnd()
{
    lineEdit()->end(false);
}

QString DoubleSpinBox::textFromValue(double value) const
{
    if (!m_kiloNotation || std::fabs(value) < 1000)
        return QDoubleSpinBox::textFromValue(value);
    return kiloText(value, m_unit);
}

double DoubleSpinBox::valueFromText(const QString& text) const
{
    if (!m_kiloNotation)
        return QDoubleSpinBox::valueFromText(text);
    // The shown text stands for the current value even where kilo notation
    // drops digits (1250 is shown as "1K2"): finishing an edit without typing
    // must not change the value.
    if (text == prefix() + textFromValue(value()) + suffix())
        return value();
    if (hasKiloUnit(text, m_unit))
        return parseKiloText(text, m_unit).value_or(value());
    // Kilo notation lets any text into the editor; what the plain spin box
    // would not accept keeps the current value.
    QString copy = text;
    int pos = 0;
    if (QDoubleSpinBox::validate(copy, pos) != QValidator::Acceptable)
        return value();
    return QDoubleSpinBox::valueFromText(text);
}

QValidator::State DoubleSpinBox::validate(QString& input, int& pos) const
{
    if (!m_kiloNotation)
        return QDoubleSpinBox::validate(input, pos);
    return isKiloTextAcceptable(input, m_unit) ? QValidator::Acceptable : QValidator::Invalid;
}

void DoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        stepBy(1);
        event->accept();
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Minus:
        stepBy(-1);
        event->accept();
        break;
    default:
        QDoubleSpinBox::keyPressEvent(event);
    }
}
