#pragma once

#include "model/AlignmentStep.h"

#include <QObject>

#include <optional>

class DataManager;

// Applies alignments and keeps the last one, so that one "Undo align" gives
// back the delays and phases it replaced. Any other delay or phase edit, a
// parameter reload and a connection change end the chance to undo: restoring
// after them would overwrite what came later.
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
    bool canUndo() const { return m_last.has_value(); }
    // Restores what the last alignment replaced.
    void undo();

signals:
    void undoAvailableChanged(bool available);

private:
    void forget();

    DataManager* m_data;
    std::optional<AlignmentStep> m_last;
    bool m_writing = false;
};
