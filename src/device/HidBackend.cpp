/*
 * Keeps the installed backend in an atomic pointer; with none installed, a static hidapi backend
 * is created on first use.
 */
#include "device/HidBackend.h"

#include "device/HidApiBackend.h"

#include <atomic>

namespace {
std::atomic<HidBackend*> g_installed{nullptr};
}

HidBackend* HidBackend::current()
{
    if (HidBackend* backend = g_installed.load())
        return backend;
    static HidApiBackend hidapi;
    return &hidapi;
}

void HidBackend::install(HidBackend* backend)
{
    g_installed.store(backend);
}
