#pragma once

#include <QFrame>
#include <QList>

class DelayGroups;
class QGridLayout;
class QPushButton;

// The four delay group buttons of one channel ("GP 01" .. "GP 04"): at most one
// is checked. When the channel's delay changes, the other members of its group
// move by the same amount.
class DelayGroup : public QFrame
{
    Q_OBJECT
public:
    DelayGroup(int channel, DelayGroups* groups, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    // The channel's group, -1 for none.
    int group() const;
    const QList<QPushButton*>& buttons() const { return m_buttons; }
    void syncDisplay();

public slots:
    void _onDelayGroupChanged();
    void _onChnDelayDeltaChanged(int nChnId, qreal delta);

private:
    void rescale();
    void retranslate();

    int m_channel;
    DelayGroups* m_groups;
    QList<QPushButton*> m_buttons;
    QGridLayout* m_layout;
};
