#pragma once

#include "device/CmdCode.h"

#include <QObject>
#include <QWeakPointer>

class HidDevice;

// Lives in its own thread with an event loop and writes every output report it
// receives as a DspPackEvent. sendCmd and writeData are called from the GUI
// thread; they only build the report and post it.
class DataWriter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Builds the packet (counter, magic, code, data, checksum) and queues it.
    // More than 48 bytes of data: nothing is sent, false. The counter value is
    // used up in every case.
    bool sendCmd(CmdCode cmd, const void* data, int size);
    // Queues one packet of at most 64 bytes as a 65-byte report (report number
    // 0 in front). True means queued, not delivered; null or empty data is a
    // successful no-op.
    bool writeData(const void* data, int size);

signals:
    void writeDataError();

protected:
    bool event(QEvent* event) override;

private:
    QWeakPointer<HidDevice> m_device; // touched only in the writer thread
};
