#pragma once

#include <QPushButton>

// A numbered scene slot button. Besides the stock look it draws a frame when
// its slot is the amplifier's default scene (red) or the scene loaded last
// (green).
class ScenePosButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ScenePosButton(QWidget* parent = nullptr);

    bool loadedMark() const { return m_loadedMark; }
    bool defaultMark() const { return m_defaultMark; }
    // Each repaints only when the flag changes.
    void setLoadedMark(bool on);
    void setDefaultMark(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_loadedMark = false;
    bool m_defaultMark = false;
};
