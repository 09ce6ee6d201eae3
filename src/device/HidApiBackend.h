#pragma once

#include "device/HidBackend.h"

// The product's backend: the hidapi library (hidraw flavour). The library is
// shut down only with the backend, at the end of the process, when no thread
// can call it any more.
class HidApiBackend : public HidBackend
{
    Q_OBJECT
public:
    ~HidApiBackend() override;
    QList<DeviceEntry> enumerate(quint16 vendorId, quint16 productId) override;
    Handle open(quint16 vendorId, quint16 productId) override;
    bool isAccessDenied(quint16 vendorId, quint16 productId) override;
    int read(Handle handle, quint8* buffer, int length, int timeoutMs) override;
    int write(Handle handle, const quint8* data, int length) override;
    void close(Handle handle) override;
    bool usesSystemHotplug() const override { return true; }
};
