#pragma once

#include "params/DspParamBlock.h"

#include <QList>
#include <QString>

// The tuning held in a parameter area, value by value: the channel section,
// the volumes, relays, remote time, input priority and source of the
// settings, and the sub channel and microphone record. Scene bookkeeping
// (default scene, occupied slots), model code and version are not part of it.
// Every value is one 4-byte word (a few reserved words inside the ranges
// never change). Widget-free: the edit history and the A/B slots use it to
// find, name and count what a change touched.
namespace TuningValues {

// Byte offsets (in a DspParamArea) of the tuning's words that differ between
// two areas, ascending.
QList<int> differing(const DspParamArea& a, const DspParamArea& b);

// Copies the words at the given offsets from one area into another.
void copyValues(DspParamArea& to, const DspParamArea& from, const QList<int>& offsets);

// The name of the value at an offset, in parts: its channel (-1 for values
// that belong to no channel), the item ("band 11", "delay", "relay 2") and
// the field of the item ("gain", "Q"; empty where the item is one value).
struct Name
{
    int channel = -1;
    QString item;
    QString field;
};
Name nameAt(int offset);

// A readable, translated text for a change of the values at the offsets:
// "CH3 band 11 gain" for one value, "CH3 band 11" for several fields of one
// item, "CH1, CH2 band 11 gain" for the same value of linked channels,
// "5 values" for anything wider; empty for no offsets.
QString describe(const QList<int>& offsets);

} // namespace TuningValues
