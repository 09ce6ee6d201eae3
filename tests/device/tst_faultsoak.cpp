// Long runs against a misbehaving simulated amplifier: parameter loads under a
// steady rate of lost, corrupted and misplaced answers, and unplugs at random
// moments during long transfers and the device controller's operations. CTest
// runs a few rounds; PLIM_SOAK_FULL=1 runs the full counts (100 loads, 50
// unplugs in the engine, 56 through the controller) and prints the figures.

#include "base/Timing.h"
#include "device/HidDevice.h"
#include "device/ModelTable.h"
#include "params/DspParamBlock.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnv.h"

#include "device/DataTransfer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Time-out of the soak's transfers: roomier than the product's 1000 ms, so
// that a host busy enough to delay an answer past the scaled time-out does not
// add time-outs of its own to the injected faults.
constexpr int kSoakTimeoutMs = 2500;

bool fullSoak()
{
    return qEnvironmentVariableIntValue("PLIM_SOAK_FULL") == 1;
}

int rounds(int full, int reduced)
{
    return fullSoak() ? full : reduced;
}

// One answer in ten lost, one in ten corrupted, one in twenty naming another
// chunk, spread evenly over every twenty answers and starting at a random
// point of that pattern.
QList<SimFault> faultPattern(int answers, int phase)
{
    static const QHash<int, SimFault> kPattern{
        {4, SimFault::BadChecksum},  {9, SimFault::Lose},  {12, SimFault::WrongOffset},
        {14, SimFault::BadChecksum}, {19, SimFault::Lose},
    };
    QList<SimFault> script;
    for (int n = 0; n < answers; ++n)
        script.append(kPattern.value((n + phase) % 20, SimFault::None));
    return script;
}

// The simulated amplifier on its port, and the link the device controller
// would keep: opened, handed to the engine, dropped on removal.
class Link : public QObject
{
public:
    explicit Link(int productId) : amplifier(SimConfig{.productId = productId})
    {
        port = backend.attach(&amplifier);
        HidBackend::install(&backend);
        // What the device controller does when the amplifier leaves.
        connect(&backend, &HidBackend::deviceRemoved, this, [this] { close(); });
        open();
    }
    ~Link() override
    {
        close();
        HidBackend::install(nullptr);
    }

    void open()
    {
        device.reset(new HidDevice(ModelTable::kVendorId, ModelTable::productIds()));
        if (!device->isOpen())
            device.reset();
        transfer.setDevice(device);
    }
    void close()
    {
        transfer.abortAll();
        transfer.setDevice({});
        device.reset();
    }

    SimAmplifier amplifier;
    SimHidBackend backend;
    int port = 0;
    DataTransfer transfer;
    QSharedPointer<HidDevice> device;
};

struct Operation
{
    const char* name;
    CmdCode cmd;
    int length;
    bool write;
};

// Long transfers of every kind that an unplug may hit.
const Operation kOperations[] = {
    {"parameter load", CmdReadParamBlock, int(sizeof(DspParamBlock)), false},
    {"scene read", CmdReadScene, kChannelSectionSize, false},
    {"scene write", CmdWriteScene, kChannelSectionSize, true},
    {"firmware image", CmdUpgradeData, 20001, true},
};

bool run(Link& link, const Operation& op)
{
    UCharBuffer buffer(op.length, 0x11);
    if (op.write)
        return link.transfer.requestWrite(op.cmd, buffer.constData(), op.length, true,
                                          kSoakTimeoutMs);
    return link.transfer.requestRead(op.cmd, op.length, buffer.data(), true, kSoakTimeoutMs);
}

bool loadsTheExactBlock(Link& link)
{
    UCharBuffer block(sizeof(DspParamBlock), 0);
    return link.transfer.requestRead(CmdReadParamBlock, int(block.size()), block.data(), true,
                                     kSoakTimeoutMs) &&
           block == link.amplifier.blockBytes();
}

} // namespace

class TestFaultSoak : public QObject
{
    Q_OBJECT
private slots:
    void loadsUnderSteadyFaultsEndByteIdentical()
    {
        Link link(ModelTable::kWholeSectionPid);
        QRandomGenerator random(20180104);
        const int loads = rounds(100, 3);
        int identical = 0;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < loads; ++i) {
            link.backend.setFaults(link.port,
                                   SimFaults{.script = faultPattern(600, random.bounded(20))});
            // A different block each time, so that a stale copy cannot pass.
            link.amplifier.withState([i](SimState& s) {
                s.area.block.channels[i % kMaxOutputChannels].gainDb = float(i);
            });
            if (loadsTheExactBlock(link))
                ++identical;
        }
        qInfo("%d/%d loads byte-identical, %.0f ms per load (time scale %g)", identical, loads,
              double(clock.elapsed()) / loads, Timing::scale());
        QCOMPARE(identical, loads);
    }

    void unplugsAtRandomMomentsEndCleanlyAndReplugLoadsAgain()
    {
        QRandomGenerator random(20180105);
        const int unplugs = rounds(50, 4);
        int survived = 0;
        int interrupted = 0;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < unplugs; ++i) {
            Link link(i % 2 ? ModelTable::kChannelPairsPid : ModelTable::kWholeSectionPid);
            const Operation& op = kOperations[random.bounded(int(std::size(kOperations)))];
            link.backend.setLatency(link.port, 1);
            const int moment = random.bounded(200);
            QTimer::singleShot(moment, &link, [&link] { link.backend.unplug(link.port); });

            const bool completed = run(link, op);
            QTRY_VERIFY_WITH_TIMEOUT(!link.backend.isPlugged(link.port), 10000);
            interrupted += completed ? 0 : 1;
            QVERIFY2(!link.device, op.name);
            QVERIFY(!link.transfer.isPending(op.cmd));
            QTRY_COMPARE_WITH_TIMEOUT(link.backend.openHandles(link.port), 0, 10000);

            // Plugged in again: a fresh link loads, and nothing queued for the
            // old link reaches the new one.
            link.backend.setLatency(link.port, 0);
            link.backend.clearReceived(link.port);
            link.backend.plug(link.port);
            link.open();
            QVERIFY2(link.device, op.name);
            QVERIFY2(loadsTheExactBlock(link), op.name);
            for (const CmdPacket& packet : link.backend.received(link.port))
                QCOMPARE(packet.cmd, CmdCode(CmdReadParamBlock));
            ++survived;
        }
        qInfo("%d/%d unplugs survived (%d during the operation), %.0f ms per round", survived,
              unplugs, interrupted, double(clock.elapsed()) / unplugs);
    }

    // The device controller amid its operations, both product ids: a load with
    // queued parameter writes, a scene read, a scene write and a firmware
    // upgrade, each hit by an unplug at a random moment. Every operation ends
    // within its own time-outs, the controller is left disconnected with
    // nothing queued, and a replug loads again without sending a stale write.
    void controllerUnplugsDuringOperations_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("operation");
        for (const int pid : ModelTable::productIds()) {
            for (int op = 0; op < int(std::size(kControllerOperations)); ++op) {
                QTest::addRow("%#x %s", pid, kControllerOperations[op]) << pid << op;
            }
        }
    }
    void controllerUnplugsDuringOperations()
    {
        QFETCH(int, pid);
        QFETCH(int, operation);
        CoreRig rig(CoreRig::config(pid));
        ScriptedPrompt prompt;
        QVERIFY(rig.startConnected());
        QRandomGenerator random(quint32(pid * 16 + operation));
        const int unplugs = rounds(7, 1);
        QElapsedTimer clock;
        qint64 longest = 0;
        int interrupted = 0;
        for (int i = 0; i < unplugs; ++i) {
            rig.backend.setLatency(rig.port, 1);
            bool unplugged = false;
            QTimer::singleShot(random.bounded(400), &m_owner, [&rig, &unplugged] {
                rig.unplug();
                unplugged = true;
            });
            clock.start();
            runControllerOperation(rig, prompt, operation, i);
            interrupted += unplugged ? 1 : 0;
            QVERIFY(QTest::qWaitFor([&] { return !rig.device->isConnected(); }, CoreRig::kWaitMs));
            longest = std::max(longest, clock.elapsed());
            QCOMPARE(rig.device->pendingWrites(), 0);
            QVERIFY(!rig.device->isUpgrading());

            rig.backend.setLatency(rig.port, 0);
            rig.backend.clearReceived(rig.port);
            rig.plug();
            QVERIFY(rig.waitForLoadSequence());
            QVERIFY(!rig.receivedCodes().contains(CmdSetChannelOutput));
            if (ModelTable::sceneTransferOf(pid) == ModelTable::SceneTransfer::WholeSection)
                QCOMPARE(rig.device->params().blockBytes(), rig.amplifier.blockBytes());
        }
        qInfo("pid %#x, %s: %d/%d unplugs survived (%d during the operation), longest "
              "operation %lld ms (time scale %g)",
              pid, kControllerOperations[operation], unplugs, unplugs, interrupted, longest,
              Timing::scale());
    }

private:
    QObject m_owner;
    QTemporaryDir m_dir;

    static constexpr const char* kControllerOperations[] = {"load and writes", "scene read",
                                                            "scene write", "firmware upgrade"};

    // Runs one operation until it returns; its outcome depends on the moment
    // of the unplug and is not checked.
    void runControllerOperation(CoreRig& rig, ScriptedPrompt& prompt, int operation, int round)
    {
        UCharBuffer section(kChannelSectionSize, 0);
        switch (operation) {
        case 0:
            rig.device->loadDspConfigs();
            for (int ch = 0; ch < 4; ++ch)
                rig.device->setChannelGain(ch, -1.0 - round - ch, true);
            QTest::qWait(400);
            break;
        case 1:
            rig.device->readScene(section, round % kSceneSlots);
            break;
        case 2:
            rig.device->readScene(section, -1);
            rig.device->writeScene(section, round % kSceneSlots);
            break;
        default:
            prompt.fileChoices = {firmwareImage()};
            prompt.answers = {true};
            rig.device->firmwareUpgrade();
            break;
        }
    }

    // An amplifier image whose name the simulated amplifier's version accepts.
    QString firmwareImage()
    {
        const QString path = m_dir.filePath(QStringLiteral("Kesta-M_APP_V1.3.bin"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4000, '\x5a')) != 4000)
            qFatal("cannot write the test image");
        return path;
    }
};

QTEST_GUILESS_MAIN(TestFaultSoak)
#include "tst_faultsoak.moc"
