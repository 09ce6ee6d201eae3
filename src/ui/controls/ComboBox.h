#pragma once

#include <QComboBox>

#include <functional>

class OutputChannel;
class QMenu;

// Combo box that, once a channel is attached, opens the speaker-type menu of
// that channel instead of its own list.
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    // Creates the speaker-type menu of a channel; the menu deletes itself when
    // it closes. Installed once by the module that provides the menu.
    using ChannelMenuFactory = std::function<QMenu*(OutputChannel* channel, QWidget* parent)>;
    static void setChannelMenuFactory(ChannelMenuFactory factory);

    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    void setChannel(OutputChannel* channel);
    OutputChannel* channel() const { return m_channel; }
    // The open speaker-type menu, null when none is open.
    QMenu* channelMenu() const { return m_menu; }

    void showPopup() override;
    void hidePopup() override;

public slots:
    void doMenuClosed(QObject* menu);

private:
    OutputChannel* m_channel = nullptr;
    QMenu* m_menu = nullptr;
};
