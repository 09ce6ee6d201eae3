#pragma once

#include "model/params/DspParamBlock.h"
#include "ui/input/InputSources.h"

#include <QList>

// Layout rules of the mixing grid: one row per input, one column per output
// channel. Which rows, cells, column heads and relay buttons the current source
// and model use, and the on-mask that a switched cell writes. Widget-free.
namespace MixGrid {

// Rows built: one per entry of a mix row in the parameter block, so that every
// input count an amplifier can report is mixed; rows it lacks stay hidden.
constexpr int kRows = kMixInputs;

// Whether row `row` of a grid with `rowsBuilt` rows belongs to the source:
// the analogue sources use their own input count (two on an AUX model's
// source 1, at most six on source 1 of the models that have only six), the
// digital sources their pair of rows. Rows that were never built are never
// shown.
bool rowShown(int source, int row, const InputSources::ModelTraits& traits, int rowsBuilt);
// A column (its head and its cells) needs its output channel on the model.
bool columnShown(int column, const InputSources::ModelTraits& traits);
// A cell also needs its output channel on the model.
bool cellShown(int source, int row, int column, const InputSources::ModelTraits& traits,
               int rowsBuilt);

// A shown row of an analogue source carries the relay button of its input when
// the model has that input and the parameter block a relay flag for it.
bool relayShown(int source, int row, const InputSources::ModelTraits& traits, int rowsBuilt);

// Inputs a source mixes: the model's (larger) input count, limited to the
// width of a mix row, for an analogue source; two for a digital one.
int sourceInputs(int source, int modelInputs);
// Bit of the on-mask that carries an input of a source: the input itself on
// an analogue source, 2 x source plus the side (left 0, right 1) on a digital one.
int maskBit(int source, int input);

// Horizontal place of a channel box above the grid, in the grid's own
// coordinates; a box that is not shown has no width.
struct Span
{
    int left = 0;
    int width = 0;
};
// Width of each grid column and of what it holds, so that every cell column
// lies exactly under its channel box: column 0 (the row titles) reaches from
// the grid's left edge `gridLeft` to the first shown box, less `gap`; a cell
// column reaches from its box's left edge to the next shown box's and holds
// a cell as wide as the box. Columns of boxes that are not shown are empty.
// No columns where no box is shown.
struct Column
{
    int pitch = 0;
    int width = 0;
};
QList<Column> alignedColumns(int gridLeft, int gap, const QList<Span>& boxes);

// The on-mask of one channel after the cell of `input` was switched: the
// stored flags of all of the source's inputs (`storedOn`, indexed by input),
// with only the switched input's bit changed.
unsigned switchedMask(int source, const QList<bool>& storedOn, int input, bool on);

} // namespace MixGrid
