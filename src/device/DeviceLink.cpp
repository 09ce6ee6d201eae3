/*
 * Follows the amplifier's presence. The HID watcher's arrival and removal signals open or close
 * the HID device, and the transfer engine is handed that device or none. Opening emits
 * stateChanged and, unless an upgrade runs, opened; closing aborts pending requests before
 * dropping the device. Name and version texts come from a received product name when one was
 * taken, otherwise from the model table and the stored settings.
 */
#include "device/DeviceLink.h"

#include "base/Logging.h"
#include "base/UserPrompt.h"
#include "device/DSPDevice.h"
#include "device/DataTransfer.h"
#include "device/DevManager.h"
#include "device/HidDevice.h"
#include "device/HidWatcher.h"
#include "params/DspParamStore.h"

#include <QTimer>

#include <algorithm>

DeviceLink::DeviceLink(DataTransfer* transfer, const DspParamStore& params, QObject* parent)
    : QObject(parent), m_transfer(transfer), m_params(params),
      m_watcher(new HidWatcher(ModelTable::kVendorId, ModelTable::productIds(), this)),
      m_productName(kProductNameSize, '\0')
{
    // Queued, so open and close run from this object's event loop rather than inside the watcher's
    // notification.
    connect(m_watcher, &HidWatcher::connected, this, &DeviceLink::open, Qt::QueuedConnection);
    connect(m_watcher, &HidWatcher::removed, this, &DeviceLink::close, Qt::QueuedConnection);
}

DeviceLink::~DeviceLink() = default;

void DeviceLink::open()
{
    // Further arrivals while a device is held are ignored.
    if (m_device)
        return;
    m_device.reset(new HidDevice(ModelTable::kVendorId, ModelTable::productIds()));
    if (!m_device->isOpen()) {
        // Read before the reset, since the flag belongs to the device object being dropped.
        const bool accessDenied = m_device->isAccessDenied();
        m_device.reset();
        if (accessDenied)
            reportAccessDenied();
        return;
    }
    qCDebug(lcDevice, "amplifier opened, pid %#x", m_device->productId());
    // During an upgrade no message is closed and opened() is not emitted, but the transfer engine
    // still receives the device.
    if (!m_upgrading)
        closeMessage();
    emit stateChanged();
    // opened() follows this hand-over, so its receivers find the device already given to the
    // transfer engine.
    m_transfer->setDevice(m_device);
    if (!m_upgrading)
        emit opened();
}

void DeviceLink::close()
{
    m_accessDeniedReported = false; // the next plug may be told again
    if (m_device) {
        qCDebug(lcDevice, "amplifier removed");
        // Pending requests end before closing() is emitted and before the device is dropped, so
        // waiting callers get false first.
        m_transfer->abortAll();
        emit closing();
        m_device.reset();
    }
    emit stateChanged();
    // Runs even when no device was held, so the transfer engine is always left without one after a
    // removal.
    m_transfer->setDevice({});
}

void DeviceLink::shutDown()
{
    // The same teardown as close(), without its signals and without clearing the access-denied
    // flag.
    m_transfer->abortAll();
    m_transfer->setDevice({});
    m_device.reset();
}

// The amplifier is plugged in but this user may not open it (no udev rule):
// unlike an absent amplifier this needs the user, so say so, once per plug
// (an amplifier raises an arrival per interface), and stay disconnected.
void DeviceLink::reportAccessDenied()
{
    if (m_accessDeniedReported)
        return;
    m_accessDeniedReported = true;
    qCDebug(lcDevice, "amplifier present, access denied");
    // Shown from the event loop: at start-up the controller exists before the
    // stored language is loaded.
    QTimer::singleShot(0, this, [this] {
        // A removal may have cleared the flag, or a device may have opened, before the event loop
        // ran this; then nothing is shown.
        if (!m_accessDeniedReported || isConnected())
            return;
        showMessage(DSPDevice::tr(
                        "The amplifier was found, but access to it was denied.\n\n"
                        "Install the udev rule 69-plim.rules: install the plim package, or copy "
                        "packaging/linux/69-plim.rules to /etc/udev/rules.d/ and run "
                        "\"sudo udevadm control --reload-rules\". Then unplug the amplifier and "
                        "plug it in again."),
                    DSPDevice::tr("Access denied"));
    });
}

bool DeviceLink::isConnected() const
{
    return m_device && m_device->isOpen();
}

int DeviceLink::productId() const
{
    return isConnected() ? m_device->productId() : 0;
}

ModelCode DeviceLink::currentModel() const
{
    // While connected the model code comes from the parameter store's settings, otherwise from the
    // selection panel's choice.
    return isConnected() ? ModelCode(m_params.settings().modelCode)
                         : DevManager::instance()->selectedModel();
}

QString DeviceLink::productName(ModelCode code) const
{
    if (m_hasProductName) {
        // The name ends at its first NUL; with none, all kProductNameSize bytes are decoded as
        // Latin-1.
        const int end = m_productName.indexOf('\0');
        return QString::fromLatin1(m_productName.left(end < 0 ? kProductNameSize : end));
    }
    return ModelTable::modelName(code);
}

QString DeviceLink::receivedProductName() const
{
    // Empty until a name answer has been taken, where productName would fall back to the table
    // name.
    return m_hasProductName ? productName(currentModel()) : QString();
}

QString DeviceLink::dspVersionText() const
{
    const QString prefix = DSPDevice::tr("DSP Version: ");
    if (!m_device)
        return prefix + DSPDevice::tr("disconnected");
    // Without a received name the stored version packs major, minor and patch in bits 23..16,
    // 15..8 and 7..0, e.g. 0x020105 shows V2.1.5.
    if (!m_hasProductName) {
        const DspSettings& settings = m_params.settings();
        QString name = ModelTable::modelName(settings.modelCode);
        if (name.isEmpty())
            name = QStringLiteral("NOLA");
        const quint32 version = settings.dspVersion;
        return prefix + QStringLiteral("%1-DSP V%2.%3.%4")
                            .arg(name)
                            .arg((version >> 16) & 0xFF)
                            .arg((version >> 8) & 0xFF)
                            .arg(version & 0xFF);
    }
    return prefix + productName(currentModel()) + QLatin1Char(' ') +
           DevManager::instance()->versionText();
}

bool DeviceLink::takeProductName(const UCharBuffer& answer)
{
    // Only an answer of exactly the buffer's size is taken, so the copy fills m_productName
    // without running past it.
    if (answer.size() != kProductNameSize)
        return false;
    std::copy(answer.cbegin(), answer.cend(), m_productName.begin());
    m_hasProductName = true;
    return true;
}
