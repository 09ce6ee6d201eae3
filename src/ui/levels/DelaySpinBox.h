#pragma once

#include <QFrame>

class DoubleSpinBox;
class QLabel;

// The delay of one channel in milliseconds (0 .. 10, two decimals) over the
// unit "MS".
class DelaySpinBox : public QFrame
{
    Q_OBJECT
public:
    DelaySpinBox(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    DoubleSpinBox* edit() const { return m_edit; }
    void syncDisplay();

public slots:
    void _onSpinBoxChanged(double value);
    void _onDelayChanged(int nChnId);

private:
    void rescale();

    int m_channel;
    DoubleSpinBox* m_edit;
    QLabel* m_unit;
};
