#pragma once

#include <QList>

// One deliberate fault applied to one answer of the simulated amplifier.
enum class SimFault
{
    None,
    Lose,        // the answer never arrives
    BadChecksum, // the answer arrives with a wrong checksum
    WrongOffset, // a chunk answer names another chunk (offsetWords + 1000)
    ZeroCount,   // a chunk answer carries no words (countWords 0)
    ExcessCount, // a chunk answer claims 0xFFFFFFFF words
    Late,        // the answer arrives lateMs after its request instead
};

// Faults and timing of the simulated link, per amplifier. Periodic faults
// count every answer the amplifier produces (1, 2, 3, ...): with loseEvery 10,
// answers 10, 20, 30, ... are lost; with corruptEvery 10, answers 5, 15, 25,
// ... get a bad checksum (half a period later, so the two never coincide for
// equal periods); 1 hits every answer. The script is consumed first, one entry
// per answer. Answers are read in the order they become due, so a late answer
// lets the answers of later requests pass it.
struct SimFaults
{
    int latencyMs = 0; // each answer arrives this long after its request
    int lateMs = 0;    // ...and a Late one this long
    int loseEvery = 0;
    int corruptEvery = 0;
    int misplaceEvery = 0; // wrong offsetWords on chunk answers
    QList<SimFault> script;
};
