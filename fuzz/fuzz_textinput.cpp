// The parsers that take user-chosen text: the firmware file-name rules (the
// product name comes from the amplifier and is untrusted as well), the kilo
// notation of the spin box, and the entries of the remote-time menu.
//
// The first byte picks the parser (modulo 3); the rest is its input.
//
// 0, firmware names: 4 bytes model code (a value below 16 picks an entry of the model
// table), 4 bytes version, the product name up to the first NUL, the file
// name after it (UTF-8); a file name starting with byte 1 is built from the
// prefix, the digit (next byte % 10), a dot, the minor version and the rest,
// so that names that should pass are tried as often as names that should not.
// Property: a name is accepted exactly when it
// contains the product's prefix with some digit 0..9, a dot and the minor
// version number, or when there is no prefix or the version is unknown.
//
// 1, kilo notation: 8 bytes of a double, then the text (UTF-8). Properties: a
// text gives no value or a finite one; a finite value of magnitude 1000 to
// 1e12 reads back from its own text as its thousands and hundreds.
//
// 2, remote-time entry: the text (UTF-8). Property: a value is the text
// without its "s" letters, read as an integer, times 1000.

#include "device/FirmwareFile.h"
#include "device/ModelTable.h"
#include "device/RemoteTime.h"
#include "ui/logic/KiloNotation.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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

void fuzzFirmwareName(const uint8_t* data, size_t size)
{
    if (size < 8)
        return;
    // Small numbers stand for the table's models, so that the fuzzer reaches
    // the real firmware names without guessing a code.
    static const QList<ModelCode> models = ModelTable::allModels();
    quint32 model = word(data);
    if (model < quint32(models.size()))
        model = models[int(model)];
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
}

void fuzzKiloNotation(const uint8_t* data, size_t size)
{
    if (size < 8)
        return;
    const QChar unit('K');
    double value;
    std::memcpy(&value, data, 8);
    if (std::isfinite(value) && std::fabs(value) >= 1000 && std::fabs(value) < 1e12) {
        const double hundreds = std::trunc(std::fabs(value) / 100) * 100;
        check(parseKiloText(kiloText(value, unit), unit) == std::copysign(hundreds, value),
              "a kilo text reads back as its thousands and hundreds");
    }
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 8), qsizetype(size - 8));
    if (const std::optional<double> parsed = parseKiloText(text, unit))
        check(std::isfinite(*parsed), "a kilo text gives a finite value");
    check(isKiloTextAcceptable(text, unit) == (text.count(unit, Qt::CaseInsensitive) <= 1),
          "a text with at most one unit letter is acceptable");
}

void fuzzRemoteTimeEntry(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<int> ms = remoteMsOfEntry(text)) {
        bool ok = false;
        const qlonglong seconds = QString(text).remove(QLatin1Char('s')).toLongLong(&ok, 10);
        check(ok && qlonglong(*ms) == seconds * 1000, "an entry gives its seconds times 1000");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    switch (data[0] % 3) {
    case 0:
        fuzzFirmwareName(data + 1, size - 1);
        break;
    case 1:
        fuzzKiloNotation(data + 1, size - 1);
        break;
    default:
        fuzzRemoteTimeEntry(data + 1, size - 1);
        break;
    }
    return 0;
}
