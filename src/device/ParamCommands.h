/*
 * Declares the object that turns single parameter edits into device commands, sent through the
 * WritePump and mirrored in the DspParamStore, both of which it reaches by reference. The private
 * send helpers take the values of commands that more than one setter shares, and the three signals
 * name which microphone values, which microphone EQ band or the sub channel changed.
 */
#pragma once

#include "device/CmdCode.h"
#include "params/DspParamBlock.h"

#include <QObject>

class DspParamStore;
class WritePump;

// The parameter setters: each checks its arguments, queues one write command
// with its record (device/CmdRecords.h) and stores the new values in the
// live copy at once, so that the panels re-read them.
class ParamCommands : public QObject
{
    Q_OBJECT
public:
    ParamCommands(WritePump& pump, DspParamStore& params, QObject* parent = nullptr);

    void setInputPriority(int p);
    void setRemoteMs(int v);
    void setInVolume(double inDb, double outDb, bool inOn, bool outOn);
    void setOutVolume(double inDb, double outDb, bool inOn, bool outOn);
    void setChannelGain(int ch, double gainDb, bool switchOn);
    void setChannelDelay(int ch, double delayMs);
    void setChannelPhase(int ch, double phaseDeg);
    void setEqBypass(int ch, bool on);
    void setMixGain(int ch, int input, double gainDb);
    void setMixMask(int ch, unsigned mask);
    void setInputRelays(unsigned mask);
    void setSpeakerType(int ch, int type, int extra);
    void setInputSource(int s);
    void setFilterFreq(int ch, int band, int freqHz, bool send);
    void setFilterEnable(int ch, int band, double value);
    void setFilterType(int ch, int band, int type);
    void setFilter(int ch, int band, int freqHz, double value, double q);
    void setMicMute(bool on);
    void setMicVolume(double x);
    void setMicEcho(double x);
    void setMicTreble(double x);
    void setMicBass(double x);
    void setMicEqGain(int band, double gainDb);
    void setMicEqQ(int band, double q);
    void setSubSource(int s);
    void setSubOnGain(double gain, bool on);

signals:
    void micChanged();
    void micEqChanged(int band);
    void subChannelChanged();

private:
    bool isChannel(int ch) const;
    // Takes the same four values as setInVolume and setOutVolume, plus the command code to send
    // them with.
    void sendVolume(CmdCode cmd, double inDb, double outDb, bool inOn, bool outOn);
    void sendChannelOutput(int ch, const ChannelParams& values);
    // Shared by the filter setters, which differ in command code, channel, band and filter values.
    void sendFilter(CmdCode cmd, int ch, int band, const FilterParams& values);
    void sendMic(const SubMicParams& values);
    void sendSubChannel(const SubMicParams& values);
    void sendMicEq(int band, const FilterParams& values);

    // Held by reference and not owned: the pump and the store must outlive this object.
    WritePump& m_pump;
    DspParamStore& m_params;
};
