#include "device/DataReader.h"

#include "app/Logging.h"
#include "device/CmdPacket.h"
#include "device/HidDevice.h"

namespace {
// After a failed read the device is usually gone; wait a little before the
// next attempt instead of spinning until the controller drops it.
constexpr int kReadErrorPauseMs = 10;
} // namespace

DataReader::DataReader(QObject* parent) : QThread(parent) {}

DataReader::~DataReader()
{
    stopReading();
}

void DataReader::setDevice(const QWeakPointer<HidDevice>& device)
{
    QMutexLocker lock(&m_mutex);
    m_device = device;
}

void DataReader::startReading()
{
    if (m_running.exchange(true))
        return;
    start(QThread::InheritPriority);
}

void DataReader::stopReading()
{
    m_running = false;
    wait();
}

void DataReader::run()
{
    while (m_running) {
        QSharedPointer<HidDevice> device;
        {
            QMutexLocker lock(&m_mutex);
            device = m_device.toStrongRef();
        }
        if (!device) {
            msleep(1);
            continue;
        }
        UCharBuffer packet(kPacketSize, 0);
        const int count = device->read(packet.data(), kPacketSize);
        if (count > 0) {
            const bool bad = count != kPacketSize || !verifyChecksum(packet.constData());
            emit dataRecieved(packet, bad);
        } else if (count < 0) {
            emit readError();
            msleep(kReadErrorPauseMs);
        }
        // Dropping the strong reference here may close the device when it
        // was the last one.
    }
}
