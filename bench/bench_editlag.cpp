// Edit lag of a drag: an EQ handle is dragged for 5 s at 60 mouse moves a
// second on a group of 12 linked channels (one filter write per channel and
// move) while the simulated amplifier answers every request after 2 ms. The
// benchmark prints the time from the last move until the amplifier's
// parameter block equals the program's, and the number of writes the
// amplifier received, for a few runs.

#include "device/CmdCode.h"
#include "device/DSPDevice.h"
#include "model/CoreServices.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"
#include "support/CoreRig.h"

#include "BenchWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kDragMs = 5000;
constexpr int kMovesPerSecond = 60;
constexpr int kLinkedChannels = 12;
constexpr int kLatencyMs = 2;
constexpr int kBand = 5;
constexpr int kRuns = 3;
constexpr int kGiveUpMs = 120000;

struct DragResult
{
    int moves = 0;
    int writesSent = 0;
    double lagMs = -1.0; // from the last move until the amplifier matched; -1: never
};

DragResult drag(DataManager& model, DSPDevice& device, SimAmplifier& amplifier,
                SimHidBackend& backend, int port)
{
    QList<OutputChannel*> group;
    for (int ch = 0; ch < kLinkedChannels; ++ch)
        group.append(model.channel(ch));
    model.setSelectedChannel(group.first());
    model.setEqChannels(group);
    backend.clearReceived(port);

    DragResult result;
    const int totalMoves = kDragMs * kMovesPerSecond / 1000;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceLastMove;
    // Each move lands on its own moment of a steady 60 Hz schedule, however
    // late the event loop gets to it.
    waitUntil(
        [&] {
            while (result.moves < totalMoves &&
                   clock.elapsed() >= result.moves * 1000 / kMovesPerSecond) {
                const double phase = double(result.moves) / totalMoves;
                const int freqHz = 200 + int(1800 * phase);
                const double gainDb = 9.0 * std::sin(phase * 6.283);
                model.dragEqBand(0, kBand, freqHz, gainDb, model.filterQ(0, kBand));
                ++result.moves;
                sinceLastMove.start();
            }
            return result.moves == totalMoves;
        },
        kGiveUpMs);
    if (waitUntil([&] { return amplifier.blockBytes() == device.params().blockBytes(); },
                  kGiveUpMs))
        result.lagMs = double(sinceLastMove.nsecsElapsed()) / 1e6;
    waitUntil([&] { return device.pendingWrites() == 0; }, kGiveUpMs);
    for (const CmdPacket& packet : backend.received(port)) {
        if (packet.cmd == CmdSetEqBand)
            ++result.writesSent;
    }
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CoreRig rig(SimAmplifier::Config(), 1.0);
    if (!rig.startConnected()) {
        std::fprintf(stderr, "the simulated amplifier did not load\n");
        return 1;
    }
    {
        CoreServices* core = rig.core.get();
        DSPDevice& device = *rig.device;
        SimAmplifier& amplifier = rig.amplifier;
        SimHidBackend& backend = rig.backend;
        const int port = rig.port;
        backend.setLatency(port, kLatencyMs);
        std::printf("drag of %d s, %d moves/s, %d linked channels, answers after %d ms\n",
                    kDragMs / 1000, kMovesPerSecond, kLinkedChannels, kLatencyMs);
        for (int run = 1; run <= kRuns; ++run) {
            const DragResult result = drag(*core->model(), device, amplifier, backend, port);
            std::printf("run %d: %d moves, %d filter writes for %d edits; amplifier matched "
                        "%.1f ms after the last move\n",
                        run, result.moves, result.writesSent, result.moves * kLinkedChannels,
                        result.lagMs);
        }
    }
    return 0;
}
