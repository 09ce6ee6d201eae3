#pragma once

#include "model/OutputChannel.h"
#include "ui/logic/SpeakerMapGeometry.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class QPushButton;

// The speaker test's result for one output channel: delay, distance and
// polarity. Boxes of the right column mirror those of the left.
class SpeakerStateBox : public QFrame
{
    Q_OBJECT
public:
    explicit SpeakerStateBox(QWidget* parent = nullptr);

    // Shows a channel; even indexes sit in the left column.
    void setChannel(OutputChannel* channel);
    bool isLeftColumn() const { return m_leftColumn; }

    // Re-reads the channel's results.
    void syncDisplay();

    QString numberText() const;
    QString delayText() const;
    QString distanceText() const;
    QString polarityText() const;
    bool isPolarityNormal() const;
    const StateBoxLayout& areas() const { return m_areas; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rescale();
    void retranslate();
    void relayout();

    QPointer<OutputChannel> m_channel;
    bool m_leftColumn = true;
    QPushButton* m_tag;
    QLabel* m_number;
    QPushButton* m_delay;
    QLabel* m_delayUnit;
    QPushButton* m_distance;
    QLabel* m_distanceUnit;
    QPushButton* m_polarity;
    StateBoxLayout m_areas;
};
