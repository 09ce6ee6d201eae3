#pragma once

#include <QObject>
#include <QString>

// The system's own notice of HID interfaces arriving and leaving, where the
// platform has one: udev on Linux (HotplugMonitorUdev.cpp). A build without
// it (HotplugMonitorNone.cpp, the CMake option PLIM_UDEV=OFF) has none, and
// the hot-plug watcher polls the enumeration instead. Paths have the form of
// HidWatcher::devicePath().
class HotplugMonitor : public QObject
{
    Q_OBJECT
public:
    // The system's monitor, or null where there is none or it cannot be opened.
    static HotplugMonitor* start(QObject* parent);

signals:
    void arrived(const QString& devicePath);
    void removed(const QString& devicePath);

protected:
    using QObject::QObject;
};
