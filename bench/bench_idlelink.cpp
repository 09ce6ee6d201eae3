// Wakeups of an idle device link: a transfer engine connected to the simulated
// amplifier, then the amplifier unplugged and the link dropped the way the
// device controller drops it. Counts the context switches of all threads of
// this process (/proc/self/task/*/status) and its CPU time over a window in
// each state: connected and idle, and disconnected after the unplug.
//
//   bench_idlelink [seconds]

#include "device/DataTransfer.h"
#include "device/HidDevice.h"
#include "device/ModelTable.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

long long contextSwitches()
{
    long long total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches") ||
                line.startsWith("nonvoluntary_ctxt_switches"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop for the window and prints the figures.
void measure(const char* label, int seconds)
{
    const long long switches = contextSwitches();
    const double cpu = cpuSeconds();
    QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    const double used = cpuSeconds() - cpu;
    std::printf("%-13s wakeups %7.1f/s  CPU %6.3f%% (%.0f ms in %d s)\n", label,
                double(contextSwitches() - switches) / seconds, 100.0 * used / seconds, used * 1000,
                seconds);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 10;

    SimAmplifier amplifier;
    SimHidBackend backend;
    const int port = backend.attach(&amplifier);
    HidBackend::install(&backend);
    DataTransfer transfer;
    QSharedPointer<HidDevice> device(
        new HidDevice(ModelTable::kVendorId, ModelTable::productIds()));
    transfer.setDevice(device);
    measure("connected", seconds);

    backend.unplug(port);
    transfer.abortAll();
    transfer.setDevice({});
    device.reset();
    measure("disconnected", seconds);

    HidBackend::install(nullptr);
    return 0;
}
