/*
 * Keeps each model's output distances as one stored text of blank-separated centimetre numbers;
 * read parses that text back into a list of exactly the asked channel count, and write joins a
 * list into it.
 */
#include "model/SpeakerDistances.h"

#include "base/StoredKey.h"

#include <QStringList>

QString SpeakerDistances::key(quint32 modelCode)
{
    // The model code goes in as eight lowercase hex digits padded with zeros, so 0x1A gives
    // "Align/Distances/0000001a".
    return QStringLiteral("Align/Distances/%1").arg(modelCode, 8, 16, QLatin1Char('0'));
}

namespace {

// The distances in centimetres, one number per channel, separated by blanks.
StoredKey<QString> storedDistances(quint32 modelCode)
{
    return {SpeakerDistances::key(modelCode), QString()};
}

} // namespace

QList<int> SpeakerDistances::read(quint32 modelCode, int channels)
{
    const QStringList stored =
        storedDistances(modelCode).read().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> centimetres;
    for (int chn = 0; chn < channels; ++chn) {
        bool ok = false;
        const int cm = stored.value(chn).toInt(&ok);
        // A channel past the stored numbers gets an empty string from value(), which fails toInt
        // and reads 0, as do non-numbers and values outside 0..kMaxCm; stored numbers beyond
        // `channels` are ignored.
        centimetres.append(ok && cm >= 0 && cm <= kMaxCm ? cm : 0);
    }
    return centimetres;
}

void SpeakerDistances::write(quint32 modelCode, const QList<int>& centimetres)
{
    QStringList texts;
    for (int cm : centimetres)
        texts.append(QString::number(cm));
    storedDistances(modelCode).write(texts.join(QLatin1Char(' ')));
}
