/*
 * Forwards input-side reads to the device's parameter store and writes to DSPDevice, dropping bad
 * arguments first: negative channels, source and priority codes outside 0..4, and relay inputs
 * past the model's relay count. A relay write rebuilds the whole relay mask from the stored flags,
 * because the device call takes a single mask for every relay.
 */
#include "model/InputMixing.h"

#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "params/DspParamStore.h"

#include <algorithm>

namespace {

// Input and sub sources and the input priority are codes 0..4.
bool isCode(int code)
{
    return code >= 0 && code <= 4;
}

} // namespace

InputMixing::InputMixing(DSPDevice& device, QObject* parent) : QObject(parent), m_device(device)
{
}

const DspParamStore& InputMixing::params() const
{
    return m_device.params();
}

int InputMixing::relayInputs()
{
    // The relay count is the model's input count, capped at kRelayInputs.
    return std::min(DevManager::instance()->inputs(), kRelayInputs);
}

double InputMixing::mixGain(int chn, int input) const
{
    // Any negative channel reads as 0 dB and off, not only -1.
    return chn < 0 ? 0.0 : params().mixGain(chn, input);
}

bool InputMixing::mixOn(int chn, int input) const
{
    return chn >= 0 && params().mixOn(chn, input);
}

void InputMixing::setMixGain(int chn, int input, double gainDb)
{
    if (chn >= 0)
        m_device.setMixGain(chn, input, gainDb);
}

void InputMixing::setMixMask(int chn, unsigned mask)
{
    if (chn >= 0)
        m_device.setMixMask(chn, mask);
}

bool InputMixing::relay(int input) const
{
    return input >= 0 && input < relayInputs() &&
           DspParamStore::isSet(params().settings().inputRelay[input]);
}

void InputMixing::setRelay(int input, bool on)
{
    const int inputs = relayInputs();
    if (input < 0 || input >= inputs)
        return;
    // Example: relays 0 and 2 are on and input 1 is turned on, giving mask 0b111, which is 7;
    // turning 2 off instead gives 0b001.
    unsigned mask = 0;
    for (int i = 0; i < inputs; ++i) {
        if (relay(i))
            mask |= 1u << i;
    }
    if (on)
        mask |= 1u << input;
    else
        mask &= ~(1u << input);
    m_device.setInputRelays(mask);
}

int InputMixing::inputSource() const
{
    return params().inputSource();
}

void InputMixing::setInputSource(int source)
{
    if (isCode(source))
        m_device.setInputSource(source);
    // sourceChanged is emitted even when the code is rejected, so listeners reread the source that
    // stays.
    emit sourceChanged();
}

int InputMixing::subSource() const
{
    return params().subMic().subSource;
}

double InputMixing::subGain() const
{
    return params().subMic().subGain;
}

bool InputMixing::subOn() const
{
    return DspParamStore::isSet(params().subMic().subOn);
}

void InputMixing::setSubSource(int source)
{
    // A code outside 0..4 sends nothing and emits no signal.
    if (isCode(source))
        m_device.setSubSource(source);
}

void InputMixing::setSubGain(float gain, bool on)
{
    // The gain is clamped to 0..1 before sending, so 1.5 goes out as 1 and -0.2 as 0.
    m_device.setSubOnGain(std::clamp(gain, 0.0f, 1.0f), on);
}

int InputMixing::inputPriority() const
{
    return params().settings().inputPriority;
}

void InputMixing::setInputPriority(int priority)
{
    if (isCode(priority))
        m_device.setInputPriority(priority);
}
