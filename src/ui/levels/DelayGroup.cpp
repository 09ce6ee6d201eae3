/*
 * Shows one channel's delay-group membership as four checkable buttons. Clicks go to the shared
 * DelayGroups, which decides the resulting group, and syncDisplay then checks the buttons from it.
 * The widget also hears every channel's delay deltas. For its own channel, it applies the same
 * delta to the other members of the group.
 */
#include "ui/levels/DelayGroup.h"

#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/logic/DelayGroups.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>

DelayGroup::DelayGroup(int channel, DelayGroups* groups, QWidget* parent)
    : QFrame(parent), m_channel(channel), m_groups(groups), m_layout(new QGridLayout(this))
{
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignCenter);
    for (int group = 0; group < DelayGroups::kGroups; ++group) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("groupBtn"));
        button->setCheckable(true);
        // Two buttons per row: groups 0 and 1 on top, 2 and 3 below.
        m_layout->addWidget(button, group / 2, group % 2);
        connect(button, &QPushButton::clicked, this, &DelayGroup::_onDelayGroupChanged);
        m_buttons.append(button);
    }
    connect(DataManager::instance(), &DataManager::chnDelayDeltaChanged, this,
            &DelayGroup::_onChnDelayDeltaChanged);
    (new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); }, {}}))->refreshAll();
    syncDisplay();
}

int DelayGroup::group() const
{
    return m_groups->groupOf(m_channel);
}

void DelayGroup::rescale()
{
    setFixedSize(Scale::x(110), Scale::y(50));
    m_layout->setContentsMargins(Scale::x(4), Scale::y(4), Scale::x(4), Scale::y(4));
    for (QPushButton* button : m_buttons) {
        button->setFixedSize(Scale::x(47), Scale::y(20));
        button->setFont(Scale::font(10));
    }
}

void DelayGroup::retranslate()
{
    for (int group = 0; group < m_buttons.size(); ++group)
        m_buttons.at(group)->setText(tr(" GP 0%1").arg(group + 1));
}

void DelayGroup::syncDisplay()
{
    const int current = group();
    for (int group = 0; group < m_buttons.size(); ++group) {
        // Each check is set with signals blocked, so this programmatic change raises no toggled
        // signal.
        const QSignalBlocker block(m_buttons.at(group));
        m_buttons.at(group)->setChecked(group == current);
    }
}

void DelayGroup::_onDelayGroupChanged()
{
    // The sender is matched against the button list; a call that did not come from one of the
    // buttons is ignored.
    const int clicked = m_buttons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (clicked < 0)
        return;
    // The button's checked state after the click is passed on, and DelayGroups decides what it
    // means. syncDisplay then shows the result, with every other button unchecked.
    m_groups->click(m_channel, clicked, m_buttons.at(clicked)->isChecked());
    syncDisplay();
}

void DelayGroup::_onChnDelayDeltaChanged(int nChnId, qreal delta)
{
    // Deltas of other channels, or of a channel in no group, are left alone.
    if (nChnId != m_channel || group() == DelayGroups::kNone)
        return;
    const QList<int> partners = m_groups->partnersOf(m_channel);
    if (!partners.isEmpty())
        DataManager::instance()->addDelay(partners, float(delta));
}
