#pragma once

#include <QEvent>
#include <QWeakPointer>

class HidDevice;

// Hands the current device (or none) to the writer thread.
class HidChangeEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(1001);

    explicit HidChangeEvent(const QWeakPointer<HidDevice>& device) : QEvent(kType), m_device(device)
    {}
    const QWeakPointer<HidDevice>& device() const { return m_device; }

private:
    QWeakPointer<HidDevice> m_device;
};
