/*
 * Paints combo boxes flat in one of two colour pairs, chosen by a per-slot highlight flag that is
 * kept apart from the boxes. A slot's flag outlives its box, so a box built later in that slot
 * paints with the same flag.
 */
#include "ui/controls/BgCComboBox.h"

#include <QHash>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

QHash<int, BgCComboBox*>& registeredBoxes()
{
    static QHash<int, BgCComboBox*> boxes;
    return boxes;
}

QHash<int, bool>& highlightedSlots()
{
    static QHash<int, bool> flags;
    return flags;
}

struct BoxColours
{
    QColor background;
    QColor text;
};

const BoxColours kHighlightedColours{QColor(152, 62, 188), QColor(255, 255, 255)};
const BoxColours kNormalColours{QColor(207, 205, 210), QColor(0, 0, 0)};

} // namespace

BgCComboBox::BgCComboBox(int slot, QWidget* parent) : QComboBox(parent), m_slot(slot)
{
    setItemDelegate(new QStyledItemDelegate(this));
    // A later box in the same slot replaces this one in the registry.
    registeredBoxes().insert(slot, this);
}

BgCComboBox::~BgCComboBox()
{
    // A box destroyed before its slot was reused leaves the slot empty.
    if (registeredBoxes().value(m_slot) == this)
        registeredBoxes().remove(m_slot);
}

void BgCComboBox::setHighlighted(int slot, bool on)
{
    highlightedSlots().insert(slot, on);
    // With no box in the slot, only the flag is stored.
    if (BgCComboBox* box = registeredBoxes().value(slot))
        box->update();
}

bool BgCComboBox::isHighlighted(int slot)
{
    return highlightedSlots().value(slot, false);
}

void BgCComboBox::paintEvent(QPaintEvent*)
{
    const BoxColours& colours = isHighlighted(m_slot) ? kHighlightedColours : kNormalColours;
    QPainter painter(this);
    painter.setPen(colours.background);
    painter.setBrush(colours.background);
    // The rectangle is one pixel shorter on each axis, which keeps the pen's outline inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(font());
    painter.setPen(colours.text);
    painter.drawText(rect(), Qt::AlignCenter, currentText());
}
