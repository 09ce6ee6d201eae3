#include "model/QuietBulkChange.h"

#include "base/UserPrompt.h"
#include "device/CmdRecords.h"
#include "device/DSPDevice.h"
#include "model/ProtectionSettings.h"

namespace {

// Writes the master output switch with the levels kept and waits for the
// acknowledgement; stores the switch only when it came.
bool switchOutput(DSPDevice& device, bool on)
{
    DspSettings& settings = device.params().settings();
    const VolumeRecord record{settings.inVolDb, settings.outVolDb, settings.inVolSwitch,
                              on ? 1.0f : 0.0f};
    if (!device.postWriteAndWait(CmdSetOutVolume, &record, sizeof record))
        return false;
    settings.outVolSwitch = record.outVolSwitch;
    return true;
}

bool sameVolumes(const DspSettings& a, const DspSettings& b)
{
    return a.inVolDb == b.inVolDb && a.outVolDb == b.outVolDb &&
           a.inVolSwitch == b.inVolSwitch && a.outVolSwitch == b.outVolSwitch;
}

} // namespace

QuietBulkChange::QuietBulkChange(int writes, Notice notice)
    : m_device(DSPDevice::instance()), m_notice(notice)
{
    if (writes <= kHandful || !m_device || !ProtectionSettings::quietBulkChanges() ||
        !m_device->isConnected() ||
        !DspParamStore::isSet(m_device->params().settings().outVolSwitch))
        return;
    if (m_notice == Notice::Shown)
        showNotice(noticeText()); // closable, so that it goes away at the end
    if (!switchOutput(*m_device, false)) {
        // Not muted, so nothing to restore: the link is in trouble, and the
        // action's writes meet the same fate.
        if (m_notice == Notice::Shown)
            closeMessage();
        return;
    }
    m_muted = std::make_unique<DspSettings>(m_device->params().settings());
}

QuietBulkChange::~QuietBulkChange()
{
    finish();
}

bool QuietBulkChange::finish()
{
    if (!m_muted)
        return true;
    const std::unique_ptr<DspSettings> muted = std::move(m_muted);
    const DspSettings& live = m_device->params().settings();
    const bool on = m_restoreTo.value_or(sameVolumes(live, *muted) ||
                                         DspParamStore::isSet(live.outVolSwitch));
    // Queued after every write of the action, so it goes out after the last of them.
    const bool restored = m_device->isConnected() && switchOutput(*m_device, on);
    if (m_notice == Notice::Shown)
        closeMessage();
    if (!restored)
        showMessage(failureText());
    return restored;
}

QString QuietBulkChange::noticeText()
{
    return tr("Output muted while settings change ...");
}

QString QuietBulkChange::failureText()
{
    return tr("Output muted while settings were changing; the change did not finish. Check the "
              "amplifier and unmute.");
}
