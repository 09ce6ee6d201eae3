/*
 * Looks up each progress report's command in a fixed table and shows the matching text in the
 * message box. Once a transfer ends, the box closes after the table's delay. Each finished pair
 * adds 100 to m_pairPercent, so pair reports show their share of the whole run. Upgrade reports
 * also restart the FirmwareUpgrader's timer, or stop it at 100 %.
 */
#include "device/TransferProgress.h"

#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/DSPDevice.h"
#include "device/FirmwareUpgrader.h"

namespace {

enum class Kind
{
    Whole,   // one transfer: its own percentage
    Pairs,   // one of six pair transfers: the share of the whole run
    Upgrade, // firmware image: no button, keeps the upgrade timer alive
};

struct ProgressText
{
    CmdCode cmd;
    const char* text;
    Kind kind;
    // How long, in ms, the finished message stays before the box closes.
    int closeAfterMs;
};

const ProgressText kProgressTexts[] = {
    {CmdReadParamBlock, QT_TRANSLATE_NOOP("DSPDevice", "Loading ... %1%"), Kind::Whole, 1000},
    {CmdReadScene, QT_TRANSLATE_NOOP("DSPDevice", "Reading ... %1%"), Kind::Whole, 1000},
    {CmdWriteScene, QT_TRANSLATE_NOOP("DSPDevice", "Writing ... %1%"), Kind::Whole, 2000},
    {CmdReadScenePair, QT_TRANSLATE_NOOP("DSPDevice", "Reading ... %1%"), Kind::Pairs, 200},
    {CmdWriteScenePair, QT_TRANSLATE_NOOP("DSPDevice", "Writing ... %1%"), Kind::Pairs, 2000},
    {CmdUpgradeData, QT_TRANSLATE_NOOP("DSPDevice", "Sending app ... %1%"), Kind::Upgrade, 2000},
    {CmdRemoteUpgradeData, QT_TRANSLATE_NOOP("DSPDevice", "Sending Remote app ... %1%"),
     Kind::Upgrade, 2000},
};

constexpr int kPairs = 6;
constexpr int kFullRun = 100 * kPairs;

} // namespace

TransferProgress::TransferProgress(FirmwareUpgrader& firmware) : m_firmware(firmware) {}

void TransferProgress::doProgressChanged(CmdCode cmd, int cur, int total)
{
    const auto entry = std::find_if(std::begin(kProgressTexts), std::end(kProgressTexts),
                                    [cmd](const ProgressText& p) { return p.cmd == cmd; });
    // Commands missing from the table are ignored, and so is a total of 0 or less, which would
    // divide by zero.
    if (entry == std::end(kProgressTexts) || total <= 0)
        return;
    const int percent = cur * 100 / total;
    const QString text = DSPDevice::tr(entry->text);

    switch (entry->kind) {
    case Kind::Whole:
        showMessage(text.arg(percent));
        if (percent >= 100)
            closeMessageAfter(entry->closeAfterMs);
        break;
    case Kind::Pairs:
        // Example: with two pairs done (200) and the third at 50 %, the text shows (200 + 50) / 6
        // = 41 %.
        showMessage(text.arg((m_pairPercent + percent) / kPairs));
        if (percent >= 100) {
            m_pairPercent += 100;
            // After the sixth finished pair the count returns to 0, ready for the next run.
            if (m_pairPercent >= kFullRun) {
                m_pairPercent = 0;
                closeMessageAfter(entry->closeAfterMs);
            }
        }
        break;
    case Kind::Upgrade:
        showMessage(text.arg(percent), DSPDevice::tr("Upgrading"), false);
        if (percent < 100) {
            m_firmware.restartTimer();
        } else {
            m_firmware.stopTimer();
            closeMessageAfter(entry->closeAfterMs);
        }
        break;
    }
}
