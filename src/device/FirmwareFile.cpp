/*
 * Builds and reads the 28-byte upgrade record and the image checksum that the upgrader sends. It
 * also decides from a file name whether that file suits the amplifier or the remote unit. Every
 * word is little-endian, whatever the host's byte order.
 */
#include "device/FirmwareFile.h"

#include "device/ModelTable.h"

#include <QtEndian>

namespace {

// Reads the 32-bit word at offset; a record too short to hold it yields 0 instead of reading past
// its end, so a 10-byte record gives 0 for the checksum at offset 12.
quint32 recordWord(const QByteArray& record, int offset)
{
    if (record.size() < offset + 4)
        return 0;
    return qFromLittleEndian<quint32>(record.constData() + offset);
}

} // namespace

quint32 firmwareImageChecksum(const QByteArray& image)
{
    quint32 sum = 0;
    // Example: a 10-byte image sums the words at offsets 0 and 4; offset 8 fails 8 + 4 <= 10, so
    // bytes 8 and 9 are left out. The sum wraps modulo 2^32.
    for (qsizetype offset = 0; offset + 4 <= image.size(); offset += 4)
        sum += qFromLittleEndian<quint32>(image.constData() + offset);
    return sum;
}

QByteArray upgradeRecord(quint32 marker, quint32 imageLength, quint32 checksum)
{
    QByteArray record(kUpgradeRecordSize, '\0');
    qToLittleEndian(marker, record.data());
    qToLittleEndian(imageLength, record.data() + kUpgradeRecordLengthOffset);
    qToLittleEndian(checksum, record.data() + kUpgradeRecordChecksumOffset);
    return record;
}

quint32 upgradeRecordChecksum(const QByteArray& record)
{
    return recordWord(record, kUpgradeRecordChecksumOffset);
}

quint32 upgradeRecordMarker(const QByteArray& record)
{
    return recordWord(record, 0);
}

quint32 upgradeRecordLength(const QByteArray& record)
{
    return recordWord(record, kUpgradeRecordLengthOffset);
}

QString firmwareNamePrefix(quint32 modelCode, const QString& productName)
{
    if (!productName.isEmpty())
        return productName + QStringLiteral("_APP_V%1.");

    const char* firmwareName = ModelTable::model(modelCode).firmwareName;
    return firmwareName ? QString::fromLatin1(firmwareName) + QStringLiteral("_APP_V%1.")
                        : QString();
}

bool isFirmwareNameAccepted(const QString& fileName, quint32 modelCode, quint32 dspVersion,
                            const QString& productName)
{
    const QString prefix = firmwareNamePrefix(modelCode, productName);
    if (prefix.isEmpty() || dspVersion == kUnknownDspVersion)
        return true;
    // Example: a version whose bits 8..15 hold 3 and the prefix Name_APP_V%1. give the candidates
    // Name_APP_V0.3 through Name_APP_V9.3, each of which may appear anywhere in the file name.
    const QString minor = QString::number((dspVersion >> 8) & 0xFF);
    // Only the digit mark at the end is replaced: a product name from the
    // amplifier may itself contain "%1" or other place markers.
    const qsizetype mark = prefix.lastIndexOf(QLatin1String("%1"));
    for (int digit = 0; digit <= 9; ++digit) {
        QString candidate = prefix;
        candidate.replace(mark, 2, QString::number(digit));
        if (fileName.contains(candidate + minor))
            return true;
    }
    return false;
}

bool isRemoteFirmwareName(const QString& fileName)
{
    return fileName.startsWith(QLatin1String("Remote")) && fileName.contains(QLatin1String(".bin"));
}
