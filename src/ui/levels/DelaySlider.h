#pragma once

#include <QFrame>
#include <QList>

class QSlider;
class QVBoxLayout;

// The delay of one channel as a horizontal slider in hundredths of a
// millisecond, under the painted word "DELAY" and over a bar meter of fifty
// lines, one lit per 0.2 ms.
class DelaySlider : public QFrame
{
    Q_OBJECT
public:
    DelaySlider(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    QSlider* slider() const { return m_slider; }
    void syncDisplay();
    void rescale();

public slots:
    void _onSliderChanged(int value);
    void _onDelayChanged(int nChnId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect titleRect() const;

    int m_channel;
    QSlider* m_slider;
    QVBoxLayout* m_layout;
    QList<int> m_barHeights;
};
