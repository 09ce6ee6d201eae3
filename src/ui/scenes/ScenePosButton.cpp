/*
 * Draws a one-pixel frame over the stock button whenever slotMarkerColor gives a valid color for
 * the two marks; the setters repaint only on a change.
 */
#include "ui/scenes/ScenePosButton.h"

#include "ui/logic/SceneSlotRules.h"

#include <QPainter>

ScenePosButton::ScenePosButton(QWidget* parent) : QPushButton(parent) {}

void ScenePosButton::setLoadedMark(bool on)
{
    if (m_loadedMark == on)
        return;
    m_loadedMark = on;
    update();
}

void ScenePosButton::setDefaultMark(bool on)
{
    if (m_defaultMark == on)
        return;
    m_defaultMark = on;
    update();
}

void ScenePosButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    const QColor color = slotMarkerColor(m_defaultMark, m_loadedMark);
    if (!color.isValid())
        return;
    QPainter painter(this);
    painter.setPen(QPen(color, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Width and height less 2 keep the 1 px frame inside the widget at the right and bottom.
    painter.drawRect(QRectF(0, 0, width() - 2, height() - 2));
}
