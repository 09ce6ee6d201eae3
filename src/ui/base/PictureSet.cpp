/*
 * Caches one widget's decoded pixmaps by file path and empties the cache when that widget hides.
 */
#include "ui/base/PictureSet.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

PictureSet::PictureSet(QWidget* owner) : QObject(owner)
{
    owner->installEventFilter(this);
}

const QPixmap& PictureSet::picture(const QString& path)
{
    auto found = m_pictures.find(path);
    // An unreadable file is kept as a null pixmap, so it is not read again until the next hide.
    if (found == m_pictures.end())
        found = m_pictures.insert(path, QPixmap::fromImage(QImage(path)));
    return *found;
}

bool PictureSet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Hide)
        m_pictures.clear();
    return QObject::eventFilter(watched, event);
}
