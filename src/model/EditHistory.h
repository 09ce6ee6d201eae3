#pragma once

#include "params/DspParamBlock.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class DSPDevice;
class DataManager;
class QUndoStack;

// The one undo history of the user's changes to the tuning (the parameter
// block and the sub/microphone record), on Qt's undo stack.
//
// Recording needs no help from the operations: the parameter store tells the
// history before any of its values is written, and the history then copies
// the live tuning once. When the step closes it compares that copy with the
// live values and keeps only the words that differ (before and after), named
// after what they are ("CH3 band 11 gain"). A step closes when control
// returns to the event loop, unless beginStep() holds it open: from a press
// to the release of the mouse (a slider, knob or handle drag is one step), or
// around a compound operation that names itself (an EQ reset, a filter
// import, an A/B switch). Steps that change the same values within about a
// second merge, so a burst of wheel turns on one control is one step.
//
// A scene read from a slot or a file into the live settings is one step as
// well: the load that follows it is recorded instead of clearing the history.
//
// Undo and redo write only the values that differ from the live ones,
// through the write queue, and announce them to the panels; without an
// amplifier they change the offline values. A step that would leave a tweeter
// without its high-pass asks first (No: the history stays where it was), and
// a large one goes out quietly, quieter writes first (SafeTuningWrite). The history is
// cleared, silently, whenever the block is loaded again (connection, reload,
// factory reset) and when the model changes; a step whose amplifier write
// fails is not kept.
class EditHistory : public QObject
{
    Q_OBJECT
public:
    EditHistory(DSPDevice* device, DataManager* data, QObject* parent = nullptr);
    ~EditHistory() override;

    // The process-wide instance (the first one made); null before.
    static EditHistory* instance();

    QUndoStack* stack() const { return m_stack; }
    // The names of the step an undo or a redo would take, in the present
    // language; empty when there is none.
    QString undoText() const;
    QString redoText() const;

    // A step's name, asked for whenever it is shown, so that it follows the
    // language; none: the step is named after what changed.
    using Name = std::function<QString()>;

    // Every change until the matching endStep() becomes one step. Steps nest:
    // the outermost holds, the first name given names it.
    void beginStep(const Name& name = {});
    void endStep();

    // beginStep() and endStep() for a scope.
    class Scope
    {
    public:
        explicit Scope(const Name& name = {});
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        QPointer<EditHistory> m_history;
    };

    // Whether changes are being gathered into a step that has not closed yet.
    bool hasOpenStep() const { return m_before != nullptr || m_depth > 0; }
    // Whether a step still open has changed any value.
    bool hasPendingChange() const;
    // A number for the newest step done (0 when there is none); each step
    // gets its own, so an owner can tell whether its step is still the newest.
    quint64 newestStep() const;

    // Closes a step still open, then takes back (or does again) the last one.
    void undo();
    void redo();
    // Forgets every step (and announces it with cleared()).
    void clear();

    // A scene is about to be read into the live settings, from a slot (a
    // parameter reload follows) or, with slot -1, from a file: the loads
    // that bring it are recorded as one step instead of clearing the history.
    void expectSceneRead(int slot);

    // Steps that change the same values merge when the later one ends within
    // this many milliseconds of the earlier one (about a second by default).
    void setMergeWindowMs(int ms) { m_mergeWindowMs = ms; }
    int mergeWindowMs() const { return m_mergeWindowMs; }

    // Writes the values at the offsets of `values` where they differ from the
    // live ones and announces the change; not recorded as a step. Used by the
    // steps themselves.
    void restore(const QList<int>& offsets, const QByteArray& values);

signals:
    void cleared();
    // The newest step done changed: a step was recorded, undone or redone,
    // or the history was cleared.
    void newestStepChanged();

private:
    class Step;

    void noteEdit();
    void closeStep();
    // Undoes (done false) or redoes the step at the index.
    void move(int index, bool done);
    // The live tuning with the values at the offsets replaced.
    std::unique_ptr<DspParamArea> withValues(const QList<int>& offsets,
                                             const QByteArray& values) const;
    void push(const DspParamArea& before, const Name& name);
    void blockLoaded();
    void dropNewestStep();
    void writeFailed();

    DSPDevice* m_device;
    DataManager* m_data;
    QUndoStack* m_stack;
    QTimer m_closeTimer;
    std::unique_ptr<DspParamArea> m_before; // live values when the open step began
    Name m_name;
    int m_depth = 0;
    bool m_restoring = false;
    bool m_failed = false; // a write of the open step failed
    bool m_rebuilding = false;
    quint32 m_model = 0; // the model code the steps were made for
    int m_mergeWindowMs = 1000;
    quint64 m_lastSerial = 0;

    // A scene read in progress: the tuning before it, the tuning its first
    // load brought (a second load of the same tuning may follow), and until
    // when a load counts as its own.
    struct SceneRead
    {
        DspParamArea before;
        std::unique_ptr<DspParamArea> after;
        Name name;
        QDeadlineTimer deadline;
    };
    std::unique_ptr<SceneRead> m_sceneRead;
};
