/*
 * Keeps one page-wide running flag: run() refuses while it is set, otherwise sets it, calls the
 * measurement synchronously and clears it, signalling each change.
 */
#include "ui/measure/MeasurementRun.h"

MeasurementRun* MeasurementRun::instance()
{
    static MeasurementRun* const run = new MeasurementRun;
    return run;
}

bool MeasurementRun::run(const std::function<bool()>& measurement)
{
    if (m_running)
        return false;
    setRunning(true);
    const bool ok = measurement();
    setRunning(false);
    return ok;
}

void MeasurementRun::setRunning(bool running)
{
    m_running = running;
    emit runningChanged(running);
}
