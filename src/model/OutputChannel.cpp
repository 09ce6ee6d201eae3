/*
 * Implements each read of the channel handle by passing it, with the stored channel number, to the
 * owning DataManager. No value is cached here, so every call returns whatever the owner holds at
 * that moment.
 */
#include "model/OutputChannel.h"

#include "model/DataManager.h"

// The owner is also the Qt parent, so the handle is deleted along with the DataManager.
OutputChannel::OutputChannel(int index, DataManager* owner)
    : QObject(owner), m_owner(owner), m_index(index)
{}

double OutputChannel::gain() const
{
    return m_owner->channelGain(m_index);
}

double OutputChannel::delay() const
{
    return m_owner->channelDelay(m_index);
}

double OutputChannel::phase() const
{
    return m_owner->channelPhase(m_index);
}

bool OutputChannel::channelSwitch() const
{
    return m_owner->channelSwitch(m_index);
}

bool OutputChannel::eqBypass() const
{
    return m_owner->eqBypass(m_index);
}

double OutputChannel::filterGain(int band) const
{
    return m_owner->filterGain(m_index, band);
}

double OutputChannel::filterQ(int band) const
{
    return m_owner->filterQ(m_index, band);
}

int OutputChannel::filterFreq(int band) const
{
    return m_owner->filterFreq(m_index, band);
}

int OutputChannel::filterType(int band) const
{
    return m_owner->filterType(m_index, band);
}

double OutputChannel::filterEnable(int band) const
{
    return m_owner->filterEnable(m_index, band);
}

int OutputChannel::speakerType() const
{
    return m_owner->speakerType(m_index);
}

double OutputChannel::speakerTestValue(int k) const
{
    // Both k and the channel number go to the owner without any check here.
    return m_owner->speakerTestValue(m_index, k);
}

const Measurement::SweepCurve* OutputChannel::freqSweep() const
{
    return m_owner->freqSweep(m_index);
}
