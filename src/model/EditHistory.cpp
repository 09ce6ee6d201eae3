#include "model/EditHistory.h"

#include "base/Timing.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "model/DataManager.h"
#include "model/SafeTuningWrite.h"
#include "model/TuningValues.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <chrono>
#include <cstring>
#include <utility>

namespace {

EditHistory* g_history = nullptr;

constexpr int kWord = 4;
constexpr int kUndoLimit = 1000;
constexpr int kMergeableId = 1;
// How long after a scene read began its loads count as its own.
constexpr int kSceneReadMs = 20000;

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The words of an area at the offsets, one after the other.
QByteArray wordsAt(const DspParamArea& area, const QList<int>& offsets)
{
    QByteArray words(offsets.size() * kWord, Qt::Uninitialized);
    for (int i = 0; i < offsets.size(); ++i)
        std::memcpy(words.data() + i * kWord, reinterpret_cast<const char*>(&area) + offsets[i],
                    kWord);
    return words;
}

} // namespace

// One step: the values it replaced and the values it wrote, at their offsets.
class EditHistory::Step : public QUndoCommand
{
public:
    Step(EditHistory& history, QList<int> offsets, QByteArray before, QByteArray after,
         Name name)
        : m_history(history), m_offsets(std::move(offsets)), m_before(std::move(before)),
          m_after(std::move(after)), m_name(std::move(name)), m_mergeable(!m_name),
          m_endedAtMs(steadyMs()), m_serial(++history.m_lastSerial)
    {
        setText(this->name());
    }

    // The name in the present language.
    QString name() const { return m_name ? m_name() : TuningValues::describe(m_offsets); }

    quint64 serial() const { return m_serial; }

    // A copy, to be pushed again as done.
    Step* copy() const
    {
        auto* step = new Step(m_history, m_offsets, m_before, m_after, m_name);
        step->m_endedAtMs = m_endedAtMs;
        step->m_serial = m_serial;
        return step;
    }

    int id() const override { return m_mergeable ? kMergeableId : -1; }

    // Merges a later step on the same values that ended within the window.
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* later = static_cast<const Step*>(other);
        if (m_history.m_rebuilding || later->m_offsets != m_offsets ||
            later->m_endedAtMs - m_endedAtMs > m_history.m_mergeWindowMs)
            return false;
        m_after = later->m_after;
        m_endedAtMs = later->m_endedAtMs;
        setObsolete(m_after == m_before);
        return true;
    }

    const QList<int>& offsets() const { return m_offsets; }
    // The values the step replaced, or those it wrote.
    const QByteArray& values(bool done) const { return done ? m_after : m_before; }

    // The stack only records where the history stands: the history asks the
    // guard and writes the values itself after moving it, and a pushed step
    // has been done already.
    void undo() override {}
    void redo() override {}

private:
    EditHistory& m_history;
    QList<int> m_offsets;
    QByteArray m_before;
    QByteArray m_after;
    Name m_name;
    bool m_mergeable;
    qint64 m_endedAtMs;
    quint64 m_serial;
};

EditHistory::EditHistory(DSPDevice* device, DataManager* data, QObject* parent)
    : QObject(parent), m_device(device), m_data(data), m_stack(new QUndoStack(this))
{
    if (!g_history)
        g_history = this;
    m_stack->setUndoLimit(kUndoLimit);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(0);
    connect(&m_closeTimer, &QTimer::timeout, this, &EditHistory::closeStep);
    m_device->params().setEditObserver([this] { noteEdit(); });
    connect(m_stack, &QUndoStack::indexChanged, this, &EditHistory::newestStepChanged);
    connect(m_data, &DataManager::dspParamLoaded, this, &EditHistory::blockLoaded);
    // Another model (chosen offline, or another amplifier) has other
    // channels and inputs: its steps start afresh.
    m_model = DevManager::instance() ? DevManager::instance()->currentModel() : 0;
    if (DevManager* devices = DevManager::instance()) {
        connect(devices, &DevManager::DspDevChanged, this, [this, devices] {
            const quint32 model = devices->currentModel();
            if (model == m_model)
                return;
            m_model = model;
            clear();
        });
    }
    // A load after a new connection is never the end of a scene read.
    connect(m_data, &DataManager::connectStateChanged, this, [this] { m_sceneRead.reset(); });
    connect(m_device, &DSPDevice::writeFailed, this, &EditHistory::writeFailed);
    // The sub/microphone record arrives after the block: a step open then
    // must not take the loaded values for an edit.
    connect(m_device, &DSPDevice::micLoaded, this, [this] {
        if (m_before)
            m_before->subMic = m_device->params().liveArea().subMic;
    });
}

EditHistory::~EditHistory()
{
    m_device->params().setEditObserver({});
    if (g_history == this)
        g_history = nullptr;
}

EditHistory* EditHistory::instance()
{
    return g_history;
}

void EditHistory::noteEdit()
{
    if (m_restoring)
        return;
    if (!m_before) {
        m_before = std::make_unique<DspParamArea>(m_device->params().liveArea());
        m_failed = false;
    }
    if (m_depth == 0)
        m_closeTimer.start();
}

void EditHistory::beginStep(const Name& name)
{
    if (m_depth++ == 0) {
        closeStep();
        m_name = name;
    } else if (!m_name) {
        m_name = name;
    }
}

void EditHistory::endStep()
{
    if (m_depth > 0 && --m_depth == 0)
        closeStep();
}

void EditHistory::closeStep()
{
    m_closeTimer.stop();
    const Name name = std::exchange(m_name, {});
    if (!m_before)
        return;
    const std::unique_ptr<DspParamArea> before = std::move(m_before);
    if (m_failed)
        return;
    push(*before, name);
}

// Records the change from `before` to the live tuning, if there is one.
void EditHistory::push(const DspParamArea& before, const Name& name)
{
    const DspParamArea& live = m_device->params().liveArea();
    QList<int> offsets = TuningValues::differing(before, live);
    if (offsets.isEmpty())
        return;
    QByteArray was = wordsAt(before, offsets);
    QByteArray is = wordsAt(live, offsets);
    m_stack->push(new Step(*this, std::move(offsets), std::move(was), std::move(is), name));
}

bool EditHistory::hasPendingChange() const
{
    return m_before &&
           !TuningValues::differing(*m_before, m_device->params().liveArea()).isEmpty();
}

QString EditHistory::undoText() const
{
    const int newest = m_stack->index() - 1;
    return newest < 0 ? QString() : static_cast<const Step*>(m_stack->command(newest))->name();
}

QString EditHistory::redoText() const
{
    const int next = m_stack->index();
    return next >= m_stack->count() ? QString()
                                    : static_cast<const Step*>(m_stack->command(next))->name();
}

quint64 EditHistory::newestStep() const
{
    const int newest = m_stack->index() - 1;
    return newest < 0 ? 0 : static_cast<const Step*>(m_stack->command(newest))->serial();
}

void EditHistory::expectSceneRead(int slot)
{
    // Inside a held step (a quiet change of many values that muted the
    // output first), the read begins where that step began.
    if (m_depth == 0)
        closeStep();
    m_sceneRead = std::make_unique<SceneRead>(SceneRead{
        m_before ? *m_before : m_device->params().liveArea(), nullptr,
        [slot] { return slot < 0 ? tr("scene file read") : tr("scene %1 read").arg(slot + 1); },
        QDeadlineTimer(Timing::ms(kSceneReadMs))});
}

// A load ends a scene read as its step (and a repeated load of the same
// tuning keeps it); every other load starts the history afresh. While a step
// is held open the read becomes that step, which ends with it.
void EditHistory::blockLoaded()
{
    const std::unique_ptr<SceneRead>& read = m_sceneRead;
    const DspParamArea& live = m_device->params().liveArea();
    if (read && !read->deadline.hasExpired()) {
        if (!read->after) {
            read->after = std::make_unique<DspParamArea>(live);
            m_closeTimer.stop();
            if (m_depth > 0) {
                m_before = std::make_unique<DspParamArea>(read->before);
                if (!m_name)
                    m_name = read->name;
                return;
            }
            m_before.reset();
            push(read->before, read->name);
            return;
        }
        if (TuningValues::differing(*read->after, live).isEmpty())
            return;
    }
    m_sceneRead.reset();
    clear();
}

void EditHistory::undo()
{
    if (m_restoring)
        return; // a step on its way, waiting for the amplifier
    closeStep();
    if (m_stack->canUndo())
        move(m_stack->index() - 1, false);
}

void EditHistory::redo()
{
    if (m_restoring)
        return;
    closeStep();
    if (m_stack->canRedo())
        move(m_stack->index(), true);
}

// The tweeter guard is asked before the stack moves, so that a No leaves the
// history where it was; the values are written after it has moved, so that
// nothing of the stack is in use while the write waits for the amplifier.
void EditHistory::move(int index, bool done)
{
    const auto* step = static_cast<const Step*>(m_stack->command(index));
    const QList<int> offsets = step->offsets();
    const QByteArray values = step->values(done);
    const quint64 serial = step->serial();
    const int at = m_stack->index();
    if (!SafeTuningWrite::allowedByGuard(m_data->speakerGuard(),
                                         *withValues(offsets, values)))
        return;
    // The question waited for the user: a reload may have cleared the history.
    if (m_stack->index() != at || index >= m_stack->count() ||
        static_cast<const Step*>(m_stack->command(index))->serial() != serial)
        return;
    if (done)
        m_stack->redo();
    else
        m_stack->undo();
    restore(offsets, values);
}

void EditHistory::clear()
{
    m_closeTimer.stop();
    m_before.reset();
    m_stack->clear();
    emit cleared();
    emit newestStepChanged();
}

std::unique_ptr<DspParamArea> EditHistory::withValues(const QList<int>& offsets,
                                                       const QByteArray& values) const
{
    auto target = std::make_unique<DspParamArea>(m_device->params().liveArea());
    for (int i = 0; i < offsets.size(); ++i)
        std::memcpy(reinterpret_cast<char*>(target.get()) + offsets[i],
                    values.constData() + i * kWord, kWord);
    return target;
}

void EditHistory::restore(const QList<int>& offsets, const QByteArray& values)
{
    const std::unique_ptr<DspParamArea> target = withValues(offsets, values);
    const QPointer<EditHistory> alive(this);
    m_restoring = true;
    SafeTuningWrite::write(*m_device, *target);
    // A quiet write waits for the amplifier, and the program may have moved on.
    if (!alive)
        return;
    m_restoring = false;
    m_data->announceRestored();
}

void EditHistory::writeFailed()
{
    if (m_before)
        m_failed = true;
    else
        dropNewestStep();
}

// Qt's stack cannot take back its top step without undoing it: the steps
// below it are pushed again, as done, onto the emptied stack.
void EditHistory::dropNewestStep()
{
    const int newest = m_stack->index() - 1;
    if (newest < 0 || m_stack->index() != m_stack->count())
        return;
    QList<Step*> kept;
    for (int i = 0; i < newest; ++i)
        kept.append(static_cast<const Step*>(m_stack->command(i))->copy());
    m_rebuilding = true;
    m_stack->clear();
    for (Step* step : kept)
        m_stack->push(step);
    m_rebuilding = false;
}

EditHistory::Scope::Scope(const Name& name) : m_history(EditHistory::instance())
{
    if (m_history)
        m_history->beginStep(name);
}

EditHistory::Scope::~Scope()
{
    if (m_history)
        m_history->endStep();
}
