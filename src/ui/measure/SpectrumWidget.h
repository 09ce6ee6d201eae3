#pragma once

#include "ui/logic/SpectrumGeometry.h"

#include <QFrame>

// The chart base: plot edges, the 10 dB and frequency grid and their labels,
// on the axes recomputed whenever the size or the scale changes.
class SpectrumWidget : public QFrame
{
    Q_OBJECT
public:
    explicit SpectrumWidget(QWidget* parent = nullptr);

    const SpectrumAxes& axes() const { return m_axes; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Recomputes what depends on the size after the axes changed.
    virtual void relayout() {}

private:
    void updateAxes();

    SpectrumAxes m_axes;
};
