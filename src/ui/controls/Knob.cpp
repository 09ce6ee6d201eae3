/*
 * Rotary control whose value maps to an angle through the knob geometry helpers. Presses and moves
 * set the value, and each change is emitted with a send flag; a release that follows unsent
 * changes sends once more.
 */
#include "ui/controls/Knob.h"

#include "ui/base/Scale.h"
#include "ui/logic/KnobGeometry.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kDiscColour(185, 186, 190);
const QColor kTrackColour(133, 133, 133);
const QColor kValueColour(142, 36, 234);
constexpr double kMaxJump = 75.0;

} // namespace

Knob::Knob(QWidget* parent) : QFrame(parent) {}

void Knob::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // This is read after the assignment, so the comparison catches normalise lifting the maximum
    // to the minimum, or clamping the value.
    const double oldMaximum = m_maximum;
    const double oldValue = m_value;
    normalise();
    if (m_maximum != oldMaximum || m_value != oldValue)
        announce(true);
    update();
}

void Knob::setValue(double v)
{
    if (v == m_value)
        return;
    m_value = v;
    normalise();
    update();
    // A press runs with the count at zero and is sent. Moves then send at counts 0, 4, 8 and so
    // on.
    announce(m_moveCount % m_sendEvery == 0);
}

void Knob::announce(bool isSend)
{
    if (signalsBlocked())
        return;
    m_unsent = !isSend;
    emit valueChanged(m_value, isSend);
}

void Knob::setSingleStep(double step)
{
    m_singleStep = step;
}

void Knob::normalise()
{
    if (m_minimum > m_maximum)
        m_maximum = m_minimum;
    m_value = std::clamp(m_value, m_minimum, m_maximum);
    m_angle = knobAngleOfValue(m_value, m_minimum, m_maximum);
}

void Knob::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Example: a 60 by 50 widget gives a centre of (29, 24), a radius of 25 and, at sy 1.0, an
    // inner radius of 20.
    m_centre = QPoint((width() - 1) / 2, (height() - 1) / 2);
    m_radius = std::min(width(), height()) / 2;
    m_innerRadius = static_cast<int>(m_radius - 5 * Scale::sy());
}

void Knob::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(m_centre);
    const int d = m_innerRadius;

    painter.setPen(QPen(kDiscColour, 1));
    painter.setBrush(kDiscColour);
    // The disc spans 2d plus 10 pixels, which is the full radius when sy is 1.0.
    painter.drawEllipse(QRect(QPoint(-d - 5, -d - 5), QPoint(d + 4, d + 4)));
    // An empty range draws only the disc, which avoids dividing by zero below.
    if (m_maximum == m_minimum)
        return;

    const QRect face(QPoint(-d, -d), QPoint(d - 1, d - 1));
    const double penWidth = 4 * Scale::sy();
    const double share = (m_value - m_minimum) / (m_maximum - m_minimum);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kTrackColour, penWidth));
    painter.drawArc(face, -45 * 16, 270 * 16);
    const int sixteenths = static_cast<int>(4320 * share);
    painter.setPen(QPen(kValueColour, penWidth));
    // Angles are in sixteenths of a degree, and the value arc always ends at 225 degrees; a share
    // of 0.5 gives 2160 sixteenths starting at 90 degrees.
    painter.drawArc(face, 3600 - sixteenths, sixteenths);

    // Turns the knob picture clockwise by the same share of 270 degrees, then restores the
    // painter.
    painter.rotate(270 * share);
    painter.drawPixmap(face, QPixmap("://images/knob.png"));
    painter.rotate(-270 * share);
}

double Knob::angleAt(QPoint point) const
{
    const int dx = point.x() - m_centre.x();
    // Screen y grows downward, so dy is flipped to point up.
    const int dy = m_centre.y() - point.y();
    // The centre itself has no direction.
    if (dx == 0 && dy == 0)
        return m_angle;
    return knobAngleFromScreen(knobScreenAngle(dx, dy));
}

double Knob::valueAtAngle(double knobAngle) const
{
    return knobValueAt(knobAngle, m_minimum, m_maximum, m_singleStep);
}

void Knob::mousePressEvent(QMouseEvent* event)
{
    emit dragStarted();
    setValue(valueAtAngle(angleAt(event->position().toPoint())));
    m_moveCount = 0;
}

void Knob::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    const double knobAngle = angleAt(event->position().toPoint());
    // A move 75 or more from the current angle is ignored, but it is still counted.
    if (std::fabs(m_angle - knobAngle) < kMaxJump)
        setValue(valueAtAngle(knobAngle));
    ++m_moveCount;
}

void Knob::mouseReleaseEvent(QMouseEvent*)
{
    // The release keeps the value of the last accepted move: read from the
    // pointer it could lie across the dead zone, a jump the moves refuse.
    // It sends what the last moves left unsent.
    m_moveCount = 0;
    if (m_unsent)
        announce(true);
    emit dragFinished();
}
