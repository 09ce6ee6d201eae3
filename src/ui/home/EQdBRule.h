#pragma once

#include <QFrame>

// The dB ruler left of the band columns: row captions and the gain scale.
class EQdBRule : public QFrame
{
    Q_OBJECT
public:
    explicit EQdBRule(QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int step() const { return m_step; }

    // Width its widest caption or dB label needs at its font, with a gap to
    // the first band column.
    int neededWidth() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_minimum = -18;
    int m_maximum = 12;
    int m_step = 6;
};
