/*
 * Holds the debug flag in an atomic that any thread may read, and emits changed() from one lazily
 * built notifier after every store.
 */
#include "base/DebugMode.h"

#include <atomic>

namespace {
std::atomic<bool> g_debugMode{false};
}

bool DebugMode::isOn()
{
    return g_debugMode.load();
}

void DebugMode::set(bool on)
{
    g_debugMode.store(on);
    emit notifier()->changed();
}

DebugMode::Notifier* DebugMode::notifier()
{
    static Notifier instance;
    return &instance;
}
