#pragma once

#include <QList>
#include <QString>

// Distances from each output channel's speaker to the listening position, as
// measured with a tape and typed on the delay page: whole centimetres, 0 for
// not measured. They are kept between runs for each model, under
// "Align/Distances/<model code>" as one text of numbers separated by blanks.
namespace SpeakerDistances {

// The longest distance that can be typed: 10 m.
constexpr int kMaxCm = 1000;

QString key(quint32 modelCode);
// The stored distances of the model's channels; channels with nothing stored,
// or with a value that is not a whole number within 0..kMaxCm, give 0.
QList<int> read(quint32 modelCode, int channels);
void write(quint32 modelCode, const QList<int>& centimetres);

} // namespace SpeakerDistances
