#pragma once

#include "base/UCharBuffer.h"
#include "device/HidBackend.h"

#include <QList>

// One open amplifier. Held through a shared pointer by the device controller;
// the link thread keeps a weak reference and takes a strong one for the
// duration of its reads and writes, so destroying the last strong reference
// (which closes the device) never happens under a running read or write. Only
// the link thread reads and writes.
//
// Opening and closing take one process-wide mutex, and a process-wide flag
// tells that some HidDevice holds the amplifier, so that a new handle never
// opens it while an old one, kept alive by a thread, still has it open.
class HidDevice
{
public:
    // Runs the open procedure: product ids are tried in list order; while an
    // earlier handle still holds the amplifier, the procedure waits for it
    // (50 passes, 200 ms apart). Afterwards the handle is open or null.
    HidDevice(quint16 vendorId, const QList<int>& productIds);
    ~HidDevice();

    HidDevice(const HidDevice&) = delete;
    HidDevice& operator=(const HidDevice&) = delete;

    bool isOpen() const { return m_handle != nullptr; }
    // The product id that was opened, 0 when not open.
    int productId() const { return m_productId; }
    // The open procedure failed because the amplifier is present but this user
    // may not open it (no udev rule), not because it is absent.
    bool isAccessDenied() const { return m_accessDenied; }

    // One input report, waiting at most timeoutMs (0: only what is there):
    // bytes read, 0 on time-out, negative on error; -1 at once when not open.
    int read(quint8* buffer, int length, int timeoutMs);
    // The whole buffer as one output report: bytes written or negative; -1 when
    // not open.
    int write(const UCharBuffer& report);
    // Closes the handle; also run on destruction. The HID library itself stays
    // up: the hot-plug watcher may be enumerating at this moment.
    void close();

    static constexpr int kOpenPasses = 50;
    static constexpr int kForcedOpenPass = 46; // from here on, try even while the flag is set
    static constexpr int kOpenRetryMs = 200;

private:
    HidBackend* m_backend;
    HidBackend::Handle m_handle = nullptr;
    int m_productId = 0;
    bool m_accessDenied = false;
};
