#pragma once

#include "ui/base/PanelHooks.h"

#include <QWidget>

// A painted panel on a plain widget: override what applies and call
// hooks()->refreshAll() at the end of the derived constructor.
class Panel : public QWidget
{
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    PanelHooks* hooks() const { return m_hooks; }

public slots:
    // Re-reads the model and shows it with the widgets' signals blocked.
    virtual void syncDisplay() {}

protected:
    // Sizes and fonts from the scale factors.
    virtual void rescale() {}
    // Every visible text, through the translation layer.
    virtual void retranslate() {}

private:
    PanelHooks* m_hooks;
};
