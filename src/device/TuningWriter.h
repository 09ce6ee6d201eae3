#pragma once

#include "device/CmdCode.h"
#include "params/DspParamBlock.h"

#include <QByteArray>
#include <QList>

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
//
// The writes can be planned first and sent later, in an order of the
// caller's choice: a caller that mutes the output for many writes needs
// their number beforehand, and sends the ones that make the speakers quieter
// first.
class TuningWriter
{
public:
    // One write: its command and record, and where in the area (DspParamArea
    // byte offsets) the values it sets lie.
    struct Record
    {
        CmdCode cmd;
        QByteArray payload;
        int channel = -1; // output channel; -1 for records of no channel
        int band = -1;    // filter or microphone EQ band; -1 for other records
        int offset = 0;   // first byte of the area the record sets
        int size = 0;
    };

    explicit TuningWriter(DSPDevice& device);

    // The writes that would make the live tuning equal to the target, in
    // record order; nothing is sent or changed.
    QList<Record> plan(const DspParamArea& target) const;
    // Queues the records in the order given; the live copy takes each
    // record's values from the target as it is queued.
    void send(const DspParamArea& target, const QList<Record>& records);
    // Plans and sends at once; returns the number of records written (0 when
    // live equals the target).
    int write(const DspParamArea& target);

private:
    DSPDevice& m_device;
};
