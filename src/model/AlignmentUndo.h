#pragma once

#include "model/AlignmentStep.h"

#include <QObject>

class DataManager;
class OwnStep;

// Applies alignments, each as one step of the edit history ("time
// alignment"), and offers to take the last one back while it is the newest
// step: a later edit, a parameter reload and a connection change end that
// chance (the history's undo still reaches it).
class AlignmentUndo : public QObject
{
    Q_OBJECT
public:
    explicit AlignmentUndo(DataManager* data, QObject* parent = nullptr);
    ~AlignmentUndo() override;

    // The process-wide instance (the first one made); null before.
    static AlignmentUndo* instance();

    // Writes the step; an empty step changes nothing and keeps the last one.
    void apply(const AlignmentStep& step);
    bool canUndo() const;
    // Restores what the last alignment replaced.
    void undo();

signals:
    void undoAvailableChanged(bool available);

private:
    DataManager* m_data;
    OwnStep* m_step;
};
