/*
 * Runs a panel's rescale, retranslate and sync hooks when the window ratio changes, when the
 * panel's language changes and when the model loads or restores values; empty hooks are skipped.
 */
#include "ui/base/PanelHooks.h"

#include "ui/base/Scale.h"

#include <QEvent>
#include <QWidget>

PanelHooks::PanelHooks(QWidget* panel, Hooks hooks) : QObject(panel), m_hooks(std::move(hooks))
{
    panel->installEventFilter(this);
    connect(Scale::instance(), &Scale::windowRatioChanged, this, [this] { run(m_hooks.rescale); });
    syncOn(&DataManager::dspParamLoaded);
    syncOn(&DataManager::valuesRestored);
}

void PanelHooks::refreshAll()
{
    run(m_hooks.rescale);
    run(m_hooks.retranslate);
    run(m_hooks.syncDisplay);
}

bool PanelHooks::eventFilter(QObject* watched, QEvent* event)
{
    // Only the panel's own language change counts, and the base result lets every event pass on.
    if (watched == parent() && event->type() == QEvent::LanguageChange)
        run(m_hooks.retranslate);
    return QObject::eventFilter(watched, event);
}

void PanelHooks::run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}
