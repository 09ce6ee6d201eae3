#pragma once

#include <QObject>
#include <QString>

#include <functional>

// A named step of the edit history that the operation which made it can take
// back while it is the newest step done: the filter import, the auto EQ and
// the time alignment each keep one for their own undo buttons and tests. Any
// later step, an undo of it and a cleared history end that chance.
class OwnStep : public QObject
{
    Q_OBJECT
public:
    explicit OwnStep(QObject* parent = nullptr);

    // Runs the change as one step of the history with the given name. A
    // change that changes nothing keeps the step held before.
    void record(const std::function<QString()>& name, const std::function<void()>& change);

    bool canUndo() const;
    // Takes the step back through the history when it is the newest one.
    void undo();

signals:
    void undoAvailableChanged(bool available);

private:
    void update();

    quint64 m_step = 0;
    bool m_available = false;
};
