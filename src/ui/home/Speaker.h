#pragma once

#include <QPushButton>

class OutputChannel;
class SpeakerGroup;

// The numbered button of one output channel on the car plan; a click selects
// the channel.
class Speaker : public QPushButton
{
    Q_OBJECT
public:
    Speaker(OutputChannel* channel, QWidget* parent = nullptr);

    OutputChannel* channel() const { return m_channel; }
    SpeakerGroup* group() const { return m_group; }
    void setGroup(SpeakerGroup* group) { m_group = group; }

public slots:
    void doBtnClicked();

private:
    OutputChannel* m_channel;
    SpeakerGroup* m_group = nullptr;
};
