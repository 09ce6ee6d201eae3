#pragma once

#include "model/EqBand.h"
#include "model/HighPassDrag.h"
#include "model/SpeakerGuard.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVector>

#include <functional>

class DSPDevice;
class DspParamStore;
class OutputChannel;

// The EQ group and its edits: the selected channel, the channels edited
// together with it, the EQ editing type, and every band edit that moves the
// whole group. Values are read from the live parameter store and written
// through the device controller; each edit ends with one eqParamChanged().
// A high-pass edit that would leave a tweeter unprotected asks the speaker
// guard first.
class EqGroupEditor : public QObject
{
    Q_OBJECT
public:
    EqGroupEditor(DSPDevice& device, SpeakerGuard& guard, QObject* parent);

    OutputChannel* selectedChannel() const { return m_selected; }
    // The selected channel's number; -1 without one.
    int selectedIndex() const;
    QList<OutputChannel*> eqChannels() const { return m_eqChannels; }
    // The group's channel numbers, in group order.
    QList<int> groupIndexes() const;
    // kParametricEq or kGraphicEq.
    int eqType() const { return m_eqType; }
    void setSelectedChannel(OutputChannel* channel);
    void setEqChannels(const QList<OutputChannel*>& list);
    void setEqType(int type);

    // Limits of the edited values: EQ band gain (dB), frequency (Hz), Q and
    // the crossover slope (dB per octave).
    static constexpr double eqGainMin() { return -18.0; }
    static constexpr double eqGainMax() { return 12.0; }
    static constexpr double freqMin() { return 20.0; }
    static constexpr double freqMax() { return 20000.0; }
    static constexpr double qMin() { return 0.7; }
    static constexpr double qMax() { return 9.0; }
    static constexpr double slopeMin() { return -48.0; }
    static constexpr double slopeMax() { return 0.0; }

    void changeEqGain(int band, double gainDb);
    void setEqFrequency(int band, int freqHz, bool send);
    // A press and the release of a frequency drag (knob or curve handle).
    // Between them a high-pass move the tweeter guard would ask about holds
    // the group at the guard frequency; the release asks once: yes sends the
    // frequency let go at, no returns the group to where the press found it.
    void beginFrequencyDrag();
    void endFrequencyDrag();
    void changeEqQ(int band, double q);
    void setEqQ(int band, double q);
    void setEqEnable(int band, double value);
    void switchOnCrossover(int band, double order);
    void setEqBandType(int band, int type);
    void dragEqBand(int chn, int band, int freqHz, double gainDb, double q);
    void resetEq();
    void writeEqBands(const QHash<int, QVector<EqBand>>& bandsOfChannel);

    // Band `band` of a channel as a whole, and the flat state a reset gives it.
    EqBand eqBand(int chn, int band) const;
    static EqBand flatEqBand(int band);

signals:
    void selectedChannelChanged(OutputChannel* channel);
    void eqChannelChanged();
    void eqTypeChanged();
    void eqParamChanged();

private:
    const DspParamStore& params() const;
    bool isChannel(int chn) const;
    bool eqBypass(int chn) const;
    bool showsFactoryBand(int chn, int band);
    void writeEqBand(int chn, int band, const EqBand& values);
    // Whether an edit of `band` may go ahead: for the high-pass, `change`
    // proposes each group member's new state (false: the member keeps it) and
    // the speaker guard asks when a tweeter would lose its protection. A
    // refusal makes the panels show the values that stay.
    bool highPassEditAllowed(int band,
                             const std::function<bool(int chn, TweeterGuard::HighPass&)>& change);
    // Each group member's high-pass as `change` would leave it (members it
    // returns false for keep theirs).
    QList<SpeakerGuard::Proposal> highPassProposals(
        const std::function<bool(int chn, TweeterGuard::HighPass&)>& change) const;
    // The frequency move of a drag: what the guard would ask about is held.
    int heldDragFrequency(int freq);
    // False when the guard's question was answered no.
    bool writeEqFrequency(int band, int freq, bool send);

    DSPDevice& m_device;
    SpeakerGuard& m_guard;
    OutputChannel* m_selected = nullptr;
    QList<OutputChannel*> m_eqChannels;
    int m_eqType = kParametricEq;
    HighPassDrag m_highPassDrag;
};
