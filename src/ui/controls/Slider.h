#pragma once

#include "ui/logic/SliderGeometry.h"

#include <QFrame>
#include <QMargins>
#include <QPixmap>

// Painted linear slider: groove, leading and trailing page, handle and a tick
// strip, all from artwork. The value is continuous while dragging the handle;
// there is no paging by clicking the groove and no wheel.
class Slider : public QFrame
{
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);

    // Moves a value outside the new range to the nearer end without emitting.
    void setRange(double minimum, double maximum);
    // Clamps and emits valueChanged() whenever v differs from the value before
    // clamping, so a step beyond an end re-emits that end.
    void setValue(double v);

    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    Qt::Orientation orientation() const { return m_geometry.orientation; }

    void setSingleStep(double step);
    void setTickInterval(double interval);
    void setTicksVisible(bool on);
    void setDimWhenDisabled(bool on);

    // Stores the orientation and loads its default artwork.
    void setOrientation(Qt::Orientation orientation);

    void setGroovePixmap(const QPixmap& pixmap);
    void setHandlePixmap(const QPixmap& pixmap);
    const QPixmap& handlePixmap() const { return m_handlePixmap; }
    // Sets the highlighted handle of the orientation while the slider has the
    // focus, the default handle otherwise.
    void showFocusHandle(bool focused);
    void setPagePixmaps(const QPixmap& leading, const QPixmap& trailing);
    void setGrooveMargins(int left, int top, int right, int bottom);
    void setHandleMargins(int left, int top, int right, int bottom);

    // Current layout, for painting and for checks of the geometry.
    const SliderGeometry& geometryOfParts() const { return m_geometry; }

signals:
    void valueChanged(qreal value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOut();
    void placeHandle();
    void paintTicks(QPainter& painter) const;
    double clamped(double v) const;

    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_value = 0.0;
    double m_tickInterval = 5.0;
    double m_singleStep = 1.0;
    int m_minorTickCount = 4;
    bool m_dragging = false;
    bool m_ticksVisible = true;
    bool m_dimWhenDisabled = true;
    QPoint m_dragOffset;
    SliderGeometry m_geometry;
    QMargins m_grooveMargins;
    QMargins m_handleMargins;
    QPixmap m_groovePixmap;
    QPixmap m_leadingPixmap;
    QPixmap m_trailingPixmap;
    QPixmap m_handlePixmap;
};
