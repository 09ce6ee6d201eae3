/*
 * Converts between the percent scale and stored dB through DspParamStore's helpers, and rebuilds
 * each combined volume command from the current settings. Each setter sends the new value for its
 * own volume together with the stored level and switch of the other, so changing the input volume
 * leaves the output as it was, and the reverse.
 */
#include "model/MasterVolumes.h"

#include "device/DSPDevice.h"
#include "params/DspParamStore.h"

namespace {

bool isPercent(int percent)
{
    return percent >= 0 && percent <= MasterVolumes::percentMax();
}

} // namespace

MasterVolumes::MasterVolumes(DSPDevice& device) : m_device(device)
{
}

const DspParamStore& MasterVolumes::params() const
{
    return m_device.params();
}

int MasterVolumes::inPercent() const
{
    return DspParamStore::volumePercent(params().settings().inVolDb);
}

int MasterVolumes::outPercent() const
{
    return DspParamStore::volumePercent(params().settings().outVolDb);
}

bool MasterVolumes::inSwitch() const
{
    return DspParamStore::isSet(params().settings().inVolSwitch);
}

bool MasterVolumes::outSwitch() const
{
    return DspParamStore::isSet(params().settings().outVolSwitch);
}

void MasterVolumes::setIn(int percent, bool switchOn)
{
    // A rejected percent sends nothing, not even the switch.
    if (!isPercent(percent))
        return;
    const DspSettings& settings = params().settings();
    // The output's switch comes from the store through outSwitch(), not from the caller.
    m_device.setInVolume(DspParamStore::volumeDb(percent), settings.outVolDb, switchOn,
                         outSwitch());
}

void MasterVolumes::setOut(int percent, bool switchOn)
{
    if (!isPercent(percent))
        return;
    const DspSettings& settings = params().settings();
    // Mirror of setIn: the input's stored dB and switch ride along unchanged.
    m_device.setOutVolume(settings.inVolDb, DspParamStore::volumeDb(percent), inSwitch(),
                          switchOn);
}

void MasterVolumes::setInSwitch(bool switchOn)
{
    const DspSettings& settings = params().settings();
    // Both dB values are passed straight from the store, with no round trip through volumePercent,
    // so only the flag changes.
    m_device.setInVolume(settings.inVolDb, settings.outVolDb, switchOn, outSwitch());
}

void MasterVolumes::setOutSwitch(bool switchOn)
{
    const DspSettings& settings = params().settings();
    m_device.setOutVolume(settings.inVolDb, settings.outVolDb, inSwitch(), switchOn);
}
