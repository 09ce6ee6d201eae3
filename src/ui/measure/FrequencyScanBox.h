#pragma once

#include "model/OutputChannel.h"
#include "ui/logic/SpectrumGeometry.h"

#include <QFrame>
#include <QPointer>

class QPushButton;

// Start of a frequency sweep for one output channel: the channel number, the
// Start button and a dot in the channel's colour.
class FrequencyScanBox : public QFrame
{
    Q_OBJECT
public:
    explicit FrequencyScanBox(QWidget* parent = nullptr);

    void setChannel(OutputChannel* channel);
    OutputChannel* channel() const { return m_channel; }
    QPushButton* startButton() const { return m_start; }

signals:
    void startClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rescale();
    void relayout();

    QPointer<OutputChannel> m_channel;
    QPushButton* m_start;
    ScanBoxLayout m_areas;
};
