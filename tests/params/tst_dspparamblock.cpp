/*
 * Pins the byte layout that DspParamStore::toBytes produces for a DspParamArea, and the defaults
 * that fillDefaults writes into it. The layout test sets one distinctive value per record kind and
 * finds it at an offset built from the record strides. The default tests first fill the whole area
 * with 0xA5, so any byte fillDefaults leaves untouched fails a comparison. Output and input counts
 * vary across rows, and a last case passes counts larger than the records hold.
 */
#include "params/DspParamStore.h"

#include <QtTest>

// Byte layout of the parameter records and their default construction.
class TestDspParamBlock : public QObject
{
    Q_OBJECT

    static QByteArray bytesAt(const UCharBuffer& data, int offset, int size = 4)
    {
        // Collects size bytes from offset into a QByteArray, so they compare directly with
        // QByteArray::fromHex.
        QByteArray out;
        for (int i = 0; i < size; ++i)
            out.append(char(data.at(offset + i)));
        return out;
    }

private slots:
    // Values land at the wire offsets in little-endian order on any host.
    void fieldsEncodeAtTheirOffsets()
    {
        DspParamArea area{};
        DspParamBlock& block = area.block;
        block.channels[0].gainDb = 0.5f;                 // 0x3F000000
        block.channels[1].delayMs = -2.0f;               // 0xC0000000
        block.channels[2].analogMix[1].on[13] = 1.0f;    // 0x3F800000
        block.channels[3].stereoMix[4].gainDb[1] = 0.5f; // 0x3F000000
        block.channels[4].speakerType = 0x01020304;
        block.channels[11].filters[kLowPassFilter].type = 4; // 0x40800000
        block.settings.inputSource = -2;                     // 0xFFFFFFFE
        block.settings.dspVersion = 0x20180104u;
        area.subMic.micEq[4].q = 3.0f; // 0x40400000
        area.subMic.subSource = 2;
        const UCharBuffer bytes = DspParamStore::toBytes(area);
        // Each channel offset below is its index times the 992-byte channel stride plus the
        // field's offset; the sub-mic offsets count from 12004.
        QCOMPARE(bytes.size(), 12172);

        QCOMPARE(bytesAt(bytes, 0), QByteArray::fromHex("0000003f"));
        QCOMPARE(bytesAt(bytes, 992 + 4), QByteArray::fromHex("000000c0"));
        QCOMPARE(bytesAt(bytes, 2 * 992 + 132 + 56 + 13 * 4), QByteArray::fromHex("0000803f"));
        QCOMPARE(bytesAt(bytes, 3 * 992 + 244 + 4 * 16 + 4), QByteArray::fromHex("0000003f"));
        // 0x01020304 stored little-endian reads back as 04 03 02 01 on any host.
        QCOMPARE(bytesAt(bytes, 4 * 992 + 324), QByteArray::fromHex("04030201"));
        // The 32*20 term reaches filter slot 32 in 20-byte filter records, where type is the fifth
        // float at +16; the same record puts q at +12 for the mic EQ check.
        QCOMPARE(bytesAt(bytes, 11 * 992 + 332 + 32 * 20 + 16), QByteArray::fromHex("00008040"));
        QCOMPARE(bytesAt(bytes, 11984), QByteArray::fromHex("feffffff"));
        QCOMPARE(bytesAt(bytes, 12000), QByteArray::fromHex("04011820"));
        QCOMPARE(bytesAt(bytes, 12004 + 68 + 4 * 20 + 12), QByteArray::fromHex("00004040"));
        QCOMPARE(bytesAt(bytes, 12004 + 8), QByteArray::fromHex("02000000"));

        // Reading back decodes the same bytes.
        QCOMPARE(qint32(block.settings.inputSource), -2);
        QCOMPARE(float(block.channels[1].delayMs), -2.0f);
    }

    void channelDefaults_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("inputs");
        // Three output counts times two input counts give six rows, named like N=8 M=4.
        for (int outputs : {6, 8, 12})
            for (int inputs : {4, 8})
                QTest::addRow("N=%d M=%d", outputs, inputs) << outputs << inputs;
    }
    void channelDefaults()
    {
        QFETCH(int, outputs);
        QFETCH(int, inputs);
        DspParamArea area;
        std::memset(&area, 0xA5, sizeof area); // the zero fill must reach every byte
        DspParamStore::fillDefaults(area, outputs, inputs);
        const DspParamBlock& block = area.block;

        // Defaults for all twelve slots; the speaker type is set even in slots past the model's
        // outputs.
        const int speakerTypes[12] = {3, 4, 1, 2, 19, 20, 0, 0, 0, 0, 0, 0};
        const float bandFreqs[31] = {20,   25,   31,   40,    50,    63,    80,   100,
                                     125,  160,  200,  250,   315,   400,   500,  630,
                                     800,  1000, 1250, 1600,  2000,  2500,  3150, 4000,
                                     5000, 6300, 8000, 10000, 12500, 16000, 20000};
        for (int c = 0; c < kMaxOutputChannels; ++c) {
            const ChannelParams& ch = block.channels[c];
            QCOMPARE(qint32(ch.speakerType), speakerTypes[c]);
            if (c >= outputs) {
                // Beyond the model's channels only the speaker type is set.
                ChannelParams expected{};
                // The memset after {} also zeroes padding, which memcmp compares along with the
                // fields.
                std::memset(&expected, 0, sizeof expected);
                expected.speakerType = speakerTypes[c];
                QVERIFY2(std::memcmp(&ch, &expected, sizeof ch) == 0,
                         qPrintable(QString::number(c)));
                continue;
            }
            QCOMPARE(float(ch.gainDb), 0.5f);
            QCOMPARE(float(ch.delayMs), 0.0f);
            QCOMPARE(float(ch.phaseDeg), 0.0f);
            QCOMPARE(float(ch.channelSwitch), 1.0f);
            QCOMPARE(float(ch.eqBypass), 0.0f);
            QCOMPARE(qint32(ch.speakerExtra), 0);
            for (int b = 0; b < kEqBands; ++b) {
                const FilterParams& f = ch.filters[b];
                QCOMPARE(float(f.enable), 1.0f);
                QCOMPARE(float(f.freqHz), bandFreqs[b]);
                QCOMPARE(float(f.gainDb), 0.0f);
                QCOMPARE(float(f.q), 5.8f);
                QCOMPARE(float(f.type), 0.0f);
            }
            const struct
            {
                int index;
                float freq;
                float type;
            } crossovers[] = {{kHighPassFilter, 20, 3}, {kLowPassFilter, 20000, 4}};
            for (const auto& x : crossovers) {
                const FilterParams& f = ch.filters[x.index];
                QCOMPARE(float(f.enable), 0.0f);
                QCOMPARE(float(f.freqHz), x.freq);
                QCOMPARE(float(f.gainDb), -3.0f);
                QCOMPARE(float(f.q), 0.70710677f);
                QCOMPARE(float(f.type), x.type);
            }
            for (const AnalogMix& row : ch.analogMix) {
                for (int i = 0; i < kMixInputs; ++i) {
                    const bool used = i < inputs;
                    // Each channel routes only the input with its own index. For c = 2 with four
                    // inputs, the gains read -40, -40, 0, -40 and only on[2] is 1. For c = 5, no
                    // input is on. Inputs past the count stay at 0 dB and off.
                    QCOMPARE(float(row.gainDb[i]), !used ? 0.0f : i == c ? 0.0f : -40.0f);
                    QCOMPARE(float(row.on[i]), used && i == c ? 1.0f : 0.0f);
                }
            }
            // Even channels take stereo input 0 and odd channels input 1 at -15 dB; the other side
            // sits at -40 dB, off.
            const bool even = c % 2 == 0;
            for (const StereoMix& row : ch.stereoMix) {
                QCOMPARE(float(row.gainDb[0]), even ? -15.0f : -40.0f);
                QCOMPARE(float(row.gainDb[1]), even ? -40.0f : -15.0f);
                QCOMPARE(float(row.on[0]), even ? 1.0f : 0.0f);
                QCOMPARE(float(row.on[1]), even ? 0.0f : 1.0f);
            }
        }
        for (quint8 byte : block.reserved)
            QCOMPARE(byte, quint8(0));
    }

    void settingsAndSubMicDefaults()
    {
        DspParamArea area;
        std::memset(&area, 0xA5, sizeof area);
        DspParamStore::fillDefaults(area, 8, 4);

        DspSettings expected;
        // Zeroing before setting three fields means memcmp requires every other settings byte,
        // padding included, to be zero.
        std::memset(&expected, 0, sizeof expected);
        expected.inVolSwitch = 1.0f;
        expected.outVolSwitch = 1.0f;
        expected.dspVersion = 0x20180104u;
        QVERIFY(std::memcmp(&area.block.settings, &expected, sizeof expected) == 0);

        const SubMicParams& sub = area.subMic;
        QCOMPARE(qint32(sub.reserved0), 0);
        QCOMPARE(float(sub.subOn), 0.0f);
        QCOMPARE(qint32(sub.subSource), 2);
        QCOMPARE(float(sub.subGain), 0.0f);
        for (quint8 byte : sub.reserved16)
            QCOMPARE(byte, quint8(0));
        QCOMPARE(float(sub.reserved32[0]), 0.0f);
        // Not all reserved floats default to zero: -100, 50 and 50 follow the first.
        QCOMPARE(float(sub.reserved32[1]), -100.0f);
        QCOMPARE(float(sub.reserved32[2]), 50.0f);
        QCOMPARE(float(sub.reserved32[3]), 50.0f);
        QCOMPARE(qint32(sub.micMute), 0);
        for (float level :
             {sub.micVolume.get(), sub.micEcho.get(), sub.micTreble.get(), sub.micBass.get()})
            QCOMPARE(level, 0.0f);
        const float micFreqs[5] = {70, 100, 600, 1000, 8000};
        for (int k = 0; k < kMicEqBands; ++k) {
            QCOMPARE(float(sub.micEq[k].enable), 1.0f);
            QCOMPARE(float(sub.micEq[k].freqHz), micFreqs[k]);
            QCOMPARE(float(sub.micEq[k].gainDb), 0.0f);
            QCOMPARE(float(sub.micEq[k].q), 3.0f);
            QCOMPARE(float(sub.micEq[k].type), 0.0f);
        }
    }

    // Counts from an unexpected model code stay inside the records.
    void oversizedCountsAreBounded()
    {
        DspParamArea area;
        // Counts of 15 exceed the twelve channel records. The checks show that the last channel is
        // still routed, input 13 is treated as used, and the settings record after the channels
        // keeps inputRelay and dspVersion.
        DspParamStore::fillDefaults(area, 15, 15);
        QCOMPARE(float(area.block.channels[11].analogMix[0].on[11]), 1.0f);
        QCOMPARE(float(area.block.channels[11].analogMix[0].gainDb[13]), -40.0f);
        QCOMPARE(float(area.block.settings.inputRelay[11]), 0.0f);
        QCOMPARE(quint32(area.block.settings.dspVersion), 0x20180104u);
    }
};

QTEST_GUILESS_MAIN(TestDspParamBlock)
#include "tst_dspparamblock.moc"
