#include "ui/frame/DialogContent.h"

#include "app/SysManager.h"

#include <QApplication>

DialogContent::DialogContent(QWidget* parent) : QFrame(parent) {}

bool DialogContent::closable() const
{
    return true;
}

QSize DialogContent::contentSize() const
{
    return size();
}

QFont DialogContent::scaledFont(int nominalPixelSize)
{
    QFont font = SysManager::instance() ? SysManager::instance()->baseFont() : QApplication::font();
    font.setPixelSize(qMax(1, int(nominalPixelSize * sf)));
    return font;
}
