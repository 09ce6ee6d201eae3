#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

class AutoEqPanel;
class AutoEqSession;
class FreqSpectrumBox;
class FrequencyScanBox;
class QGridLayout;
class WaveControlBox;

// Lower part of the measurement page: a sweep start box per output channel,
// the chart's controls and the spectrum chart, and the automatic EQ of the
// swept channel.
class FrequencyScanPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kScanBoxes = 12;

    explicit FrequencyScanPanel(QWidget* parent = nullptr);

    const QList<FrequencyScanBox*>& scanBoxes() const { return m_scanBoxes; }
    WaveControlBox* waveControlBox() const { return m_pWaveCtrlBox; }
    FreqSpectrumBox* spectrumBox() const { return m_pSpectrumBox; }
    AutoEqSession* autoEq() const { return m_autoEq; }
    // The automatic EQ's window while it is open.
    AutoEqPanel* autoEqPanel() const;

public slots:
    // Sweeps the channel of the box whose Start was clicked.
    void startScan();
    // Start boxes are usable for the model's channels while nothing runs.
    void syncDisplay();
    // Opens the automatic EQ of the channel swept last.
    void openAutoEq();

private:
    void rescale();
    // Sweeps a channel; a completed sweep goes to the automatic EQ as its
    // first measurement or as one more microphone position.
    void sweep(int channel, bool asAnotherPosition);
    void showAutoEqCurves();

    QGridLayout* m_topGrid;
    QList<FrequencyScanBox*> m_scanBoxes;
    WaveControlBox* m_pWaveCtrlBox;
    FreqSpectrumBox* m_pSpectrumBox;
    AutoEqSession* m_autoEq;
    QPointer<AutoEqPanel> m_autoEqPanel;
};
