#include "ui/controls/DoubleSpinBox.h"

#include "ui/controls/TextFit.h"
#include "ui/logic/KiloNotation.h"
#include "ui/logic/TypedNumber.h"

#include <QKeyEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kRefusalShownMs = 1200;
constexpr double kKiloHundred = 100.0;
constexpr int kSmallestPixelSize = 6;
// The editor's margins (two pixels on each side) and its cursor.
constexpr int kEditorPadding = 2 * 2 + 2;
// Laid over the application's style sheet for as long as the refusal shows.
const char* const kRefusalStyle = "DoubleSpinBox { border: 1px solid rgb(230, 40, 40); }";

} // namespace

DoubleSpinBox::DoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent), m_refusal(new QTimer(this))
{
    setDecimals(1);
    setKeyboardTracking(false);
    m_refusal->setSingleShot(true);
    m_refusal->setInterval(kRefusalShownMs);
    connect(m_refusal, &QTimer::timeout, this, [this] { setStyleSheet(QString()); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        // Typing over "--" owes the model the value entered, even one that
        // equals the minimum the box holds meanwhile.
        m_entryOwed = m_entryOwed || m_noValue;
        m_noValue = false;
    });
}

void DoubleSpinBox::refreshText()
{
    // Re-setting the special value text makes the box rewrite its editor text.
    setSpecialValueText(specialValueText());
}

void DoubleSpinBox::showValue(double value)
{
    const bool noValue = !std::isfinite(value);
    const bool changed = noValue != m_noValue;
    m_noValue = noValue;
    m_entryOwed = false;
    setValue(noValue ? minimum() : value);
    if (changed)
        refreshText();
}

void DoubleSpinBox::stepBy(int steps)
{
    m_entryOwed = m_entryOwed || m_noValue;
    m_noValue = false;
    finishEntry([this, steps] { QDoubleSpinBox::stepBy(steps); });
}

void DoubleSpinBox::finishEntry(const std::function<void()>& entry)
{
    const double before = value();
    entry();
    if (!std::exchange(m_entryOwed, false) || m_noValue || value() != before)
        return;
    refreshText();
    emit valueChanged(value());
}

void DoubleSpinBox::setKiloNotation(bool on)
{
    if (on == m_kiloNotation)
        return;
    m_kiloNotation = on;
    refreshText();
    update();
}

void DoubleSpinBox::setFont(const QFont& font)
{
    m_font = font;
    fitFont();
}

QSize DoubleSpinBox::sizeHint() const
{
    QSize hint = QDoubleSpinBox::sizeHint();
    if (m_font.pixelSize() > 0)
        hint.setWidth(std::max(hint.width(), widestTextWidth(m_font)));
    return hint;
}

void DoubleSpinBox::resizeEvent(QResizeEvent* event)
{
    QDoubleSpinBox::resizeEvent(event);
    if (m_font.pixelSize() > 0)
        fitFont();
}

void DoubleSpinBox::fitFont()
{
    QFont font = m_font;
    // Only pixel sizes shrink; the box's width is known once it is laid out.
    while (font.pixelSize() > kSmallestPixelSize && width() > 0 && testAttribute(Qt::WA_Resized) &&
           widestTextWidth(font) > width())
        font.setPixelSize(font.pixelSize() - 1);
    if (font == QDoubleSpinBox::font() && font == lineEdit()->font())
        return;
    QDoubleSpinBox::setFont(font);
    lineEdit()->setFont(font);
}

void DoubleSpinBox::moveCursorToEnd()
{
    lineEdit()->end(false);
}

bool DoubleSpinBox::isShowingRefusal() const
{
    return m_refusal->isActive();
}

QString DoubleSpinBox::textFromValue(double value) const
{
    return m_noValue ? QStringLiteral("--") : valueText(value);
}

QString DoubleSpinBox::valueText(double value) const
{
    if (!m_kiloNotation || std::fabs(value) < 1000)
        return QDoubleSpinBox::textFromValue(value);
    return kiloText(value, m_unit);
}

int DoubleSpinBox::widestTextWidth(const QFont& font) const
{
    QStringList texts = {valueText(minimum()), valueText(maximum())};
    // Below whole thousands kilo notation shows a hundreds digit ("19K9").
    if (m_kiloNotation) {
        texts.append(valueText(std::max(minimum(), maximum() - kKiloHundred)));
        texts.append(valueText(std::min(maximum(), minimum() + kKiloHundred)));
    }
    const QFontMetrics metrics(font);
    int textWidth = 0;
    for (const QString& text : texts) {
        const QString shown = TextFit::widestOfShape(prefix() + text + suffix(), font);
        textWidth = std::max(textWidth, metrics.horizontalAdvance(shown));
    }
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize contents(textWidth + kEditorPadding, metrics.height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this).width();
}


QString DoubleSpinBox::typedText(const QString& text) const
{
    QString typed = text;
    if (!prefix().isEmpty() && typed.startsWith(prefix()))
        typed.remove(0, prefix().size());
    // The box puts its unit back behind whatever is typed, also behind a
    // unit the user typed himself ("-4dBdB").
    typed = typed.trimmed();
    while (!suffix().isEmpty() && typed.endsWith(suffix()))
        typed = typed.chopped(suffix().size()).trimmed();
    return typed;
}

double DoubleSpinBox::valueFromText(const QString& text) const
{
    // The shown text stands for the current value even where kilo notation
    // drops digits (1250 is shown as "1K2"): finishing an edit without typing
    // must not change the value.
    if (typedText(text) == textFromValue(value()))
        return value();
    const std::optional<double> typed = readTypedNumber(typedText(text), locale(), m_unit);
    return typed ? std::clamp(*typed, minimum(), maximum()) : value();
}

QValidator::State DoubleSpinBox::validate(QString& input, int&) const
{
    // Anything may be typed but a second unit letter; what cannot be read is
    // refused when the edit is finished.
    return isKiloTextAcceptable(input, m_unit) ? QValidator::Acceptable : QValidator::Invalid;
}

void DoubleSpinBox::finishTyping(const std::function<void()>& entry)
{
    const QString typed = typedText(lineEdit()->text());
    if (typed != textFromValue(value()) && !readTypedNumber(typed, locale(), m_unit)) {
        m_refusal->start();
        setStyleSheet(QLatin1String(kRefusalStyle));
        // A refused text over "--" leaves "--".
        if (std::exchange(m_entryOwed, false))
            m_noValue = true;
    }
    finishEntry(entry);
}

void DoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        stepBy(1);
        event->accept();
        return;
    case Qt::Key_PageDown:
        stepBy(-1);
        event->accept();
        return;
    case Qt::Key_Minus:
        if (minimum() < 0)
            break; // typed as the sign
        stepBy(-1);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finishTyping([this, event] { QDoubleSpinBox::keyPressEvent(event); });
        return;
    default:
        break;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void DoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    finishTyping([this, event] { QDoubleSpinBox::focusOutEvent(event); });
}
