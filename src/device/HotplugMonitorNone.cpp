#include "device/HotplugMonitor.h"

// Platforms without a hot-plug notice of their own: the watcher polls.
HotplugMonitor* HotplugMonitor::start(QObject*)
{
    return nullptr;
}
