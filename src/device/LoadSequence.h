#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdCode.h"

#include <QList>
#include <QObject>

class DataTransfer;
class DeviceLink;
class DspParamStore;
class QTimer;
class SceneStorage;
class WritePump;

// Loads the amplifier's parameters after it has been opened and takes the
// answers: a second after opening the whole block (or the settings and then
// the default scene's channel pairs, by product id), and after every fresh
// parameter set the follow-up reads of the device information, the sub-channel
// and microphone record and the product name. Every load starts afresh and
// aborts what is pending; a write it interrupts is sent again. A follow-up
// read waits while the link is busy, and none reaches the next connection.
class LoadSequence : public QObject
{
    Q_OBJECT
public:
    LoadSequence(DataTransfer* transfer, DeviceLink& link, WritePump& pump,
                 DspParamStore& params, SceneStorage& scenes, QObject* parent = nullptr);

    // The parameter load (block or settings), a second after `start()`.
    void startAfterOpening();
    void loadDspConfigs();
    void loadSubChnMix();
    void loadDevInfo();
    void loadProductName();
    // At start-up: the product name, at once (every request aborts what is pending).
    void loadProductNameNow();
    // The default scene's channel section after the settings of a pairwise load.
    void doDspSettingLoaded();
    // An answer of one of the reads above; others are ignored.
    void takeAnswer(CmdCode cmd, const UCharBuffer& answer);
    // Schedules the follow-up reads after a fresh parameter set.
    void startFollowUpReads();

    // From the load's first read until its end.
    bool isRunning() const { return m_running; }
    // Whether a load or a request a caller waits for is under way, or writes wait.
    bool isLinkBusy() const;

signals:
    void loaded();
    void subMicLoaded();
    void productNameLoaded();

private:
    bool canLoad() const;
    bool canReadAlongside() const;
    void request(CmdCode cmd, int length, bool chunked, int timeoutMs);
    void end();
    void givenUp();
    void reportFailure();
    void addFollowUpRead(int delayMs, void (LoadSequence::*read)());
    void startFollowUpRead(int index, int fromMs);
    void stopFollowUpReads();

    // The reads that follow a finished load, each at its delay after the load
    // (or after the one before it, when that one had to wait).
    struct FollowUpRead
    {
        QTimer* timer;
        int delayMs;
    };

    DataTransfer* m_transfer;
    DeviceLink& m_link;
    WritePump& m_pump;
    DspParamStore& m_params;
    SceneStorage& m_scenes;
    QTimer* m_delay; // from opening to the load
    QList<FollowUpRead> m_followUpReads;
    CmdCode m_awaited = 0; // the asynchronous load read still expected
    bool m_running = false;
    int m_generation = 0;  // counts the loads ended or started
};
