#pragma once

#include "ui/logic/VolumeBar.h"

#include <QFrame>
#include <QPixmap>

class DoubleSpinBox;
class PanelHooks;
class QLabel;
class QPushButton;

// Master volume of the home page, input ("IN VOL") or output ("OUT VOL"): the
// level in percent (0 % = -40 dB, 100 % = +6 dB) in an edit and as a painted
// bar that follows clicks, drags and the wheel, and a mute button.
class VolumeBox : public QFrame
{
    Q_OBJECT
public:
    enum Mode
    {
        InputVolume = 0,
        OutputVolume = 1,
        NoVolume = 2
    };

    explicit VolumeBox(QWidget* parent = nullptr);

    void setMode(int mode);
    int mode() const { return m_mode; }
    // Shows the model's percent and switch of the mode's volume.
    void syncDisplay();
    void rescale();

    const VolumeBar& bar() const { return m_bar; }
    DoubleSpinBox* percentEdit() const { return m_edit; }
    QPushButton* switchButton() const { return m_switchButton; }
    QLabel* titleLabel() const { return m_title; }

public slots:
    void doSwBtnClicked();
    void doEditValueChanged(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void refreshTitle();
    // Title across the top, edit and button under it at the left, the bar
    // to their right.
    void layOutChildren();

    QLabel* m_title;
    DoubleSpinBox* m_edit;
    QPushButton* m_switchButton;
    QPixmap m_barImage;
    PanelHooks* m_hooks;
    VolumeBar m_bar;
    int m_mode = NoVolume;
    bool m_dragging = false;
};
