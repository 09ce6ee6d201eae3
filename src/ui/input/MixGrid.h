#pragma once

#include "ui/input/InputSources.h"

#include <QList>

// Layout rules of the mixing grid: one row per input, one column per output
// channel, built once with the counts known at start-up. Which rows and cells
// the current source and model use, and the on-mask that a switched cell
// writes. Widget-free.
namespace MixGrid {

// Rows built for an input count: at least six, so that every digital source
// (rows 0/1, 2/3, 4/5) has its pair.
int rowCount(int inputs);

// Whether row `row` of a grid with `rowsBuilt` rows belongs to the source:
// the analogue sources use their own input count (two on an AUX model's
// source 1, at most six on source 1 of the models that have only six), the
// digital sources their pair of rows. Rows that were never built are never
// shown.
bool rowShown(int source, int row, const InputSources::ModelTraits& traits, int rowsBuilt);
// A cell also needs its output channel on the model.
bool cellShown(int source, int row, int column, const InputSources::ModelTraits& traits,
               int rowsBuilt);

// Inputs a source mixes: the model's (larger) input count, limited to the
// width of a mix row, for an analogue source; two for a digital one.
int sourceInputs(int source, int modelInputs);
// Bit of the on-mask that carries an input of a source: the input itself on
// an analogue source, 2 x source plus the side (left 0, right 1) on a digital one.
int maskBit(int source, int input);

// The on-mask of one channel after the cell of `input` was switched: the
// stored flags of all of the source's inputs (`storedOn`, indexed by input),
// with only the switched input's bit changed.
unsigned switchedMask(int source, const QList<bool>& storedOn, int input, bool on);

} // namespace MixGrid
