#pragma once

#include "device/DataTransfer.h"
#include "device/HidDevice.h"
#include "device/ModelTable.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"

#include <QSharedPointer>

// One simulated amplifier on the simulator backend, opened through HidDevice
// and handed to a transfer engine with its real reader and writer threads.
struct TransferRig
{
    explicit TransferRig(const SimConfig& config = SimConfig()) : amplifier(config)
    {
        port = backend.attach(&amplifier);
        HidBackend::install(&backend);
        device.reset(new HidDevice(ModelTable::kVendorId, ModelTable::productIds()));
        transfer.setDevice(device);
    }
    ~TransferRig()
    {
        transfer.setDevice({});
        device.reset();
        HidBackend::install(nullptr);
    }

    QList<quint32> sentOffsets() const
    {
        QList<quint32> offsets;
        for (const CmdPacket& packet : backend.received(port))
            offsets.append(ChunkHeader::of(packet).offsetWords);
        return offsets;
    }

    SimAmplifier amplifier;
    SimHidBackend backend;
    int port = 0;
    DataTransfer transfer;
    QSharedPointer<HidDevice> device;
};
