// A/B switch time: two tunings that differ in 50 values (EQ band gains spread
// over the channels) are stored in the A and B slots;
// the simulated amplifier answers every request after 1 ms. The benchmark
// presses A and B in turn and prints, for each switch, the time from the press
// until the amplifier's block and sub/microphone record equal the slot's
// tuning, with the number of writes sent, and the minimum, median and maximum.

#include "device/DSPDevice.h"
#include "model/CoreServices.h"
#include "model/DataManager.h"
#include "model/EditHistory.h"
#include "model/OutputChannel.h"
#include "model/TuningSlots.h"
#include "model/TuningValues.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"
#include "support/CoreRig.h"

#include "BenchWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDifferingValues = 50;
constexpr int kLatencyMs = 1;
constexpr int kSwitches = 20;
constexpr int kGiveUpMs = 60000;

UCharBuffer amplifierTuning(SimAmplifier& amplifier)
{
    return amplifier.blockBytes() + amplifier.subMicBytes();
}

// Changes one EQ band gain per value, channel after channel, so that every
// value needs its own write.
void tuneAway(DataManager& model, int values)
{
    const int channels = model.outputCount();
    for (int i = 0; i < values; ++i) {
        const int channel = i % channels;
        const int band = 2 + i / channels;
        model.setSelectedChannel(model.channel(channel));
        model.changeEqGain(band, model.filterGain(channel, band) + 3.0);
    }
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
        SimAmplifier& amplifier = rig.amplifier;
        SimHidBackend& backend = rig.backend;
        const int port = rig.port;
        DSPDevice& device = *core->device();
        DataManager& model = *core->model();
        TuningSlots& ab = *core->tuningSlots();
        backend.setLatency(port, kLatencyMs);

        ab.press(TuningSlots::A);
        const UCharBuffer tuningA = amplifierTuning(amplifier);
        tuneAway(model, kDifferingValues);
        waitUntil([&] { return !core->history()->hasOpenStep() && device.pendingWrites() == 0; },
                  kGiveUpMs);
        ab.press(TuningSlots::B);
        const UCharBuffer tuningB = amplifierTuning(amplifier);
        std::printf("A/B switch of %d differing values, answers after %d ms\n",
                    ab.differingValues(TuningSlots::A), kLatencyMs);

        QList<double> times;
        for (int i = 0; i < kSwitches; ++i) {
            const bool toA = i % 2 == 0;
            const UCharBuffer& target = toA ? tuningA : tuningB;
            backend.clearReceived(port);
            QElapsedTimer clock;
            clock.start();
            ab.press(toA ? TuningSlots::A : TuningSlots::B);
            if (!waitUntil([&] { return amplifierTuning(amplifier) == target; }, kGiveUpMs)) {
                std::fprintf(stderr, "the amplifier never held the slot's tuning\n");
                return 1;
            }
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            times.append(ms);
            waitUntil([&] { return device.pendingWrites() == 0; }, kGiveUpMs);
            std::printf("switch %2d to %s: %6.1f ms, %lld writes\n", i + 1, toA ? "A" : "B", ms,
                        qint64(backend.received(port).size()));
        }
        std::sort(times.begin(), times.end());
        std::printf("min / median / max: %.1f / %.1f / %.1f ms\n", times.first(),
                    times.at(times.size() / 2), times.last());
    }
    return 0;
}
