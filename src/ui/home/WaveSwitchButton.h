#pragma once

#include <QColor>
#include <QPushButton>

// A checkable channel switch of the EQ display; while checked it shows a bar
// in its channel's colour at its right edge.
class WaveSwitchButton : public QPushButton
{
    Q_OBJECT
public:
    explicit WaveSwitchButton(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
