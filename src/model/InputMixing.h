#pragma once

#include <QObject>

class DSPDevice;
class DspParamStore;

// The input side of the tuning: the mix of inputs into each output channel,
// the input relays, the input and sub sources with the sub level, and the
// input priority. Reads the live parameter store, writes through the device
// controller.
class InputMixing : public QObject
{
    Q_OBJECT
public:
    InputMixing(DSPDevice& device, QObject* parent);

    // The mix of an input into a channel; 0 dB and off for channel -1.
    double mixGain(int chn, int input) const;
    bool mixOn(int chn, int input) const;
    // Writes for channel -1 are ignored.
    void setMixGain(int chn, int input, double gainDb);
    void setMixMask(int chn, unsigned mask);

    bool relay(int input) const;
    void setRelay(int input, bool on);

    int inputSource() const;
    void setInputSource(int source);
    int subSource() const;
    double subGain() const;
    bool subOn() const;
    void setSubSource(int source);
    void setSubGain(float gain, bool on);
    int inputPriority() const;
    void setInputPriority(int priority);

signals:
    void sourceChanged();

private:
    const DspParamStore& params() const;
    // The inputs that have a relay on the current model.
    static int relayInputs();

    DSPDevice& m_device;
};
