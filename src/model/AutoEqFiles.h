#pragma once

#include <QCoreApplication>
#include <QString>

class AutoEqSession;

// The automatic EQ's files: a target curve read from "frequency dB" text, and
// the averaged measurement of the session's channel written as such a text so
// that other programs can read it. File choices start in the folder used
// last; every outcome is told through the prompt seam.
class AutoEqFiles
{
    Q_DECLARE_TR_FUNCTIONS(AutoEqFiles)

public:
    // Ask for a file, then read or write it; true when done.
    static bool importTarget(AutoEqSession& session);
    static bool exportMeasurement(const AutoEqSession& session);

    // The same without the file choice.
    static bool importTargetFile(AutoEqSession& session, const QString& path);
    static bool exportMeasurementFile(const AutoEqSession& session, const QString& path);
};
