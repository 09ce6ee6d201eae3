/*
 * Blocks the caller in a nested event loop until a single-shot timer quits it.
 */
#include "base/QEventWaiter.h"

#include "base/Timing.h"

#include <QEventLoop>
#include <QTimer>

QEventWaiter::QEventWaiter(int ms, QObject* parent) : QObject(parent)
{
    if (ms < 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(Timing::ms(ms), &loop, &QEventLoop::quit);
    loop.exec();
}
