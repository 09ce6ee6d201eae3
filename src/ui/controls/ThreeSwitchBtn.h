#pragma once

#include <QToolButton>

// Small checkable round indicator in three colours: state 0 white, 1 green,
// any other value red.
class threeSwitchBtn : public QToolButton
{
    Q_OBJECT
public:
    explicit threeSwitchBtn(QWidget* parent = nullptr);

    int state() const { return m_state; }
    void setState(int state);

    // The image painted for a state.
    static QString imageOf(int state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_state = 0;
};
