/*
 * Edits one channel's delay through a slider whose integer units come from DelayMeter. It paints a
 * title and a bar meter whose lit count follows the slider value. Slider moves write to the model.
 * A model delay change for this channel sets the slider again under a signal blocker, so nothing
 * is written back, and then repaints the meter.
 */
#include "ui/levels/DelaySlider.h"

#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/logic/DelayMeter.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const QColor kTitleColor(244, 244, 244);
const QColor kLitColor(81, 78, 168);
const QColor kDarkColor(3, 3, 7);

} // namespace

DelaySlider::DelaySlider(int channel, QWidget* parent)
    : QFrame(parent), m_channel(channel), m_slider(new QSlider(Qt::Horizontal, this)),
      m_layout(new QVBoxLayout(this))
{
    // The model's delay limits, converted to slider units, are the slider's ends.
    m_slider->setRange(DelayMeter::sliderUnits(DataManager::channelDelayMin()),
                       DelayMeter::sliderUnits(DataManager::channelDelayMax()));
    m_layout->addWidget(m_slider, 0, Qt::AlignCenter);
    connect(m_slider, &QSlider::valueChanged, this, &DelaySlider::_onSliderChanged);
    connect(DataManager::instance(), &DataManager::chnDelayChanged, this,
            &DelaySlider::_onDelayChanged);
    (new PanelHooks(this, {[this] { rescale(); }, [this] { update(); }, {}}))->refreshAll();
}

void DelaySlider::rescale()
{
    setFixedSize(Scale::x(236), Scale::y(42));
    m_slider->setFixedSize(Scale::x(236), Scale::y(10));
    m_layout->setContentsMargins(0, Scale::y(24), 0, 0);
    // Bar heights depend on the vertical scale, so they are computed again here and the meter is
    // repainted.
    m_barHeights = DelayMeter::barHeights(Scale::sy());
    update();
}

void DelaySlider::syncDisplay()
{
    // Without the blocker, setValue would emit valueChanged and write the delay back to the model.
    const QSignalBlocker block(m_slider);
    m_slider->setValue(DelayMeter::sliderUnits(DataManager::instance()->channelDelay(m_channel)));
    update();
}

void DelaySlider::_onSliderChanged(int value)
{
    DataManager::instance()->setChannelDelay(m_channel, DelayMeter::delayOfUnits(value));
}

void DelaySlider::_onDelayChanged(int nChnId)
{
    if (nChnId == m_channel)
        syncDisplay();
}

QRect DelaySlider::titleRect() const
{
    // The title takes the top band of the widget, and its height also goes into each bar's
    // placement.
    return {0, 0, Scale::x(236), Scale::y(10)};
}

void DelaySlider::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kTitleColor);
    painter.setFont(Scale::font(10));
    painter.drawText(titleRect(), Qt::AlignCenter, tr("DELAY"));

    // Bars whose index is below the lit count use the lit colour and the rest the dark one. The
    // count comes from the slider value, so the meter follows a drag at once.
    const int lit = DelayMeter::litBars(m_slider->value());
    for (int k = 0; k < m_barHeights.size(); ++k) {
        const DelayMeter::Line line = DelayMeter::line(
            k, m_slider->width(), m_slider->height(), titleRect().height(), m_barHeights.at(k));
        painter.setPen(QPen(k < lit ? kLitColor : kDarkColor, 2));
        painter.drawLine(line.x, line.top, line.x, line.bottom);
    }
}
