#include "app/StyleSheets.h"
#include "device/ModelTable.h"
#include "params/DspParamBlock.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/Slider.h"
#include "ui/frame/TitleBar.h"
#include "ui/input/DevSourceSelector.h"
#include "ui/input/InputCfgBox.h"
#include "ui/input/InputCfgPage.h"
#include "ui/input/InputCfgTitle.h"
#include "ui/input/SubMixPanel.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// One mix write as the amplifier received it.
struct MixWrite
{
    CmdCode cmd;
    int channel;
    quint32 value; // the mask, or the input of a gain write
    float gain;    // gain writes only
    int source;

    bool operator==(const MixWrite& other) const
    {
        return cmd == other.cmd && channel == other.channel && value == other.value &&
               gain == other.gain && source == other.source;
    }
};

QDebug operator<<(QDebug debug, const MixWrite& w)
{
    return debug << Qt::hex << w.cmd << Qt::dec << w.channel << w.value << w.gain << w.source;
}

MixWrite maskWrite(int channel, quint32 mask, int source)
{
    return {CmdSetMixMask, channel, mask, 0.0f, source};
}

MixWrite gainWrite(int channel, int input, float gain, int source)
{
    return {CmdSetMixGain, channel, quint32(input), gain, source};
}

float wordAsFloat(quint32 word)
{
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

SimAmplifier::Config modelWith(int high, int low, quint8 sourceCaps = 0x08)
{
    SimAmplifier::Config config;
    config.highInputs = high;
    config.lowInputs = low;
    config.sourceCaps = sourceCaps;
    return config;
}

} // namespace

// The input page against the simulated amplifier: the source selector with
// its sub-source rule, the mixing grid's rows, masks, gains and mix memory,
// and the sub-source mixer of the title bar.
class TestInputPage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        m_page.reset();
        m_selector.reset();
        m_mixer.reset();
        m_rig.reset();
    }

    // Rows for every input a mix row of the parameter block holds, whatever
    // the counts at start-up.
    void gridStartsWithRowsForTheStartCounts()
    {
        start();
        QCOMPARE(m_page->rowCount(), kMixInputs);
        QCOMPARE(m_page->columnCount(), 12);
        QVERIFY(!m_page->box(kMixInputs, 0));
        QVERIFY(!m_page->box(0, 12));
        QCOMPARE(m_page->box(3, 5)->input(), 3);
        QCOMPARE(m_page->box(3, 5)->channel(), 5);
    }

    // Rows shown per source; titles follow the cells.
    void rowsPerSource_data()
    {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("source");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("high 8") << 8 << 8 << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("Kesta-M low") << 8 << 8 << 1 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("low 4") << 8 << 4 << 1 << QList<int>{0, 1, 2, 3};
        QTest::newRow("aux") << 8 << 2 << 1 << QList<int>{0, 1};
        QTest::newRow("SPDIF") << 8 << 8 << 3 << QList<int>{2, 3};
        // The amplifier reports more inputs than the start-up counts.
        QTest::newRow("high 10") << 10 << 10 << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("low 12, BT") << 12 << 12 << 2 << QList<int>{0, 1};
        QTest::newRow("high 14") << 14 << 6 << 0
                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    }
    void rowsPerSource()
    {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(int, source);
        QFETCH(QList<int>, rows);
        start(modelWith(high, low));
        m_rig->data->setInputSource(source);
        for (int row = 0; row < m_page->rowCount(); ++row) {
            QCOMPARE(m_page->title(row)->isVisibleTo(m_page.get()), rows.contains(row));
            QCOMPARE(m_page->box(row, 0)->isVisibleTo(m_page.get()), rows.contains(row));
            QCOMPARE(m_page->box(row, 11)->isVisibleTo(m_page.get()), rows.contains(row));
        }
    }

    // A grid row of a reported input mixes it into the amplifier.
    void inputAboveTheStartCountsIsMixed()
    {
        start(modelWith(10, 10));
        m_rig->data->setInputSource(0);
        m_page->box(9, 0)->volumeSwitch()->click();
        QVERIFY(m_rig->waitForWrites());
        QCOMPARE(m_rig->receivedOf(CmdSetMixMask).last().payloadWord(1), 0x201u);
        QVERIFY(m_rig->data->mixOn(0, 9));
        QCOMPARE(m_rig->amplifier.blockBytes(), m_rig->device->params().blockBytes());
    }

    // The head row names the model's output channels, each over its column
    // at every width.
    void columnHeadsNameTheOutputsOverTheirColumns_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("outputs");
        QTest::newRow("12 outputs") << ModelTable::kKestaM << 12;
        QTest::newRow("6 outputs") << ModelTable::kKestaB << 6;
    }
    void columnHeadsNameTheOutputsOverTheirColumns()
    {
        QFETCH(quint32, model);
        QFETCH(int, outputs);
        SimAmplifier::Config config;
        config.modelCode = model;
        start(config);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        for (const QSize size : {QSize(1100, 480), QSize(900, 420)}) {
            m_page->resize(size);
            QTRY_COMPARE(m_page->size(), size);
            m_page->layout()->activate();
            for (int column = 0; column < m_page->columnCount(); ++column) {
                QLabel* head = m_page->columnHead(column);
                QCOMPARE(head->isVisible(), column < outputs);
                QCOMPARE(head->text(), QStringLiteral("CH%1").arg(column + 1));
                if (column >= outputs)
                    continue;
                const QRect cell = m_page->box(0, column)->geometry();
                QCOMPARE(head->geometry().left(), cell.left());
                QCOMPARE(head->geometry().right(), cell.right());
                QVERIFY(head->geometry().bottom() < cell.top());
            }
        }
    }

    // An off cell's gain is disabled and says how to enable it; the switch
    // is large enough to see and carries a name.
    void offCellExplainsHowToEnableIt()
    {
        start();
        m_rig->data->setInputSource(0);
        InputCfgBox* cell = m_page->box(1, 0); // off by default
        QVERIFY(!cell->volumeEdit()->isEnabled());
        QVERIFY(cell->volumeEdit()->toolTip().contains(QStringLiteral("switch it on")));
        QVERIFY(cell->volumeSlider()->toolTip().contains(QStringLiteral("switch it on")));
        QVERIFY(cell->volumeSwitch()->width() >= 14 && cell->volumeSwitch()->height() >= 14);
        QCOMPARE(cell->volumeSwitch()->accessibleName(),
                 QStringLiteral("Input 2 to CH1 mix switch"));
        cell->volumeSwitch()->click();
        QVERIFY(cell->volumeEdit()->isEnabled());
        QVERIFY(cell->volumeEdit()->toolTip().isEmpty());
    }

    // With the program's style sheet the switch draws its image over the whole
    // button in both states, not as a dot inside the general button padding.
    void cellSwitchDrawsItsImageAtFullSize()
    {
        StyleSheets::apply();
        const auto unstyle = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        start();
        m_rig->data->setInputSource(0);
        InputCfgBox* cell = m_page->box(1, 0);
        QPushButton* button = cell->volumeSwitch();
        for (const bool on : {false, true}) {
            cell->showCell(InputCfgBox::kMinGain, on);
            button->ensurePolished();
            QStyleOptionButton option;
            option.initFrom(button);
            option.state |= on ? QStyle::State_On : QStyle::State_Off;
            const QRect image =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QVERIFY2(image.width() >= 14 && image.height() >= 14,
                     qPrintable(QStringLiteral("%1 x %2 with the switch %3")
                                    .arg(image.width())
                                    .arg(image.height())
                                    .arg(on ? "on" : "off")));
        }
    }

    // Relay buttons: one per input the model has, on the analogue sources;
    // each writes the whole relay mask with its own bit changed.
    void relayButtonsPerSource_data()
    {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("source");
        QTest::addColumn<QList<int>>("relays");
        QTest::newRow("high 8") << 8 << 8 << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("low 4 of 8") << 8 << 4 << 1 << QList<int>{0, 1, 2, 3};
        QTest::newRow("BT") << 8 << 8 << 2 << QList<int>{};
        // The parameter block keeps twelve relay flags.
        QTest::newRow("high 14") << 14 << 8 << 0
                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }
    void relayButtonsPerSource()
    {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(int, source);
        QFETCH(QList<int>, relays);
        start(modelWith(high, low));
        m_rig->data->setInputSource(source);
        for (int row = 0; row < m_page->rowCount(); ++row) {
            QCOMPARE(m_page->title(row)->relayButton()->isVisibleTo(m_page->title(row)),
                     relays.contains(row));
        }
    }

    void relayButtonsWriteTheAmplifier()
    {
        start();
        m_rig->data->setInputSource(0);
        const QList<std::pair<int, quint32>> clicks = {{2, 0x04}, {7, 0x84}, {2, 0x80}};
        for (const auto& [row, mask] : clicks) {
            m_page->title(row)->relayButton()->click();
            QVERIFY(m_rig->waitForWrites());
            QCOMPARE(m_rig->receivedOf(CmdSetInputRelays).last().payloadWord(0), mask);
            for (int input = 0; input < 8; ++input)
                QCOMPARE(m_rig->data->relay(input), bool(mask & (1u << input)));
        }
        QCOMPARE(m_rig->amplifier.blockBytes(), m_rig->device->params().blockBytes());
        // A fresh load shows what the amplifier holds.
        m_page->title(7)->relayButton()->setChecked(false);
        m_page->syncDisplay();
        QVERIFY(m_page->title(7)->relayButton()->isChecked());
        QVERIFY(!m_page->title(2)->relayButton()->isChecked());
    }

    void titleTexts_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("side");
        QTest::newRow("high") << 8 << 0 << 2 << "3"
                              << "HIGH IN"
                              << "";
        QTest::newRow("low") << 8 << 1 << 0 << "1"
                             << "LOW IN"
                             << "";
        QTest::newRow("aux") << 2 << 1 << 1 << "2"
                             << "AUX"
                             << "";
        QTest::newRow("BT") << 8 << 2 << 1 << ""
                            << "BT IN"
                            << "R";
        QTest::newRow("SPDIF") << 8 << 3 << 2 << ""
                               << "SPDIF IN"
                               << "L";
        QTest::newRow("DSD") << 8 << 4 << 5 << ""
                             << "DSD IN"
                             << "R";
    }
    void titleTexts()
    {
        QFETCH(int, low);
        QFETCH(int, source);
        QFETCH(int, row);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, side);
        start(modelWith(8, low));
        m_rig->data->setInputSource(source);
        const InputCfgTitle::Texts texts = m_page->title(row)->texts();
        QCOMPARE(texts.number, number);
        QCOMPARE(texts.name, name);
        QCOMPARE(texts.side, side);
    }

    // Switching a cell on the high-level source of a model with fewer
    // low-level inputs keeps the inputs above the low-level count on.
    void maskKeepsInputsAboveTheLowCount()
    {
        start(modelWith(8, 4));
        m_rig->data->setInputSource(0);
        m_rig->data->setMixMask(0, 0x61); // inputs 0, 5 and 6 on
        m_page->syncDisplay();
        m_page->box(1, 0)->volumeSwitch()->click();
        QVERIFY(m_rig->waitForWrites());
        QCOMPARE(m_rig->receivedOf(CmdSetMixMask).last().payloadWord(1), 0x63u);
        for (int input : {0, 1, 5, 6})
            QVERIFY(m_rig->data->mixOn(0, input));
        QVERIFY(!m_rig->data->mixOn(0, 7));
    }

    // The mask of each source: the cell's bit changes, every other stored
    // flag stays.
    void maskOnEverySource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("channel");
        QTest::addColumn<quint32>("mask");
        // Defaults: analogue identity (channel c takes input c), digital even
        // channels left, odd channels right.
        QTest::newRow("high, cell (2, 0) on") << 0 << 2 << 0 << 0x05u;
        QTest::newRow("low, own cell off") << 1 << 3 << 3 << 0x00u;
        QTest::newRow("BT, right of channel 0 on") << 2 << 1 << 0 << 0x30u;
        QTest::newRow("SPDIF, right of channel 0 on") << 3 << 3 << 0 << 0xC0u;
        QTest::newRow("USB, left of channel 1 on") << 4 << 4 << 1 << 0x300u;
        QTest::newRow("USB, right of channel 1 off") << 4 << 5 << 1 << 0x000u;
    }
    void maskOnEverySource()
    {
        QFETCH(int, source);
        QFETCH(int, row);
        QFETCH(int, channel);
        QFETCH(quint32, mask);
        start();
        m_rig->data->setInputSource(source);
        m_page->box(row, channel)->volumeSwitch()->click();
        QVERIFY(m_rig->waitForWrites());
        const CmdPacket sent = m_rig->receivedOf(CmdSetMixMask).last();
        QCOMPARE(sent.payloadWord(0), quint32(channel));
        QCOMPARE(sent.payloadWord(1), mask);
        QCOMPARE(sent.payloadWord(5), quint32(source));
    }

    // A cell switched off and on again gets back the gain it last had while
    // on, also after the grid was refreshed in between; -40 dB set while on
    // is not remembered.
    void switchedOnAgainRestoresRememberedGain()
    {
        start();
        m_rig->data->setInputSource(0);
        InputCfgBox* cell = m_page->box(2, 2); // on at 0 dB by default
        cell->volumeEdit()->setValue(-12.5);
        cell->volumeEdit()->setValue(-40.0);
        QCOMPARE(m_rig->data->mixGain(2, 2), -40.0);
        cell->volumeSwitch()->click(); // off
        QVERIFY(!cell->volumeSlider()->isEnabled());
        m_page->syncDisplay();
        cell->volumeSwitch()->click(); // on again
        QCOMPARE(cell->volumeEdit()->value(), -12.5);
        QCOMPARE(cell->volumeSlider()->value(), -12.5);
        QVERIFY(cell->volumeSlider()->isEnabled());
        QCOMPARE(m_rig->data->mixGain(2, 2), -12.5);
        QVERIFY(m_rig->data->mixOn(2, 2));
    }

    // The memory is kept per source.
    void memoryPerSource()
    {
        start();
        m_rig->data->setInputSource(2);
        InputCfgBox* left = m_page->box(0, 0); // BT left into channel 0: on at -15
        left->volumeSlider()->setValue(-7.0);
        clickSource(0);
        clickSource(2);
        left->volumeSwitch()->click();
        left->volumeSwitch()->click();
        QCOMPARE(left->volumeEdit()->value(), -7.0);
    }

    // End to end: the writes of a sequence of grid edits, in order, and the
    // amplifier's block equal to the program's afterwards.
    void gridEditsReachTheAmplifierInOrder()
    {
        start();
        m_rig->data->setInputSource(0);
        QVERIFY(m_rig->waitForWrites());
        const int before = m_rig->receivedCodes().size();

        // Each edit's writes are waited for: a newer value for the same mix
        // entry would otherwise replace one still waiting for the link.
        InputCfgBox* cell = m_page->box(1, 0);
        const QList<std::function<void()>> edits = {
            [&] { cell->volumeSwitch()->click(); },      // on: mask, then the remembered 0 dB
            [&] { cell->volumeEdit()->setValue(-6.5); }, // gain
            [&] { cell->volumeSwitch()->click(); },      // off: mask, then -40
            [&] { m_page->box(0, 3)->volumeSwitch()->click(); }, // channel 3 takes input 0 too
            [&] { clickSource(3); },                             // SPDIF
            [&] { m_page->box(3, 2)->volumeSwitch()->click(); }, // right into channel 2
            [&] { m_page->box(3, 2)->volumeSlider()->setValue(-20.0); },
        };
        for (const auto& edit : edits) {
            edit();
            QVERIFY(m_rig->waitForWrites());
        }

        QList<MixWrite> writes;
        const QList<CmdPacket> received = m_rig->backend.received(m_rig->port);
        for (qsizetype i = before; i < received.size(); ++i) {
            const CmdPacket& p = received.at(i);
            if (p.cmd == CmdSetMixMask)
                writes.append(
                    maskWrite(int(p.payloadWord(0)), p.payloadWord(1), int(p.payloadWord(5))));
            else if (p.cmd == CmdSetMixGain)
                writes.append(gainWrite(int(p.payloadWord(0)), int(p.payloadWord(2)),
                                        wordAsFloat(p.payloadWord(3)), int(p.payloadWord(5))));
        }
        const QList<MixWrite> expected = {
            maskWrite(0, 0x03, 0),      gainWrite(0, 1, 0.0f, 0),   gainWrite(0, 1, -6.5f, 0),
            maskWrite(0, 0x01, 0),      gainWrite(0, 1, -40.0f, 0), maskWrite(3, 0x09, 0),
            gainWrite(3, 0, 0.0f, 0),   maskWrite(2, 0xC0, 3),      gainWrite(2, 3, 0.0f, 3),
            gainWrite(2, 3, -20.0f, 3),
        };
        QCOMPARE(writes, expected);
        QCOMPARE(m_rig->amplifier.blockBytes(), m_rig->device->params().blockBytes());
        QCOMPARE(m_rig->amplifier.subMicBytes(), m_rig->device->params().subMicBytes());
    }

    void selectorNamesPerModel_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("sourceCaps");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("fifth");
        QTest::addColumn<bool>("spdifShown");
        QTest::newRow("LOW-IN, SPDIF, DSD") << 8 << 0x08 << "LOW-IN"
                                            << "DSD" << true;
        QTest::newRow("AUX, USB, no SPDIF") << 2 << 0x20 << "AUX"
                                            << "USB" << false;
    }
    void selectorNamesPerModel()
    {
        QFETCH(int, low);
        QFETCH(int, sourceCaps);
        QFETCH(QString, second);
        QFETCH(QString, fifth);
        QFETCH(bool, spdifShown);
        start(modelWith(8, low, quint8(sourceCaps)));
        QCOMPARE(m_selector->button(1)->text(), second);
        QCOMPARE(m_selector->button(4)->text(), fifth);
        QCOMPARE(m_selector->button(3)->isVisibleTo(m_selector.get()), spdifShown);
    }

    // Source changes through the buttons keep the sub source in the other
    // class; the sub-source list follows the main source at once.
    void sourceChangesKeepSubSourceOfOtherClass()
    {
        start();
        QCOMPARE(m_rig->data->subSource(), 2); // BT
        clickSource(1);                        // LOW-IN: sub BT stays
        QCOMPARE(m_rig->data->subSource(), 2);
        QCOMPARE(m_mixer->sourceBox()->currentText(), QString("BT"));
        clickSource(3); // SPDIF: sub becomes LOW-IN (no analogue seen)
        QCOMPARE(m_rig->data->inputSource(), 3);
        QCOMPARE(m_rig->data->subSource(), 1);
        QCOMPARE(items(m_mixer->sourceBox()), QStringList({"HIGH-IN", "LOW-IN"}));
        QCOMPARE(m_mixer->sourceBox()->currentText(), QString("LOW-IN"));
        m_mixer->sourceBox()->setCurrentIndex(0); // HIGH-IN as sub
        QCOMPARE(m_rig->data->subSource(), 0);
        clickSource(0); // HIGH-IN: sub becomes BT, the last digital seen
        QCOMPARE(m_rig->data->subSource(), 2);
        QCOMPARE(items(m_mixer->sourceBox()), QStringList({"BT", "SPDIF", "DSD"}));
        QCOMPARE(m_selector->button(0)->isChecked(), true);
        QVERIFY(m_rig->waitForWrites());
        QCOMPARE(m_rig->amplifier.subMicBytes(), m_rig->device->params().subMicBytes());
    }

    void subMixerLevels_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("gain");
        QTest::addColumn<bool>("on");
        QTest::newRow("80%") << 3 << 0.8 << true;
        QTest::newRow("OFF") << 0 << 0.0 << false;
        QTest::newRow("100%") << 4 << 1.0 << true;
    }
    void subMixerLevels()
    {
        QFETCH(int, index);
        QFETCH(double, gain);
        QFETCH(bool, on);
        start();
        m_mixer->levelBox()->setCurrentIndex(2); // a start other than the rows
        m_mixer->levelBox()->setCurrentIndex(index);
        QCOMPARE(float(m_rig->data->subGain()), float(gain));
        QCOMPARE(m_rig->data->subOn(), on);
        QCOMPARE(m_mixer->levelBox()->currentIndex(), index);
    }

    void subMixerShowsStoredValuesWithoutWriting()
    {
        start(modelWith(8, 2, 0x00)); // AUX, no SPDIF, DSD
        m_rig->data->setInputSource(0);
        m_rig->data->setSubSource(4);
        m_rig->data->setSubGain(0.45f, true);
        QVERIFY(m_rig->waitForWrites());
        const int writes = m_rig->receivedOf(CmdSetSubChannel).size();
        m_mixer->syncDisplay();
        QCOMPARE(items(m_mixer->sourceBox()), QStringList({"BT", "DSD"}));
        QCOMPARE(m_mixer->sourceBox()->currentText(), QString("DSD"));
        QCOMPARE(m_mixer->levelBox()->currentText(), QString("50%"));
        QCOMPARE(m_mixer->titleLabel()->text(), QString("MIX SOURCE"));
        m_rig->data->setInputSource(2);
        QCOMPARE(items(m_mixer->sourceBox()), QStringList({"HIGH-IN", "AUX"}));
        QVERIFY(m_rig->waitForWrites());
        QCOMPARE(m_rig->receivedOf(CmdSetSubChannel).size(), writes);
        m_mixer->sourceBox()->setCurrentIndex(1); // AUX
        QCOMPARE(m_rig->data->subSource(), 1);
    }

    // The title bar shows the mixer in place of the priority selector for
    // models with the mixer, and the microphone page only with its bit.
    void titleBarMixerAndMicPage_data()
    {
        QTest::addColumn<int>("featureCaps");
        QTest::addColumn<quint32>("model");
        QTest::addColumn<bool>("mixer");
        QTest::addColumn<bool>("mic");
        QTest::newRow("both bits") << 0x09 << ModelTable::kKestaM << true << true;
        QTest::newRow("no bits") << 0x00 << ModelTable::kKestaM << false << false;
        QTest::newRow("mixer by model code") << 0x00 << ModelTable::kKestaN << true << false;
        QTest::newRow("mic only") << 0x08 << ModelTable::kKestaM << false << true;
    }
    void titleBarMixerAndMicPage()
    {
        QFETCH(int, featureCaps);
        QFETCH(quint32, model);
        QFETCH(bool, mixer);
        QFETCH(bool, mic);
        SimAmplifier::Config config;
        config.featureCaps = quint8(featureCaps);
        config.modelCode = model;
        start(config);
        TitleBar bar;
        bar.setSubMixer(new SubMixPanel);
        bar.doDspParamLoaded();
        QCOMPARE(bar.subMixerSlot()->isVisibleTo(&bar), mixer);
        QCOMPARE(bar.priorityBox()->isVisibleTo(&bar), !mixer);
        QCOMPARE(bar.pageButton(TitleBar::MicPage)->isVisibleTo(&bar), mic);
    }

private:
    void start(const SimAmplifier::Config& config = SimAmplifier::Config())
    {
        // The panels are built at start-up, before the amplifier tells its
        // counts, as in the program.
        m_rig = std::make_unique<CoreRig>(config);
        m_rig->plug();
        m_rig->start();
        m_page = std::make_unique<InputCfgPage>();
        m_selector = std::make_unique<DevSourceSelector>();
        m_mixer = std::make_unique<SubMixPanel>();
        QVERIFY(m_rig->waitForLoadSequence());
        // The device information arrives before the product name.
        QVERIFY(m_rig->devManager.infoValid());
        QVERIFY(m_rig->waitForWrites());
    }

    void clickSource(int source) { m_selector->button(source)->click(); }

    static QStringList items(const ComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }

    ScriptedPrompt m_prompt;
    std::unique_ptr<CoreRig> m_rig;
    std::unique_ptr<InputCfgPage> m_page;
    std::unique_ptr<DevSourceSelector> m_selector;
    std::unique_ptr<SubMixPanel> m_mixer;
};

QTEST_MAIN(TestInputPage)
#include "tst_inputpage.moc"
