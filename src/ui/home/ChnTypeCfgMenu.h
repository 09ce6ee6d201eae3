#pragma once

#include <QHash>
#include <QMenu>

class OutputChannel;

// The speaker-type menu of one output channel: one checkable entry per type
// code with the crossover preset it applies ("FL TW    HP 5 kHz"), the
// channel's current type checked. Choosing an entry applies the type with its
// preset. The menu deletes itself when closed.
class ChnTypeCfgMenu : public QMenu
{
    Q_OBJECT
public:
    ChnTypeCfgMenu(OutputChannel* channel, QWidget* parent = nullptr);

    // The speaker-type code of an entry; 0 for an action not in this menu.
    int codeOf(QAction* action) const { return m_codes.value(action, 0); }
    // The crossover preset of a type code, translated: "HP 5 kHz",
    // "BP 60 Hz - 800 Hz", "LP 200 Hz", "full range".
    static QString presetText(int code);

public slots:
    void doActionTriggered();

private:
    OutputChannel* m_channel;
    QHash<QAction*, int> m_codes;
};
