#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Markers the upgrade targets expect at the start of the upgrade record: one
// for the amplifier's own firmware, one for the remote unit's.
constexpr quint32 kAmplifierUpgradeMarker = 0x5AA52018;
constexpr quint32 kRemoteUpgradeMarker = 0x5AA52019;

// The upgrade record (28 bytes, little-endian): marker, reserved, image length
// in bytes, image checksum, 12 reserved bytes.
constexpr int kUpgradeRecordSize = 28;
constexpr int kUpgradeRecordLengthOffset = 8;
constexpr int kUpgradeRecordChecksumOffset = 12;

// Version value of a parameter block that never came from an amplifier.
constexpr quint32 kUnknownDspVersion = 0x20180104;

// The 32-bit sum of the image's complete little-endian words; the last one to
// three bytes of an image whose length is not a multiple of 4 are not counted.
quint32 firmwareImageChecksum(const QByteArray& image);

QByteArray upgradeRecord(quint32 marker, quint32 imageLength, quint32 checksum);
// The checksum word of a record (0 when the record is too short).
quint32 upgradeRecordChecksum(const QByteArray& record);
quint32 upgradeRecordMarker(const QByteArray& record);
quint32 upgradeRecordLength(const QByteArray& record);

// File name prefix of the amplifier firmware for a model, "%1" standing for
// one digit: the amplifier's product name when it sent one, else the model's
// entry; empty for a model without firmware files.
QString firmwareNamePrefix(quint32 modelCode, const QString& productName);

// Whether a file name (without directory) suits the amplifier: it contains the
// prefix with some digit 0..9 followed by the minor version number (bits 8..15
// of dspVersion). Without a prefix, or while the version is unknown, every
// name is accepted.
bool isFirmwareNameAccepted(const QString& fileName, quint32 modelCode, quint32 dspVersion,
                            const QString& productName);

// Whether a file name (without directory) is a remote unit image: it begins
// with "Remote" and contains ".bin".
bool isRemoteFirmwareName(const QString& fileName);
