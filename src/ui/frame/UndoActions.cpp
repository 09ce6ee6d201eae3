#include "ui/frame/UndoActions.h"

#include "model/EditHistory.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>

namespace {

// The keys of the two history actions.
const QList<QKeySequence>& undoKeys()
{
    static const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Z)};
    return keys;
}

const QList<QKeySequence>& redoKeys()
{
    static const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                          QKeySequence(Qt::CTRL | Qt::Key_Y)};
    return keys;
}

bool isHistoryKey(const QKeyEvent* event)
{
    const QKeySequence typed(event->keyCombination());
    return undoKeys().contains(typed) || redoKeys().contains(typed);
}

} // namespace

UndoActions::UndoActions(QWidget* window) : QObject(window), m_window(window)
{
    struct Entry
    {
        const QList<QKeySequence>& keys;
        void (EditHistory::*run)();
    };
    const Entry entries[] = {{undoKeys(), &EditHistory::undo}, {redoKeys(), &EditHistory::redo}};
    for (const Entry& entry : entries) {
        auto* action = new QAction(window);
        action->setShortcuts(entry.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [run = entry.run] {
            // Looked up at each use: the core may have been built anew.
            if (EditHistory* history = EditHistory::instance())
                (history->*run)();
        });
        window->addAction(action);
    }
    qApp->installEventFilter(this);
}

void UndoActions::addMenuEntries(QMenu* menu)
{
    EditHistory* history = EditHistory::instance();
    const QUndoStack* stack = history ? history->stack() : nullptr;
    const bool canUndo = stack && stack->canUndo();
    const bool canRedo = stack && stack->canRedo();
    QAction* undo = menu->addAction(canUndo ? tr("Undo %1").arg(history->undoText()) : tr("Undo"));
    undo->setEnabled(canUndo);
    undo->setShortcut(undoKeys().first());
    QAction* redo = menu->addAction(canRedo ? tr("Redo %1").arg(history->redoText()) : tr("Redo"));
    redo->setEnabled(canRedo);
    redo->setShortcut(redoKeys().first());
    // Looked up again when chosen: the menu may outlive a rebuilt core.
    connect(undo, &QAction::triggered, menu, [] {
        if (EditHistory* current = EditHistory::instance())
            current->undo();
    });
    connect(redo, &QAction::triggered, menu, [] {
        if (EditHistory* current = EditHistory::instance())
            current->redo();
    });
}

bool UndoActions::isInWindow(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->window() == m_window;
}

bool UndoActions::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A focused text box would take the keys for its own text undo.
        if (isInWindow(watched) && isHistoryKey(static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press reaches the filter once per widget it propagates to.
        if (!m_held && isInWindow(watched)) {
            if (EditHistory* history = EditHistory::instance()) {
                m_held = true;
                history->beginStep();
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_held && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            m_held = false;
            // The widget handles the release after this filter (a slider
            // writes its last value then): the step ends after that.
            if (EditHistory* history = EditHistory::instance())
                QTimer::singleShot(0, history, [history] { history->endStep(); });
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
