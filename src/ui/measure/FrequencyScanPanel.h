#pragma once

#include <QFrame>
#include <QList>

class FreqSpectrumBox;
class FrequencyScanBox;
class QGridLayout;
class WaveControlBox;

// Lower part of the measurement page: a sweep start box per output channel,
// the chart's controls and the spectrum chart.
class FrequencyScanPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kScanBoxes = 12;

    explicit FrequencyScanPanel(QWidget* parent = nullptr);

    const QList<FrequencyScanBox*>& scanBoxes() const { return m_scanBoxes; }
    WaveControlBox* waveControlBox() const { return m_pWaveCtrlBox; }
    FreqSpectrumBox* spectrumBox() const { return m_pSpectrumBox; }

public slots:
    // Sweeps the channel of the box whose Start was clicked.
    void startScan();
    // Start boxes are usable for the model's channels while nothing runs.
    void syncDisplay();

private:
    void rescale();

    QGridLayout* m_topGrid;
    QList<FrequencyScanBox*> m_scanBoxes;
    WaveControlBox* m_pWaveCtrlBox;
    FreqSpectrumBox* m_pSpectrumBox;
};
