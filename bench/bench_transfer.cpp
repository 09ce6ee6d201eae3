// Speed of the transfer engine against the simulated amplifier, through the
// real link thread: round trips per second of chunked reads with answers at
// once, and the time of one parameter block read (301 chunks) when every
// answer takes 1 ms, against its floor of 301 x 1 ms and against the
// device's own answer time (from each request to the read that returned its
// answer) summed over the 301 chunks. Then the same block read at 1 ms
// latency while the amplifier loses none, one in a hundred or one in ten of
// its answers: time and number of requests sent.

#include "BenchStats.h"
#include "base/Timing.h"
#include "device/DataTransfer.h"
#include "device/HidDevice.h"
#include "device/ModelTable.h"
#include "params/DspParamBlock.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>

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

// Block reads with every n-th answer lost (0: none): the median time and the
// median number of requests the amplifier received per read.
void lossyBlockReads(DataTransfer& transfer, SimHidBackend& backend, int port, int loseEvery,
                     int runs)
{
    std::vector<double> times;
    std::vector<double> requests;
    int failed = 0;
    UCharBuffer block(sizeof(DspParamBlock), 0);
    for (int i = 0; i < runs; ++i) {
        backend.setFaults(port, SimFaults{.latencyMs = 1, .loseEvery = loseEvery});
        backend.clearReceived(port);
        QElapsedTimer clock;
        clock.start();
        if (!transfer.requestRead(CmdReadParamBlock, int(block.size()), block.data(), true, 5000))
            ++failed;
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        requests.push_back(double(backend.received(port).size()));
    }
    std::printf("1 ms latency, %5.1f %% of answers lost: block read median %.1f ms "
                "(min %.1f, max %.1f), %.0f requests (median), %d of %d failed\n",
                loseEvery > 0 ? 100.0 / loseEvery : 0.0, median(times),
                *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), median(requests), failed, runs);
    std::fflush(stdout);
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
    return median(times);
}

} // namespace

// Argument: block reads per loss level (default 5).
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int lossRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Timing::setScale(1.0);

    SimAmplifier amplifier;
    SimHidBackend backend;
    const int port = backend.attach(&amplifier);
    HidBackend::install(&backend);
    {
        auto device = QSharedPointer<HidDevice>::create(ModelTable::kVendorId,
                                                        QList<int>{ModelTable::kWholeSectionPid});
        DataTransfer transfer;
        transfer.setDevice(device);
        timeBlockReads(transfer, backend, port, 3); // warm-up

        const double instant = median(timeBlockReads(transfer, backend, port, 30).times);
        std::printf("zero latency: block read median %.2f ms, %.1f us per round trip, "
                    "%.0f round trips/s\n",
                    instant, instant * 1000.0 / kChunksPerBlock,
                    kChunksPerBlock * 1000.0 / instant);

        backend.setLatency(port, 1);
        const BlockReads slowReads = timeBlockReads(transfer, backend, port, 10);
        const std::vector<double>& slow = slowReads.times;
        const double floor = kChunksPerBlock * 1.0;
        std::printf("1 ms latency: block read min %.1f ms, median %.1f ms, max %.1f ms; "
                    "floor %.0f ms, median %.1f %% above\n",
                    slow.front(), median(slow), slow.back(), floor,
                    (median(slow) / floor - 1.0) * 100.0);
        const std::vector<double>& ratios = slowReads.ratios;
        std::printf("1 ms latency: block read over the device's summed answer time: min %.4f, "
                    "median %.4f, max %.4f (median %.2f %% longer)\n",
                    ratios.front(), median(ratios), ratios.back(),
                    (median(ratios) - 1.0) * 100.0);
        const double platform = timedWaitFloor(10);
        std::printf("platform: 301 timed waits of 1 ms take %.1f ms (median); the block read "
                    "median is %.1f %% above that\n",
                    platform, (median(slow) / platform - 1.0) * 100.0);
        for (const int loseEvery : {0, 100, 10})
            lossyBlockReads(transfer, backend, port, loseEvery, lossRuns);
        transfer.setDevice({});
    }
    HidBackend::install(nullptr);
    return 0;
}
