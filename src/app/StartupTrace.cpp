/*
 * Measures start-up time with one process-wide elapsed timer and prints marks under the
 * plim.startup category. The first-exposure watcher, an application-wide event filter, is
 * installed only when that category's debug output is on, and it deletes itself after the first
 * exposed window.
 */
#include "app/StartupTrace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLoggingCategory>
#include <QWindow>

// Only warnings and above are on by default, so the debug marks need an explicit logging rule.
Q_LOGGING_CATEGORY(lcStartup, "plim.startup", QtWarningMsg)

namespace {

QElapsedTimer& sinceStart()
{
    static QElapsedTimer timer;
    return timer;
}

// Prints the mark on the first exposure of any window, then leaves.
class FirstExposure : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Several exposures can arrive before deleteLater takes effect; m_seen keeps the mark from
        // printing twice.
        if (event->type() == QEvent::Expose && !m_seen) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                m_seen = true;
                StartupTrace::mark("first window exposed");
                deleteLater();
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

void StartupTrace::begin()
{
    sinceStart().start();
}

void StartupTrace::mark(const char* step)
{
    if (lcStartup().isDebugEnabled())
        qCDebug(lcStartup, "%6.1f ms %s", sinceStart().nsecsElapsed() / 1e6, step);
}

void StartupTrace::watchFirstWindow(QCoreApplication* app)
{
    if (lcStartup().isDebugEnabled())
        app->installEventFilter(new FirstExposure(app));
}
