/*
 * Tests reading, validating, encoding and writing scene files, which hold a 24-byte header of six
 * little-endian 32-bit words followed by one channel section. The helpers build sections from the
 * store's default filling, leaving channels beyond a chosen output count zero. They can also patch
 * a single band or header word to make malformed cases. readSceneFile gives index -1 and empty
 * data for each rejected file shown. SceneInfo::invalid checks the slot range and the EQ values of
 * each band, exempting channels at or beyond the file's output count. The last tests check that a
 * failed write leaves an existing file and its directory as they were.
 */
#include "params/DspParamBlock.h"
#include "params/DspParamStore.h"
#include "scenefile/SceneFile.h"
#include "support/TestEnv.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <limits>
#include <memory>

namespace {

// A channel section as a model with the given number of outputs leaves it:
// its channels carry the defaults, the channels beyond stay zero.
UCharBuffer channelSection(int outputs = kMaxOutputChannels)
{
    // Only the block's leading kChannelSectionSize bytes are copied, so the rest of the block and
    // the sub/mic record are left out.
    auto area = std::make_unique<DspParamArea>();
    DspParamStore::fillDefaults(*area, outputs, kMixInputs);
    const auto* bytes = reinterpret_cast<const quint8*>(&area->block);
    return UCharBuffer(bytes, bytes + kChannelSectionSize);
}

QByteArray sceneFileBytes(int index = 2)
{
    // The header fields are, in order, slot index, input count and output count, here 4 inputs and
    // 6 outputs. The section has every channel set.
    return encodeSceneFile({index, 4, 6}, channelSection());
}

void putWord(QByteArray& bytes, int offset, quint32 value)
{
    // Overwrites one header word in place, such as the first word at offset 0 or the payload size
    // at offset 16.
    qToLittleEndian(value, bytes.data() + offset);
}

UCharBuffer withBand(int channel, int band, float freqHz, float gainDb, float q)
{
    UCharBuffer section = channelSection();
    auto* block = reinterpret_cast<DspParamBlock*>(section.data());
    FilterParams& f = block->channels[channel].filters[band];
    f.freqHz = freqHz;
    f.gainDb = gainDb;
    f.q = q;
    return section;
}

} // namespace

class TestSceneFile : public QObject
{
    Q_OBJECT
private slots:
    void readsOnlyWellFormedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expectedIndex");

        const QByteArray valid = sceneFileBytes(2);
        QByteArray wrongMagic = valid;
        putWord(wrongMagic, 0, 0x20180105);
        QByteArray wrongSize = valid;
        // 11912 is four more than the section size, so the header disagrees with the fixed payload
        // length even though the file is long enough.
        putWord(wrongSize, 16, 11912);

        QTest::newRow("exact size") << valid << 2;
        // Bytes past the expected length are ignored, while a file one byte short is rejected.
        QTest::newRow("trailing bytes ignored") << valid + QByteArray(8, '\x7f') << 2;
        QTest::newRow("one byte short") << valid.left(kSceneFileSize - 1) << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("wrong magic") << wrongMagic << -1;
        QTest::newRow("wrong payload size") << wrongSize << -1;
    }
    void readsOnlyWellFormedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expectedIndex);
        QTemporaryDir dir;
        const QString path = dir.filePath("scene.dspcfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        // A rejected file comes back with index -1 and empty data, not a partial section.
        const SceneInfo scene = readSceneFile(path);
        QCOMPARE(scene.index, expectedIndex);
        QCOMPARE(scene.data, expectedIndex < 0 ? UCharBuffer() : channelSection());
    }

    void missingFileGivesTheEmptyScene()
    {
        // A missing file ends the same way as a malformed one: index -1, empty data, and invalid()
        // true.
        const SceneInfo scene = readSceneFile(QDir::tempPath() + "/no-such-scene.dspcfg");
        QCOMPARE(scene.index, -1);
        QVERIFY(scene.data.isEmpty());
        QVERIFY(scene.invalid());
    }

    void invalidChecksSlotAndEqValues_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<UCharBuffer>("data");
        QTest::addColumn<bool>("invalid");

        // Valid slots are 0 to 9. Each band needs a frequency of 20 to 20000 Hz, a gain of -20 to
        // 20 dB and a Q of at least 0.1, with the bounds themselves accepted. A NaN Q counts as
        // invalid.
        const UCharBuffer flat = channelSection();
        QTest::newRow("slot 0") << 0 << flat << false;
        QTest::newRow("slot 9") << 9 << flat << false;
        QTest::newRow("slot -1") << -1 << flat << true;
        QTest::newRow("slot 10") << 10 << flat << true;
        QTest::newRow("bounds inclusive") << 3 << withBand(0, 0, 20000, -20, 0.1f) << false;
        QTest::newRow("upper bounds inclusive") << 3 << withBand(11, 30, 20, 20, 20) << false;
        QTest::newRow("frequency too low") << 3 << withBand(2, 5, 19.5f, 0, 1) << true;
        QTest::newRow("frequency too high") << 0 << withBand(0, 0, 20001, 0, 1) << true;
        QTest::newRow("gain too high") << 8 << withBand(5, 30, 1000, 20.5f, 1) << true;
        QTest::newRow("gain too low") << 1 << withBand(11, 1, 1000, -21, 1) << true;
        QTest::newRow("q too small") << 9 << withBand(7, 12, 1000, 0, 0.05f) << true;
        QTest::newRow("q not a number")
            << 4 << withBand(1, 3, 1000, 0, std::numeric_limits<float>::quiet_NaN()) << true;
        // The crossover bands are checked like the others, so frequency 0 with Q 0 fails there
        // too.
        QTest::newRow("crossover checked too")
            << 4 << withBand(0, kLowPassFilter, 0, -3, 0) << true;
        QTest::newRow("crossover in range")
            << 4 << withBand(0, kLowPassFilter, 300, -3, 0.7071f) << false;
    }
    void invalidChecksSlotAndEqValues()
    {
        QFETCH(int, index);
        QFETCH(UCharBuffer, data);
        QFETCH(bool, invalid);
        QCOMPARE((SceneInfo{index, data}.invalid()), invalid);
    }

    // Only the channels at or beyond the output count the file names are
    // exempt from the value check; an all-zero EQ (frequency 0, Q 0) below it
    // makes the file invalid.
    void outputCountExemptsOnlyTheChannelsBeyondIt_data()
    {
        QTest::addColumn<int>("outputCount");
        QTest::addColumn<UCharBuffer>("data");
        QTest::addColumn<bool>("invalid");
        // channelSection(6) leaves channels 6 to 11 zero, and a count of 6 exempts exactly those.
        // A count of 0 exempts nothing rather than every channel, and 13 reaches no channel, so
        // the zero channels fail in both cases.
        QTest::newRow("6 outputs, channels 6-11 unset") << 6 << channelSection(6) << false;
        QTest::newRow("12 outputs, channels 6-11 unset") << 12 << channelSection(6) << true;
        // channelSection(5) leaves channels 5 to 11 zero. A count of 4 exempts 4 to 11, which
        // covers them, while 8 exempts only 8 to 11 and leaves 5 to 7 failing.
        QTest::newRow("4 outputs, channel 5 unset") << 4 << channelSection(5) << false;
        QTest::newRow("8 outputs, channel 5 unset") << 8 << channelSection(5) << true;
        QTest::newRow("0 outputs exempts nothing") << 0 << channelSection(6) << true;
        QTest::newRow("13 outputs exempts nothing") << 13 << channelSection(6) << true;
        QTest::newRow("12 outputs, all set") << 12 << channelSection() << false;
    }
    void outputCountExemptsOnlyTheChannelsBeyondIt()
    {
        QFETCH(int, outputCount);
        QFETCH(UCharBuffer, data);
        QFETCH(bool, invalid);
        // The third field, the input count, is 0 here, and the fourth is the output count that
        // sets the exemption.
        QCOMPARE((SceneInfo{2, data, 0, quint32(outputCount)}.invalid()), invalid);
    }

    void readsTheOutputCountOfTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scene.dspcfg");
        // The same section passes when the header says 6 outputs and fails when rewritten to say
        // 12, so the count read from the file decides the exemption.
        QVERIFY(writeSceneFile(path, {3, 4, 6}, channelSection(6)));
        const SceneInfo scene = readSceneFile(path);
        QCOMPARE(scene.outputChannels, 6u);
        QVERIFY(!scene.invalid());
        QVERIFY(writeSceneFile(path, {3, 4, 12}, channelSection(6)));
        QVERIFY(readSceneFile(path).invalid());
    }

    void encodesTheExactLayout()
    {
        const UCharBuffer payload = channelSection();
        // The 11908-byte section plus 24 header bytes gives 11932.
        const QByteArray bytes = encodeSceneFile({7, 4, 6}, payload);
        QCOMPARE(bytes.size(), 11932);
        const auto word = [&](int offset) {
            return qFromLittleEndian<quint32>(bytes.data() + offset);
        };
        // The header words in order are the fixed first word, a zero, the input count, the output
        // count, the payload size and the slot index.
        QCOMPARE(word(0), 0x20180104u);
        QCOMPARE(word(4), 0u);
        QCOMPARE(word(8), 4u);
        QCOMPARE(word(12), 6u);
        QCOMPARE(word(16), 11908u);
        QCOMPARE(word(20), 7u);
        QCOMPARE(bytes.mid(24),
                 QByteArray(reinterpret_cast<const char*>(payload.constData()), payload.size()));

        // A payload one byte short of a section yields an empty array rather than a short file.
        QVERIFY(encodeSceneFile({0, 4, 6}, payload.first(11907)).isEmpty());
    }

    void writtenFileReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scene-1.dspcfg");
        QVERIFY(writeSceneFile(path, {0, 8, 8}, channelSection(8)));
        // The file on disk holds the header and section with nothing more.
        QCOMPARE(QFileInfo(path).size(), qint64(kSceneFileSize));

        const SceneInfo scene = readSceneFile(path);
        QCOMPARE(scene.index, 0);
        QCOMPARE(scene.data, channelSection(8));
        QCOMPARE(scene.inputChannels, 8u);
        QCOMPARE(scene.outputChannels, 8u);
        QVERIFY(!scene.invalid());
    }

    void crossoverTypesAreForcedOnWholeSections()
    {
        UCharBuffer section = channelSection();
        auto* block = reinterpret_cast<DspParamBlock*>(section.data());
        // Two channels get wrong crossover types so the test can show that forcing rewrites them.
        // Every channel must end with high-pass type 3 and low-pass type 4.
        block->channels[5].filters[kHighPassFilter].type = 0.0f;
        block->channels[11].filters[kLowPassFilter].type = 9.0f;
        forceCrossoverTypes(section);
        for (const ChannelParams& channel : block->channels) {
            QCOMPARE(float(channel.filters[kHighPassFilter].type), 3.0f);
            QCOMPARE(float(channel.filters[kLowPassFilter].type), 4.0f);
        }
        // Only the crossovers change.
        UCharBuffer expected = channelSection();
        auto* expectedBlock = reinterpret_cast<DspParamBlock*>(expected.data());
        for (ChannelParams& channel : expectedBlock->channels) {
            channel.filters[kHighPassFilter].type = 3.0f;
            channel.filters[kLowPassFilter].type = 4.0f;
        }
        QCOMPARE(section, expected);

        // A buffer shorter than a full section is left unchanged.
        UCharBuffer part = channelSection().first(100);
        const UCharBuffer before = part;
        forceCrossoverTypes(part);
        QCOMPARE(part, before);
    }

    void failedWriteKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scene.dspcfg");
        QVERIFY(writeSceneFile(path, {1, 4, 6}, channelSection()));
        // Rebuilds in memory exactly what the first write stored, for comparison afterwards.
        const QByteArray earlier = sceneFileBytes(1);

        const UCharBuffer other = withBand(0, 0, 500, 3, 2);
        {
            // The limit lasts only for this scope, and the write of a different slot and band must
            // fail while it holds.
            TestPlatform::FileSizeLimit diskFull(1000);
            QVERIFY(!writeSceneFile(path, {5, 4, 6}, other));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The earlier file must survive byte for byte, with no leftover partial or temporary file
        // beside it.
        QCOMPARE(file.readAll(), earlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"scene.dspcfg"});
    }

    void readOnlyDirectoryKeepsTheEarlierFile()
    {
        // The superuser can write into a directory without write permission, which would let the
        // write succeed.
        if (TestPlatform::isSuperuser())
            QSKIP("permissions do not bind the superuser");
        QTemporaryDir dir;
        const QString path = dir.filePath("scene.dspcfg");
        QVERIFY(writeSceneFile(path, {1, 4, 6}, channelSection()));
        // Without write permission on the directory, replacing the file has to fail.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool written = writeSceneFile(path, {5, 4, 6}, withBand(0, 0, 500, 3, 2));
        // Permissions are restored before the check, so an early return from a failing QVERIFY
        // still leaves the temporary directory removable.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        // The file still reads as slot 1, its earlier content.
        QCOMPARE(readSceneFile(path).index, 1);
    }
};

QTEST_GUILESS_MAIN(TestSceneFile)
#include "tst_scenefile.moc"
