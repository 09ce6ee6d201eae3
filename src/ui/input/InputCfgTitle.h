#pragma once

#include <QFrame>

// Head of one row of the mixing grid, fully painted: the input number and the
// source's name for an analogue source, the source's name and its side (L or R)
// for a digital one.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index = -1;
};
