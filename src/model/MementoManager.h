#pragma once

#include <QList>
#include <QObject>

class Memento;

// The process-wide holder of one Memento per output channel. The lists are
// sized once for the largest models (12 outputs, 14 inputs), so that any
// amplifier connected later fits without resizing.
class MementoManager : public QObject
{
    Q_OBJECT
public:
    static MementoManager* create(QObject* parent);
    static MementoManager* instance();

    explicit MementoManager(QObject* parent = nullptr);
    ~MementoManager() override;

    int count() const { return int(m_mementos.size()); }
    // The record of a channel; null outside the list.
    const Memento* memento(int chn) const;

    // The mix-gain memory is addressed by the input source current at the
    // time of the call (DataManager::inputSource()).
    void rememberMixGain(int chn, int input, float gainDb);
    float rememberedMixGain(int chn, int input) const;

    void emitSaveNorMem(int chn);
    void emitSaveSubMem(int chn);
    void storeNormal(int chn, int hp, int hp2, int lp, int lp2);
    void storeNormalMode(int chn, int mode);
    void storeSub(int chn, int hp, int hp2, int lp, int lp2);
    void storeSubMode(int chn, int mode);

signals:
    void saveNorMem(int id);
    void saveSubMem(int id);

private:
    Memento* at(int chn) const;
    // The remembered gain for (chn, input) under the current source, or null
    // when the address lies outside the lists.
    float* levelSlot(int chn, int input) const;

    QList<Memento*> m_mementos;
};
