/*
 * Paints one of three circle images, chosen from m_state through imageOf and stretched over the
 * whole button in place of the tool button's own look. setState repaints at once, and the checked
 * state does not change the image.
 */
#include "ui/controls/ThreeSwitchBtn.h"

#include <QPainter>
#include <QPixmap>

threeSwitchBtn::threeSwitchBtn(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
}

void threeSwitchBtn::setState(int state)
{
    m_state = state;
    update();
}

QString threeSwitchBtn::imageOf(int state)
{
    switch (state) {
    case 0:
        return QStringLiteral(":/images/white_circle.png");
    case 1:
        return QStringLiteral(":/images/green_circle.png");
    default:
        return QStringLiteral(":/images/red_circle.png");
    }
}

void threeSwitchBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), QPixmap(imageOf(m_state)));
}
