#include "ui/controls/ComboBox.h"

#include <QMenu>
#include <QStyledItemDelegate>

namespace {

ComboBox::ChannelMenuFactory& channelMenuFactory()
{
    static ComboBox::ChannelMenuFactory factory;
    return factory;
}

} // namespace

void ComboBox::setChannelMenuFactory(ChannelMenuFactory factory)
{
    channelMenuFactory() = std::move(factory);
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    // Lets style-sheet rules reach the drop-down items.
    setItemDelegate(new QStyledItemDelegate(this));
}

void ComboBox::setChannel(OutputChannel* channel)
{
    m_channel = channel;
}

// An open menu is a child and outlives this part of the object: its
// destruction must no longer reach doMenuClosed().
ComboBox::~ComboBox()
{
    if (m_menu)
        disconnect(m_menu, nullptr, this, nullptr);
}

void ComboBox::showPopup()
{
    if (!m_channel) {
        QComboBox::showPopup();
        return;
    }
    if (m_menu || !channelMenuFactory())
        return;
    m_menu = channelMenuFactory()(m_channel, this);
    if (!m_menu)
        return;
    connect(m_menu, &QObject::destroyed, this, &ComboBox::doMenuClosed);
    m_menu->popup(mapToGlobal(QPoint(0, height() + 1)));
}

void ComboBox::hidePopup()
{
    if (!m_channel)
        QComboBox::hidePopup();
}

void ComboBox::doMenuClosed(QObject* menu)
{
    if (menu == m_menu)
        m_menu = nullptr;
}
