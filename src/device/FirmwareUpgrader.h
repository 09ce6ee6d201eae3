#pragma once

#include "device/CmdCode.h"

#include <QByteArray>

class DSPDevice;

// Upgrades the firmware of the amplifier or of the remote unit attached to it
// from an image file the user chooses: checks the file name, restarts the
// target into its upgrade mode, waits until it is ready again (the link goes
// and comes back meanwhile), sends the image, lets the target confirm length
// and checksum, and reports the outcome. The device's upgrade timer guards
// every stage: ten seconds without progress end the upgrade as timed out.
class FirmwareUpgrader
{
public:
    explicit FirmwareUpgrader(DSPDevice* device);

    bool firmwareUpgrade();
    bool remoteFirmwareUpgrade();
    // The upgrade timer fired.
    void doUpgradeTimeout();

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
    void restartTimer();

    DSPDevice* m_device;
    bool m_timedOut = false;
};
