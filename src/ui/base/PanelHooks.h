#pragma once

#include "model/DataManager.h"

#include <QObject>

#include <functional>

// Ties one panel to what every panel follows: a change of the window ratio
// relayouts it, a change of language retranslates it, and the model's load
// (plus whichever change signals the panel names) re-reads it. The hooks object
// is a child of the panel and ends with it. Works for panels of any widget
// class; Panel below uses it for plain widgets.
class PanelHooks : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void()> rescale;
        std::function<void()> retranslate;
        std::function<void()> syncDisplay;
    };

    PanelHooks(QWidget* panel, Hooks hooks);

    // Also re-reads the panel on this model signal.
    template <typename Signal>
    void syncOn(Signal signal)
    {
        if (DataManager* model = DataManager::instance())
            connect(model, signal, this, [this] { run(m_hooks.syncDisplay); });
    }

    // Runs all three once: for the end of the panel's construction.
    void refreshAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void run(const std::function<void()>& hook);

    Hooks m_hooks;
};
