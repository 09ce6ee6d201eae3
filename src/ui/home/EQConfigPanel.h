#pragma once

#include <QFrame>
#include <QList>

class EQSlider;
class EQdBRule;
class QHBoxLayout;

// The band editor: the dB ruler and one column per EQ band of the selected
// channel. Edits go to the model's EQ group operations.
class EQConfigPanel : public QFrame
{
    Q_OBJECT
public:
    explicit EQConfigPanel(QWidget* parent = nullptr);

    const QList<EQSlider*>& sliders() const { return m_sliders; }
    EQdBRule* rule() const { return m_rule; }

public slots:
    void syncDisplay();
    void doEQTypeChanged();
    void doGainValueChanged(qreal gainDb);
    void doFrequencyChanged(int freqHz);
    void doQValueChanged(qreal q);
    void rescale();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int senderBand() const;

    QHBoxLayout* m_layout;
    EQdBRule* m_rule;
    QList<EQSlider*> m_sliders;
};
