/*
 * Paints the head of one mixing-grid row and owns that row's relay toggle. texts() picks the
 * number, name and side from the model's current source and the row index. paintEvent chooses
 * between two layouts according to whether a side text exists. resizeEvent places the relay
 * button, hidden at first, in the lower half of the name area. The index starts at -1, so until
 * setIndex is called the tooltips read input 0.
 */
#include "ui/input/InputCfgTitle.h"

#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/logic/InputSources.h"

#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Fixed pixel size for the input number; unlike the other fonts it does not go through Scale.
constexpr int kNumberPixelSize = 32; // not scaled

} // namespace

InputCfgTitle::InputCfgTitle(QWidget* parent) : QFrame(parent), m_relay(new QPushButton(this))
{
    m_relay->setObjectName(QStringLiteral("RelayButton"));
    m_relay->setCheckable(true);
    m_relay->hide();
    // A user click writes the relay state of this row's input straight to the model.
    connect(m_relay, &QPushButton::clicked, this,
            [this](bool on) { DataManager::instance()->setRelay(m_index, on); });
    // Only the language hook is given: a language change retranslates the texts, while rescale is
    // called once here.
    new PanelHooks(this, {{}, [this] { retranslate(); }, {}});
    retranslate();
    rescale();
}

void InputCfgTitle::setIndex(int index)
{
    m_index = index;
    retranslate();
    update();
}

void InputCfgTitle::rescale()
{
    setFixedWidth(Scale::x(98));
    m_relay->setFont(Scale::font(11));
}

void InputCfgTitle::retranslate()
{
    m_relay->setText(tr("Relay"));
    // Texts show the index one-based: index 0 reads as input 1.
    m_relay->setToolTip(tr("Relay of input %1: on when checked").arg(m_index + 1));
    m_relay->setAccessibleName(tr("Input %1 relay").arg(m_index + 1));
}

void InputCfgTitle::showRelay(bool shown, bool on)
{
    {
        // The stored state is set with the button's signals blocked, so nothing reacts to a state
        // that only mirrors the model.
        const QSignalBlocker blocker(m_relay);
        m_relay->setChecked(on);
    }
    // isVisibleTo(this) gives the button's own visibility even while the title itself is hidden.
    // The title repaints only on a change, because paintEvent shrinks the name to the upper half
    // while the relay shows.
    if (shown != m_relay->isVisibleTo(this)) {
        m_relay->setVisible(shown);
        update();
    }
}

QRect InputCfgTitle::nameArea() const
{
    // The left third holds the number. For a width of 98 the third is 32, so the area starts at x
    // 32 and is 66 wide.
    const int third = width() / 3;
    return {third, 0, width() - third, height()};
}

void InputCfgTitle::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QRect area = nameArea();
    // The button is at least 20 scaled pixels tall, or its font height plus 4. It is never taller
    // than half the area less the margin, and it starts one pixel below the area's vertical centre
    // so it sits under the name.
    const int buttonHeight = std::max(Scale::y(20), m_relay->fontMetrics().height() + 4);
    const int margin = Scale::x(4);
    m_relay->setGeometry(area.x(), area.center().y() + 1, area.width() - margin,
                         std::min(buttonHeight, area.height() / 2 - margin));
}

InputCfgTitle::Texts InputCfgTitle::texts() const
{
    using namespace InputSources;
    const DataManager* model = DataManager::instance();
    const int source = model->inputSource();
    // Analogue sources show the one-based number and the source name; LowIn reads AUX on models
    // with an aux input.
    if (isAnalogue(source)) {
        QString name = tr("HIGH IN");
        if (source == LowIn)
            name = model->isAuxInput() ? tr("AUX") : tr("LOW IN");
        return {QString::number(m_index + 1), name, {}};
    }
    // Digital sources use two rows each: rows 2 and 3 read SPDIF, rows 4 and 5 USB or DSD, and any
    // other row BT. Even rows are left and odd rows right. The number stays empty, and paintEvent
    // picks its layout from that.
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
    // An empty side means an analogue source: the number goes in the left third and the name in
    // the rest.
    if (shown.side.isEmpty()) {
        QFont numberFont = Scale::baseFont();
        numberFont.setPixelSize(kNumberPixelSize);
        painter.setFont(numberFont);
        const int third = width() / 3;
        painter.drawText(QRect(0, 0, third, height()), Qt::AlignCenter, shown.number);
        painter.setFont(Scale::font(16));
        QRect name = nameArea();
        // With the relay switch below it, the name takes the upper half.
        if (m_relay->isVisibleTo(this))
            name.setBottom(name.center().y());
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, shown.name);
        return;
    }
    // Digital layout: the name takes the top half and the side the bottom half, each across the
    // full width.
    const int half = height() / 2 - 1;
    painter.setFont(Scale::font(14));
    painter.drawText(QRect(0, 0, width(), half), Qt::AlignCenter, shown.name);
    painter.drawText(QRect(0, half, width(), half), Qt::AlignCenter, shown.side);
}
