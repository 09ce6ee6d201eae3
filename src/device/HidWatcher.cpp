/*
 * Turns HID arrivals and removals into the connected() and removed() signals, for the amplifier's
 * product ids only. The constructor picks one source: the system monitor when the backend relies
 * on it and it opens, the backend's own signals when it offers them instead, and otherwise a timer
 * that compares successive enumerations. Every source feeds paths into deviceArrived() and
 * deviceRemoved(), where matches() filters them.
 */
#include "device/HidWatcher.h"

#include "base/Timing.h"
#include "device/HidBackend.h"
#include "device/HotplugMonitor.h"

#include <QTimer>

#include <stdexcept>

HidWatcher::HidWatcher(quint16 vendorId, const QList<int>& productIds, QObject* parent)
    : QObject(parent)
{
    // An empty list would leave no match string, so no path could ever match.
    if (productIds.isEmpty())
        throw std::invalid_argument("pids is empty");
    for (int productId : productIds)
        m_matchStrings.append(QString::asprintf("VID_%04x&PID_%04x", vendorId, productId));

    HidBackend* backend = HidBackend::current();
    // When the backend relies on the system monitor but it cannot be opened, the final branch
    // polls instead.
    if (backend->usesSystemHotplug() && (m_monitor = HotplugMonitor::start(this))) {
        m_source = Source::System;
        connect(m_monitor, &HotplugMonitor::arrived, this, &HidWatcher::deviceArrived);
        connect(m_monitor, &HotplugMonitor::removed, this, &HidWatcher::deviceRemoved);
    } else if (!backend->usesSystemHotplug() && backend->notifiesHotplug()) {
        m_source = Source::Backend;
        connect(backend, &HidBackend::deviceArrived, this, &HidWatcher::deviceArrived);
        connect(backend, &HidBackend::deviceRemoved, this, &HidWatcher::deviceRemoved);
    } else {
        startPolling();
    }
}

HidWatcher::~HidWatcher() = default;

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
    // Example: "0003:00002018:00000101" gives 0x2018 and 0x101, so the path is
    // "HID\VID_2018&PID_0101".
    const uint vendorId = parts[1].toUInt(&vendorOk, 16);
    const uint productId = parts[2].toUInt(&productOk, 16);
    // Values above 0xFFFF are rejected here so that the casts to quint16 below never cut them
    // short.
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

void HidWatcher::startPolling()
{
    m_source = Source::Polling;
    // The snapshot taken before the timer starts keeps interfaces already present from being
    // reported as arrivals on the first tick.
    m_present = presentDevices();
    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, &HidWatcher::pollDevices);
    m_pollTimer->start(Timing::ms(kPollIntervalMs));
}

void HidWatcher::pollDevices()
{
    const QSet<QString> now = presentDevices();
    // A path in this tick's enumeration and not the last one is an arrival; the reverse is a
    // removal.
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
