// The checks that take user-chosen text: the firmware file-name rules. The
// product name comes from the amplifier and is untrusted as well.
//
// Input: 4 bytes model code (a value below 16 picks an entry of the model
// table), 4 bytes version, the product name up to the first NUL, the file
// name after it (UTF-8); a file name starting with byte 1 is built from the
// prefix, the digit (next byte % 10), a dot, the minor version and the rest,
// so that names that should pass are tried as often as names that should not.
// Property: a name is accepted exactly when it
// contains the product's prefix with some digit 0..9, a dot and the minor
// version number, or when there is no prefix or the version is unknown.

#include "device/FirmwareFile.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const quint32 kModels[] = {
    0x22EDA101, 0x4600A101, 0x4800A101, 0x4800A102, 0x4800A103, 0x6800A102, 0x6800A103, 0x6800A104,
    0x6800A105, 0x68EDA103, 0x6A00A101, 0x8A00A101, 0x8C00A101, 0x8C00A102, 0x8CEDA101, 0x8CEDA102,
};

quint32 word(const uint8_t* data)
{
    quint32 value;
    std::memcpy(&value, data, 4);
    return value;
}

void check(bool condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "property violated: %s\n", what);
        abort();
    }
}

// The prefix up to the digit, e.g. "Kesta-B_APP_V"; empty without one.
QString prefixBeforeDigit(quint32 modelCode, const QString& productName)
{
    if (!productName.isEmpty())
        return productName + QLatin1String("_APP_V");
    QString prefix = firmwareNamePrefix(modelCode, QString());
    if (prefix.isEmpty())
        return prefix;
    check(prefix.endsWith(QLatin1String("%1.")), "table prefix ends with the digit mark");
    prefix.chop(3);
    return prefix;
}

bool expectedAccepted(const QString& fileName, quint32 modelCode, quint32 version,
                      const QString& productName)
{
    const QString base = prefixBeforeDigit(modelCode, productName);
    if (base.isEmpty() || version == kUnknownDspVersion)
        return true;
    const QString tail = QLatin1Char('.') + QString::number((version >> 8) & 0xFF);
    for (int digit = 0; digit <= 9; ++digit) {
        if (fileName.contains(base + QString::number(digit) + tail))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    quint32 model = word(data);
    if (model < 16)
        model = kModels[model];
    const quint32 version = word(data + 4);
    const char* text = reinterpret_cast<const char*>(data + 8);
    const size_t textSize = size - 8;
    const size_t nameEnd = strnlen(text, textSize);
    const QString productName = QString::fromLatin1(text, qsizetype(nameEnd));
    QString fileName = nameEnd < textSize ? QString::fromUtf8(text + nameEnd + 1,
                                                              qsizetype(textSize - nameEnd - 1))
                                          : QString();
    if (fileName.size() >= 2 && fileName[0] == QChar(1)) {
        fileName = prefixBeforeDigit(model, productName) +
                   QString::number(fileName[1].unicode() % 10) + QLatin1Char('.') +
                   QString::number((version >> 8) & 0xFF) + fileName.mid(2);
    }

    const bool accepted = isFirmwareNameAccepted(fileName, model, version, productName);
    check(accepted == expectedAccepted(fileName, model, version, productName),
          "file-name check matches its rule");
    isRemoteFirmwareName(fileName);
    return 0;
}
