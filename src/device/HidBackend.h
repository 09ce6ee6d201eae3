#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The small interface through which HidDevice and HidWatcher reach HID
// devices. The program uses the hidapi backend; the simulator installs its own
// backend (an amplifier emulated in-process) for tests and --simulate.
class HidBackend : public QObject
{
    Q_OBJECT
public:
    using Handle = void*;

    struct DeviceEntry
    {
        quint16 vendorId = 0;
        quint16 productId = 0;
        QString path;
    };

    // Devices present; a vendor or product id of 0 matches every id.
    virtual QList<DeviceEntry> enumerate(quint16 vendorId, quint16 productId) = 0;
    // Opens the first device with these ids; nullptr when none can be opened.
    virtual Handle open(quint16 vendorId, quint16 productId) = 0;
    // Asked after open() failed: true when a device with these ids is present
    // but this user may not open it (permission denied) rather than absent.
    virtual bool isAccessDenied(quint16 vendorId, quint16 productId)
    {
        Q_UNUSED(vendorId);
        Q_UNUSED(productId);
        return false;
    }
    // Reads one input report: bytes read, 0 on time-out, negative on error.
    virtual int read(Handle handle, quint8* buffer, int length, int timeoutMs) = 0;
    // Writes one output report (report number in front): bytes written or negative.
    virtual int write(Handle handle, const quint8* data, int length) = 0;
    virtual void close(Handle handle) = 0;

    // Where HidWatcher learns about arrivals and removals: the system's device
    // events (udev, with enumeration polling where there is none), or this
    // backend's own deviceArrived()/deviceRemoved() signals; a backend with
    // neither is polled.
    virtual bool usesSystemHotplug() const { return false; }
    virtual bool notifiesHotplug() const { return false; }

    // The process-wide backend: the installed one, else the hidapi backend.
    static HidBackend* current();
    // Installs a backend (not owned) before any device is opened or watched;
    // nullptr returns to the hidapi backend.
    static void install(HidBackend* backend);

signals:
    // devicePath names the interface the way HidWatcher matches it
    // (it contains "VID_xxxx&PID_xxxx").
    void deviceArrived(const QString& devicePath);
    void deviceRemoved(const QString& devicePath);
};
