#include "device/HidWatcher.h"

#include "base/Logging.h"
#include "base/Timing.h"
#include "device/HidBackend.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <libudev.h>

#include <stdexcept>

namespace {

const char* const kUdevControl = "/run/udev/control";

QString hidIdOfHidraw(udev_device* hidraw)
{
    udev_device* parent = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", nullptr);
    if (!parent)
        return {};
    return HidWatcher::devicePathFromHidId(udev_device_get_property_value(parent, "HID_ID"));
}

} // namespace

HidWatcher::HidWatcher(quint16 vendorId, const QList<int>& productIds, QObject* parent)
    : QObject(parent)
{
    if (productIds.isEmpty())
        throw std::invalid_argument("pids is empty");
    for (int productId : productIds)
        m_matchStrings.append(QString::asprintf("VID_%04x&PID_%04x", vendorId, productId));

    HidBackend* backend = HidBackend::current();
    if (backend->usesSystemHotplug() && startUdev()) {
        m_source = Source::Udev;
    } else if (!backend->usesSystemHotplug() && backend->notifiesHotplug()) {
        m_source = Source::Backend;
        connect(backend, &HidBackend::deviceArrived, this, &HidWatcher::deviceArrived);
        connect(backend, &HidBackend::deviceRemoved, this, &HidWatcher::deviceRemoved);
    } else {
        startPolling();
    }
}

HidWatcher::~HidWatcher()
{
    stopUdev();
}

bool HidWatcher::matches(const QString& devicePath) const
{
    for (const QString& match : m_matchStrings) {
        if (devicePath.contains(match, Qt::CaseSensitive))
            return true;
    }
    return false;
}

QString HidWatcher::devicePath(quint16 vendorId, quint16 productId)
{
    return QString::asprintf("HID\\VID_%04X&PID_%04X", vendorId, productId);
}

QString HidWatcher::devicePathFromHidId(const QByteArray& hidId)
{
    const QList<QByteArray> parts = hidId.split(':');
    if (parts.size() != 3)
        return {};
    bool vendorOk = false;
    bool productOk = false;
    const uint vendorId = parts[1].toUInt(&vendorOk, 16);
    const uint productId = parts[2].toUInt(&productOk, 16);
    if (!vendorOk || !productOk || vendorId > 0xFFFF || productId > 0xFFFF)
        return {};
    return devicePath(quint16(vendorId), quint16(productId));
}

void HidWatcher::deviceArrived(const QString& devicePath)
{
    if (matches(devicePath))
        emit connected();
}

void HidWatcher::deviceRemoved(const QString& devicePath)
{
    if (matches(devicePath))
        emit removed();
}

bool HidWatcher::startUdev()
{
    if (!QFile::exists(kUdevControl))
        return false;
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0) {
        qCDebug(lcDevice, "no udev monitor; falling back to polling");
        stopUdev();
        return false;
    }

    // Remember the ids of the hidraw nodes present now: once a node has gone,
    // its parent can no longer be looked up.
    udev_enumerate* nodes = udev_enumerate_new(m_udev);
    udev_enumerate_add_match_subsystem(nodes, "hidraw");
    udev_enumerate_scan_devices(nodes);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(nodes))
    {
        const char* syspath = udev_list_entry_get_name(entry);
        if (udev_device* node = udev_device_new_from_syspath(m_udev, syspath)) {
            m_udevPaths.insert(syspath, hidIdOfHidraw(node));
            udev_device_unref(node);
        }
    }
    udev_enumerate_unref(nodes);

    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HidWatcher::readUdevEvent);
    return true;
}

void HidWatcher::stopUdev()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev)
        udev_unref(m_udev);
    m_udev = nullptr;
}

void HidWatcher::readUdevEvent()
{
    udev_device* node = udev_monitor_receive_device(m_monitor);
    if (!node)
        return;
    const QByteArray action = udev_device_get_action(node);
    const QByteArray syspath = udev_device_get_syspath(node);
    if (action == "add") {
        const QString path = hidIdOfHidraw(node);
        m_udevPaths.insert(syspath, path);
        deviceArrived(path);
    } else if (action == "remove") {
        QString path = m_udevPaths.take(syspath);
        if (path.isEmpty())
            path = hidIdOfHidraw(node);
        deviceRemoved(path);
    }
    udev_device_unref(node);
}

void HidWatcher::startPolling()
{
    m_source = Source::Polling;
    m_present = presentDevices();
    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, &HidWatcher::pollDevices);
    m_pollTimer->start(Timing::ms(kPollIntervalMs));
}

void HidWatcher::pollDevices()
{
    const QSet<QString> now = presentDevices();
    for (const QString& path : now - m_present)
        deviceArrived(path);
    for (const QString& path : m_present - now)
        deviceRemoved(path);
    m_present = now;
}

QSet<QString> HidWatcher::presentDevices() const
{
    // The node path keeps two interfaces with the same ids apart.
    QSet<QString> paths;
    for (const HidBackend::DeviceEntry& entry : HidBackend::current()->enumerate(0, 0))
        paths.insert(devicePath(entry.vendorId, entry.productId) + '#' + entry.path);
    return paths;
}
