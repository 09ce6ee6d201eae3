#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Left-button pointer events delivered straight to a widget, so that drags
// may leave the widget's area as a held button would.
namespace PointerEvents {

inline void send(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget* widget, QPoint pos)
{
    send(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton);
}

inline void move(QWidget* widget, QPoint pos)
{
    send(widget, QEvent::MouseMove, pos, Qt::LeftButton);
}

inline void release(QWidget* widget, QPoint pos)
{
    send(widget, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

} // namespace PointerEvents
