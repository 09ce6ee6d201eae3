#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

class HotplugMonitor;
class QTimer;

// Tells when a HID interface of the amplifier arrives or leaves. Runs on the
// GUI thread. Every arrival or removal is reduced to a device path that carries
// "VID_xxxx&PID_xxxx" (upper-case hexadecimal, as the system names HID
// devices), and one case-sensitive search for the match strings decides.
//
// Sources, by what the installed HID backend offers: the system's hot-plug
// monitor (HotplugMonitor: udev on Linux); the backend's own arrival and
// removal signals (the simulator); otherwise, and where the build has no
// system monitor or none can be opened, the backend's enumeration is polled
// every second.
class HidWatcher : public QObject
{
    Q_OBJECT
public:
    enum class Source
    {
        System,
        Backend,
        Polling,
    };

    // Throws std::invalid_argument("pids is empty") for an empty product id list.
    HidWatcher(quint16 vendorId, const QList<int>& productIds, QObject* parent = nullptr);
    ~HidWatcher() override;

    Source source() const { return m_source; }
    // One "VID_%04x&PID_%04x" string per product id.
    const QStringList& matchStrings() const { return m_matchStrings; }
    // True when the path contains one of the match strings (case-sensitive).
    bool matches(const QString& devicePath) const;

    // The path under which a HID interface with these ids is matched.
    static QString devicePath(quint16 vendorId, quint16 productId);
    // The same from a udev HID_ID property ("0003:00002018:00000101"); empty
    // when the text is not of that form.
    static QString devicePathFromHidId(const QByteArray& hidId);

    static constexpr int kPollIntervalMs = 1000;

signals:
    void connected();
    void removed();

private:
    void deviceArrived(const QString& devicePath);
    void deviceRemoved(const QString& devicePath);
    void startPolling();
    void pollDevices();
    QSet<QString> presentDevices() const;

    QStringList m_matchStrings;
    Source m_source = Source::Polling;
    HotplugMonitor* m_monitor = nullptr;
    QTimer* m_pollTimer = nullptr;
    QSet<QString> m_present;
};
