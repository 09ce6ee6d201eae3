#pragma once

#include <QPushButton>

class ComboBox;
class OutputChannel;
class QLabel;
class QMenu;

// The box of one output channel in the channel row: checked = the channel is
// selected. The square at its top right links the channel to the selected one
// (a press there toggles the link instead of pressing the button), and its
// "SW CONTROL" switch turns the channel into a subwoofer channel and back.
class OutputConfigBox : public QPushButton
{
    Q_OBJECT
public:
    OutputConfigBox(OutputChannel* channel, QWidget* parent = nullptr);

    OutputChannel* channel() const { return m_channel; }
    bool isLinked() const { return m_linked; }
    // Sets the linked flag without announcing it.
    void setLinked(bool on);
    // Linked for the link rules: the flag is set or the box is checked.
    bool countsAsLinked() const { return m_linked || isChecked(); }
    QRect linkSquare() const { return m_linkSquare; }
    QPushButton* subSwitch() const { return m_subSwitch; }
    // Where the channel name's baseline starts.
    static QPoint nameBaseline();
    ComboBox* typeBox() const { return m_typeBox; }

    void rescale();
    // The speaker-type menu with the car plan entry, not yet shown.
    QMenu* buildContextMenu();

signals:
    void linkStateChanged();

public slots:
    void doSpeakerTypeChanged();
    void doSelBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Margins of the switch for the model's channel count, the left one made
    // smaller when the switch's text would not fit in the width left.
    void placeSwitch();

    OutputChannel* m_channel;
    bool m_linked = false;
    QRect m_linkSquare;
    QLabel* m_nameLabel;
    ComboBox* m_typeBox;
    QPushButton* m_subSwitch;
};
