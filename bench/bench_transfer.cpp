// Speed of the transfer engine against the simulated amplifier, through the
// real link thread: round trips per second of chunked reads with answers at
// once, and the time of one parameter block read (301 chunks) when every
// answer takes 1 ms, against its floor of 301 x 1 ms and against the
// device's own answer time (from each request to the read that returned its
// answer) summed over the 301 chunks.

#include "base/Timing.h"
#include "device/DataTransfer.h"
#include "device/HidDevice.h"
#include "model/params/DspParamBlock.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

constexpr int kChunksPerBlock = 301;

struct BlockReads
{
    std::vector<double> times;  // milliseconds of each block read, sorted
    std::vector<double> ratios; // each read's time over the device's answer time, sorted
};

BlockReads timeBlockReads(DataTransfer& transfer, SimHidBackend& backend, int port, int runs)
{
    BlockReads reads;
    UCharBuffer block(sizeof(DspParamBlock), 0);
    for (int i = 0; i < runs; ++i) {
        backend.clearAnswerTime(port);
        QElapsedTimer clock;
        clock.start();
        if (!transfer.requestRead(CmdReadParamBlock, int(block.size()), block.data(), true, 5000))
            std::fprintf(stderr, "block read failed\n");
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        reads.times.push_back(ms);
        reads.ratios.push_back(ms / backend.answerTimeMs(port));
    }
    std::sort(reads.times.begin(), reads.times.end());
    std::sort(reads.ratios.begin(), reads.ratios.end());
    return reads;
}

// Milliseconds of 301 back-to-back timed waits of 1 ms: what the platform
// itself adds to the nominal floor (timer slack, scheduling), median of runs.
double timedWaitFloor(int runs)
{
    std::vector<double> times;
    std::mutex mutex;
    std::condition_variable never;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        for (int chunk = 0; chunk < kChunksPerBlock; ++chunk) {
            std::unique_lock lock(mutex);
            never.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(1));
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Timing::setScale(1.0);

    SimAmplifier amplifier;
    SimHidBackend backend;
    const int port = backend.attach(&amplifier);
    HidBackend::install(&backend);
    {
        auto device = QSharedPointer<HidDevice>::create(0x2018, QList<int>{0x0101});
        DataTransfer transfer;
        transfer.setDevice(device);
        timeBlockReads(transfer, backend, port, 3); // warm-up

        const std::vector<double> instant = timeBlockReads(transfer, backend, port, 30).times;
        const double median = instant[instant.size() / 2];
        std::printf("zero latency: block read median %.2f ms, %.1f us per round trip, "
                    "%.0f round trips/s\n",
                    median, median * 1000.0 / kChunksPerBlock, kChunksPerBlock * 1000.0 / median);

        backend.setLatency(port, 1);
        const BlockReads slowReads = timeBlockReads(transfer, backend, port, 10);
        const std::vector<double>& slow = slowReads.times;
        const double floor = kChunksPerBlock * 1.0;
        std::printf("1 ms latency: block read min %.1f ms, median %.1f ms, max %.1f ms; "
                    "floor %.0f ms, median %.1f %% above\n",
                    slow.front(), slow[slow.size() / 2], slow.back(), floor,
                    (slow[slow.size() / 2] / floor - 1.0) * 100.0);
        const std::vector<double>& ratios = slowReads.ratios;
        std::printf("1 ms latency: block read over the device's summed answer time: min %.4f, "
                    "median %.4f, max %.4f (median %.2f %% longer)\n",
                    ratios.front(), ratios[ratios.size() / 2], ratios.back(),
                    (ratios[ratios.size() / 2] - 1.0) * 100.0);
        const double platform = timedWaitFloor(10);
        std::printf("platform: 301 timed waits of 1 ms take %.1f ms (median); the block read "
                    "median is %.1f %% above that\n",
                    platform, (slow[slow.size() / 2] / platform - 1.0) * 100.0);
        transfer.setDevice({});
    }
    HidBackend::install(nullptr);
    return 0;
}
