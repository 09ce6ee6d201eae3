/*
 * Supplies the defaults for dialog content: always closable, sized as the widget currently is.
 */
#include "ui/frame/DialogContent.h"

DialogContent::DialogContent(QWidget* parent) : QFrame(parent) {}

bool DialogContent::closable() const
{
    return true;
}

QSize DialogContent::contentSize() const
{
    return size();
}
