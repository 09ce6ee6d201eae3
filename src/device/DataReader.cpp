#include "device/DataReader.h"

#include "base/Logging.h"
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
    m_deviceChanged.wakeAll();
}

void DataReader::startReading()
{
    if (m_running.exchange(true))
        return;
    start(QThread::InheritPriority);
}

void DataReader::stopReading()
{
    {
        QMutexLocker lock(&m_mutex);
        m_running = false;
        m_deviceChanged.wakeAll();
    }
    wait();
}

void DataReader::run()
{
    while (m_running) {
        QSharedPointer<HidDevice> device;
        {
            QMutexLocker lock(&m_mutex);
            while (m_running && !(device = m_device.toStrongRef()))
                m_deviceChanged.wait(&m_mutex);
        }
        if (!device)
            continue; // stopping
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
