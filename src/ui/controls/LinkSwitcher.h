#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// A small link switch between two channel numbers: left label, a checkable
// link button in the middle and a right label. The button draws the link
// image (style sheets select on its checked state); the frame carries the
// dynamic property "State" ("1" while linked, "0" otherwise). Where the
// switch is narrow, the numbers keep the width of their text and the button
// shrinks, so that the three never overlap.
class LinkSwitcher : public QFrame
{
    Q_OBJECT
public:
    explicit LinkSwitcher(QWidget* parent = nullptr);

    void setTexts(const QString& left, const QString& right);
    // The name screen readers give the link button.
    void setButtonName(const QString& name);
    bool isChecked() const;
    // The link button: where the keyboard focus enters the switch.
    QPushButton* button() const { return m_button; }
    // Sets the link state without emitting stateChanged().
    void setChecked(bool on);

    QSize sizeHint() const override;

signals:
    void stateChanged();

public slots:
    void doBtnClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshState();

    QLabel* m_leftLabel;
    QPushButton* m_button;
    QLabel* m_rightLabel;
};
