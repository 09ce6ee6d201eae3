#pragma once

#include <QList>
#include <QObject>

// What the program remembers about one output channel beyond the parameter
// block: the crossover settings before and after the channel became a
// subwoofer channel, and the last mix gain of every input per input source.
// Lives only in memory; every start begins with the defaults.
class Memento : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSources = 5;

    explicit Memento(int inputs);

    // Crossover button states: 0 HP, 1 LP, 2 BP, 3 OFF.
    int normalHpFreq = 20;
    int normalHpFreq2 = 20;
    int normalLpFreq = 20000;
    int normalLpFreq2 = 20000;
    int normalMode = 3;
    int subHpFreq = 20;
    int subHpFreq2 = 20;
    int subLpFreq = 500;
    int subLpFreq2 = 500;
    int subMode = 1;

    // Remembered mix gains in dB by input source. Sources 0 and 1 keep one
    // entry per input; the two-input sources 2..4 keep a left and a right one.
    QList<float> levels[kSources];
};
