#pragma once

#include <QFrame>
#include <QList>
#include <QVector>

class WaveSwitchButton;

namespace Ui {
class WaveSwitchBox;
}

// The column of channel switches beside the EQ display: a checked switch means
// "draw this channel's curve". Follows the EQ group of the model and shows one
// switch per output channel of the current model.
class WaveSwitchBox : public QFrame
{
    Q_OBJECT
public:
    explicit WaveSwitchBox(QWidget* parent = nullptr);
    ~WaveSwitchBox() override;

    // One entry per listed switch, index 0 = CH1.
    QVector<bool> switchStates() const;
    const QList<WaveSwitchButton*>& buttons() const { return m_buttons; }

    // Re-applies the sizes scaled by the window scale factors.
    void rescale();

signals:
    void stateChanged();

public slots:
    void doEQChnChanged();
    void doDevTypeChanged();

private:
    Ui::WaveSwitchBox* ui;
    QList<WaveSwitchButton*> m_buttons;
};
