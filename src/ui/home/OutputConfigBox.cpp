/*
 * Implements one channel box of the output row as a checkable push button. It paints the channel
 * name and a link square over the button face and holds a speaker-type combo and a subwoofer
 * switch in a vertical layout. A press in the link square of an unchecked box toggles the link
 * flag and emits linkStateChanged instead of pressing the button. The switch writes the channel's
 * speaker type to the model after saving a memory, and doSpeakerTypeChanged mirrors the model back
 * into the combo, the tooltip and the switch.
 */
#include "ui/home/OutputConfigBox.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "model/MementoManager.h"
#include "model/OutputChannel.h"
#include "model/ChannelName.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/ComboBox.h"
#include "ui/home/CarPlanDialog.h"
#include "ui/home/ChnTypeCfgMenu.h"
#include "ui/home/SpeakerTypes.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Nominal left and right margins of the box and pixel size of the switch's
// font for each output channel count.
struct SwitchLayout
{
    int outputs;
    int leftMargin;
    int rightMargin;
    int fontPixelSize;
};

// One row per supported output count. For a count not listed, rescale and placeSwitch leave the
// switch's font and margins untouched.
constexpr std::array<SwitchLayout, 4> kSwitchLayouts = {{
    {6, 80, 5, 7},
    {8, 60, 5, 7},
    {10, 40, 0, 7},
    {12, 40, 0, 5},
}};

const SwitchLayout* switchLayoutFor(int outputs)
{
    for (const SwitchLayout& row : kSwitchLayouts) {
        if (row.outputs == outputs)
            return &row;
    }
    return nullptr;
}

} // namespace

OutputConfigBox::OutputConfigBox(OutputChannel* channel, QWidget* parent)
    : QPushButton(parent), m_channel(channel), m_nameLabel(new QLabel(this)),
      m_typeBox(new ComboBox(this)), m_subSwitch(new QPushButton(this))
{
    setCheckable(true);
    // Fill the height of the channel row: the name and the link square are
    // placed from the box's height.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    const int number = m_channel->index() + 1;
    m_nameLabel->setText(QStringLiteral("CH%1").arg(number));
    setAccessibleName(channelName(m_channel->index()));
    // The label stays hidden, and paintEvent draws the channel name itself at nameBaseline.
    m_nameLabel->hide();

    m_typeBox->setObjectName("SelSpeakerBox");
    m_typeBox->setChannel(m_channel);
    m_typeBox->hide();

    m_subSwitch->setObjectName("SelSpeakerBtn");
    m_subSwitch->setCheckable(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_typeBox);
    layout->addWidget(m_subSwitch);

    connect(m_subSwitch, &QPushButton::clicked, this, &OutputConfigBox::doSelBtnClicked);
    auto* hooks = new PanelHooks(this, {{},
                                        [this] {
                                            m_subSwitch->setText(tr("SW CONTROL"));
                                            placeSwitch();
                                            doSpeakerTypeChanged();
                                        },
                                        [this] { doSpeakerTypeChanged(); }});
    hooks->syncOn(&DataManager::speakerTypeChanged);
    hooks->refreshAll();
}

void OutputConfigBox::setLinked(bool on)
{
    if (m_linked == on)
        return;
    m_linked = on;
    update();
}

void OutputConfigBox::doSpeakerTypeChanged()
{
    const int type = m_channel->speakerType();
    {
        // Blocked so that refilling the combo emits no selection change; the combo holds only the
        // current type's name.
        const QSignalBlocker blocker(m_typeBox);
        m_typeBox->clear();
        m_typeBox->addItem(speakerTypeName(type));
    }
    setToolTip(tr("%1 drives %2. Right-click to choose the speaker.")
                   .arg(channelName(m_channel->index()), speakerTypeName(type)));
    // Blocked so that setting the switch from the model emits nothing. The switch is checked only
    // for the two subwoofer types.
    const QSignalBlocker blocker(m_subSwitch);
    m_subSwitch->setChecked(type == kSpeakerTypeSub1 || type == kSpeakerTypeSub2);
}

void OutputConfigBox::doSelBtnClicked()
{
    // Clicks the box itself before the type changes, just as a user click on the box would.
    click();
    const int index = m_channel->index();
    MementoManager* memory = MementoManager::instance();
    // The switch already holds its new state. Turning it on saves the normal memory and sets the
    // first subwoofer type; turning it off saves the subwoofer memory and resets the type to 0.
    if (m_subSwitch->isChecked()) {
        memory->emitSaveNorMem(index);
        DataManager::instance()->setSpeakerType(index, kSpeakerTypeSub1);
    } else {
        memory->emitSaveSubMem(index);
        DataManager::instance()->setSpeakerType(index, 0);
    }
}

QMenu* OutputConfigBox::buildContextMenu()
{
    auto* menu = new ChnTypeCfgMenu(m_channel, this);
    menu->addSeparator();
    menu->addAction(tr("Car plan..."), this, [this] { CarPlanDialog::showPlan(window()); });
    return menu;
}

void OutputConfigBox::contextMenuEvent(QContextMenuEvent* event)
{
    // A new menu is built on every right-click, parented to this box.
    buildContextMenu()->popup(event->globalPos());
    event->accept();
}

void OutputConfigBox::mousePressEvent(QMouseEvent* event)
{
    // Only an unchecked box toggles its link here; on the checked box the press falls through to
    // the button. The flag is flipped directly rather than through setLinked, so the signal is
    // sent.
    if (!isChecked() && m_linkSquare.contains(event->position().toPoint())) {
        m_linked = !m_linked;
        emit linkStateChanged();
        update(m_linkSquare);
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void OutputConfigBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_linkSquare.contains(event->position().toPoint())) {
        // A press that ends in the square never becomes a click; a press that
        // started there on the selected box must not leave it drawn pressed.
        if (isDown())
            setDown(false);
        event->accept();
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

void OutputConfigBox::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // The square's side is half the box height. It sits at the top, six scaled pixels in from the
    // right edge: an 80 x 40 box with Scale::sx() of 1 gets a 20-pixel square at x 54.
    const int side = height() / 2;
    m_linkSquare = QRect(int(width() - side - 6 * Scale::sx()), 0, side, side);
    placeSwitch();
}

void OutputConfigBox::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setFont(Scale::font(12, true));
    painter.setPen(isChecked() ? Qt::black : Qt::white);
    painter.drawText(nameBaseline(), channelName(m_channel->index()));
    // Shows the linker as on for a linked box and also for the checked one.
    const QString image = countsAsLinked() ? QStringLiteral(":/images/switch-linker-on.png")
                                           : QStringLiteral(":/images/switch-linker.png");
    painter.drawPixmap(m_linkSquare, QPixmap(image));
}

void OutputConfigBox::rescale()
{
    m_typeBox->setFixedHeight(Scale::y(15));
    m_subSwitch->setFixedHeight(Scale::y(15));

    m_nameLabel->setFont(Scale::font(12));
    m_typeBox->setFont(Scale::font(5, true));

    const SwitchLayout* row = switchLayoutFor(DevManager::instance()->outputs());
    if (!row)
        return;
    m_subSwitch->setFont(Scale::font(row->fontPixelSize, true));
    placeSwitch();
}

// With twelve channels the boxes are narrow and the switch's font is held to
// a readable size: the switch then reaches further left instead of cutting its
// text, and moves down below the channel name's baseline to pass under it.
void OutputConfigBox::placeSwitch()
{
    const SwitchLayout* row = switchLayoutFor(DevManager::instance()->outputs());
    if (!row)
        return;
    const int right = Scale::x(row->rightMargin);
    const int needed = m_subSwitch->fontMetrics().horizontalAdvance(m_subSwitch->text()) +
                       Scale::x(6);
    // The left margin is the row's nominal one unless the text plus six pixels would not fit, and
    // it never goes below two pixels. If Scale returns values unchanged, a 60-wide box with twelve
    // outputs, right 0 and text 34 wide needs 40, so left is min(40, 20) = 20.
    const int left = std::max(std::min(Scale::x(row->leftMargin), width() - right - needed),
                              Scale::x(2));
    int bottom = Scale::y(6);
    // Only a narrowed switch moves. Its bottom margin shrinks, down to 0, so that its top falls
    // two pixels below the name baseline: a 42-high box with a 15-high switch gives 42 - 15 - 30 =
    // -3, clamped to 0.
    if (left < Scale::x(row->leftMargin)) {
        const int top = nameBaseline().y() + Scale::y(2);
        bottom = std::clamp(height() - m_subSwitch->height() - top, 0, bottom);
    }
    layout()->setContentsMargins(left, 0, right, bottom);
}

QPoint OutputConfigBox::nameBaseline()
{
    // A fixed point in scaled pixels, used by both painting and placeSwitch.
    return {Scale::x(2), Scale::y(28)};
}
