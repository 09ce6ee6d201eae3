/*
 * Shows a checkable button between two labels. A click emits stateChanged and restyles. The
 * checked state greys both labels and sets a State property of 1 or 0 for style-sheet rules.
 */
#include "ui/controls/LinkSwitcher.h"

#include <QLabel>
#include <QPushButton>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

LinkSwitcher::LinkSwitcher(QWidget* parent)
    : QFrame(parent), m_leftLabel(new QLabel(this)), m_button(new QPushButton(this)),
      m_rightLabel(new QLabel(this))
{
    m_leftLabel->setAlignment(Qt::AlignCenter);
    m_rightLabel->setAlignment(Qt::AlignCenter);
    m_button->setCheckable(true);
    connect(m_button, &QPushButton::clicked, this, &LinkSwitcher::doBtnClicked);
    refreshState();
}

void LinkSwitcher::setTexts(const QString& left, const QString& right)
{
    m_leftLabel->setText(left);
    m_rightLabel->setText(right);
}

void LinkSwitcher::setButtonName(const QString& name)
{
    m_button->setAccessibleName(name);
}

bool LinkSwitcher::isChecked() const
{
    return m_button->isChecked();
}

void LinkSwitcher::setChecked(bool on)
{
    // Setting the state in code restyles the control but emits no stateChanged.
    m_button->setChecked(on);
    refreshState();
}

void LinkSwitcher::doBtnClicked()
{
    // The button has already toggled, so receivers read the new state through isChecked.
    emit stateChanged();
    refreshState();
}

void LinkSwitcher::refreshState()
{
    const bool on = m_button->isChecked();
    m_leftLabel->setEnabled(!on);
    m_rightLabel->setEnabled(!on);
    setProperty("State", QString::number(on ? 1 : 0));
    // Re-polish so that rules selecting on the property take effect.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

QSize LinkSwitcher::sizeHint() const
{
    const QSize label = m_leftLabel->sizeHint();
    // Three label widths leave room for both labels and a button of about the same size.
    return {3 * label.width(), label.height()};
}

void LinkSwitcher::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Labels and button are squares of 0.76 h, the labels 0.058 w in from the
    // ends, where that fits.
    const int f = int(0.76 * h);
    int inset = int(0.058 * w);
    int label = f;
    int button = f;
    // Example: at 80 by 40, f is 30 and inset 4, which needs 98 pixels. Labels whose text is 20
    // pixels wide become 22, the inset becomes 3, and the button stays 30.
    if (2 * (inset + label) + button > w) {
        const QFontMetrics metrics(m_leftLabel->font());
        const int text = std::max(metrics.horizontalAdvance(m_leftLabel->text()),
                                  metrics.horizontalAdvance(m_rightLabel->text())) + 2;
        label = std::min(f, text);
        inset = std::clamp((w - 2 * label - button) / 2, 0, inset);
        button = std::clamp(w - 2 * (inset + label), 0, f);
    }
    const int top = int(rect().top() + 0.12 * h);
    m_leftLabel->setGeometry(inset, top, label, f);
    m_rightLabel->setGeometry(w - inset - label, top, label, f);
    const int leftEnd = inset + label;
    const int rightStart = w - inset - label;
    // The button is centred in the gap between the labels, from the top edge.
    m_button->setGeometry(leftEnd + (rightStart - leftEnd - button) / 2, 0, button, button);
}
