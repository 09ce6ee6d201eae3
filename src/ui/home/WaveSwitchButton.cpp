/*
 * Checkable push button that, while checked, paints a bar in its set colour over its right edge
 * after the normal button drawing.
 */
#include "ui/home/WaveSwitchButton.h"

#include "ui/base/Scale.h"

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
    const int barWidth = Scale::x(5);
    // Stops one vertical scale unit plus one pixel above the bottom; a height of 30 with sy 1
    // gives 28.
    const int bottom = int(height() - Scale::sy()) - 1;
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(width() - barWidth, 0), QPoint(width() - 1, bottom)), m_color);
}
