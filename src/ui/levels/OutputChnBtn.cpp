/*
 * Paints the delay row's channel tag itself instead of using the button's own look. It draws a
 * rounded plate with "CH." in a small font above the channel number in a large one. The fixed size
 * and accessible name are set at construction and again through the rescale and retranslate
 * callbacks.
 */
#include "ui/levels/OutputChnBtn.h"

#include "model/ChannelName.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"

#include <QPainter>

namespace {

const QColor kPlateColor(222, 222, 222);
const QColor kOutlineColor(51, 51, 51);

} // namespace

OutputChnBtn::OutputChnBtn(int channel, QWidget* parent) : QPushButton(parent), m_channel(channel)
{
    new PanelHooks(this, {[this] { setFixedSize(Scale::x(26), Scale::y(42)); },
                          [this] {
                              setAccessibleName(channelName(m_channel));
                              update();
                          },
                          {}});
    setAccessibleName(channelName(m_channel));
    setFixedSize(Scale::x(26), Scale::y(42));
}

QString OutputChnBtn::numberOf(int channel)
{
    // Channel 0 shows as "1", channel 11 as "12".
    return QString::number(channel + 1);
}

void OutputChnBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kOutlineColor);
    painter.setBrush(kPlateColor);
    // Shrinking the rectangle by one pixel keeps the right and bottom outline inside the widget.
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 5, 5);
    painter.setFont(Scale::font(8));
    painter.drawText(QRect(0, 0, Scale::x(26), Scale::y(12)), Qt::AlignCenter, tr("CH."));
    painter.setFont(Scale::font(15));
    // "CH." fills the top 12 scaled rows, and the number sits in rows 20 to 38 of the 42-row
    // button.
    painter.drawText(QRect(0, Scale::y(20), Scale::x(26), Scale::y(18)), Qt::AlignCenter,
                     numberOf(m_channel));
}
