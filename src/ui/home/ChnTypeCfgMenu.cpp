/*
 * Builds a checkable speaker-type menu for one output channel from a fixed table of type codes and
 * names. Each entry also shows the crossover preset ModelTable gives that code. The action-to-code
 * hash lets doActionTriggered turn the triggered action back into a code, which it applies to the
 * channel through DataManager. The menu deletes itself once hidden, so callers must not keep a
 * pointer to it.
 */
#include "ui/home/ChnTypeCfgMenu.h"

#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/FrequencyText.h"
#include "model/OutputChannel.h"
#include "ui/base/Scale.h"

#include <array>

namespace {

struct MenuEntry
{
    // Speaker-type code compared with the channel's speakerType and passed to applySpeakerType.
    int code;
    // Untranslated source text, translated with tr in this class's context when the menu is built.
    const char* name;
};

// Menu order: the centre speakers and the rear full-range speakers are listed
// out of code order.
constexpr std::array<MenuEntry, 21> kEntries = {{
    {0, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "NOTUSED")},
    {1, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL FULL")},
    {2, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR FULL")},
    {3, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL TW")},
    {4, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR TW")},
    {5, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL MR")},
    {6, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR MR")},
    {7, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL WF")},
    {8, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR WF")},
    {10, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "CENTER1")},
    {9, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "CENTER2")},
    {11, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL TW")},
    {12, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR TW")},
    {13, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL MR")},
    {14, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR MR")},
    {19, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL FULL")},
    {20, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR FULL")},
    {15, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL WF")},
    {16, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR WF")},
    {17, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "SUB1")},
    {18, QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "SUB2")},
}};

} // namespace

QString ChnTypeCfgMenu::presetText(int code)
{
    const ModelTable::CrossoverPreset preset = ModelTable::crossoverPreset(code);
    // Both filters on is tested first, so a band-pass preset never shows as HP alone.
    if (preset.highPassOn && preset.lowPassOn)
        return tr("BP %1 - %2").arg(frequencyText(preset.highPassHz),
                                    frequencyText(preset.lowPassHz));
    if (preset.highPassOn)
        return tr("HP %1").arg(frequencyText(preset.highPassHz));
    if (preset.lowPassOn)
        return tr("LP %1").arg(frequencyText(preset.lowPassHz));
    // Neither filter on: the type plays unfiltered.
    return tr("full range");
}

ChnTypeCfgMenu::ChnTypeCfgMenu(OutputChannel* channel, QWidget* parent)
    : QMenu(parent), m_channel(channel)
{
    // A menu closes by hiding; it goes away once the triggered entry has run.
    connect(this, &QMenu::aboutToHide, this, &QObject::deleteLater);
    setFont(Scale::font(12));

    // With no channel, -1 matches no code in the table (0 to 20), so no entry is checked.
    const int current = m_channel ? m_channel->speakerType() : -1;
    for (const MenuEntry& entry : kEntries) {
        // The crossover preset the type applies, after a tab: a menu shows
        // that part right-aligned in a column of its own.
        QAction* action = addAction(tr(entry.name) + QLatin1Char('\t') + presetText(entry.code));
        action->setCheckable(true);
        action->setChecked(entry.code == current);
        // Each action maps to its code so that the triggered slot, which only sees the sender, can
        // find the type.
        m_codes.insert(action, entry.code);
        connect(action, &QAction::triggered, this, &ChnTypeCfgMenu::doActionTriggered);
    }
}

void ChnTypeCfgMenu::doActionTriggered()
{
    if (!m_channel)
        return;
    // The sender is the triggered action; an unknown action gives code 0.
    const int code = codeOf(qobject_cast<QAction*>(sender()));
    // Applied by the channel's index; the menu's check marks are not updated, since the menu hides
    // and deletes itself.
    DataManager::instance()->applySpeakerType(m_channel->index(), code, 0);
}
