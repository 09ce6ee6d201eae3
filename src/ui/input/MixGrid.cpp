/*
 * Layout arithmetic for the mixing grid, free of widgets. It decides which rows, columns and relay
 * buttons show for a source and a model, and maps switched cells to bits of a channel's on-mask.
 * It also lines the grid columns up under the channel boxes. cellShown and relayShown both rest on
 * rowShown, which first rejects rows that were never built.
 */
#include "ui/input/MixGrid.h"

#include "device/ModelTable.h"

#include <algorithm>

namespace MixGrid {

namespace {

constexpr int kAuxRows = 2;
constexpr int kSixInputRows = 6;

} // namespace

bool rowShown(int source, int row, const InputSources::ModelTraits& traits, int rowsBuilt)
{
    using namespace InputSources;
    if (row < 0 || row >= rowsBuilt)
        return false;
    // Digital sources are counted from Bt with two rows each, so source Bt+1 owns rows 2 and 3.
    if (!isAnalogue(source))
        return row / 2 == source - Bt;
    if (source == HighIn)
        return row < traits.highInputs;
    // The aux and six-input limits apply only to the low-input source, because the high-input case
    // has already returned.
    if (traits.auxInput && row >= kAuxRows)
        return false;
    if (ModelTable::has(traits.model, ModelTable::SixLowInputs) && row >= kSixInputRows)
        return false;
    return row < traits.lowInputs;
}

bool columnShown(int column, const InputSources::ModelTraits& traits)
{
    return column >= 0 && column < traits.outputs;
}

bool cellShown(int source, int row, int column, const InputSources::ModelTraits& traits,
               int rowsBuilt)
{
    return columnShown(column, traits) && rowShown(source, row, traits, rowsBuilt);
}

bool relayShown(int source, int row, const InputSources::ModelTraits& traits, int rowsBuilt)
{
    const int inputs = std::max(traits.highInputs, traits.lowInputs);
    // The row must lie below both the larger input count and kRelayInputs. With 8 inputs and a
    // kRelayInputs of 4, rows 0 to 3 carry relays.
    return InputSources::isAnalogue(source) && row < std::min(inputs, kRelayInputs) &&
           rowShown(source, row, traits, rowsBuilt);
}

int sourceInputs(int source, int modelInputs)
{
    return InputSources::isAnalogue(source) ? std::clamp(modelInputs, 0, kMixInputs) : 2;
}

int maskBit(int source, int input)
{
    // On a digital source each source owns the bit pair starting at 2 x source: source 3 with an
    // odd (right) input gives bit 7.
    return InputSources::isAnalogue(source) ? input : 2 * source + input % 2;
}

QList<Column> alignedColumns(int gridLeft, int gap, const QList<Span>& boxes)
{
    // One slot per box plus slot 0 for the row titles. The boxes are walked right to left so each
    // one knows the left edge of the next shown box.
    QList<Column> columns(boxes.size() + 1);
    int next = -1; // the next shown box to the right
    for (int box = int(boxes.size()) - 1; box >= 0; --box) {
        const Span& span = boxes.at(box);
        if (span.width <= 0)
            continue;
        // The rightmost shown box has no neighbour and takes its own width as its pitch. With
        // boxes 50 wide at 100 and 160, the left column gets pitch 60 and width 50.
        const int pitch = next < 0 ? span.width : boxes.at(next).left - span.left;
        columns[box + 1] = {std::max(pitch, span.width), span.width};
        next = box;
    }
    if (next < 0)
        return {};
    // The titles column runs from gridLeft to the leftmost shown box, and its content loses the
    // gap; both values stop at 0.
    const int titles = std::max(boxes.at(next).left - gridLeft, 0);
    columns[0] = {titles, std::max(titles - gap, 0)};
    return columns;
}

unsigned switchedMask(int source, const QList<bool>& storedOn, int input, bool on)
{
    unsigned mask = 0;
    // The mask is rebuilt from the stored flags each time, so the written mask differs from them
    // only in the switched bit.
    for (int i = 0; i < storedOn.size(); ++i) {
        if (storedOn.at(i))
            mask |= 1u << maskBit(source, i);
    }
    const unsigned bit = 1u << maskBit(source, input);
    return on ? mask | bit : mask & ~bit;
}

} // namespace MixGrid
