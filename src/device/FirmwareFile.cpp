#include "device/FirmwareFile.h"

#include <QtEndian>

#include <utility>

namespace {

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

    static const std::pair<quint32, const char*> prefixes[] = {
        {0x22EDA101, "Kesta-A_APP_V%1."}, {0x4600A101, "Kesta-B_APP_V%1."},
        {0x4800A101, "Kesta-C_APP_V%1."}, {0x4800A102, "Kesta-D_APP_V%1."},
        {0x4800A103, "Kesta-E_APP_V%1."}, {0x6800A102, "Kesta-F_APP_V%1."},
        {0x6800A103, "Kesta-G_APP_V%1."}, {0x6800A104, "Kesta-H_APP_V%1."},
        {0x6800A105, "Kesta-J_APP_V%1."}, {0x68EDA103, "Kesta-K_APP_V%1."},
        {0x6A00A101, "Kesta-L_APP_V%1."}, {0x8A00A101, "Kesta-R_APP_V%1."},
        {0x8C00A101, "Kesta-M_APP_V%1."}, {0x8C00A102, "Kesta-N_APP_V%1."},
        {0x8CEDA101, "Kesta-P_APP_V%1."}, {0x8CEDA102, "Kesta-Q_APP_V%1."},
    };
    for (const auto& [code, prefix] : prefixes) {
        if (code == modelCode)
            return QString::fromLatin1(prefix);
    }
    return {};
}

bool isFirmwareNameAccepted(const QString& fileName, quint32 modelCode, quint32 dspVersion,
                            const QString& productName)
{
    const QString prefix = firmwareNamePrefix(modelCode, productName);
    if (prefix.isEmpty() || dspVersion == kUnknownDspVersion)
        return true;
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
