/*
 * Adds a "Speaker Protection" submenu to menu and returns it. The guard choices form an exclusive
 * group, ticked at the currently stored frequency, and each one writes its own value when
 * triggered. The mute entry is a checkbox that writes its new state on every toggle. All labels
 * are translated under the "ProtectionMenu" context.
 */
#include "ui/frame/ProtectionMenu.h"

#include "model/FrequencyText.h"
#include "model/ProtectionSettings.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

QMenu* addProtectionMenu(QMenu* menu)
{
    QMenu* protection =
        menu->addMenu(QCoreApplication::translate("ProtectionMenu", "Speaker Protection"));
    QMenu* guard = protection->addMenu(
        QCoreApplication::translate("ProtectionMenu", "Tweeter High-Pass At Least"));
    // The group is exclusive by default, so checking one frequency unchecks the others. It belongs
    // to the guard submenu.
    auto* choices = new QActionGroup(guard);
    for (int hz : ProtectionSettings::guardChoices()) {
        // Each action captures its own hz, and the guard submenu serves as the context object for
        // the lambda connection.
        QAction* entry = guard->addAction(frequencyText(hz), guard,
                                          [hz] { ProtectionSettings::setGuardHz(hz); });
        entry->setCheckable(true);
        entry->setChecked(hz == ProtectionSettings::guardHz());
        choices->addAction(entry);
    }
    QAction* quiet = protection->addAction(
        QCoreApplication::translate("ProtectionMenu", "Mute Output During Large Changes"));
    quiet->setCheckable(true);
    quiet->setChecked(ProtectionSettings::quietBulkChanges());
    // The connection has no receiver object, so it lasts as long as the action does.
    QObject::connect(quiet, &QAction::toggled, &ProtectionSettings::setQuietBulkChanges);
    return protection;
}
