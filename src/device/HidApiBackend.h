#pragma once

#include "device/HidBackend.h"

// The product's backend: the hidapi library (hidraw flavour).
class HidApiBackend : public HidBackend
{
    Q_OBJECT
public:
    QList<DeviceEntry> enumerate(quint16 vendorId, quint16 productId) override;
    Handle open(quint16 vendorId, quint16 productId) override;
    bool isAccessDenied(quint16 vendorId, quint16 productId) override;
    int read(Handle handle, quint8* buffer, int length, int timeoutMs) override;
    int write(Handle handle, const quint8* data, int length) override;
    void close(Handle handle) override;
    void exit() override;
    bool usesSystemHotplug() const override { return true; }
};
