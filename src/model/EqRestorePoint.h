#pragma once

#include "model/EqBand.h"

#include <QHash>
#include <QObject>
#include <QVector>

#include <optional>

class DataManager;

// One step back for a change that rewrites whole EQs (and perhaps channel
// gains) at once, such as a filter import: writes the new values and keeps
// what the channels held before, until any other EQ or channel gain edit, a
// parameter reload or a connection change makes it stale.
class EqRestorePoint : public QObject
{
    Q_OBJECT
public:
    explicit EqRestorePoint(DataManager* data, QObject* parent = nullptr);

    // Writes each channel's bands from band 0 on (and the gains given) and
    // keeps the channels' present EQ and those gains.
    void change(const QHash<int, QVector<EqBand>>& bands, const QHash<int, double>& gains = {});

    bool canUndo() const { return !m_before.isEmpty(); }
    // Restores what the last change replaced.
    void undo();

signals:
    void undoAvailableChanged(bool available);

private:
    struct Before
    {
        QVector<EqBand> bands;
        std::optional<double> gainDb; // kept when the change set the gain
    };

    void forget();
    void write(const QHash<int, QVector<EqBand>>& bands, const QHash<int, double>& gains);

    DataManager* m_data;
    QHash<int, Before> m_before;
    bool m_writing = false;
};
