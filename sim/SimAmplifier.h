#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdPacket.h"
#include "device/CmdRecords.h"
#include "device/ModelTable.h"
#include "params/DspParamBlock.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <array>
#include <functional>
#include <mutex>

// Everything the simulated amplifier keeps.
struct SimState
{
    int outputs = 12;
    int inputs = 8;
    int sceneSlots = kSceneSlots;
    DspParamArea area{};                         // live block and sub/mic record
    std::array<UCharBuffer, kSceneSlots> scenes; // stored channel sections
    int selectedScene = 0;                       // target of scene read/write
    int pairSlot = 0;                            // target of the pairwise commands
    int pairIndex = 0;
    UCharBuffer pairWrite =
        UCharBuffer(sizeof(ScenePairRecord), 0); // scene pair record being written
    UCharBuffer deviceInfo = UCharBuffer(28, 0);
    QByteArray productName;
    std::array<UCharBuffer, 2> images; // received firmware: amplifier, remote
    std::array<bool, 2> upgradeMode{};
    // The speaker test's answers: distance in metres and phase value per
    // channel as heard with every channel at phase 0 (a channel set to 180
    // degrees answers with the opposite sign). Filled from the simulated car.
    std::array<float, kMaxOutputChannels> speakerDistances{};
    std::array<float, kMaxOutputChannels> speakerPhases{};
    bool altReplies = false; // measurement reads answer with the alternative codes
    quint32 spectrumTick = 0;
    int sweptChannel = 0;
    quint32 sweeps = 0; // every sweep moves the microphone a little
};

// What the simulated amplifier is: model, product id, capabilities, scenes.
struct SimConfig
{
    quint32 modelCode = ModelTable::kKestaM; // 8 inputs, 12 outputs
    int productId = ModelTable::kWholeSectionPid;
    QByteArray productName = ModelTable::model(ModelTable::kKestaM).name;
    int highInputs = -1; // -1: the input count of the model code
    int lowInputs = -1;
    quint8 familyMark = 8;        // device information byte 14
    quint8 sourceCaps = 0x08;     // byte 19: bit 3 SPDIF, bit 5 fifth source "USB"
    quint8 featureCaps = 0x09;    // byte 24: bit 0 sub mixer, bit 3 microphone page
    int sceneSlots = kSceneSlots; // byte 23
    quint16 occupiedScenes = 0x0001;
    int defaultScene = 0;
    quint32 dspVersion = 0x00010302; // bits 16..23 major, 8..15 minor, 0..7 patch
    quint32 firmwareVersion = 0x00010302;
};

// The device side of the protocol: takes one request packet and produces the
// amplifier's answers (usually one), applying writes to its own parameter
// block, scene slots and upgrade buffers. Commands are dispatched through a
// table of handlers that callers may extend or replace. Thread-safe: one mutex
// guards the state; handlers run under it.
class SimAmplifier
{
public:
    using Config = SimConfig;

    using Answers = QList<CmdPacket>;
    using Handler =
        std::function<void(SimState& state, const CmdPacket& request, Answers& answers)>;

    explicit SimAmplifier(const Config& config = Config());

    const Config& config() const { return m_config; }
    int productId() const { return m_config.productId; }

    // The answers to one request; an unknown code gets none.
    Answers handle(const CmdPacket& request);
    // Adds or replaces the handler of a code; an empty handler leaves the code
    // unanswered.
    void setHandler(CmdCode cmd, const Handler& handler);
    // The handler of a code (empty when it is unanswered), for wrapping.
    Handler handler(CmdCode cmd);

    // Runs f on the state under the lock; tests read and change it this way.
    template <typename F> auto withState(F f)
    {
        std::lock_guard lock(m_mutex);
        return f(m_state);
    }
    UCharBuffer blockBytes();
    UCharBuffer subMicBytes();

    // Building blocks for handlers.
    // An empty answer with the request's code.
    static CmdPacket reply(const CmdPacket& request);
    // The answer to a chunked read of `size` bytes at `source`.
    static CmdPacket chunkReadAnswer(const CmdPacket& request, const void* source, int size);
    // Takes a chunked write into target (at most chunkWords words, bounded by
    // the target); fills the answer and returns true when the chunk reached
    // the end of the target.
    static bool takeChunkWrite(const CmdPacket& request, UCharBuffer& target, int chunkWords,
                               CmdPacket& answer);
    // A fresh state for the configuration (defaults, scenes, records).
    static SimState initialState(const Config& config);

private:
    Config m_config;
    std::mutex m_mutex;
    SimState m_state;
    QHash<CmdCode, Handler> m_handlers;
};
