#pragma once

#include "model/EqBand.h"

#include <QHash>
#include <QObject>
#include <QVector>

#include <functional>

class DataManager;
class OwnStep;

// Writes whole EQs (and perhaps channel gains) at once, such as a filter
// import, as one named step of the edit history, and offers to take it back
// while it is the newest step: any later edit, a parameter reload or a
// connection change ends that chance (the history's undo still reaches it).
class EqRestorePoint : public QObject
{
    Q_OBJECT
public:
    explicit EqRestorePoint(DataManager* data, QObject* parent = nullptr);

    // Writes each channel's bands from band 0 on (and the gains given) as one
    // step with the given name.
    void change(const std::function<QString()>& name, const QHash<int, QVector<EqBand>>& bands,
                const QHash<int, double>& gains = {});

    bool canUndo() const;
    // Restores what the last change replaced.
    void undo();

signals:
    void undoAvailableChanged(bool available);

private:
    void write(const QHash<int, QVector<EqBand>>& bands, const QHash<int, double>& gains);

    DataManager* m_data;
    OwnStep* m_step;
};
