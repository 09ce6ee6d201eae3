/*
 * Checks the parameter store against the simulated amplifier's defaults and against its own read
 * rules. Each test builds a store for an output and input count, writes raw fields through
 * block(), channel(), settings() or subMic(), and then checks what the read accessors report. The
 * cases cover zeros outside the output count and outside band or selector ranges, factory values
 * under EQ bypass, truncated integers, and mix entries chosen by the input source. The later tests
 * check that whole-record loads accept only an exact byte count, and that the modified check
 * compares just the channel section against a snapshot taken with setSnapshot.
 */
#include "params/DspParamStore.h"
#include "sim/SimDefaults.h"

#include <QtTest>

// Read rules, whole-record copies and the modified check of the parameter store.
class TestDspParamStore : public QObject
{
    Q_OBJECT

private slots:
    // The simulator builds a fresh amplifier's area from the documented values
    // with code of its own: the program's default filling must give the same bytes.
    void defaultsMatchTheSimulatedAmplifier_data()
    {
        // Each row is one output and input combination, down to a store with no channels at all.
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("inputs");
        QTest::newRow("12 out, 8 in") << 12 << 8;
        QTest::newRow("6 out, 4 in") << 6 << 4;
        QTest::newRow("10 out, 6 in") << 10 << 6;
        QTest::newRow("12 out, 14 in") << 12 << 14;
        QTest::newRow("none") << 0 << 0;
    }
    void defaultsMatchTheSimulatedAmplifier()
    {
        QFETCH(int, outputs);
        QFETCH(int, inputs);
        // The comparison is on raw bytes, so every byte of the two areas must agree, including
        // channels beyond the output count, and not only the documented fields.
        DspParamArea programs;
        DspParamStore::fillDefaults(programs, outputs, inputs);
        const DspParamArea simulated = simDefaultArea(outputs, inputs);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&programs), sizeof programs),
                 QByteArray(reinterpret_cast<const char*>(&simulated), sizeof simulated));
    }

    // A few documented values, as the simulator holds them.
    void simulatedDefaultsFollowTheDocumentedValues()
    {
        // These reads go straight to the simulator's area with no store involved, so they fix the
        // reference that the previous test compares against.
        const DspParamArea area = simDefaultArea(12, 8);
        const ChannelParams& odd = area.block.channels[1];
        QCOMPARE(float(odd.stereoMix[4].gainDb[0]), -40.0f);
        QCOMPARE(float(odd.stereoMix[4].gainDb[1]), -15.0f);
        QCOMPARE(float(odd.analogMix[1].on[1]), 1.0f);
        QCOMPARE(float(odd.filters[17].freqHz), 1000.0f);
        QCOMPARE(float(odd.filters[kLowPassFilter].freqHz), 20000.0f);
        QCOMPARE(qint32(area.block.channels[5].speakerType), 20);
        QCOMPARE(qint32(area.block.channels[9].speakerType), 0);
        QCOMPARE(float(area.subMic.micEq[2].freqHz), 600.0f);
        QCOMPARE(qint32(area.subMic.subSource), 2);
        QCOMPARE(quint32(area.block.settings.dspVersion), 0x20180104u);
    }

    void channelReadsStopAtTheOutputCount()
    {
        // With 6 outputs, indices 0 to 5 read from the block. Index 6 and index -1 read as 0 for
        // every accessor below, and channel() returns null instead of a pointer to the record.
        DspParamStore store(6, 4);
        store.block().channels[6].gainDb = 3.0f; // the record exists beyond N
        QCOMPARE(store.channelValue(5, &ChannelParams::gainDb), 0.5f);
        QCOMPARE(store.channelValue(6, &ChannelParams::gainDb), 0.0f);
        QCOMPARE(store.channelValue(-1, &ChannelParams::gainDb), 0.0f);
        QCOMPARE(store.channelValue(0, &ChannelParams::speakerType), 3);
        QCOMPARE(store.filterFreq(6, 5), 0);
        QCOMPARE(store.mixGain(6, 0), 0.0f);
        QVERIFY(!store.channel(6));

        // The count follows the current model.
        int outputs = 8;
        // Once a count source is set, reads ask it at call time instead of using the constructor's
        // count. So changing outputs later moves the limit: 8 exposes channel 6 with its 3.0 gain,
        // and 2 hides channel 5.
        store.setOutputCountSource([&outputs] { return outputs; });
        QCOMPARE(store.channelValue(6, &ChannelParams::gainDb), 3.0f);
        outputs = 2;
        QCOMPARE(store.channelValue(5, &ChannelParams::gainDb), 0.0f);
    }

    void filterIndexOutsideRangeReadsZero()
    {
        DspParamStore store(8, 4);
        // Both -1 and 33 lie outside the band range, and each of the five filter accessors returns
        // 0 for them.
        for (int b : {-1, 33}) {
            QCOMPARE(store.filterGain(0, b), 0.0f);
            QCOMPARE(store.filterFreq(0, b), 0);
            QCOMPARE(store.filterQ(0, b), 0.0f);
            QCOMPARE(store.filterType(0, b), 0);
            QCOMPARE(store.filterEnable(0, b), 0.0f);
        }
    }

    void crossoverGainIsTheSlope_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<float>("enable");
        QTest::addColumn<float>("gain");
        // For crossover bands, filterGain reports a slope derived from enable, not the stored
        // gain. Each step of enable counts as -6 dB, so 2 gives -12 and 8 gives -48.
        QTest::newRow("low-pass off") << kLowPassFilter << 0.0f << 0.0f;
        QTest::newRow("low-pass 12 dB") << kLowPassFilter << 2.0f << -12.0f;
        QTest::newRow("high-pass 48 dB") << kHighPassFilter << 8.0f << -48.0f;
    }
    void crossoverGainIsTheSlope()
    {
        QFETCH(int, filter);
        QFETCH(float, enable);
        QFETCH(float, gain);
        DspParamStore store(8, 4);
        store.block().channels[1].filters[filter].enable = enable;
        QCOMPARE(store.filterGain(1, filter), gain);
    }

    void bypassedChannelShowsTheFactoryEq()
    {
        DspParamStore store(8, 4);
        // channel() hands back a writable pointer into the live block, so edits made through it
        // are what the accessors read.
        ChannelParams& ch = *store.channel(2);
        ch.filters[5] = FilterParams{0.0f, 1000.0f, 6.0f, 2.0f, 8.0f};
        ch.filters[kLowPassFilter] = FilterParams{3.0f, 5000.9f, -3.0f, 1.5f, 4.0f};
        ch.eqBypass = 1.0f;

        // Under eqBypass, an ordinary band reports frequency, gain and Q from the factory copy,
        // here 63 Hz, 0 dB and Q 5.8 for band 5. Enable and type still come from the channel.
        QCOMPARE(store.filterFreq(2, 5), 63);
        QCOMPARE(store.filterGain(2, 5), 0.0f);
        QCOMPARE(store.filterQ(2, 5), 5.8f);
        QCOMPARE(store.filterEnable(2, 5), 0.0f); // enable and type stay live
        QCOMPARE(store.filterType(2, 5), 8);
        // The low-pass band ignores bypass. Enable 3 gives -18 dB by the slope rule, and 5000.9 Hz
        // truncates to 5000.
        QCOMPARE(store.filterGain(2, kLowPassFilter), -18.0f); // crossovers stay live
        QCOMPARE(store.filterFreq(2, kLowPassFilter), 5000);
        QCOMPARE(store.filterQ(2, kLowPassFilter), 1.5f);
        // Channel 3 reads 63 because it still holds the factory default, not because bypass
        // reached it.
        QCOMPARE(store.filterFreq(3, 5), 63); // other channels unaffected

        // The channel's own values are kept and show again without bypass.
        ch.eqBypass = 0.0f;
        QCOMPARE(store.filterFreq(2, 5), 1000);
        QCOMPARE(store.filterGain(2, 5), 6.0f);
        QCOMPARE(store.filterQ(2, 5), 2.0f);
    }

    void filterValuesTruncateTowardZero()
    {
        DspParamStore store(8, 4);
        FilterParams& band = store.channel(0)->filters[0];
        band.freqHz = 99.9f;
        band.type = 8.7f;
        // Integer readers cut toward zero with no rounding: 99.9 becomes 99 and a type of 8.7
        // becomes 8.
        QCOMPARE(store.filterFreq(0, 0), 99);
        QCOMPARE(store.filterType(0, 0), 8);
        band.freqHz = std::numeric_limits<float>::quiet_NaN(); // garbled data
        // A NaN frequency reads as 0 instead of going through a plain float-to-int cast, whose
        // result for NaN is undefined.
        QCOMPARE(store.filterFreq(0, 0), 0);
    }

    void storedSelectorsFallBack_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("scene");
        // Input source accepts 0 to 4 and falls back to 1. Default scene accepts 0 to 9 and falls
        // back to 0. So stored values 5 to 9 separate the two rules.
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("4") << 4 << 4 << 4;
        QTest::newRow("5") << 5 << 1 << 5;
        QTest::newRow("7") << 7 << 1 << 7;
        QTest::newRow("9") << 9 << 1 << 9;
        QTest::newRow("10") << 10 << 1 << 0;
        QTest::newRow("12") << 12 << 1 << 0;
        QTest::newRow("-1") << -1 << 1 << 0;
    }
    void storedSelectorsFallBack()
    {
        QFETCH(int, stored);
        QFETCH(int, source);
        QFETCH(int, scene);
        DspParamStore store(8, 4);
        store.settings().inputSource = stored;
        store.settings().defaultScene = stored;
        QCOMPARE(store.inputSource(), source);
        QCOMPARE(store.defaultScene(), scene);
    }

    void mixEntryFollowsTheInputSource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("input");
        QTest::addColumn<float>("gain"); // 0 = no entry
        // Sources 0 and 1 index analogMix[source] by input. Sources 2 to 4 use stereoMix row
        // source minus 2, with the column set by the input's parity. For example, source 3 with
        // input 3 picks row 1, column 1, so the gain is 300 + 10 + 1 = 311.
        QTest::newRow("analog 0, input 2") << 0 << 2 << 102.0f;
        QTest::newRow("analog 1, input 13") << 1 << 13 << 213.0f;
        QTest::newRow("analog 1, input 14") << 1 << 14 << 0.0f;
        QTest::newRow("BT, input 0") << 2 << 0 << 300.0f;
        QTest::newRow("SPDIF, input 3") << 3 << 3 << 311.0f;
        QTest::newRow("USB, input 4") << 4 << 4 << 320.0f;
        QTest::newRow("negative input") << 0 << -1 << 0.0f;
        QTest::newRow("source 5") << 5 << 0 << 0.0f;
        QTest::newRow("source -1") << -1 << 0 << 0.0f;
    }
    void mixEntryFollowsTheInputSource()
    {
        QFETCH(int, source);
        QFETCH(int, input);
        QFETCH(float, gain);
        DspParamStore store(8, 4);
        // Every entry of channel 1 gets a distinct gain and is switched on.
        ChannelParams& ch = *store.channel(1);
        // The gains encode where they sit, 100 * (s + 1) + i for analog entries and 300 + 10 * row
        // + column for stereo rows, so the returned value shows which entry was picked.
        for (int s = 0; s < 2; ++s) {
            for (int i = 0; i < kMixInputs; ++i) {
                ch.analogMix[s].gainDb[i] = float(100 * (s + 1) + i);
                ch.analogMix[s].on[i] = 1.0f;
            }
        }
        for (int r = 0; r < kStereoMixRows; ++r) {
            for (int j = 0; j < 2; ++j) {
                ch.stereoMix[r].gainDb[j] = float(300 + 10 * r + j);
                ch.stereoMix[r].on[j] = 1.0f;
            }
        }
        store.settings().inputSource = source;

        // All four accessors must pick the same entry, so they agree on whether one exists.
        QCOMPARE(store.mixGain(1, input), gain);
        QCOMPARE(store.mixOn(1, input), gain != 0.0f);
        QCOMPARE(store.mixGainField(1, input) != nullptr, gain != 0.0f);
        QCOMPARE(store.mixOnField(1, input) != nullptr, gain != 0.0f);
    }

    void micEqBandsOutsideRange()
    {
        DspParamStore store(8, 4);
        // Band 4 is the last valid one. For bands 5 and -1 the gain reads 0, but Q falls back to
        // 0.7 instead of 0.
        store.subMic().micEq[4].gainDb = 4.5f;
        QCOMPARE(store.micEqGain(4), 4.5f);
        QCOMPARE(store.micEqQ(4), 3.0f);
        for (int k : {5, -1}) {
            QCOMPARE(store.micEqGain(k), 0.0f);
            QCOMPARE(store.micEqQ(k), 0.7f);
        }
    }

    void occupiedSlotsFromTheMask()
    {
        DspParamStore store(8, 4);
        // Only the low ten bits map to slots 0 to 9. The bits set from 10 upward must not add
        // entries to the list.
        store.settings().sceneMask = 0xFFFFFC00u | (1u << 0) | (1u << 2) | (1u << 9);
        const QList<bool> expected = {true,  false, true,  false, false,
                                      false, false, false, false, true};
        QCOMPARE(store.occupiedSlots(), expected);
    }

    void volumePercent_data()
    {
        QTest::addColumn<double>("dB");
        QTest::addColumn<int>("percent");
        // The scale runs from -40 dB at 0 percent to 6 dB at 100 percent. Values below the floor
        // are not clamped and give a negative percent, such as -22 for -50 dB.
        QTest::newRow("floor") << -40.0 << 0;
        QTest::newRow("top") << 6.0 << 100;
        QTest::newRow("0 dB") << 0.0 << 87;
        QTest::newRow("below floor") << -50.0 << -22;
        QTest::newRow("rounds down") << -16.8 << 50;
    }
    void volumePercent()
    {
        QFETCH(double, dB);
        QFETCH(int, percent);
        QCOMPARE(DspParamStore::volumePercent(dB), percent);
    }
    void volumePercentRoundTrips()
    {
        // Converting every whole percent to dB and back must return the same percent, so the two
        // conversions stay inverse at each step from 0 to 100.
        for (int percent = 0; percent <= 100; ++percent)
            QCOMPARE(DspParamStore::volumePercent(DspParamStore::volumeDb(percent)), percent);
        QCOMPARE(DspParamStore::volumeDb(0), -40.0);
        QCOMPARE(DspParamStore::volumeDb(100), 6.0);
    }

    void wholeRecordCopiesNeedTheExactSize_data()
    {
        QTest::addColumn<int>("record"); // 0 block, 1 settings, 2 sub/mic, 3 channel section
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("taken");
        // These are the exact byte counts of the block, settings, sub/mic and channel-section
        // records. A settings load of block size is rejected as well.
        const int sizes[] = {12004, 96, 168, 11908};
        const char* names[] = {"block", "settings", "sub/mic", "channel section"};
        for (int r = 0; r < 4; ++r) {
            QTest::addRow("%s exact", names[r]) << r << sizes[r] << true;
            QTest::addRow("%s one short", names[r]) << r << sizes[r] - 1 << false;
            QTest::addRow("%s one long", names[r]) << r << sizes[r] + 1 << false;
        }
        QTest::newRow("block empty") << 0 << 0 << false;
        QTest::newRow("settings of block size") << 1 << 12004 << false;
    }
    void wholeRecordCopiesNeedTheExactSize()
    {
        QFETCH(int, record);
        QFETCH(int, size);
        QFETCH(bool, taken);
        DspParamStore store(8, 4);
        // Joining blockBytes and subMicBytes gives one buffer over both live records, so a write
        // outside the loaded record shows up as a changed byte.
        const UCharBuffer before = store.blockBytes() + store.subMicBytes();
        // The fill byte 0x41 marks which positions a load wrote.
        const UCharBuffer data(size, quint8(0x41));
        bool result = false;
        switch (record) {
        case 0:
            result = store.loadBlock(data);
            break;
        case 1:
            result = store.loadSettings(data);
            break;
        case 2:
            result = store.loadSubMic(data);
            break;
        case 3:
            result = store.loadChannelSection(data);
            break;
        }
        QCOMPARE(result, taken);
        const UCharBuffer after = store.blockBytes() + store.subMicBytes();
        // A rejected load must leave every byte as it was.
        if (!taken) {
            QCOMPARE(after, before);
            return;
        }
        // Exactly the record's bytes changed.
        const int starts[] = {0, 11908, 12004, 0};
        for (int i = 0; i < after.size(); ++i) {
            const bool inside = i >= starts[record] && i < starts[record] + size;
            QCOMPARE(after.at(i), inside ? quint8(0x41) : before.at(i));
        }
        // The factory copy never changes.
        QCOMPARE(float(store.factory().block.channels[0].filters[5].freqHz), 63.0f);
    }

    void modifiedCheckComparesTheChannelSection()
    {
        DspParamStore store(8, 4);
        // Without a snapshot there is nothing to compare, so the store reports itself modified.
        QVERIFY(!store.hasSnapshot());
        QVERIFY(store.isModified()); // no snapshot yet

        // A snapshot one byte shorter than the channel section is refused, and the store stays
        // without one.
        QVERIFY(!store.setSnapshot(UCharBuffer(11907, 0)));
        QVERIFY(!store.hasSnapshot());
        QVERIFY(store.setSnapshot(store.channelSection()));
        QVERIFY(!store.isModified());

        store.settings().inVolDb = -3.0f; // outside the channel section
        QVERIFY(!store.isModified());

        store.block().reserved[3] = 1; // last byte of the section
        QVERIFY(store.isModified());
        store.block().reserved[3] = 0;
        QVERIFY(!store.isModified());

        store.block().channels[11].delayMs = 0.01f; // a channel beyond N counts too
        QVERIFY(store.isModified());
        // A new snapshot of the current section becomes the baseline again.
        QVERIFY(store.setSnapshot(store.channelSection()));
        QVERIFY(!store.isModified());
    }
};

// Builds a main that runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestDspParamStore)
#include "tst_dspparamstore.moc"
