#pragma once

#include <QFrame>

// Rotary knob turning through 270 degrees. While it is dragged only every
// fourth move (and the press and the release) is flagged for sending, so that
// receivers can update their display on every change but send less often.
class Knob : public QFrame
{
    Q_OBJECT
public:
    explicit Knob(QWidget* parent = nullptr);

    void setRange(double minimum, double maximum);
    void setValue(double v);
    void setSingleStep(double step);

    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

signals:
    void valueChanged(qreal value, bool isSend);
    // A press on the knob and its release: the values between come from one drag.
    void dragStarted();
    void dragFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Knob angle under a pointer position; the current angle at the centre.
    double angleAt(QPoint point) const;
    double valueAtAngle(double knobAngle) const;
    void normalise();
    // Emits valueChanged() and notes whether a value is left unsent.
    void announce(bool isSend);

    double m_minimum = 0.0;
    double m_maximum = 0.0;
    double m_value = 0.0;
    double m_singleStep = 1.0;
    QPoint m_centre;
    int m_radius = 0;
    int m_innerRadius = 0;
    double m_angle = 0.0;
    int m_moveCount = 0;
    int m_sendEvery = 4;
    bool m_unsent = false;
};
