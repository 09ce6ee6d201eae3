#pragma once

#include "device/CmdCode.h"

#include <QByteArray>
#include <QObject>

class DataTransfer;
class DeviceLink;
class DspParamStore;
class QTimer;
class WritePump;

// Upgrades the firmware of the amplifier or of the remote unit attached to it
// from an image file the user chooses: checks the file name, restarts the
// target into its upgrade mode, waits until it is ready again (the link goes
// and comes back meanwhile), sends the image, lets the target confirm length
// and checksum, and reports the outcome. The device's upgrade timer guards
// every stage: ten seconds without progress end the upgrade as timed out.
// While it runs the link is marked upgrading, which suspends loads and polls.
class FirmwareUpgrader : public QObject
{
    Q_OBJECT
public:
    FirmwareUpgrader(WritePump& pump, DataTransfer* transfer, DeviceLink& link,
                     const DspParamStore& params, QObject* parent = nullptr);

    bool firmwareUpgrade();
    bool remoteFirmwareUpgrade();
    // The upgrade timer fired.
    void doUpgradeTimeout();
    // The image transfer made progress (the guard starts again) or ended.
    void restartTimer();
    void stopTimer();
    QTimer* timer() const { return m_timer; }

    struct Target; // what differs between the two upgrades

private:
    bool upgrade(const Target& target);
    QByteArray chooseImage(const Target& target);
    bool isNameAccepted(const Target& target, const QString& fileName) const;
    bool waitUntilReady(const Target& target);
    bool sendImage(const Target& target, const QByteArray& image);
    enum class Outcome
    {
        Success,
        Failed,           // a stage was not acknowledged
        ChecksumMismatch, // the target received another image (already told)
    };
    Outcome verifyAndFinish(const Target& target, const QByteArray& image);
    WritePump& m_pump;
    DataTransfer* m_transfer;
    DeviceLink& m_link;
    const DspParamStore& m_params;
    QTimer* m_timer; // ten seconds without progress end the upgrade
    bool m_timedOut = false;
};
