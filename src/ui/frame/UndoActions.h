#pragma once

#include <QObject>

class QMenu;
class QWidget;

// Where the user reaches the edit history in the main window: Ctrl+Z undoes,
// Ctrl+Shift+Z and Ctrl+Y redo, wherever the focus is inside the window (a
// number box's own text undo gives way to them), and the File menu offers
// "Undo <what>" and "Redo <what>". Each press of the mouse inside the window
// until its release is one step, so that a slider, knob or handle drag is
// undone as a whole.
class UndoActions : public QObject
{
    Q_OBJECT
public:
    explicit UndoActions(QWidget* window);

    // Adds the two entries for the history's present state.
    static void addMenuEntries(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInWindow(QObject* object) const;

    QWidget* m_window;
    bool m_held = false; // a mouse button went down inside the window
};
