/*
 * Draws the chart's base layer and keeps its axes in step with the widget. updateAxes() recomputes
 * SpectrumAxes from the size and scale, calls the relayout() hook for subclasses and repaints; it
 * runs on resize and on scale changes.
 */
#include "ui/measure/SpectrumWidget.h"

#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"

#include <QFontMetrics>
#include <QPainter>

SpectrumWidget::SpectrumWidget(QWidget* parent) : QFrame(parent)
{
    (new PanelHooks(this, {[this] { updateAxes(); }, {}, {}}))->refreshAll();
}

void SpectrumWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    updateAxes();
}

void SpectrumWidget::updateAxes()
{
    m_axes = SpectrumAxes::forSize(size(), Scale::sx(), Scale::sy());
    relayout();
    update();
}

void SpectrumWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 0, 40));
    const SpectrumAxes& a = m_axes;
    // The side edges and frequency lines start at the kMaxDb height, not at the widget's top.
    const int zeroY = int(a.y(SpectrumAxes::kMaxDb));
    painter.drawLine(a.left, a.bottom, a.right, a.bottom);
    painter.drawLine(a.left, zeroY, a.left, a.bottom);
    painter.drawLine(a.right, zeroY, a.right, a.bottom);
    for (int dB : dbGridValues())
        painter.drawLine(QPointF(a.left, a.y(dB)), QPointF(a.right, a.y(dB)));
    for (int hz : gridFrequencies())
        painter.drawLine(a.x(hz), zeroY, a.x(hz), a.bottom);

    const QFont font = Scale::font(9, true);
    const int textHeight = QFontMetrics(font).height();
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int dB : dbGridValues())
        painter.drawText(dbLabelBox(a, dB, Scale::sx(), textHeight), Qt::AlignCenter, dbText(dB));
    for (int hz : labelledFrequencies())
        painter.drawText(frequencyLabelBox(a, hz, Scale::sx(), Scale::sy(), textHeight),
                         Qt::AlignCenter, frequencyText(hz, 0));
}
