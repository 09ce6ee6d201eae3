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
    void resizeEvent(QResizeEvent* event) override;

private:
    int senderBand() const;
    // Gives the band columns all the width the ruler's texts leave: the ruler
    // as wide as its texts, the gaps between the columns narrower where the
    // numbers would not fit at the column font otherwise.
    void fitColumns();

    QHBoxLayout* m_layout;
    EQdBRule* m_rule;
    QList<EQSlider*> m_sliders;
};
