#include "ui/input/InputCfgTitle.h"

#include "model/DataManager.h"
#include "ui/base/Scale.h"
#include "ui/input/InputSources.h"

#include <QPainter>

namespace {

constexpr int kNumberPixelSize = 32; // not scaled

} // namespace

InputCfgTitle::InputCfgTitle(QWidget* parent) : QFrame(parent)
{
    rescale();
}

void InputCfgTitle::setIndex(int index)
{
    m_index = index;
    update();
}

void InputCfgTitle::rescale()
{
    setFixedWidth(Scale::x(98));
}

InputCfgTitle::Texts InputCfgTitle::texts() const
{
    using namespace InputSources;
    const DataManager* model = DataManager::instance();
    const int source = model->inputSource();
    if (isAnalogue(source)) {
        QString name = tr("HIGH IN");
        if (source == LowIn)
            name = model->isAuxInput() ? tr("AUX") : tr("LOW IN");
        return {QString::number(m_index + 1), name, {}};
    }
    QString name = tr("BT IN");
    if (m_index == 2 || m_index == 3)
        name = tr("SPDIF IN");
    else if (m_index == 4 || m_index == 5)
        name = model->isUsbSource() ? tr("USB IN") : tr("DSD IN");
    return {{}, name, m_index % 2 == 0 ? tr("L") : tr("R")};
}

void InputCfgTitle::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    const Texts shown = texts();
    if (shown.side.isEmpty()) {
        QFont numberFont = Scale::baseFont();
        numberFont.setPixelSize(kNumberPixelSize);
        painter.setFont(numberFont);
        const int third = width() / 3;
        painter.drawText(QRect(0, 0, third, height()), Qt::AlignCenter, shown.number);
        painter.setFont(Scale::font(16));
        painter.drawText(QRect(third, 0, width() - third, height()),
                         Qt::AlignLeft | Qt::AlignVCenter, shown.name);
        return;
    }
    const int half = height() / 2 - 1;
    painter.setFont(Scale::font(14));
    painter.drawText(QRect(0, 0, width(), half), Qt::AlignCenter, shown.name);
    painter.drawText(QRect(0, half, width(), half), Qt::AlignCenter, shown.side);
}
