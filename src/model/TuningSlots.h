#pragma once

#include "params/DspParamBlock.h"

#include <QObject>
#include <QTime>

#include <memory>
#include <optional>

class DSPDevice;
class DataManager;
class EditHistory;

// Two slots, A and B, for whole tunings (the channel section, the mix and
// volumes, the sub/microphone record), to compare two versions by ear. The
// first press of a slot stores the present tuning there and makes it the
// current one. Pressing the other stored slot switches: the live tuning
// becomes that slot's (only the values that differ are written, as one step
// of the edit history) and what was live is kept in the slot that was left,
// so flipping back and forth compares the two. A switch that would leave a
// tweeter without its high-pass asks first (No: the live slot stays), and a
// large one goes out quietly (SafeTuningWrite). The slots end with the history.
class TuningSlots : public QObject
{
    Q_OBJECT
public:
    enum Slot
    {
        A,
        B
    };

    TuningSlots(DSPDevice* device, DataManager* data, EditHistory* history,
                QObject* parent = nullptr);
    ~TuningSlots() override;

    // The process-wide instance (the first one made); null before.
    static TuningSlots* instance();

    void press(Slot slot);

    bool isStored(Slot slot) const { return bool(m_stored[slot]); }
    // The slot the live tuning came from or was stored in last.
    std::optional<Slot> current() const { return m_current; }
    // When the slot's tuning was stored (or kept on leaving it).
    QTime storedAt(Slot slot) const;
    // The tuning's values of the slot that differ from the live ones.
    int differingValues(Slot slot) const;
    // What the slot holds, for its button: "A: stored 14:02, 37 values
    // differ from live", or how to fill it while empty.
    QString summary(Slot slot) const;
    static QString name(Slot slot);

signals:
    void changed();

private:
    struct Stored
    {
        DspParamArea area;
        QTime at;
    };

    void store(Slot slot);
    void forget();

    DSPDevice* m_device;
    DataManager* m_data;
    std::unique_ptr<Stored> m_stored[2];
    std::optional<Slot> m_current;
    bool m_switching = false; // a switch on its way, waiting for the amplifier
};
