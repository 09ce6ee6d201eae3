/*
 * Turns navigation keys into focus moves among widgets of the same class, through one
 * application-wide event filter. Widgets are filed by exact class name into two tables, one for
 * horizontal and one for vertical moves, and only the listed class names are filed. Each addition
 * marks the tables unsorted; the next navigation key sorts them by screen position, then the focus
 * moves to the nearest visible, enabled neighbour of the focused widget in that order.
 */
#include "app/NewKeyControl.h"

#include "ui/controls/DoubleSpinBox.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace {

NewKeyControl* g_instance = nullptr;

// Classes for Left, Right and Tab moves; matching is by exact meta-object class name, so derived
// classes are not filed.
const char* const kRowClasses[] = {"QPushButton", "Slider", "DoubleSpinBox", "ComboBox",
                                   "QToolButton"};
// Slider and DoubleSpinBox are absent here, so Up and Down keys on them are not consumed and reach
// the widget itself.
const char* const kColumnClasses[] = {"QPushButton", "ComboBox", "QToolButton"};

QPoint screenPosition(const QWidget* widget)
{
    return widget->mapToGlobal(QPoint(0, 0));
}

// Top to bottom, then left to right within one screen row: a widget at (x 10, y 5) comes before
// one at (x 0, y 20).
bool inReadingOrder(const QPointer<QWidget>& a, const QPointer<QWidget>& b)
{
    const QPoint pa = screenPosition(a);
    const QPoint pb = screenPosition(b);
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
}

// Left to right, then top to bottom within one x position.
bool inColumnOrder(const QPointer<QWidget>& a, const QPointer<QWidget>& b)
{
    const QPoint pa = screenPosition(a);
    const QPoint pb = screenPosition(b);
    return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
}

// Direction of a navigation key, or 0 when the key is not one.
int directionOf(int key)
{
    switch (key) {
    // Tab maps to Right and so walks forward in reading order; Shift+Tab arrives as Key_Backtab
    // and is not handled.
    case Qt::Key_Tab:
    case Qt::Key_Right:
        return Qt::Key_Right;
    case Qt::Key_Left:
        return Qt::Key_Left;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return Qt::Key_Up;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return Qt::Key_Down;
    default:
        return 0;
    }
}

} // namespace

NewKeyControl* NewKeyControl::create(QObject* parent)
{
    // Later calls return the existing navigator and ignore their parent argument.
    if (!g_instance)
        g_instance = new NewKeyControl(parent);
    return g_instance;
}

NewKeyControl* NewKeyControl::instance()
{
    return g_instance;
}

NewKeyControl::NewKeyControl(QObject* parent) : QObject(parent)
{
    // An application-wide filter sees each key press before the target widget does.
    qApp->installEventFilter(this);
    // Only classes with a prepared entry are filed by add(), so these empty lists define which
    // classes take part.
    for (const char* name : kRowClasses)
        rowWidgets.insert(QString::fromLatin1(name), {});
    for (const char* name : kColumnClasses)
        columnWidgets.insert(QString::fromLatin1(name), {});
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets)
        add(widget);
}

NewKeyControl::~NewKeyControl()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void NewKeyControl::include(QWidget* root)
{
    add(root);
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* widget : children)
        add(widget);
}

void NewKeyControl::add(QWidget* widget)
{
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    for (WidgetLists* lists : {&rowWidgets, &columnWidgets}) {
        auto list = lists->find(className);
        // contains() keeps a widget from being filed twice; a class present in both tables is
        // filed in each.
        if (list != lists->end() && !list->contains(widget)) {
            list->append(widget);
            m_sorted = false;
        }
    }
}

// Sorting waits for the next key: a page just built has not been laid out
// yet, so its widgets' places are known only once it has been shown.
void NewKeyControl::sortIfNeeded()
{
    if (m_sorted)
        return;
    using Order = bool (*)(const QPointer<QWidget>&, const QPointer<QWidget>&);
    const std::pair<WidgetLists*, Order> orders[] = {{&rowWidgets, inReadingOrder},
                                                     {&columnWidgets, inColumnOrder}};
    for (const auto& [lists, order] : orders) {
        for (auto& list : *lists) {
            // Destroyed widgets leave null QPointers, which are dropped before sorting.
            list.removeIf([](const QPointer<QWidget>& widget) { return widget.isNull(); });
            // stable_sort keeps the order of addition for widgets at the same screen position.
            std::stable_sort(list.begin(), list.end(), order);
        }
    }
    m_sorted = true;
}

bool NewKeyControl::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !obj->isWidgetType())
        return false;
    const int direction = directionOf(static_cast<QKeyEvent*>(event)->key());
    if (direction == 0)
        return false;
    // Returning true consumes the key, so the focused widget never receives it.
    return processkey(static_cast<QWidget*>(obj), direction);
}

bool NewKeyControl::processkey(QWidget* widget, int key)
{
    sortIfNeeded();
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    // A class listed only in the row table is missing from the column table, so its Up and Down
    // lookup below fails and the key passes through.
    const WidgetLists& lists =
        (key == Qt::Key_Right || key == Qt::Key_Left) ? rowWidgets : columnWidgets;
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    const auto found = lists.constFind(className);
    if (found == lists.constEnd())
        return false;
    const QList<QPointer<QWidget>>& list = *found;
    const qsizetype index = list.indexOf(widget);
    // A widget of a listed class that was never added is not navigated from.
    if (index < 0)
        return false;
    const qsizetype step = forward ? 1 : -1;
    // Walks outward from the current index and stops at either end without wrapping: at index 0,
    // Left starts at -1, the loop does not run and false is returned.
    for (qsizetype i = index + step; i >= 0 && i < list.size(); i += step) {
        // Widgets destroyed since the lists were built are null here.
        QWidget* candidate = list.at(i);
        if (!candidate || !candidate->isVisible() || !candidate->isEnabled())
            continue;
        candidate->setFocus(Qt::OtherFocusReason);
        if (auto* spinBox = qobject_cast<DoubleSpinBox*>(candidate))
            spinBox->moveCursorToEnd();
        return true;
    }
    return false;
}
