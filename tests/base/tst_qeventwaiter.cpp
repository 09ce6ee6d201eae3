/*
 * Checks QEventWaiter, which holds its caller for a number of milliseconds while events keep being
 * processed, so timers and queued calls run during the wait. A negative duration returns at once
 * without running the event loop.
 */
#include "base/QEventWaiter.h"

#include <QTimer>
#include <QtTest>

// The wait between the steps of multi-command device operations: events keep
// flowing while it waits.
class tst_QEventWaiter : public QObject
{
    Q_OBJECT
private slots:
    void timersAndQueuedCallsRunWhileWaiting();
    void negativeWaitReturnsAtOnce();
};

void tst_QEventWaiter::timersAndQueuedCallsRunWhileWaiting()
{
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    // A zero-interval timer fires on each pass of the loop, so any event processing during the
    // wait raises ticks.
    ticker.start(0);

    bool queuedRan = false;
    QMetaObject::invokeMethod(
        this, [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);

    QEventWaiter wait(500);
    QVERIFY(queuedRan);
    QVERIFY(ticks > 0);
}

void tst_QEventWaiter::negativeWaitReturnsAtOnce()
{
    bool queuedRan = false;
    QMetaObject::invokeMethod(
        this, [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);
    QEventWaiter wait(-1);
    QVERIFY(!queuedRan); // no event loop ran
    // The queued call stays pending until QTRY_VERIFY spins the loop.
    QTRY_VERIFY(queuedRan);
}

QTEST_GUILESS_MAIN(tst_QEventWaiter)
#include "tst_qeventwaiter.moc"
