#include "ui/controls/LinkSwitcher.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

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
    m_button->setChecked(on);
    refreshState();
}

void LinkSwitcher::doBtnClicked()
{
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
    return {3 * label.width(), label.height()};
}

void LinkSwitcher::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int h = height();
    const int f = int(0.76 * h);
    const int a = int(0.058 * width());
    const int top = int(rect().top() + 0.12 * h);
    m_leftLabel->setGeometry(a, top, f, f);
    m_rightLabel->setGeometry(width() - a - f, top, f, f);
    const int leftEnd = a + f;
    const int rightStart = width() - a - f;
    m_button->setGeometry(leftEnd + (rightStart - leftEnd - f) / 2, 0, f, f);
}
