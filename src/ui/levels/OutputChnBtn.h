#pragma once

#include <QPushButton>


// The channel tag at the start of a delay page row: "CH." over the channel
// letter (A for channel 0) on a light rounded plate. Painted, no action.
class OutputChnBtn : public QPushButton
{
    Q_OBJECT
public:
    OutputChnBtn(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    // The channel letter: A, B, C ...
    static QString letterOf(int channel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_channel;
};
