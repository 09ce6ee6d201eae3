/*
 * Runs the amplifier's three microphone measurements and keeps their latest results: the live
 * spectrum, a per-channel frequency sweep and the delay-and-phase test of the output channels. The
 * microphone timer calls readMicAmps, which only issues a spectrum read, and takeMicSpectrum turns
 * an answer handed to it into display points. startFreqSweep and startSpeakerTest run to
 * completion inside the call, waiting between device requests, and both end through
 * finishMeasuring. m_measuring is shared state: it is set while a sweep or speaker test runs,
 * which blocks new microphone reads and new sweeps, and finishMeasuring clears it. The sweep timer
 * reveals received sweep points one per tick.
 */
#include "device/Measurement.h"

#include "base/QEventWaiter.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/CmdRecords.h"
#include "device/DSPDevice.h"
#include "device/DataTransfer.h"
#include "device/DeviceLink.h"
#include "device/WritePump.h"
#include "params/DspParamBlock.h"

#include <QTimer>

namespace {

// 40 bytes is the 8 unused header bytes plus the 32 spectrum levels that micSpectrumFromAnswer
// reads.
constexpr int kMicSpectrumSize = 40;
constexpr int kMicPollMs = 50;
constexpr int kMicTimeoutMs = 1000;
constexpr float kSweepLevel = 50.0f;
// A sweep answer is one 4-byte first-point index, 4 more header bytes, then 10 values of 4 bytes
// each: 8 + 40 = 48.
constexpr int kSweepAnswerSize = 48;
constexpr int kSweepTimeoutMs = 100;
constexpr int kSweepStartWaitMs = 200;
constexpr int kBadBatchWaitMs = 70;
constexpr int kNextBatchWaitMs = 130;
constexpr int kSweepDisplayMs = 15;
constexpr int kSpeakerAnswerSize = 48;
constexpr int kSpeakerTimeoutMs = 1000;
constexpr int kBetweenSpeakerReadsMs = 500;
constexpr int kResultShownMs = 1000;

// The speaker reads write their answer straight into this record, so its size must equal the
// requested answer size.
static_assert(sizeof(ChannelValuesRecord) == kSpeakerAnswerSize);

} // namespace

// One sweep curve and one speaker result are created per possible output channel, so sweepCurve
// and speakerResult can index them directly.
Measurement::Measurement(WritePump& pump, DataTransfer* transfer, const DeviceLink& link,
                         QObject* parent)
    : QObject(parent), m_pump(pump), m_transfer(transfer), m_link(link),
      m_micPollTimer(new QTimer(this)), m_sweepTimer(new QTimer(this)),
      m_curves(kMaxOutputChannels), m_speakers(kMaxOutputChannels)
{
    // Only the interval is set here; polling begins when startMicPolling is called.
    m_micPollTimer->setInterval(Timing::ms(kMicPollMs));
    connect(m_micPollTimer, &QTimer::timeout, this, &Measurement::readMicAmps);
    // The sweep timer is started from inside startFreqSweep, with its own interval, once the first
    // batch has arrived.
    connect(m_sweepTimer, &QTimer::timeout, this, &Measurement::notifyFreqSweepResult);
}

void Measurement::startMicPolling()
{
    m_micPollTimer->start();
}

void Measurement::stopMicPolling()
{
    // The pending spectrum request is cancelled as well, so stopping covers a read already in
    // flight and not just the next tick.
    m_transfer->cancelRequest(CmdReadMicSpectrum);
    m_micPollTimer->stop();
}

void Measurement::readMicAmps()
{
    // A read is skipped during a firmware upgrade, while a sweep or speaker test owns the link, or
    // without a connection; the next tick tries again.
    if (m_link.isUpgrading() || m_measuring || !m_link.isConnected())
        return;
    // No answer buffer is passed here; takeMicSpectrum is the step that converts a spectrum answer
    // into points.
    m_transfer->requestRead(CmdReadMicSpectrum, kMicSpectrumSize, nullptr, false,
                                      kMicTimeoutMs);
}

void Measurement::takeMicSpectrum(const UCharBuffer& answer)
{
    // The whole point list is replaced, so readers of spectrum() never see a half-updated
    // spectrum.
    m_spectrum = micSpectrumFromAnswer(answer);
    emit micSpectrumChanged();
}

const Measurement::SweepCurve* Measurement::sweepCurve(int ch) const
{
    return ch >= 0 && ch < m_curves.size() ? &m_curves[ch] : nullptr;
}

SpeakerResult Measurement::speakerResult(int ch) const
{
    return ch >= 0 && ch < m_speakers.size() ? m_speakers[ch] : SpeakerResult();
}

bool Measurement::startFreqSweep(int ch)
{
    // Refusing while m_measuring is set keeps two sweeps from sharing the device and the display
    // timer.
    if (m_measuring || ch < 0 || ch >= m_curves.size())
        return false;
    m_sweepRow = ch;
    SweepCurve& curve = m_curves[ch];
    // Resetting puts every point back to its start level and clears filled, shown and complete
    // before any new point arrives.
    curve = SweepCurve();

    const SweepStartRecord start{kSweepLevel, float(ch), {}};
    // If the start command fails, nothing has been changed yet except the reset curve, and no
    // progress notice is shown.
    if (!m_pump.postAndWait(CmdStartFreqSweep, &start, sizeof start))
        return false;

    m_measuring = true;
    showMessage(DSPDevice::tr("Frequency sweep in progress ..."), QString(), false);
    // The amplifier is given time to begin sweeping before the first poll.
    QEventWaiter{kSweepStartWaitMs};
    bool polled = false;
    // Each pass gets one productive batch; the loop ends when a poll gives up or all 400 points
    // are in, and polled records which of the two happened.
    while ((polled = pollSweep(curve)) && curve.filled < kSweepPoints) {
        showSweepProgress(curve.filled);
        // The first productive batch starts the display timer with shown at 0; afterwards the
        // timer keeps running until notifyFreqSweepResult stops it.
        if (!m_sweepTimer->isActive()) {
            curve.shown = 0;
            m_sweepTimer->start(Timing::ms(kSweepDisplayMs));
        }
        QEventWaiter{kNextBatchWaitMs};
    }
    // After a complete sweep the notice shows 100% before the result message replaces it.
    if (polled)
        showSweepProgress(curve.filled);
    // A poll that failed, or answers that stopped bringing points, end the
    // sweep before every point was measured: that is a failure.
    curve.complete = polled;
    finishMeasuring(polled ? DSPDevice::tr("Frequency sweep is complete!")
                           : DSPDevice::tr("Frequency sweep failed!"));
    return polled;
}

// The sweep notice with the share of the points received so far.
void Measurement::showSweepProgress(int filled)
{
    // The 64-bit product avoids overflow in the percentage; for example 130 points give 130 * 100
    // / 400 = 32%.
    showMessage(DSPDevice::tr("Frequency sweep in progress ... %1%")
                    .arg(qint64(filled) * 100 / kSweepPoints),
                QString(), false);
}

// Asks for the next batch of points until one brings new valid points; false
// when the poll failed or too many answers in a row brought none.
bool Measurement::pollSweep(SweepCurve& curve)
{
    // unproductive counts answers that brought no new valid points; a productive answer returns at
    // once, so the count never carries over between batches.
    for (int unproductive = 0; unproductive < kMaxUnproductiveBatches; ++unproductive) {
        // The poll tells the amplifier where the curve stands and how many points the sweep has in
        // total.
        const SweepPollRecord poll{quint32(curve.filled), quint32(kSweepPoints), {}};
        const auto* bytes = reinterpret_cast<const quint8*>(&poll);
        UCharBuffer answer(kSweepAnswerSize, 0);
        // Any of the three reply codes is accepted as an answer; a failed request ends the sweep
        // at once.
        if (!m_transfer->request(
                {CmdReadSweepResult, CmdSweepAltReply1, CmdSweepAltReply2},
                UCharBuffer(bytes, bytes + sizeof poll), false, kSweepAnswerSize, answer.data(),
                nullptr, false, kSweepTimeoutMs))
            return false;
        const SweepBatch batch = storeSweepBatch(answer, curve.points);
        // The end of this batch is capped at the curve length: a batch starting at 395 gives
        // min(405, 400) = 400.
        const qint64 filled = std::min<qint64>(batch.first + kSweepBatchValues, kSweepPoints);
        // Only an answer that is not bad and moves filled forward counts; a repeated batch
        // starting at an earlier point is not progress.
        if (!batch.bad && filled > curve.filled) {
            curve.filled = int(filled);
            return true;
        }
        // Waiting before the retry gives the amplifier time to produce the next values.
        QEventWaiter{kBadBatchWaitMs};
    }
    return false;
}

void Measurement::notifyFreqSweepResult()
{
    // Without a started sweep there is no curve to reveal.
    if (m_sweepRow < 0) {
        m_sweepTimer->stop();
        return;
    }
    SweepCurve& curve = m_curves[m_sweepRow];
    // Reveal stops one point behind filled; with 10 points received, shown climbs to 9 and then
    // waits for more.
    if (curve.shown >= curve.filled - 1) {
        // Everything received is shown; after the sweep nothing more comes.
        if (!m_measuring)
            m_sweepTimer->stop();
        return;
    }
    ++curve.shown;
    // Point 399 is the last of the 400, so the timer has nothing more to show after it.
    if (curve.shown >= kSweepPoints - 1)
        m_sweepTimer->stop();
    emit freqSweepChanged();
}

bool Measurement::startSpeakerTest(double level)
{
    const SpeakerTestRecord start{float(level), 0.0f, 1000.0f, {}};
    if (!m_pump.postAndWait(CmdStartSpeakerTest, &start, sizeof start))
        return false;

    m_measuring = true;
    showMessage(DSPDevice::tr("Delay and phase testing is in progress ..."), QString(), false);
    // Both records are filled by the device requests below and are read only when both requests
    // succeeded.
    ChannelValuesRecord distances;
    ChannelValuesRecord phases;
    DataTransfer* transfer = m_transfer;
    const bool distancesRead =
        transfer->request({CmdReadSpeakerDelays, CmdSpeakerTestAltReply}, {}, false,
                          kSpeakerAnswerSize, &distances, nullptr, false, kSpeakerTimeoutMs);
    // The pause separates the delay read from the phase read.
    QEventWaiter{kBetweenSpeakerReadsMs};
    const bool phasesRead =
        transfer->request({CmdReadSpeakerPhases, CmdSpeakerTestAltReply}, {}, false,
                          kSpeakerAnswerSize, &phases, nullptr, false, kSpeakerTimeoutMs);

    // Without both answers there is nothing to show: the earlier results stay.
    if (!distancesRead || !phasesRead) {
        finishMeasuring(DSPDevice::tr("Delay and phase testing failed!"));
        return false;
    }
    // Index i pairs the distance and phase values of the same output channel.
    for (int i = 0; i < m_speakers.size(); ++i)
        m_speakers[i] = speakerResultFrom(distances[i], phases[i]);
    // The signal is only emitted when every channel has a new result.
    emit speakerStateChanged();
    finishMeasuring(DSPDevice::tr("Delay and phase testing is complete!"));
    return true;
}

// Clears m_measuring first so microphone polling and new measurements are allowed again, then
// shows the outcome and closes it after one second.
void Measurement::finishMeasuring(const QString& text)
{
    m_measuring = false;
    showMessage(text);
    closeMessageAfter(kResultShownMs);
}
