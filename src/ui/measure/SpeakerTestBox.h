#pragma once

#include "ui/frame/Dialog.h"
#include "ui/logic/SpeakerMapGeometry.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class Slider;

// Middle of the speaker test: the level pad with its slider, Start and Align,
// and a map that draws every output channel's speaker at its measured distance
// left or right of the pad. Align proposes delays and phases from the results
// of the last test once it has any usable distance.
class SpeakerTestBox : public QFrame
{
    Q_OBJECT
public:
    explicit SpeakerTestBox(QWidget* parent = nullptr);

    const QList<QPushButton*>& speakers() const { return m_speakers; }
    Slider* levelSlider() const { return m_slider; }
    QPushButton* startButton() const { return m_start; }
    QPushButton* alignButton() const { return m_align; }
    // The alignment proposal while it is open.
    Dialog* alignPreview() const { return m_preview; }
    QLabel* valueLabel() const { return m_value; }
    const SpeakerMap& map() const { return m_map; }

    // Places every speaker at its channel's distance.
    void placeSpeakers();

public slots:
    void doSliderValueChanged(qreal value);
    void startTest();
    void align();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rescale();
    void retranslate();
    void relayout();
    void followRun(bool running);
    void syncAlign();

    QList<QPushButton*> m_speakers;
    QFrame* m_pad;
    QLabel* m_gain;
    QLabel* m_value;
    Slider* m_slider;
    QPushButton* m_start;
    QPushButton* m_align;
    QPointer<Dialog> m_preview;
    SpeakerMap m_map;
};
