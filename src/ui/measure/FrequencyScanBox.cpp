/*
 * Places the parts of a channel's sweep box with ScanBoxLayout on every rescale and resize. The
 * Start button is positioned there, and the number and dot areas are kept for painting. The
 * button's click is passed on as startClicked(). The channel is held by a QPointer, so when it is
 * destroyed the box paints only its frame.
 */
#include "ui/measure/FrequencyScanBox.h"

#include "model/OutputChannel.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/logic/ChannelColor.h"

#include <QPainter>
#include <QPushButton>

FrequencyScanBox::FrequencyScanBox(QWidget* parent)
    : QFrame(parent), m_start(new QPushButton(this))
{
    connect(m_start, &QPushButton::clicked, this, &FrequencyScanBox::startClicked);
    (new PanelHooks(this, {[this] { rescale(); }, [this] { m_start->setText(tr("Start")); }, {}}))
        ->refreshAll();
}

void FrequencyScanBox::setChannel(OutputChannel* channel)
{
    m_channel = channel;
    update();
}

void FrequencyScanBox::rescale()
{
    setMinimumWidth(Scale::x(90));
    setFont(Scale::font(13, true));
    m_start->setFont(Scale::font(13, true));
    relayout();
}

void FrequencyScanBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    relayout();
}

void FrequencyScanBox::relayout()
{
    m_areas = ScanBoxLayout::forSize(size(), Scale::sx(), Scale::sy());
    // Only the button is a child widget; the number and the dot are painted into the stored areas.
    m_start->setGeometry(m_areas.button);
}

void FrequencyScanBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_channel)
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(m_areas.number, Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(m_channel->index() + 1));
    // The square cap makes the single point a square 5 × sy pixels wide, in the channel's colour.
    QPen dot(channelColor(m_channel->index()), 5 * Scale::sy(), Qt::SolidLine, Qt::SquareCap,
             Qt::BevelJoin);
    painter.setPen(dot);
    painter.drawPoint(m_areas.dot.center());
}
