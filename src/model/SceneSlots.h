#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class DSPDevice;

// The amplifier's scene slots (0..9): which hold a scene, the default one, the
// one last loaded or saved, and the slot operations. Every operation that may
// change the slots announces slotsChanged().
class SceneSlots : public QObject
{
    Q_OBJECT
public:
    SceneSlots(DSPDevice& device, QObject* parent);

    int defaultScene() const;
    QList<bool> occupiedSlots() const;
    // The slot last loaded or saved when it still holds a scene, else -1.
    int loadedScene() const;
    // A slot's channel section; slot -1 (or no amplifier, then false) gives
    // the live one.
    bool readScene(QByteArray& out, int slot);
    // Makes the slot the amplifier's default scene; false outside 0..9.
    bool setDefaultScene(int slot);
    // Announce slotsChanged() whatever the outcome.
    bool saveScene(int slot);
    bool loadScene(int slot);
    bool deleteScene(int slot);
    // Writes a channel section (the live one for storeCurrentScene) into a
    // slot; slot -1 applies it to the live block. Announces a change of a slot.
    bool writeScene(const QByteArray& data, int slot);
    bool storeCurrentScene(int slot);

signals:
    void slotsChanged();

private:
    bool announced(bool ok);
    bool announcedWhenStored(bool ok, int slot);

    DSPDevice& m_device;
};
