#include "device/DataWriter.h"

#include "base/Logging.h"
#include "device/CmdPacket.h"
#include "device/DspPackEvent.h"
#include "device/HidChangeEvent.h"
#include "device/HidDevice.h"

#include <QCoreApplication>

#include <cstring>

bool DataWriter::sendCmd(CmdCode cmd, const void* data, int size)
{
    const quint32 sequence = takePacketSequence();
    if (size > kPayloadSize) {
        qCDebug(lcTransfer, "sendCmd(): data size(%d) too long, max bytes:%d !!!", size,
                kPayloadSize);
        return false;
    }
    const UCharBuffer packet = CmdPacket::request(sequence, cmd, data, size).toBytes();
    return writeData(packet.constData(), int(packet.size()));
}

bool DataWriter::writeData(const void* data, int size)
{
    if (!data || size <= 0)
        return true;
    if (size > kPacketSize) {
        qCDebug(lcTransfer, "DSPDevice::writeData(): size(%d) > 64 !!!", size);
        return false;
    }
    UCharBuffer report(kReportSize, 0);
    std::memcpy(report.data() + 1, data, size_t(size));
    QCoreApplication::postEvent(this, new DspPackEvent(report));
    return true;
}

bool DataWriter::event(QEvent* event)
{
    if (event->type() == DspPackEvent::kType) {
        const UCharBuffer& report = static_cast<DspPackEvent*>(event)->report();
        const QSharedPointer<HidDevice> device = m_device.toStrongRef();
        if (device && device->write(report) != report.size()) {
            emit writeDataError();
            qCDebug(lcTransfer, "hid_write(): write data failed !!!");
        }
        return true;
    }
    if (event->type() == HidChangeEvent::kType) {
        m_device = static_cast<HidChangeEvent*>(event)->device();
        return true;
    }
    return QObject::event(event);
}
