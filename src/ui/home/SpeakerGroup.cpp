/*
 * Draws a speaker symbol for one car-plan position and lays out its channel buttons beside it, on
 * the side that the position's kind chooses.
 */
#include "ui/home/SpeakerGroup.h"

#include "ui/base/Scale.h"
#include "ui/home/Speaker.h"

#include <QPainter>

namespace {

SpeakerGroup::Kind kindOf(int position)
{
    // Positions 0 to 2, 6 to 8 and 12 face left, 13 faces down, and every other position faces
    // right.
    switch (position) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 12:
        return SpeakerGroup::Left;
    case 13:
        return SpeakerGroup::Down;
    default:
        return SpeakerGroup::Right;
    }
}

QString symbolOf(SpeakerGroup::Kind kind)
{
    switch (kind) {
    case SpeakerGroup::Left:
        return QStringLiteral(":/images/speaker-left.png");
    case SpeakerGroup::Down:
        return QStringLiteral(":/images/speaker-down.png");
    case SpeakerGroup::Right:
        break;
    }
    return QStringLiteral(":/images/speaker-right.png");
}

} // namespace

SpeakerGroup::SpeakerGroup(int position, QWidget* parent)
    : QWidget(parent), m_position(position), m_kind(kindOf(position))
{
    hide();
}

void SpeakerGroup::addMember(Speaker* speaker)
{
    if (!m_members.contains(speaker))
        m_members.append(speaker);
}

void SpeakerGroup::removeMember(Speaker* speaker)
{
    m_members.removeAll(speaker);
}

void SpeakerGroup::layoutMembers(double zoom)
{
    const int f = int(10 * Scale::sx() * zoom);
    const int e = int(12 * Scale::sy() * zoom);
    const int g = int(5 * Scale::sx() * zoom);
    const QRect area = geometry();
    for (int i = 0; i < m_members.size(); ++i) {
        QPoint topLeft;
        switch (m_kind) {
        case Left:
            // Left members run leftwards from the symbol. With zoom 1 and Scale::sx() of 1, f is
            // 10 and g is 5, so at area.left 100 the first button starts at 85 and the second at
            // 75.
            topLeft = {area.left() - g - f - i * f, area.top()};
            break;
        case Right:
            topLeft = {area.right() + g + i * f, area.top()};
            break;
        case Down:
            // Down members are centred on the symbol, below its top by the button height plus
            // three scaled pixels.
            topLeft = {area.center().x() - f * int(m_members.size()) / 2 + i * f,
                       area.top() + int(3 * Scale::sy() * zoom) + e};
            break;
        }
        m_members.at(i)->setGeometry(QRect(topLeft, QSize(f, e)));
    }
}

void SpeakerGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap symbol(symbolOf(m_kind));
    // The symbol is stretched over the whole widget, ignoring its aspect ratio.
    painter.drawPixmap(rect(),
                       symbol.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
