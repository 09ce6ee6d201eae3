/*
 * Builds one OutputConfigBox per model channel, up to twelve, in an exclusive button group, and
 * keeps the model's selected channel and EQ channel list in step with the boxes. A box click
 * selects its channel and gathers every channel that shares its link group number. A link toggle
 * puts every box that counts as linked into the sender's group. syncDisplay writes the model back
 * into the boxes, and doDspDevChanged shows as many boxes as the device has outputs.
 */
#include "ui/home/OutputConfigPanel.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/ComboBox.h"
#include "ui/home/ChnTypeCfgMenu.h"
#include "ui/home/OutputConfigBox.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include <numeric>

namespace {

// Number of leading shown boxes without the subwoofer switch for n channels.
int boxesWithoutSubSwitch(int n)
{
    // For example, 6 and 8 channels keep the switch off the first 4, and 10 and 12 channels keep
    // it off the first 6. Any other count gives 0, so every shown box has a switch.
    if (n == 6)
        return 4;
    if (n == 12)
        return 6;
    if (n >= 8 && n % 2 == 0)
        return n - 4;
    return 0;
}

} // namespace

OutputConfigPanel::OutputConfigPanel(QWidget* parent)
    : QFrame(parent), m_group(new QButtonGroup(this))
{
    // Each channel starts alone in the group numbered by its own index.
    std::iota(m_linkGroups.begin(), m_linkGroups.end(), 0);
    ComboBox::setChannelMenuFactory([](OutputChannel* channel, QWidget* parent) -> QMenu* {
        return new ChnTypeCfgMenu(channel, parent);
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    DataManager* model = DataManager::instance();
    // Stops at the first index the model has no channel for, so box i always belongs to channel i.
    for (int i = 0; i < int(m_linkGroups.size()); ++i) {
        OutputChannel* channel = model->channel(i);
        if (!channel)
            break;
        auto* box = new OutputConfigBox(channel, this);
        m_group->addButton(box, i);
        layout->addWidget(box);
        m_boxes.append(box);
        connect(box, &OutputConfigBox::linkStateChanged, this,
                &OutputConfigPanel::doLinkStateChanged);
    }
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::buttonClicked, this, &OutputConfigPanel::doBoxClicked);
    auto* hooks = new PanelHooks(this, {{}, {}, [this] { syncDisplay(); }});
    hooks->syncOn(&DataManager::eqChannelChanged);
    hooks->syncOn(&DataManager::selectedChannelChanged);
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &OutputConfigPanel::doDspDevChanged);
    doDspDevChanged();
    // Selects the first box through the group, which runs doBoxClicked and sets the model's
    // selection and EQ list.
    if (!m_boxes.isEmpty())
        m_boxes.first()->click();
}

void OutputConfigPanel::doBoxClicked(QAbstractButton* button)
{
    auto* box = qobject_cast<OutputConfigBox*>(button);
    if (!box)
        return;
    DataManager* model = DataManager::instance();
    // An unchecked box clears the selection and leaves the EQ list as it was.
    if (!box->isChecked()) {
        model->setSelectedChannel(nullptr);
        return;
    }
    const int group = m_linkGroups.at(box->channel()->index());
    QList<OutputChannel*> linked;
    for (OutputConfigBox* candidate : m_boxes) {
        if (m_linkGroups.at(candidate->channel()->index()) == group)
            linked.append(candidate->channel());
    }
    model->setSelectedChannel(box->channel());
    model->setEqChannels(linked);
}

void OutputConfigPanel::doLinkStateChanged()
{
    auto* sender = qobject_cast<OutputConfigBox*>(this->sender());
    if (!sender)
        return;
    // The sender's index becomes the group number of every box that counts as linked, the checked
    // one included; boxes that are not linked keep their old number.
    const int group = sender->channel()->index();
    QList<OutputChannel*> linked;
    for (OutputConfigBox* box : m_boxes) {
        if (!box->countsAsLinked())
            continue;
        linked.append(box->channel());
        m_linkGroups[box->channel()->index()] = group;
    }
    DataManager::instance()->setEqChannels(linked);
}

void OutputConfigPanel::syncDisplay()
{
    DataManager* model = DataManager::instance();
    if (const OutputChannel* selected = model->selectedChannel()) {
        if (OutputConfigBox* box = m_boxes.value(selected->index())) {
            // Blocking the group keeps this programmatic click from running doBoxClicked and
            // writing the model back.
            const QSignalBlocker blocker(m_group);
            box->click();
        }
    }
    for (OutputConfigBox* box : m_boxes) {
        const QSignalBlocker blocker(box);
        box->setLinked(false);
    }
    // value() gives null for an index past the last box, so such channels are skipped.
    for (const OutputChannel* channel : model->eqChannels()) {
        if (OutputConfigBox* box = m_boxes.value(channel->index())) {
            const QSignalBlocker blocker(box);
            box->setLinked(true);
        }
    }
}

void OutputConfigPanel::doDspDevChanged()
{
    const int n = DevManager::instance()->outputs();
    const int firstWithSwitch = boxesWithoutSubSwitch(n);
    for (int i = 0; i < m_boxes.size(); ++i) {
        m_boxes.at(i)->setVisible(i < n);
        m_boxes.at(i)->subSwitch()->setVisible(i >= firstWithSwitch && i < n);
    }
    rescale();
}

void OutputConfigPanel::rescale()
{
    setMinimumHeight(Scale::y(42));
    for (OutputConfigBox* box : m_boxes)
        box->rescale();
}
