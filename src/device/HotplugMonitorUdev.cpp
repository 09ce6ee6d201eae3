/*
 * Reports hidraw nodes arriving and leaving, as seen by udev, as device paths built from the HID
 * parent's ids. start() returns a monitor only when open() has succeeded, so a null result sends
 * HidWatcher to polling. open() fills the syspath table from the nodes present now before it
 * watches the socket; readEvent() then adds to that table on "add" and takes from it on "remove".
 */
#include "device/HotplugMonitor.h"

#include "base/Logging.h"
#include "device/HidWatcher.h"

#include <QFile>
#include <QHash>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

const char* const kUdevControl = "/run/udev/control";

QString hidIdOfHidraw(udev_device* hidraw)
{
    // Empty when the node has no HID parent or the parent's HID_ID is not of the expected form;
    // matches() rejects such a path.
    udev_device* parent = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", nullptr);
    if (!parent)
        return {};
    return HidWatcher::devicePathFromHidId(udev_device_get_property_value(parent, "HID_ID"));
}

// The udev monitor of the hidraw subsystem; the ids come from the HID parent's
// HID_ID, read through a socket notifier.
class UdevMonitor : public HotplugMonitor
{
public:
    explicit UdevMonitor(QObject* parent) : HotplugMonitor(parent) {}
    ~UdevMonitor() override { stop(); }

    bool open()
    {
        // Without the control socket, open() returns at once, before anything has been created
        // that stop() would have to release.
        if (!QFile::exists(kUdevControl))
            return false;
        m_udev = udev_new();
        if (m_udev)
            m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
        if (!m_monitor ||
            udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
            udev_monitor_enable_receiving(m_monitor) < 0) {
            qCDebug(lcDevice, "no udev monitor; falling back to polling");
            // Releases whatever was created before the failing step; stop() checks each pointer,
            // so this holds whichever step failed.
            stop();
            return false;
        }
        rememberPresentNodes();
        m_notifier =
            new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &UdevMonitor::readEvent);
        return true;
    }

private:
    // Remembers the ids of the hidraw nodes present now: once a node has gone,
    // its parent can no longer be looked up.
    void rememberPresentNodes()
    {
        udev_enumerate* nodes = udev_enumerate_new(m_udev);
        udev_enumerate_add_match_subsystem(nodes, "hidraw");
        udev_enumerate_scan_devices(nodes);
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(nodes))
        {
            const char* syspath = udev_list_entry_get_name(entry);
            if (udev_device* node = udev_device_new_from_syspath(m_udev, syspath)) {
                m_paths.insert(syspath, hidIdOfHidraw(node));
                udev_device_unref(node);
            }
        }
        udev_enumerate_unref(nodes);
    }

    void stop()
    {
        // The notifier goes first, because it watches the monitor's descriptor; each pointer is
        // reset, so a second call, as from the destructor, does nothing.
        delete m_notifier;
        m_notifier = nullptr;
        if (m_monitor)
            udev_monitor_unref(m_monitor);
        m_monitor = nullptr;
        if (m_udev)
            udev_unref(m_udev);
        m_udev = nullptr;
    }

    void readEvent()
    {
        udev_device* node = udev_monitor_receive_device(m_monitor);
        if (!node)
            return;
        const QByteArray action = udev_device_get_action(node);
        const QByteArray syspath = udev_device_get_syspath(node);
        if (action == "add") {
            const QString path = hidIdOfHidraw(node);
            m_paths.insert(syspath, path);
            // An empty path is still emitted; HidWatcher drops it, since it matches nothing.
            emit arrived(path);
        } else if (action == "remove") {
            // take() also drops the entry, so the table holds only nodes not yet removed.
            QString path = m_paths.take(syspath);
            if (path.isEmpty())
                path = hidIdOfHidraw(node);
            emit removed(path);
        }
        udev_device_unref(node);
    }

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    QHash<QByteArray, QString> m_paths; // syspath -> device path, for removals
};

} // namespace

// The monitor is owned by `parent`; a monitor that failed to open is deleted here, not handed
// back.
HotplugMonitor* HotplugMonitor::start(QObject* parent)
{
    auto* monitor = new UdevMonitor(parent);
    if (monitor->open())
        return monitor;
    delete monitor;
    return nullptr;
}
