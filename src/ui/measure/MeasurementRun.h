#pragma once

#include <QObject>

#include <functional>

// The one measurement the page may have running at a time. A sweep or a speaker
// test waits inside its start call while the window keeps working; every start
// button of the page follows runningChanged() so that none starts a second one.
class MeasurementRun : public QObject
{
    Q_OBJECT
public:
    static MeasurementRun* instance();

    bool isRunning() const { return m_running; }

    // Runs the measurement unless one is running (then false at once);
    // returns its result.
    bool run(const std::function<bool()>& measurement);

signals:
    void runningChanged(bool running);

private:
    MeasurementRun() = default;
    void setRunning(bool running);

    bool m_running = false;
};
