/*
 * Runs whole firmware upgrades of the amplifier and its remote unit against the simulated
 * amplifier in CoreRig. ScriptedPrompt plays the user: it hands out the prepared file choices and
 * yes/no answers, and records every text and question shown. Each test writes its image into a
 * temporary directory, starts the upgrade, and then inspects the packets the simulator received,
 * the texts shown and the device's upgrading state. RestartOnUpgrade drops and restores the link
 * once the target enters upgrade mode, so the upgrade has to continue across a reconnection.
 * DebugMode is process-wide and is reset after every test.
 */
#include "base/DebugMode.h"
#include "base/QEventWaiter.h"
#include "device/FirmwareFile.h"
#include "device/ModelTable.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Indexes the simulator's per-target arrays (upgradeMode, images) and selects the upgrade entry
// point.
constexpr int kAmplifier = 0;
constexpr int kRemote = 1;

// The simulated amplifier's version 1.3.2 and its product name give the
// accepted amplifier image names "Kesta-M_APP_V<digit>.3".
const QString kAmplifierImage = QStringLiteral("Kesta-M_APP_V1.3.bin");
const QString kRemoteImage = QStringLiteral("Remote_unit.bin");
// Compared verbatim with the text the device shows, so it must keep exactly these characters.
const QString kInvalidPackage =
    QStringLiteral("Invaid package ! Please select the correct upgrade file");

// Gives a varying byte pattern, so a chunk placed at the wrong offset changes the received image;
// the char conversion wraps each value modulo 256, so i = 0 gives 3 and i = 1 gives 10.
QByteArray imageOf(int size)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(i * 7 + 3);
    return image;
}

// Restarts the simulated amplifier when it enters its upgrade mode, as the
// real one does: shortly after acknowledging the command the link goes away,
// and it comes back a little later.
class RestartOnUpgrade : public QObject
{
public:
    // Polls the simulator every 2 ms. The first time it sees upgrade mode, it waits
    // kAcknowledgeMs, unplugs the link and plugs it back 50 ms later.
    RestartOnUpgrade(CoreRig& rig, int target) : m_rig(rig), m_target(target)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            const bool upgrading =
                m_rig.amplifier.withState([this](SimState& s) { return s.upgradeMode[m_target]; });
            // The flag limits this to one restart, since the target can still report upgrade mode
            // after the link comes back.
            if (upgrading && !restarted) {
                restarted = true;
                // The timers take this object as context, so they are dropped with it if the test
                // ends first.
                QTimer::singleShot(kAcknowledgeMs, this, [this] {
                    m_rig.unplug();
                    QTimer::singleShot(50, this, [this] { m_rig.plug(); });
                });
            }
        });
        m_poll.start(2);
    }
    bool restarted = false;

private:
    // Time the acknowledgement of the upgrade command needs to reach the
    // program on a busy machine before the link goes away.
    static constexpr int kAcknowledgeMs = 30;

    CoreRig& m_rig;
    int m_target;
    QTimer m_poll;
};

} // namespace

class TestFirmwareUpgrade : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Keeps the caller's file name, because the name decides whether the device accepts the image.
    // A short or failed write aborts the whole test run.
    QString writeImage(const QString& name, const QByteArray& image)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
            qFatal("cannot write the test image");
        return path;
    }

    bool upgrade(CoreRig& rig, int target)
    {
        return target == kRemote ? rig.device->remoteFirmwareUpgrade()
                                 : rig.device->firmwareUpgrade();
    }

private slots:
    // Runs after every test function, so a debug-mode test cannot change the name checks of the
    // next one.
    void cleanup() { DebugMode::set(false); }

    void upgradesAcrossTheRestart_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("success");
        QTest::newRow("amplifier") << kAmplifier << kAmplifierImage << "Upgrade success!";
        QTest::newRow("remote unit") << kRemote << kRemoteImage << "Remote upgrade success!";
    }
    void upgradesAcrossTheRestart()
    {
        QFETCH(int, target);
        QFETCH(QString, fileName);
        QFETCH(QString, success);
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(ModelTable::kWholeSectionPid));
        QVERIFY(rig.startConnected());
        const QByteArray image = imageOf(1000);
        prompt.fileChoices = {writeImage(fileName, image)};
        prompt.answers = {true};
        RestartOnUpgrade restart(rig, target);
        // Clears what the simulator received while connecting, so receivedOf() sees only the
        // upgrade traffic.
        rig.backend.clearReceived(rig.port);

        // On failure, shows every prompt text joined by " / " to point at the stage that stopped.
        QVERIFY2(upgrade(rig, target), qPrintable(prompt.texts().join(QLatin1String(" / "))));
        QVERIFY(restart.restarted);
        QVERIFY(prompt.texts().contains(success));
        QVERIFY(!rig.device->isUpgrading());
        const UCharBuffer received =
            rig.amplifier.withState([target](SimState& s) { return s.images[target]; });
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(received.constData()), received.size()),
                 image);

        // 1000 bytes are 250 words: 31 chunks of 8 and one of 2, each with the total.
        const CmdCode dataCode = target == kRemote ? CmdRemoteUpgradeData : CmdUpgradeData;
        QList<CmdPacket> chunks;
        // Only consecutive equal payloads are merged, so a resent chunk is counted once while
        // distinct chunks with equal content still differ by their header.
        for (const CmdPacket& packet : rig.receivedOf(dataCode)) {
            if (chunks.isEmpty() || chunks.last().payload != packet.payload)
                chunks.append(packet); // a chunk repeated after a lost answer counts once
        }
        // 1000 / 4 = 250 words; 250 = 31 × 8 + 2, so there are 32 chunks. Chunk i starts at word
        // 8·i.
        QCOMPARE(chunks.size(), 32);
        for (int i = 0; i < chunks.size(); ++i) {
            const ChunkHeader header = ChunkHeader::of(chunks[i]);
            QCOMPARE(header.offsetWords, quint32(8 * i));
            QCOMPARE(header.countWords, i < 31 ? 8u : 2u);
            QCOMPARE(chunks[i].payloadWord(kImageTotalWordIndex), 250u);
        }

        // The remote unit is asked for its checksum before it is told the expected one.
        const quint32 checksum = firmwareImageChecksum(image);
        const CmdCode verify = target == kRemote ? CmdRemoteUpgradeVerify : CmdUpgradeVerify;
        const CmdCode finish = target == kRemote ? CmdRemoteUpgradeFinish : CmdUpgradeFinish;
        // Word 3 of the amplifier's verify request carries the expected checksum; the remote
        // unit's carries 0.
        QCOMPARE(rig.receivedOf(verify).first().payloadWord(3), target == kRemote ? 0 : checksum);
        QCOMPARE(rig.receivedOf(finish).first().payloadWord(3), checksum);
        // The finish request carries the image length in bytes in word 2 and the checksum in word
        // 3.
        QCOMPARE(rig.receivedOf(finish).first().payloadWord(2), 1000u);
        // While upgrading, the reconnection loads nothing.
        QVERIFY(rig.receivedOf(CmdReadParamBlock).isEmpty());
    }

    // Every row must end with no upgrade and no packet sent. The text column is the last text
    // shown, and it is empty when nothing is shown.
    void refusesUnsuitableFiles_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("debugMode");
        QTest::addColumn<QString>("text");
        QTest::newRow("other model")
            << kAmplifier << "Kesta-B_APP_V1.3.bin" << 100 << false << kInvalidPackage;
        QTest::newRow("other version")
            << kAmplifier << "Kesta-M_APP_V1.4.bin" << 100 << false << kInvalidPackage;
        // In debug mode a wrong amplifier name leads to a question instead of a refusal; the
        // answer false ends the upgrade silently.
        QTest::newRow("debug mode: declined")
            << kAmplifier << "Kesta-M_APP_V1.4.bin" << 100 << true << QString();
        QTest::newRow("empty image")
            << kAmplifier << kAmplifierImage << 0 << false << kInvalidPackage;
        QTest::newRow("unit_Remote.bin")
            << kRemote << "unit_Remote.bin" << 100 << false << kInvalidPackage;
        QTest::newRow("remote: debug mode does not help")
            << kRemote << "unit_Remote.bin" << 100 << true << kInvalidPackage;
        // An empty remote image gets its own message, where an empty amplifier image counts as an
        // invalid package.
        QTest::newRow("empty remote image")
            << kRemote << kRemoteImage << 0 << false << "Null package !";
        // An empty file name makes the prompt return no file, as if the user cancelled.
        QTest::newRow("cancelled") << kAmplifier << QString() << 0 << false << QString();
    }
    void refusesUnsuitableFiles()
    {
        QFETCH(int, target);
        QFETCH(QString, fileName);
        QFETCH(int, size);
        QFETCH(bool, debugMode);
        QFETCH(QString, text);
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(ModelTable::kWholeSectionPid));
        QVERIFY(rig.startConnected());
        DebugMode::set(debugMode);
        // No file name: the user cancels the file choice.
        prompt.fileChoices = {fileName.isEmpty() ? QString() : writeImage(fileName, imageOf(size))};
        // A single false answer declines whatever question comes up.
        prompt.answers = {false};
        prompt.messages.clear();
        rig.backend.clearReceived(rig.port);

        QVERIFY(!upgrade(rig, target));
        QCOMPARE(prompt.lastText(), text);
        // Only the amplifier in debug mode asks about a wrong name; the remote name rule holds
        // regardless.
        const bool asked = debugMode && target == kAmplifier;
        QCOMPARE(prompt.questions,
                 asked ? QStringList{"Invaid package ! continue?"} : QStringList());
        QVERIFY(rig.receivedCodes().isEmpty());
    }

    // Debug mode lets an unmatched name through once the user agrees. The first true answers the
    // name question, and the second is left for any later question.
    void debugModeAcceptsAnyNameAfterTheQuestion()
    {
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(ModelTable::kWholeSectionPid));
        QVERIFY(rig.startConnected());
        DebugMode::set(true);
        prompt.fileChoices = {writeImage("test-build.bin", imageOf(64))};
        prompt.answers = {true, true};
        RestartOnUpgrade restart(rig, kAmplifier);

        QVERIFY(rig.device->firmwareUpgrade());
        QCOMPARE(prompt.questions.first(), QStringLiteral("Invaid package ! continue?"));
        QVERIFY(prompt.texts().contains(QStringLiteral("Upgrade success!")));
    }

    // The target received another image than was sent: a failed upgrade.
    void checksumMismatchShowsBothValuesAndFails()
    {
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(ModelTable::kWholeSectionPid));
        QVERIFY(rig.startConnected());
        // Replaces the simulator's verify answer, so the target reports a checksum other than the
        // image's.
        rig.amplifier.setHandler(CmdUpgradeVerify,
                                 [](SimState&, const CmdPacket& r, SimAmplifier::Answers& out) {
                                     CmdPacket answer = SimAmplifier::reply(r);
                                     answer.setPayloadWord(3, 0xFFFFFFFEu);
                                     out.append(answer);
                                 });
        // The checksum is 1 + 2 = 3; the trailing ff byte does not form a word.
        const QByteArray image = QByteArray::fromHex("0100000002000000ff"); // words 1 and 2
        prompt.fileChoices = {writeImage(kAmplifierImage, image)};
        prompt.answers = {true};

        QVERIFY(!rig.device->firmwareUpgrade());
        // 0xFFFFFFFE appears as -2, so the received value is shown as a signed number.
        QCOMPARE(prompt.lastText(), QStringLiteral("Upgrade failed, recived crc(-2), need(3) !"));
    }

    // Each row silences one command of the target. Its texts must all appear, with the last one
    // shown at the end; a timeout shows two texts in turn.
    void failedStagesEndTheUpgrade_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<CmdCode>("silent");
        QTest::addColumn<QStringList>("endTexts");
        QTest::newRow("restart not acknowledged")
            << kAmplifier << CmdCode(CmdEnterUpgrade) << QStringList{"Reset DSP failed !"};
        QTest::newRow("never ready")
            << kAmplifier << CmdCode(CmdUpgradeReady)
            << QStringList{
                   "Upgrade timeout, please re-plug the USB, and then try to upgrade again!",
                   "Upgrade timeout, please re-plug the USB, and then try again!"};
        QTest::newRow("remote never ready")
            << kRemote << CmdCode(CmdRemoteUpgradeReady)
            << QStringList{
                   "Upgrade timeout, please re-plug the USB, and then try to upgrade again!",
                   "Remote upgrade timeout, please re-plug the USB, and then try again!"};
        QTest::newRow("verify unanswered")
            << kAmplifier << CmdCode(CmdUpgradeVerify)
            << QStringList{"Upgrade failed, please re-plug the USB, and then try again!"};
        QTest::newRow("remote finish unanswered")
            << kRemote << CmdCode(CmdRemoteUpgradeFinish)
            << QStringList{"Remote upgrade failed, please re-plug the USB, and then try again!"};
    }
    void failedStagesEndTheUpgrade()
    {
        QFETCH(int, target);
        QFETCH(CmdCode, silent);
        QFETCH(QStringList, endTexts);
        ScriptedPrompt prompt;
        CoreRig rig(CoreRig::config(ModelTable::kWholeSectionPid));
        QVERIFY(rig.startConnected());
        // An empty handler makes the simulator ignore the command, so the device's wait for it
        // runs out.
        rig.amplifier.setHandler(silent, {});
        prompt.fileChoices = {
            writeImage(target == kRemote ? kRemoteImage : kAmplifierImage, imageOf(40))};
        prompt.answers = {true};

        QVERIFY(!upgrade(rig, target));
        for (const QString& text : endTexts)
            QVERIFY2(prompt.texts().contains(text), qPrintable(text));
        QCOMPARE(prompt.lastText(), endTexts.last());
        QVERIFY(!rig.device->isUpgrading());
        // Besides the result, the upgrade must have stopped its timer, or a late timeout could
        // still fire.
        QVERIFY(!rig.device->upgradeTimer()->isActive());
    }

    void imageProgressKeepsTheUpgradeAlive()
    {
        ScriptedPrompt prompt;
        // Uses the other product id, so the upgrade is also covered on the second model.
        CoreRig rig(CoreRig::config(ModelTable::kChannelPairsPid));
        QVERIFY(rig.startConnected());
        // The image takes longer than the upgrade timer's interval; every
        // chunk's progress restarts the timer.
        rig.backend.setLatency(rig.port, 3);
        prompt.fileChoices = {writeImage(kAmplifierImage, imageOf(4000))};
        prompt.answers = {true};

        QVERIFY(rig.device->firmwareUpgrade());
        QVERIFY(prompt.texts().contains(QStringLiteral("Sending app ... 100%")));
        const auto progress = std::find_if(
            prompt.messages.cbegin(), prompt.messages.cend(),
            [](const ScriptedPrompt::Message& m) { return m.text.startsWith("Sending app"); });
        // Progress is shown under the "Upgrading" title with no OK button, so the user cannot
        // dismiss it mid-transfer.
        QCOMPARE(progress->title, QStringLiteral("Upgrading"));
        QVERIFY(!progress->okVisible);
        QVERIFY(prompt.texts().contains(QStringLiteral("Upgrade success!")));
    }

    // Sends verify records straight through the transfer layer; the simulated amplifier must
    // answer only a record with the amplifier marker.
    void targetChecksTheRecordMarker()
    {
        CoreRig rig(CoreRig::config(ModelTable::kWholeSectionPid));
        QVERIFY(rig.startConnected());
        const QByteArray wrong = upgradeRecord(kRemoteUpgradeMarker, 0, 0);
        const QByteArray right = upgradeRecord(kAmplifierUpgradeMarker, 0, 0);
        QByteArray answer(kUpgradeRecordSize, '\0');
        DataTransfer* transfer = rig.device->transfer();
        // Sends 28 bytes and expects 28 back within 100 ms; the remote marker gets no valid
        // answer.
        QVERIFY(!transfer->requestReadWith(CmdUpgradeVerify, wrong.constData(), 28, 28,
                                           answer.data(), false, 100));
        QVERIFY(transfer->requestReadWith(CmdUpgradeVerify, right.constData(), 28, 28,
                                          answer.data(), false, 100));
    }
};

// Runs the tests on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFirmwareUpgrade)
#include "tst_firmwareupgrade.moc"
