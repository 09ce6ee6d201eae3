#pragma once

#include "device/CmdCode.h"
#include "params/DspParamBlock.h"

class DSPDevice;

// Makes the live tuning equal to a given one: compares the live copy with the
// target record by record (a channel's output values, speaker type, each
// filter, each mix entry and mix mask, the volumes, relays, remote time,
// input priority and source, the sub channel, the microphone and its EQ
// bands) and queues one write, with the target's exact values, for each that
// differs; the live copy takes the written records at once. Without an
// amplifier only the live copy changes. Fields no command sets (reserved
// words, scene bookkeeping, model and version, entries beyond the model's
// channels and inputs) are left as they are.
class TuningWriter
{
public:
    explicit TuningWriter(DSPDevice& device);

    // Returns the number of records written (0 when live equals the target).
    int write(const DspParamArea& target);

private:
    void writeChannel(int ch, const ChannelParams& target, int inputs);
    void writeMix(int ch, const ChannelParams& target, int inputs);
    void writeSettings(const DspSettings& target, int inputs);
    void writeSubMic(const SubMicParams& target);
    template <typename Record> void post(CmdCode cmd, const Record& record);

    DSPDevice& m_device;
    int m_written = 0;
};
