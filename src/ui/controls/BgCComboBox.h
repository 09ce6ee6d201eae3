#pragma once

#include <QComboBox>

// Flat combo box painted in two colours. Every box registers itself in a
// numbered slot; highlighting a slot repaints the box registered there.
class BgCComboBox : public QComboBox
{
    Q_OBJECT
public:
    BgCComboBox(int slot, QWidget* parent = nullptr);
    ~BgCComboBox() override;

    int slot() const { return m_slot; }

    static void setHighlighted(int slot, bool on);
    static bool isHighlighted(int slot);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_slot;
};
