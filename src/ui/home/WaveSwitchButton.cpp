#include "ui/home/WaveSwitchButton.h"

#include "app/SysManager.h"

#include <QPainter>

WaveSwitchButton::WaveSwitchButton(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
}

void WaveSwitchButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void WaveSwitchButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!isChecked())
        return;
    const int barWidth = int(5 * sx);
    const int bottom = int(height() - sy) - 1;
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(width() - barWidth, 0), QPoint(width() - 1, bottom)), m_color);
}
