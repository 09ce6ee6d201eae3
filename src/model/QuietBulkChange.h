#pragma once

#include "model/EditHistory.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

class DSPDevice;
struct DspSettings;

// One user action that sends many writes changing what the speakers play (a
// scene into the live settings, an EQ reset, a filter import, an automatic EQ,
// an alignment, a large undo step, an A/B switch), made quietly. Before the
// action's first write the master output is switched off, and the amplifier
// has acknowledged that; after its last write the switch is put back as it
// was (an action that writes the volumes itself, such as an A/B switch, gets
// the switch it wrote). While it lasts the user sees a notice. When the link
// fails in between, the output stays muted and the user is told. Nothing
// happens for a handful of writes or fewer, when the output was off already,
// no amplifier is open or the user switched this off in the settings; writes outside such an action are never
// held back. The action sends its writes quieter first (SaferOrder).
class QuietBulkChange
{
    Q_DECLARE_TR_FUNCTIONS(QuietBulkChange)
public:
    // Whether the action shows progress texts of its own (then no notice).
    enum class Notice
    {
        Shown,
        LeftToCaller,
    };

    // Up to this many writes an action is sent as it is.
    static constexpr int kHandful = 4;
    // For an amplifier's own switch to other settings (a scene slot loaded).
    static constexpr int kWholeScene = 1000;

    // An action of about `writes` writes, on the program's controller of the
    // amplifier.
    explicit QuietBulkChange(int writes, Notice notice = Notice::Shown);
    ~QuietBulkChange();
    QuietBulkChange(const QuietBulkChange&) = delete;
    QuietBulkChange& operator=(const QuietBulkChange&) = delete;

    bool isMuting() const { return bool(m_muted); }
    // The master output switch to put back at the end, for an action that
    // brings a switch of its own but keeps it off until its last write.
    void restoreOutputTo(bool on) { m_restoreTo = on; }
    // Restores the output after every write queued so far and waits for it;
    // false when the link failed in between. The destructor does it at the
    // latest.
    bool finish();

    static QString noticeText();
    static QString failureText();

private:
    // The whole action, muting and unmuting included, is one step of the
    // edit history: the output switch it puts back leaves no trace there.
    EditHistory::Scope m_step;
    DSPDevice* m_device;
    std::unique_ptr<DspSettings> m_muted; // the settings record once muted
    Notice m_notice;
    std::optional<bool> m_restoreTo;
};
