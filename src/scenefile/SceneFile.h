#pragma once

#include "base/UCharBuffer.h"
#include "params/DspParamBlock.h"
#include "scenefile/SceneValueCheck.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A scene file (".dspcfg") carries the channel section of the parameter block
// behind a 24-byte little-endian header:
//   0 magic 0x20180104, 4 reserved 0, 8 input count, 12 output count,
//   16 payload size 11908, 20 scene slot (i32), 24 the channel section.
constexpr quint32 kSceneFileMagic = 0x20180104;
constexpr int kSceneFileHeaderSize = 24;
constexpr int kScenePayloadSize = 11908;
constexpr int kSceneFileSize = kSceneFileHeaderSize + kScenePayloadSize;
constexpr int kSceneMinOutputs = 2; // the smallest model's output count

// A scene read from a scene file: the slot it belongs to and its channel
// section. An index of -1 with empty data means no valid file was read.
struct SceneInfo
{
    int index = -1;
    UCharBuffer data;
    // The model's counts the file was written for (0 when none was read).
    quint32 inputChannels = 0;
    quint32 outputChannels = 0;

    // True when the slot is outside 0..9, or when a field of a channel below
    // the output count the file names holds a value the amplifier does not
    // work with (a corrupt file must never reach the amplifier). A count
    // outside the models' 2..12 outputs (0: none read) exempts no channel.
    bool invalid() const;
    // The first such field of a whole channel section.
    std::optional<SceneFieldFault> faultyField() const;
};

// The refusal text of an invalid scene: the title, followed on a second line
// by the faulty field when one is the reason.
QString refusalText(const QString& title, const SceneInfo& scene);

// Reads the first 11932 bytes of a scene file; bytes beyond are not looked
// at. A short or missing file, or a wrong magic or payload size, gives the
// empty scene.
SceneInfo readSceneFile(const QString& path);

// Gives every channel of a whole channel section the crossover filter types
// the amplifier expects (high-pass 3, low-pass 4); other sizes stay as they are.
void forceCrossoverTypes(UCharBuffer& section);

// What goes into a scene file besides the channel section.
struct SceneFileHeader
{
    int sceneIndex = 0;
    quint32 inputChannels = 0;
    quint32 outputChannels = 0;
};

// The exact 11932-byte file content; payload must be a whole channel section
// (an empty result otherwise).
QByteArray encodeSceneFile(const SceneFileHeader& header, const UCharBuffer& payload);

// Writes the file in one go: a failed write leaves any earlier file at path
// intact. Returns false on a payload of the wrong size or any write error.
bool writeSceneFile(const QString& path, const SceneFileHeader& header, const UCharBuffer& payload);
