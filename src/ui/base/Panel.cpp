/*
 * Hands the three virtuals to PanelHooks, which calls them only once the overrides exist.
 */
#include "ui/base/Panel.h"

Panel::Panel(QWidget* parent)
    : QWidget(parent),
      m_hooks(new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                                    [this] { syncDisplay(); }}))
{
}
