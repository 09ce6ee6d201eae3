/*
 * Serialises opening and closing across all HidDevice instances with one mutex and one flag, so a
 * new handle waits while an old one still holds the amplifier.
 */
#include "device/HidDevice.h"

#include "base/Logging.h"
#include "base/Timing.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

namespace {

QMutex g_openMutex;
bool g_deviceOpen = false; // guarded by g_openMutex

} // namespace

HidDevice::HidDevice(quint16 vendorId, const QList<int>& productIds)
    : m_backend(HidBackend::current())
{
    bool heldByAnother = false;
    // Example: with the flag set throughout, passes 0 to 45 try nothing and sleep 200 ms each,
    // about 9.2 s in all; passes 46 to 49 then try every id anyway.
    for (int pass = 0; pass < kOpenPasses; ++pass) {
        QMutexLocker lock(&g_openMutex);
        for (int productId : productIds) {
            if (g_deviceOpen && pass < kForcedOpenPass)
                break;
            m_handle = m_backend->open(vendorId, quint16(productId));
            if (m_handle) {
                m_productId = productId;
                break;
            }
        }
        if (m_handle) {
            g_deviceOpen = true;
            qCDebug(lcDevice, "opened %04x:%04x in pass %d", vendorId, m_productId, pass);
            return;
        }
        // Once the flag has been seen, the access check is skipped for good. With the flag clear,
        // a failed open returns at once without retrying.
        heldByAnother = heldByAnother || g_deviceOpen;
        if (!heldByAnother) {
            // Absent, or present but not accessible to this user.
            m_accessDenied = std::any_of(productIds.begin(), productIds.end(), [&](int pid) {
                return m_backend->isAccessDenied(vendorId, quint16(pid));
            });
            if (m_accessDenied)
                qCDebug(lcDevice, "open: %04x present but access denied", vendorId);
            return;
        }
        // The mutex is released before sleeping so the holder's close() can take it and clear the
        // flag.
        lock.unlock();
        QThread::msleep(Timing::ms(kOpenRetryMs));
    }
    qCDebug(lcDevice, "open gave up: the amplifier stays held by another handle");
}

HidDevice::~HidDevice()
{
    close();
}

int HidDevice::read(quint8* buffer, int length, int timeoutMs)
{
    if (!m_handle)
        return -1;
    return m_backend->read(m_handle, buffer, length, timeoutMs);
}

int HidDevice::write(const UCharBuffer& report)
{
    if (!m_handle)
        return -1;
    return m_backend->write(m_handle, report.constData(), int(report.size()));
}

void HidDevice::close()
{
    QMutexLocker lock(&g_openMutex);
    if (!m_handle)
        return;
    m_backend->close(m_handle);
    m_handle = nullptr;
    // Clearing the flag under the mutex lets a waiting constructor open the amplifier on its next
    // pass.
    g_deviceOpen = false;
    m_productId = 0;
}
