/*
 * Reads, checks, patches and writes scene files. readSceneFile parses the fixed header with
 * little-endian word reads and copies the channel section into a SceneInfo. That SceneInfo's
 * invalid() combines the slot range with the SceneValueCheck field test over the channels chosen
 * by checkedChannels, and refusalText turns the same test into user text. encodeSceneFile builds
 * the exact byte image, and writeSceneFile puts it in place through QSaveFile, so the file at the
 * path changes only once every byte is written and flushed.
 */
#include "scenefile/SceneFile.h"

#include "base/Logging.h"
#include "params/DspParamBlock.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

// The payload is exactly one channel section, so the buffer readSceneFile copies can go straight
// to firstFaultyField and forceCrossoverTypes, which both ignore any other size.
static_assert(kScenePayloadSize == kChannelSectionSize);

namespace {

// Channels at or beyond the output count the file names belong to no output
// of the model that wrote it and are not checked; every other channel is,
// whatever it holds. A count no model has cannot be trusted to exempt any.
int checkedChannels(quint32 outputCount)
{
    // Example: a file naming 4 outputs gets channels 0 to 3 checked, while one naming 0 or 200
    // gets all kMaxOutputChannels checked.
    const bool plausible =
        outputCount >= quint32(kSceneMinOutputs) && outputCount <= quint32(kMaxOutputChannels);
    return plausible ? int(outputCount) : kMaxOutputChannels;
}

quint32 wordAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

void putWord(QByteArray& bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

} // namespace

bool SceneInfo::invalid() const
{
    // An empty SceneInfo is caught here by its index of -1, since faultyField finds nothing in a
    // section of the wrong size.
    if (index < 0 || index > kSceneSlots - 1)
        return true;
    return faultyField().has_value();
}

std::optional<SceneFieldFault> SceneInfo::faultyField() const
{
    return firstFaultyField(data, checkedChannels(outputChannels));
}

QString refusalText(const QString& title, const SceneInfo& scene)
{
    const std::optional<SceneFieldFault> fault = scene.faultyField();
    return fault ? title + QLatin1Char('\n') + sceneFaultText(*fault) : title;
}

SceneInfo readSceneFile(const QString& path)
{
    SceneInfo scene;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return scene;
    const QByteArray bytes = file.read(kSceneFileSize);
    if (bytes.size() < kSceneFileSize)
        return scene;

    const bool badMagic = wordAt(bytes, 0) != kSceneFileMagic;
    const bool badSize = wordAt(bytes, 16) != quint32(kScenePayloadSize);
    if (badMagic || badSize) {
        qCDebug(lcScene, "readSceneFile(): %s %s", badMagic ? "true" : "false",
                badSize ? "true" : "false");
        return scene;
    }
    // The slot and the counts are taken as stored; invalid() judges their ranges later, not this
    // reader.
    scene.index = qint32(wordAt(bytes, 20));
    scene.inputChannels = wordAt(bytes, 8);
    scene.outputChannels = wordAt(bytes, 12);
    const auto* payload = reinterpret_cast<const quint8*>(bytes.constData()) + kSceneFileHeaderSize;
    scene.data = UCharBuffer(payload, payload + kScenePayloadSize);
    return scene;
}

void forceCrossoverTypes(UCharBuffer& section)
{
    if (section.size() != kChannelSectionSize)
        return;
    // Each record is changed in place through the cast, so the assignments below write straight
    // into the buffer's bytes.
    auto* channels = reinterpret_cast<ChannelParams*>(section.data());
    for (int c = 0; c < kMaxOutputChannels; ++c) {
        channels[c].filters[kHighPassFilter].type = 3.0f;
        channels[c].filters[kLowPassFilter].type = 4.0f;
    }
}

QByteArray encodeSceneFile(const SceneFileHeader& header, const UCharBuffer& payload)
{
    if (payload.size() != kScenePayloadSize)
        return {};
    // Zero-filling leaves the reserved word at offset 4 as 0 without a separate write.
    QByteArray bytes(kSceneFileSize, '\0');
    putWord(bytes, 0, kSceneFileMagic);
    putWord(bytes, 8, header.inputChannels);
    putWord(bytes, 12, header.outputChannels);
    putWord(bytes, 16, kScenePayloadSize);
    putWord(bytes, 20, quint32(header.sceneIndex));
    std::memcpy(bytes.data() + kSceneFileHeaderSize, payload.constData(), kScenePayloadSize);
    return bytes;
}

bool writeSceneFile(const QString& path, const SceneFileHeader& header, const UCharBuffer& payload)
{
    const QByteArray bytes = encodeSceneFile(header, payload);
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write on a full disk shows only in the flush; commit() alone
    // would still rename the truncated file over the earlier one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
