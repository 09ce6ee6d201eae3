#pragma once

#include <QFrame>

class QPushButton;

// Head of one row of the mixing grid, painted: the input number and the
// source's name for an analogue source, the source's name and its side (L or R)
// for a digital one. An analogue input's row also carries the input's relay
// switch, which writes through the model at once.
class InputCfgTitle : public QFrame
{
    Q_OBJECT
public:
    explicit InputCfgTitle(QWidget* parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index);

    // The texts the title paints for the current source and model: the
    // number (empty on a digital source), the name, and the side (empty on an
    // analogue source).
    struct Texts
    {
        QString number;
        QString name;
        QString side;
    };
    Texts texts() const;

    void rescale();

    // Shows or hides the relay switch, showing the stored state without
    // writing it.
    void showRelay(bool shown, bool on);
    QPushButton* relayButton() const { return m_relay; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    // The right two thirds of an analogue title: the name above the relay.
    QRect nameArea() const;

    int m_index = -1;
    QPushButton* m_relay;
};
