/*
 * Maps each call of the backend interface directly onto a hidapi call, with the opaque handle
 * being the hid_device pointer.
 */
#include "device/HidApiBackend.h"

#include "base/Platform.h"

#include <hidapi.h>

namespace {

hid_device* device(HidBackend::Handle handle)
{
    return static_cast<hid_device*>(handle);
}

} // namespace

QList<HidBackend::DeviceEntry> HidApiBackend::enumerate(quint16 vendorId, quint16 productId)
{
    QList<DeviceEntry> entries;
    // hidapi treats a 0 id as a wildcard. The linked list is copied into entries and freed before
    // returning, so the paths outlive it.
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* info = list; info; info = info->next)
        entries.append({info->vendor_id, info->product_id, QString::fromLocal8Bit(info->path)});
    hid_free_enumeration(list);
    return entries;
}

HidBackend::Handle HidApiBackend::open(quint16 vendorId, quint16 productId)
{
    // A null serial number makes hidapi open the first device with these ids.
    return hid_open(vendorId, productId, nullptr);
}

// Enumeration reads sysfs, which every user may; opening needs read and write
// access to the hidraw node, which only the udev rule grants.
bool HidApiBackend::isAccessDenied(quint16 vendorId, quint16 productId)
{
    // True as soon as any enumerated interface is refused, even if another interface with the same
    // ids is accessible.
    for (const DeviceEntry& entry : enumerate(vendorId, productId)) {
        if (Platform::isAccessDenied(entry.path))
            return true;
    }
    return false;
}

int HidApiBackend::read(Handle handle, quint8* buffer, int length, int timeoutMs)
{
    return hid_read_timeout(device(handle), buffer, size_t(length), timeoutMs);
}

int HidApiBackend::write(Handle handle, const quint8* data, int length)
{
    return hid_write(device(handle), data, size_t(length));
}

void HidApiBackend::close(Handle handle)
{
    hid_close(device(handle));
}

HidApiBackend::~HidApiBackend()
{
    hid_exit();
}
