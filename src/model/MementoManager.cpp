/*
 * Holds one Memento per output channel and a process-wide pointer to the first manager made.
 * create() builds a manager only when none is registered. The constructor registers itself; the
 * destructor deletes the mementos and unregisters. Every accessor goes through at(), which gives
 * null for a channel outside the list, so writes to such a channel are dropped and reads give 0
 * dB.
 */
#include "model/MementoManager.h"

#include "model/DataManager.h"
#include "model/Memento.h"
#include "params/DspParamBlock.h"

namespace {
MementoManager* g_mementoManager = nullptr;
}

MementoManager* MementoManager::create(QObject* parent)
{
    // The constructor stores the new object in g_mementoManager; a later create() returns that
    // first manager and ignores its parent argument.
    if (!g_mementoManager)
        new MementoManager(parent);
    return g_mementoManager;
}

MementoManager* MementoManager::instance()
{
    return g_mementoManager;
}

MementoManager::MementoManager(QObject* parent) : QObject(parent)
{
    // One memento for each of kMaxOutputChannels, each sized for kMixInputs inputs.
    for (int chn = 0; chn < kMaxOutputChannels; ++chn)
        m_mementos.append(new Memento(kMixInputs));
    // Only the first manager registers; a later one built directly stays unregistered.
    if (!g_mementoManager)
        g_mementoManager = this;
}

MementoManager::~MementoManager()
{
    qDeleteAll(m_mementos);
    if (g_mementoManager == this)
        g_mementoManager = nullptr;
}

Memento* MementoManager::at(int chn) const
{
    return chn >= 0 && chn < m_mementos.size() ? m_mementos.at(chn) : nullptr;
}

const Memento* MementoManager::memento(int chn) const
{
    return at(chn);
}

float* MementoManager::levelSlot(int chn, int input) const
{
    Memento* memento = at(chn);
    const DataManager* data = DataManager::instance();
    if (!memento || !data || input < 0)
        return nullptr;
    // The slot depends on the input source current in DataManager: sources 0 and 1 index by input,
    // the two-input sources by the input's parity, so input 5 under source 3 maps to slot 1.
    const int source = data->inputSource();
    QList<float>& levels = memento->levels[source];
    const int index = source <= 1 ? input : input % 2;
    // An input past the list's size gives null, so it is neither stored nor read.
    return index < levels.size() ? &levels[index] : nullptr;
}

void MementoManager::rememberMixGain(int chn, int input, float gainDb)
{
    if (float* slot = levelSlot(chn, input))
        *slot = gainDb;
}

float MementoManager::rememberedMixGain(int chn, int input) const
{
    const float* slot = levelSlot(chn, input);
    return slot ? *slot : 0.0f;
}

void MementoManager::emitSaveNorMem(int chn)
{
    // The signals fire only for a channel that has a memento.
    if (at(chn))
        emit saveNorMem(chn);
}

void MementoManager::emitSaveSubMem(int chn)
{
    if (at(chn))
        emit saveSubMem(chn);
}

void MementoManager::storeNormal(int chn, int hp, int hp2, int lp, int lp2)
{
    if (Memento* memento = at(chn)) {
        memento->normalHpFreq = hp;
        memento->normalHpFreq2 = hp2;
        memento->normalLpFreq = lp;
        memento->normalLpFreq2 = lp2;
    }
}

void MementoManager::storeNormalMode(int chn, int mode)
{
    if (Memento* memento = at(chn))
        memento->normalMode = mode;
}

void MementoManager::storeSub(int chn, int hp, int hp2, int lp, int lp2)
{
    if (Memento* memento = at(chn)) {
        memento->subHpFreq = hp;
        memento->subHpFreq2 = hp2;
        memento->subLpFreq = lp;
        memento->subLpFreq2 = lp2;
    }
}

void MementoManager::storeSubMode(int chn, int mode)
{
    if (Memento* memento = at(chn))
        memento->subMode = mode;
}
