#pragma once

#include <QPushButton>


// The channel tag at the start of a delay page row: "CH." over the channel
// number (1 for channel 0, as every page counts channels) on a light rounded
// plate. Painted, no action.
class OutputChnBtn : public QPushButton
{
    Q_OBJECT
public:
    OutputChnBtn(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    // The channel number shown: 1, 2, 3 ...
    static QString numberOf(int channel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_channel;
};
