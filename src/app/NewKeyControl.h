#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// Application-wide keyboard navigation: arrow keys, Tab, PageUp and PageDown
// move the focus between controls of the same kind in screen order. Left,
// Right and Tab walk row by row, Up, Down, PageUp and PageDown column by
// column. The widgets that exist when the navigator is created take part, and
// those of every subtree included later (a page built when first shown).
class NewKeyControl : public QObject
{
    Q_OBJECT
public:
    // Creates the one navigator; does nothing while it exists.
    static NewKeyControl* create(QObject* parent);
    static NewKeyControl* instance();

    ~NewKeyControl() override;

    bool eventFilter(QObject* obj, QEvent* event) override;

    // Lets the root and every widget under it take part; widgets already
    // taking part stay in once.
    void include(QWidget* root);

    // Moves the focus from the widget towards the arrow key's direction and
    // returns true when it moved.
    bool processkey(QWidget* widget, int key);

private:
    using WidgetLists = QHash<QString, QList<QPointer<QWidget>>>;

    explicit NewKeyControl(QObject* parent);
    void add(QWidget* widget);
    // Puts the lists in screen order if widgets came since the last sort.
    void sortIfNeeded();

    WidgetLists rowWidgets;
    WidgetLists columnWidgets;
    bool m_sorted = false;
};
