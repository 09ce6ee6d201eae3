/*
 * Runs one upgrade at a time for either target, driven by a Target record that holds each stage's
 * command code and texts. upgrade() chains the stages: choose and check the image, ask the user,
 * restart the target, poll until it is ready, send the image, then verify and finish. Each stage
 * restarts the single-shot guard timer, whose timeout slot sets m_timedOut for the later stages to
 * check.
 */
#include "device/FirmwareUpgrader.h"

#include "base/DebugMode.h"
#include "base/Logging.h"
#include "base/QEventWaiter.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/DSPDevice.h"
#include "device/DataTransfer.h"
#include "device/DeviceLink.h"
#include "device/FirmwareFile.h"
#include "device/WritePump.h"
#include "params/DspParamStore.h"

#include <QFile>
#include <QTimer>

namespace {

// In milliseconds: the guard interval, the pause before a stage, the retry pause and per-attempt
// timeout of the ready poll, the image and verify timeouts, and the wait after an upgrade ends.
constexpr int kUpgradeTimeoutMs = 10000;
constexpr int kStageWaitMs = 1000;
constexpr int kReadyRetryMs = 100;
constexpr int kReadyTimeoutMs = 1000;
constexpr int kReadyAnswerSize = 6;
constexpr int kImageTimeoutMs = 3000;
constexpr int kVerifyTimeoutMs = 1000;
constexpr int kAfterUpgradeWaitMs = 10000;

const char* const kInvalidPackage =
    QT_TRANSLATE_NOOP("DSPDevice", "Invaid package ! Please select the correct upgrade file");

} // namespace

// The five command codes follow the stages in order: restart into upgrade mode, ready poll, image
// data, verify, finish. The text members are untranslated sources, turned into user text by
// text().
struct FirmwareUpgrader::Target
{
    bool remote;
    quint32 marker;
    CmdCode enter, ready, data, verify, finish;
    int verifyWaitMs;
    const char* caption;
    const char* filter;
    const char* question;
    const char* prepare;
    const char* prepareSize;
    const char* success;
    const char* crcMismatch;
    const char* timeout;
    const char* failed;
};

namespace {

const FirmwareUpgrader::Target kAmplifier{
    false,
    kAmplifierUpgradeMarker,
    CmdEnterUpgrade,
    CmdUpgradeReady,
    CmdUpgradeData,
    CmdUpgradeVerify,
    CmdUpgradeFinish,
    1000,
    QT_TRANSLATE_NOOP("DSPDevice", "Select a upgrade file ..."),
    "*.bin",
    QT_TRANSLATE_NOOP("DSPDevice",
                      "Device will reboot and enter upgrade process! Do you want continue ?"),
    QT_TRANSLATE_NOOP("DSPDevice", "Prepare for upgrade ..."),
    QT_TRANSLATE_NOOP("DSPDevice", "Prepare upgrading, app size:%1 ..."),
    QT_TRANSLATE_NOOP("DSPDevice", "Upgrade success!"),
    QT_TRANSLATE_NOOP("DSPDevice", "Upgrade failed, recived crc(%1), need(%2) !"),
    QT_TRANSLATE_NOOP("DSPDevice", "Upgrade timeout, please re-plug the USB, and then try again!"),
    QT_TRANSLATE_NOOP("DSPDevice", "Upgrade failed, please re-plug the USB, and then try again!"),
};

// The empty filter lets the dialog list every file, and isRemoteFirmwareName checks the name
// afterwards. The remote target gets twice the pause before verification.
const FirmwareUpgrader::Target kRemote{
    true,
    kRemoteUpgradeMarker,
    CmdRemoteEnterUpgrade,
    CmdRemoteUpgradeReady,
    CmdRemoteUpgradeData,
    CmdRemoteUpgradeVerify,
    CmdRemoteUpgradeFinish,
    2000,
    QT_TRANSLATE_NOOP("DSPDevice", "Select a Remote upgrade file ..."),
    "",
    QT_TRANSLATE_NOOP("DSPDevice", "Remote Device will reboot and enter upgrade process! Do you "
                                   "want continue ?"),
    QT_TRANSLATE_NOOP("DSPDevice", "Prepare for remote upgrade ..."),
    QT_TRANSLATE_NOOP("DSPDevice", "Prepare Remote upgrading, app size:%1 ..."),
    QT_TRANSLATE_NOOP("DSPDevice", "Remote upgrade success!"),
    QT_TRANSLATE_NOOP("DSPDevice", "Remote upgrade failed, recived crc(%1), need(%2) !"),
    QT_TRANSLATE_NOOP("DSPDevice",
                      "Remote upgrade timeout, please re-plug the USB, and then try again!"),
    QT_TRANSLATE_NOOP("DSPDevice",
                      "Remote upgrade failed, please re-plug the USB, and then try again!"),
};

// The sources are marked in the DSPDevice context, so the lookup must use the same context to find
// their translations.
QString text(const char* source)
{
    return DSPDevice::tr(source);
}

} // namespace

FirmwareUpgrader::FirmwareUpgrader(WritePump& pump, DataTransfer* transfer, DeviceLink& link,
                                   const DspParamStore& params, QObject* parent)
    : QObject(parent), m_pump(pump), m_transfer(transfer), m_link(link), m_params(params),
      m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(Timing::ms(kUpgradeTimeoutMs));
    connect(m_timer, &QTimer::timeout, this, &FirmwareUpgrader::doUpgradeTimeout);
}

bool FirmwareUpgrader::firmwareUpgrade()
{
    return upgrade(kAmplifier);
}

bool FirmwareUpgrader::remoteFirmwareUpgrade()
{
    return upgrade(kRemote);
}

// Only sets the flag and tells the user; the stage in progress notices the flag at its next check,
// and upgrade() then ends.
void FirmwareUpgrader::doUpgradeTimeout()
{
    m_timedOut = true;
    showMessage(
        DSPDevice::tr("Upgrade timeout, please re-plug the USB, and then try to upgrade again!"));
}

bool FirmwareUpgrader::upgrade(const Target& target)
{
    const QByteArray image = chooseImage(target);
    if (image.isEmpty())
        return false;
    if (!askQuestion(text(target.question)))
        return false;

    showMessage(text(target.prepare), QString(), false);
    m_transfer->abortAll();
    QEventWaiter{kStageWaitMs};
    showMessage(DSPDevice::tr("Reset device ..."), QString(), false);
    if (!m_pump.postAndWait(target.enter, nullptr, 0)) {
        showMessage(DSPDevice::tr("Reset DSP failed !"));
        return false;
    }

    // The link is marked upgrading only once the restart was acknowledged: the target now drops
    // off and reappears, and the link must not start a load when it does. The guard starts here,
    // so a target that never returns ends the ready poll after ten seconds.
    m_link.setUpgrading(true);
    m_timedOut = false;
    m_timer->start();
    showMessage(DSPDevice::tr("Waiting device ready to upgrade ..."), QString(), false);
    QEventWaiter{kStageWaitMs};
    const bool ready = waitUntilReady(target);

    showMessage(text(target.prepareSize).arg(image.size()), QString(), false);
    QEventWaiter{kStageWaitMs};
    restartTimer();

    // The && short-circuits: no image goes to a target that never became ready, and verification
    // runs only after the image was written.
    const Outcome outcome = ready && sendImage(target, image) ? verifyAndFinish(target, image)
                                                              : Outcome::Failed;
    // A timeout replaces the general failure text. A checksum mismatch was already reported by
    // verifyAndFinish, so neither text follows it.
    if (m_timedOut)
        showMessage(text(target.timeout));
    else if (outcome == Outcome::Failed)
        showMessage(text(target.failed));

    // The flag is cleared before the final wait, so the link handles an arrival of the target
    // during those ten seconds as an ordinary one.
    m_link.setUpgrading(false);
    m_timedOut = false;
    m_timer->stop();
    QEventWaiter{kAfterUpgradeWaitMs};
    return outcome == Outcome::Success;
}

// The image of the chosen file, empty when the user cancelled or the file was
// refused (the user has been told why).
QByteArray FirmwareUpgrader::chooseImage(const Target& target)
{
    // With no installed prompt the path stays empty, and the upgrade ends as if the user
    // cancelled.
    UserPrompt* prompt = UserPrompt::installed();
    const QString path = prompt ? prompt->chooseOpenFile(text(target.caption), QString(),
                                                         QString::fromLatin1(target.filter))
                                : QString();
    if (path.isEmpty())
        return {};

    // A path without a slash gives lastIndexOf -1, so the whole path is checked.
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!isNameAccepted(target, fileName)) {
        // A refused remote name always ends here; a refused amplifier name can be overridden by
        // the user only in debug mode.
        if (target.remote || !DebugMode::isOn()) {
            showMessage(text(kInvalidPackage));
            return {};
        }
        if (!askQuestion(DSPDevice::tr("Invaid package ! continue?")))
            return {};
    }

    QFile file(path);
    // A file that cannot be opened and an empty file both come back empty, and upgrade() then
    // stops without another message.
    const QByteArray image = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (image.isEmpty())
        showMessage(target.remote ? QStringLiteral("Null package !") : text(kInvalidPackage));
    return image;
}

bool FirmwareUpgrader::isNameAccepted(const Target& target, const QString& fileName) const
{
    if (target.remote)
        return isRemoteFirmwareName(fileName);
    // For the amplifier, the connected model, the DSP version kept in the parameter store and the
    // received product name decide which prefix and minor version the name must contain.
    return isFirmwareNameAccepted(fileName, m_link.currentModel(),
                                  m_params.settings().dspVersion,
                                  m_link.receivedProductName());
}

// Polls the target until it answers; it restarts meanwhile, so the link goes
// away and comes back. Gives up when the upgrade timer fires.
bool FirmwareUpgrader::waitUntilReady(const Target& target)
{
    // The answer bytes are not examined; only the request's success counts. The loop ends only on
    // success or after the guard's timeout slot has set m_timedOut.
    quint8 answer[kReadyAnswerSize];
    while (!m_transfer->requestRead(target.ready, kReadyAnswerSize, answer, false,
                                              kReadyTimeoutMs)) {
        if (m_timedOut)
            return false;
        QEventWaiter{kReadyRetryMs};
    }
    return true;
}

bool FirmwareUpgrader::sendImage(const Target& target, const QByteArray& image)
{
    QEventWaiter{kStageWaitMs};
    restartTimer();
    // The link is checked first because the target restarted; without an open link the image is
    // not sent.
    return m_link.isConnected() &&
           m_transfer->requestWrite(target.data, image.constData(), int(image.size()),
                                              true, kImageTimeoutMs);
}

FirmwareUpgrader::Outcome FirmwareUpgrader::verifyAndFinish(const Target& target,
                                                            const QByteArray& image)
{
    if (m_timedOut)
        return Outcome::Failed;
    const quint32 checksum = firmwareImageChecksum(image);
    // The remote unit is asked before it is told the expected checksum.
    QByteArray record =
        upgradeRecord(target.marker, quint32(image.size()), target.remote ? 0 : checksum);
    QEventWaiter{target.verifyWaitMs};
    restartTimer();
    QByteArray answer(kUpgradeRecordSize, '\0');
    // The target answers the verify request with a record of the same 28-byte layout; its checksum
    // word is read only after finish is acknowledged.
    if (!m_transfer->requestReadWith(target.verify, record.constData(),
                                               int(record.size()), kUpgradeRecordSize,
                                               answer.data(), false, kVerifyTimeoutMs) ||
        m_timedOut) {
        qCDebug(lcDevice, "DSPDevice::firmwareUpgrde");
        return Outcome::Failed;
    }
    // The finish record always carries the real checksum, also for the remote target.
    record = upgradeRecord(target.marker, quint32(image.size()), checksum);

    QEventWaiter{kStageWaitMs};
    restartTimer();
    if (!m_pump.postAndWait(target.finish, record.constData(), int(record.size())) ||
        m_timedOut) {
        qCDebug(lcDevice, "DSPDevice::firmwareUpgrde");
        return Outcome::Failed;
    }
    // Example: answer bytes 12..15 of 10 00 00 00 read as 16, and any value other than the image
    // checksum ends as ChecksumMismatch. Both values are printed as signed, so a checksum above
    // 0x7FFFFFFF shows as negative.
    const quint32 received = upgradeRecordChecksum(answer);
    if (received != checksum) {
        showMessage(text(target.crcMismatch).arg(qint32(received)).arg(qint32(checksum)));
        return Outcome::ChecksumMismatch;
    }
    showMessage(text(target.success));
    return Outcome::Success;
}

// QTimer::start() on a running timer starts it again with the full interval.
void FirmwareUpgrader::restartTimer()
{
    m_timer->start();
}

void FirmwareUpgrader::stopTimer()
{
    m_timer->stop();
}
