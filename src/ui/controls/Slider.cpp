/*
 * Draws a slider from artwork laid out by a SliderGeometry member, and turns mouse drags and keys
 * into values. Setters store their value, then ask the geometry either for a full layout (layOut:
 * size, ticks, orientation) or only for a new handle position (placeHandle: value, range), and
 * then repaint. Painting stacks the ticks, groove, trailing page, leading page and handle, then a
 * dim overlay while disabled. A drag starts only on the handle, follows the pointer through the
 * geometry's pixel-to-value mapping and ends on release.
 */
#include "ui/controls/Slider.h"

#include "ui/base/Scale.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Resource paths of one orientation's default artwork; setOrientation and showFocusHandle pick
// between the two sets below.
struct SliderArtwork
{
    const char* groove;
    const char* leadingPage;
    const char* handle;
    const char* focusedHandle;
};

constexpr SliderArtwork kHorizontalArtwork{
    "://images/h-slider-groove.png", "://images/h-slider-subpage.png",
    "://images/h-slider-handle.png", "://images/h-slider-handleIn.png"};
constexpr SliderArtwork kVerticalArtwork{
    "://images/slider-groove.png", "://images/slider-addpage.png", "://images/slider-handle.png",
    "://images/slider-handleIn.png"};

const SliderArtwork& artworkOf(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? kHorizontalArtwork : kVerticalArtwork;
}

const QColor kTickColour(200, 200, 200);

} // namespace

Slider::Slider(QWidget* parent) : QFrame(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setOrientation(Qt::Vertical);
}

void Slider::setRange(double minimum, double maximum)
{
    if (minimum == m_minimum && maximum == m_maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    // The value is clamped before the geometry learns the range, and the geometry's range must be
    // set before placeHandle reads it.
    m_value = clamped(m_value);
    m_geometry.setRange(m_minimum, m_maximum);
    placeHandle();
    update();
}

void Slider::setValue(double v)
{
    if (v == m_value)
        return;
    m_value = clamped(v);
    // Emits before the handle moves, so a slot that reads geometryOfParts() still sees the old
    // handle position.
    emit valueChanged(m_value);
    placeHandle();
    update();
}

// With range 0..100, 120 gives 100, -5 gives 0 and 42 stays 42.
double Slider::clamped(double v) const
{
    if (v > m_maximum)
        return m_maximum;
    if (v < m_minimum)
        return m_minimum;
    return v;
}

void Slider::setSingleStep(double step)
{
    m_singleStep = step;
}

void Slider::setTickInterval(double interval)
{
    m_tickInterval = interval;
    update();
}

void Slider::setTicksVisible(bool on)
{
    m_ticksVisible = on;
    layOut();
    update();
}

void Slider::setDimWhenDisabled(bool on)
{
    m_dimWhenDisabled = on;
    update();
}

void Slider::setOrientation(Qt::Orientation orientation)
{
    m_geometry.orientation = orientation;
    const SliderArtwork& artwork = artworkOf(orientation);
    m_groovePixmap = QPixmap(artwork.groove);
    m_leadingPixmap = QPixmap(artwork.leadingPage);
    // A null trailing pixmap draws nothing. Groove, page and handle pixmaps set before this call
    // are all replaced, so custom artwork must come after it.
    m_trailingPixmap = QPixmap();
    m_handlePixmap = QPixmap(artwork.handle);
    layOut();
    update();
}

void Slider::setGroovePixmap(const QPixmap& pixmap)
{
    m_groovePixmap = pixmap;
    update();
}

void Slider::setHandlePixmap(const QPixmap& pixmap)
{
    m_handlePixmap = pixmap;
    update();
}

void Slider::showFocusHandle(bool focused)
{
    const SliderArtwork& artwork = artworkOf(m_geometry.orientation);
    setHandlePixmap(QPixmap(focused ? artwork.focusedHandle : artwork.handle));
}

void Slider::setPagePixmaps(const QPixmap& leading, const QPixmap& trailing)
{
    m_leadingPixmap = leading;
    m_trailingPixmap = trailing;
    update();
}

void Slider::setGrooveMargins(int left, int top, int right, int bottom)
{
    m_grooveMargins = QMargins(left, top, right, bottom);
}

void Slider::setHandleMargins(int left, int top, int right, int bottom)
{
    m_handleMargins = QMargins(left, top, right, bottom);
    update();
}

void Slider::layOut()
{
    // Re-places the handle only when the geometry's layOut returns true; the current scale factors
    // go in on each call.
    if (m_geometry.layOut(m_geometry.orientation, size(), Scale::sx(), Scale::sy(), m_ticksVisible,
                          m_minimum, m_maximum))
        placeHandle();
}

void Slider::placeHandle()
{
    m_geometry.placeHandle(m_minimum, m_value);
}

void Slider::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void Slider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_ticksVisible)
        paintTicks(painter);
    // QRect minus QMargins shrinks the rect: a groove 10 by 200 with margins (2, 0, 2, 0) is drawn
    // 6 wide, starting 2 pixels in.
    painter.drawPixmap(m_geometry.groove - m_grooveMargins, m_groovePixmap);
    // The trailing page goes first, so the leading page covers it where they overlap; the handle
    // goes over both.
    painter.drawPixmap(m_geometry.trailingPage, m_trailingPixmap);
    painter.drawPixmap(m_geometry.leadingPage, m_leadingPixmap);
    painter.drawPixmap(m_geometry.handle - m_handleMargins, m_handlePixmap);
    if (!isEnabled() && m_dimWhenDisabled)
        painter.fillRect(rect(), QColor(0, 0, 0, 100));
}

void Slider::paintTicks(QPainter& painter) const
{
    const QRect& strip = m_geometry.tickStrip;
    if (strip.isEmpty())
        return;
    painter.setPen(QPen(kTickColour, 1));
    const SliderTicks ticks = sliderTickValues(m_minimum, m_maximum, m_tickInterval,
                                               m_minorTickCount, m_geometry.unitsPerPixel);
    // Majors cross the whole strip, minors only its half next to the handle.
    const bool horizontal = m_geometry.orientation == Qt::Horizontal;
    const auto drawTick = [&](double value, int from, int to) {
        const int p = m_geometry.valueToPixel(m_minimum, value);
        if (horizontal)
            painter.drawLine(p, from, p, to);
        else
            painter.drawLine(from, p, to, p);
    };
    const int nearFrom = horizontal ? strip.top() : strip.left();
    const int farTo = horizontal ? strip.bottom() : strip.right();
    const int half = (horizontal ? strip.height() : strip.width()) / 2;
    for (double value : ticks.major)
        drawTick(value, nearFrom, farTo);
    // For a horizontal strip at top 20 with height 10, bottom is 29 and half is 5, so majors run
    // from 20 to 29 and minors from 20 to 24.
    for (double value : ticks.minor) {
        if (horizontal)
            drawTick(value, strip.top(), strip.top() + half - 1);
        else
            drawTick(value, strip.right() - half + 1, strip.right());
    }
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!m_geometry.handle.contains(point))
        return;
    m_dragging = true;
    // The offset keeps the grab point under the pointer: with the handle centre at y 100 and a
    // press at y 104 the offset is 4, so a move to y 150 puts the centre at 146.
    m_dragOffset = point - m_geometry.handle.center();
}

void Slider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const QPoint centre = event->position().toPoint() - m_dragOffset;
    const bool horizontal = m_geometry.orientation == Qt::Horizontal;
    // Compared after clamping, unlike setValue, so dragging past an end emits that end once and
    // then stays silent.
    const double v =
        clamped(m_geometry.pixelToValue(m_minimum, horizontal ? centre.x() : centre.y()));
    if (v == m_value)
        return;
    m_value = v;
    placeHandle();
    update();
    emit valueChanged(m_value);
}

void Slider::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void Slider::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        setValue(m_value + m_singleStep);
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Minus:
        setValue(m_value - m_singleStep);
        break;
    default:
        break;
    }
    // Every key is accepted, handled or not, so none reaches the parent widget.
    event->accept();
}
