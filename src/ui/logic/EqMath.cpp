/*
 * Maps band type codes to type-box indices, chooses the band's indicator state, and places the
 * children of a band column and the dB ruler's texts from sizes and scale factors. The type list
 * is built once and read by every type function.
 */
#include "ui/logic/EqMath.h"

#include <cmath>

#include <QtGlobal>

namespace EqMath {

const QList<BandType>& bandTypes()
{
    // List order is box order, so an index and its code differ: index 1 stores code 9.
    static const QList<BandType> types = {
        {QT_TRANSLATE_NOOP("EQSlider", "PEAK"), 0},
        {QT_TRANSLATE_NOOP("EQSlider", "APF1"), 9},
        {QT_TRANSLATE_NOOP("EQSlider", "APF2"), 8},
    };
    return types;
}

int typeIndexOfCode(int code)
{
    const QList<BandType>& types = bandTypes();
    for (int i = 0; i < types.size(); ++i) {
        if (types.at(i).code == code)
            return i;
    }
    return -1;
}

int codeOfTypeIndex(int index)
{
    return index >= 0 && index < bandTypes().size() ? bandTypes().at(index).code : -1;
}

bool isTypeHighlighted(int index)
{
    // Index 0 and any index outside the list give false.
    return index > 0 && index < bandTypes().size();
}

// A gain that is not a number lights nothing: the band shows as flat.
Indicator indicatorOf(bool on, double shownGain)
{
    if (!on)
        return Off;
    if (!std::isfinite(shownGain))
        return Flat;
    return shownGain > -0.1 && shownGain < 0.1 ? Flat : Active;
}

ColumnLayout columnLayout(int width, int height, double sy)
{
    const int d = int(16 * sy);
    const int f = int(3 * sy);
    ColumnLayout layout;
    // With sy = 1, d = 16 and f = 3: the indicator is centred, the type box starts at 19 and the
    // gain edit at 38.
    layout.indicator = QRect((width - d) / 2, 0, d, d);
    layout.typeBox = QRect(0, d + f, width, d);
    layout.gainEdit = QRect(0, 2 * (d + f), width, d);
    layout.freqEdit = QRect(0, height - 1 - 2 * d - f, width, d);
    layout.qEdit = QRect(0, height - 1 - d, width, d);
    // With sy = 1 this is 38 + 16 - 1 + 3 = 56; a short column gets a slider of height 0.
    const int sliderTop = 2 * (d + f) + d - 1 + f;
    const int sliderBottom = layout.freqEdit.top() - (f + 1); // exclusive
    layout.slider = QRect(0, sliderTop, width, qMax(0, sliderBottom - sliderTop));
    return layout;
}

int columnSpacing(int room, int columns, int columnNeed, int nominal)
{
    if (columns <= 0)
        return qMax(1, nominal);
    // Example: room 1000, 31 columns needing 28 px each leave (1000 - 868) / 31 = 4 px, then
    // bounded to 1..nominal.
    return qBound(1, (room - columns * columnNeed) / columns, qMax(1, nominal));
}

RulerLayout rulerLayout(int width, int height, int fontHeight, double sy, int minimum,
                        int maximum, int step)
{
    const int h = fontHeight;
    const int e = int(6 * sy);
    RulerLayout layout;
    layout.type = QRect(0, e + h, width, h);
    layout.dB = QRect(0, 2 * e + 2 * h, width, h);
    layout.q = QRect(0, height - h, width, h);
    layout.freq = QRect(0, layout.q.top() - e - h, width, h);

    const int u = layout.dB.bottom() + e;
    const int span = layout.freq.top() - e - u;
    const double divisor = maximum - minimum + 1; // integer dB values in the range
    // A step of 0 or less yields no labels.
    for (int t = minimum; step > 0 && t <= maximum; t += step) {
        // The maximum lands at u and each lower value one share of span further down.
        const int c = int((maximum - t) / divisor * span + u);
        layout.labels.append({QRect(0, c + int(2 * sy) - h / 2, width, h), t});
    }
    return layout;
}

int bypassAllState(const QList<bool>& bypassed)
{
    const qsizetype on = bypassed.count(true);
    if (!bypassed.isEmpty() && on == bypassed.size())
        return 1;
    // An empty list counts as none bypassed and gives 0.
    return on == 0 ? 0 : -1;
}

QPoint channelSwitchCell(int channel)
{
    // Channel 3 lands at column 1, row 1.
    return QPoint(channel / 2, channel % 2); // (column, row)
}

} // namespace EqMath
