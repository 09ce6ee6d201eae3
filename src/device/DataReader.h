#pragma once

#include "base/UCharBuffer.h"

#include <QMutex>
#include <QWaitCondition>
#include <QThread>
#include <QWeakPointer>

#include <atomic>

class HidDevice;

// The reader thread: blocks on HID reads (1000 ms time-out) and posts every
// 64-byte report to the GUI thread, marked bad when it is short or its
// checksum fails. Without a device it sleeps until setDevice() hands it one
// (or it is stopped), so an idle program without an amplifier stays quiet.
class DataReader : public QThread
{
    Q_OBJECT
public:
    explicit DataReader(QObject* parent = nullptr);
    ~DataReader() override;

    // Replaces the device the thread reads from (under the mutex).
    void setDevice(const QWeakPointer<HidDevice>& device);
    // Starts the thread once; later calls do nothing.
    void startReading();
    // Asks the loop to finish and waits for it; the current read ends at the
    // latest with its time-out.
    void stopReading();

signals:
    void dataRecieved(UCharBuffer dat, bool bError);
    void readError();

protected:
    void run() override;

private:
    QMutex m_mutex;
    QWaitCondition m_deviceChanged;   // a device was given, or the thread is stopping
    QWeakPointer<HidDevice> m_device; // guarded by m_mutex
    std::atomic<bool> m_running{false};
};
