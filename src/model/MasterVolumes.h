#pragma once

class DSPDevice;
class DspParamStore;

// The master input and output volumes on their percent scale (0 % is -40 dB,
// 100 % is +6 dB, the parameter store's conversion) with their on switches.
// Reads the live parameter store, writes through the device controller; the
// two volumes travel in one command, so each write carries the other's state.
class MasterVolumes
{
public:
    explicit MasterVolumes(DSPDevice& device);

    static constexpr int percentMax() { return 100; }

    int inPercent() const;
    int outPercent() const;
    bool inSwitch() const;
    bool outSwitch() const;
    // Percent outside 0..100 is ignored.
    void setIn(int percent, bool switchOn);
    void setOut(int percent, bool switchOn);
    // Change only the on flag; the stored level stays as it is, also when it
    // lies outside what the percent scale can show.
    void setInSwitch(bool switchOn);
    void setOutSwitch(bool switchOn);

private:
    const DspParamStore& params() const;

    DSPDevice& m_device;
};
