#pragma once

#include "model/EqBand.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVector>

#include <optional>

// The plain filter text that measurement and equaliser programs read and
// write, one filter per line:
//
//   Preamp: -4.2 dB
//   Filter 1: ON PK Fc 125 Hz Gain -3.5 dB Q 2.00
//   Filter: OFF PK Fc 2000 Hz Gain 1.5 dB Q 4.00
//
// Peaking filters (PK, PEQ) and all-pass filters (AP and APF2 second order,
// APF1 first order) become bands; "OFF None" marks an unused filter and is
// skipped. Lines starting with # or ; are comments; other lines that are
// neither filters nor a preamp (the header a measurement program writes
// above its filters) are ignored. Numbers use a decimal point.
class EqFilterText
{
    Q_DECLARE_TR_FUNCTIONS(EqFilterText)

public:
    // What a band and the channel gain accept.
    struct Limits
    {
        int bands = 31;
        double freqMin = 20.0;
        double freqMax = 20000.0;
        double gainMin = -18.0;
        double gainMax = 12.0;
        double qMin = 0.7;
        double qMax = 9.0;
        double preampMin = -40.0;
        double preampMax = 0.0;
    };

    // A line that cannot be used; line 0 stands for the file as a whole.
    struct Problem
    {
        int line;
        QString reason;
    };

    struct Content
    {
        QVector<EqBand> filters; // in the order of their lines
        std::optional<double> preampDb;
        QList<Problem> problems;

        bool isUsable() const { return problems.isEmpty(); }
    };

    static Content parse(const QString& text, const Limits& limits);
    // One numbered filter line per band, in band order.
    static QString write(const QVector<EqBand>& bands);
    // "Line 3: <reason>", or the reason alone for the whole file.
    static QString describe(const Problem& problem);
};
