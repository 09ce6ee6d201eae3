/*
 * Every test gets a fresh CoreRig from init, built on a simulated amplifier with 8 high and 4 low
 * inputs, and starts connected. Each test drives the DataManager, waits for the queued writes to
 * reach the amplifier, then inspects the packets it received by command code. Because the rig is
 * rebuilt per test, those packet lists hold only the current test's writes. Cleanup also checks
 * that the amplifier's parameter block ends up byte for byte equal to the device's copy.
 */
#include "device/ModelTable.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"

#include <QtTest>

#include <memory>

// Relays, input priority and the model counts the input page reads, through
// the model facade against the simulated amplifier.
class TestInputMixing : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SimAmplifier::Config config;
        config.highInputs = 8;
        config.lowInputs = 4;
        config.sourceCaps = 0x28; // SPDIF, fifth source USB
        m_rig = std::make_unique<CoreRig>(config);
        QVERIFY(m_rig->startConnected());
    }

    void cleanup()
    {
        QVERIFY(m_rig->waitForWrites());
        // After every write has settled, the simulated amplifier and the device's parameters must
        // agree; a write that was lost or applied twice shows up here.
        QCOMPARE(m_rig->amplifier.blockBytes(), m_rig->device->params().blockBytes());
        m_rig.reset();
    }

    void modelCountsAndCapabilities()
    {
        DataManager* model = m_rig->data;
        QCOMPARE(model->highInputs(), 8);
        QCOMPARE(model->lowInputs(), 4);
        // inputs() reports the high-input count, 8, not the sum with the 4 low inputs.
        QCOMPARE(model->inputs(), 8);
        QCOMPARE(model->outputCount(), 12);
        QVERIFY(!model->isAuxInput());
        QVERIFY(model->hasSpdifInput());
        QVERIFY(model->isUsbSource());
        QVERIFY(model->hasMicPage());
        QCOMPARE(model->currentModel(), ModelTable::kKestaM);
    }

    // Each relay switch writes the whole mask of the stored flags with only
    // its own bit changed; inputs outside the model's count change nothing.
    void relays_data()
    {
        QTest::addColumn<QList<int>>("inputs");
        QTest::addColumn<QList<bool>>("states");
        QTest::addColumn<QList<quint32>>("masks");
        // Each mask is the running set of bits: input 3 on gives 0x08, input 5 on adds bit 5 for
        // 0x28, and input 3 off leaves 0x20.
        QTest::newRow("on, on, off") << QList<int>{3, 5, 3} << QList<bool>{true, true, false}
                                     << QList<quint32>{0x08, 0x28, 0x20};
        QTest::newRow("first and last input") << QList<int>{0, 7} << QList<bool>{true, true}
                                              << QList<quint32>{0x01, 0x81};
        // Input 8 is one past the last of the 8 inputs and -1 is negative, so no CmdSetInputRelays
        // packet is sent at all and the expected list is empty.
        QTest::newRow("outside the inputs") << QList<int>{8, -1} << QList<bool>{true, true}
                                            << QList<quint32>{};
    }
    void relays()
    {
        QFETCH(QList<int>, inputs);
        QFETCH(QList<bool>, states);
        QFETCH(QList<quint32>, masks);
        DataManager* model = m_rig->data;
        // Each switch's write is waited for: a newer mask would otherwise
        // replace one still waiting for the link.
        for (int i = 0; i < inputs.size(); ++i) {
            model->setRelay(inputs[i], states[i]);
            QVERIFY(m_rig->waitForWrites());
        }
        QList<quint32> sent;
        for (const CmdPacket& packet : m_rig->receivedOf(CmdSetInputRelays))
            sent.append(packet.payloadWord(0));
        QCOMPARE(sent, masks);
        // With no mask sent, every relay is expected off.
        const quint32 last = masks.isEmpty() ? 0 : masks.last();
        for (int input = 0; input < 8; ++input)
            QCOMPARE(model->relay(input), bool(last & (1u << input)));
        // Reading an input outside the count also gives false.
        QVERIFY(!model->relay(8));
    }

    void priority_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("stored");
        QTest::newRow("HIGH-IN") << 0 << true << 0;
        QTest::newRow("USB") << 4 << true << 4;
        // Out-of-range priorities send nothing and leave the stored value at its initial 0.
        QTest::newRow("beyond") << 5 << false << 0;
        QTest::newRow("negative") << -1 << false << 0;
    }
    void priority()
    {
        QFETCH(int, priority);
        QFETCH(bool, written);
        QFETCH(int, stored);
        m_rig->data->setInputPriority(priority);
        QVERIFY(m_rig->waitForWrites());
        QCOMPARE(m_rig->receivedOf(CmdSetInputPriority).size(), written ? 1 : 0);
        QCOMPARE(m_rig->data->inputPriority(), stored);
    }

private:
    // Declared before m_rig, so it is destroyed after the rig.
    ScriptedPrompt m_prompt;
    std::unique_ptr<CoreRig> m_rig;
};

QTEST_GUILESS_MAIN(TestInputMixing)
#include "tst_inputmixing.moc"
