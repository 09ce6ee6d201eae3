/*
 * Keeps the selected output channel and its EQ group, and turns band edits on the selected channel
 * into device writes on every group member. Gain and Q edits move each member by the selected
 * channel's change (movedWithGroup), clamped to range, while frequency, type, enable and bulk
 * writes give every member the same value. Edits of the high-pass band first go through the
 * speaker guard, and between beginFrequencyDrag and endFrequencyDrag a high-pass drag can be held
 * at the guard frequency. Bulk writes go through SaferOrder, and accepted edits as well as those
 * refused by the bypass or guard checks end with eqParamChanged.
 */
#include "model/EqGroupEditor.h"

#include "device/DSPDevice.h"
#include "model/OutputChannel.h"
#include "model/ProtectionSettings.h"
#include "model/QuietBulkChange.h"
#include "model/SaferOrder.h"
#include "model/StoredEqType.h"
#include "params/DspParamStore.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A group member's value after the edited channel's value moved from `base`
// to `target`: moved by the same amount; one that stood at the base takes the
// target exactly. A value that is not a finite number gives no amount to move
// by: such a member takes the target itself, and while the base is one, the
// other members stay where they are.
double movedWithGroup(double own, double base, double target)
{
    // Example: base 2, target 5: a member at 2 takes 5, one at -1 takes 2 and one at NaN takes 5.
    // With a NaN base, a member at -1 stays at -1.
    if (own == base || !std::isfinite(own))
        return target;
    return std::isfinite(base) ? own + (target - base) : own;
}

bool isFilter(int band)
{
    // Valid filters are the EQ bands and, above kLastEqBand, the filters whose gain changeEqGain
    // clamps to the slope range.
    return band >= 0 && band < kChannelFilters;
}

} // namespace

// The EQ type starts from the value storedEqType holds; setEqType writes every change back there.
EqGroupEditor::EqGroupEditor(DSPDevice& device, SpeakerGuard& guard, QObject* parent)
    : QObject(parent), m_device(device), m_guard(guard), m_eqType(storedEqType().read())
{
}

const DspParamStore& EqGroupEditor::params() const
{
    return m_device.params();
}

bool EqGroupEditor::isChannel(int chn) const
{
    return chn >= 0 && chn < params().outputCount();
}

bool EqGroupEditor::eqBypass(int chn) const
{
    return DspParamStore::isSet(params().channelValue(chn, &ChannelParams::eqBypass));
}

int EqGroupEditor::selectedIndex() const
{
    // Gives -1 when nothing is selected, which isChannel rejects.
    return m_selected ? m_selected->index() : -1;
}

QList<int> EqGroupEditor::groupIndexes() const
{
    QList<int> indexes;
    for (const OutputChannel* chn : m_eqChannels)
        indexes.append(chn->index());
    return indexes;
}

// --- selection and group ----------------------------------------------------

void EqGroupEditor::setSelectedChannel(OutputChannel* channel)
{
    // Selecting the channel that is already selected does nothing, not even a signal.
    if (channel == m_selected)
        return;
    m_selected = channel;
    emit selectedChannelChanged(channel);
    // A channel already in the group keeps that group; any other channel becomes a group of its
    // own, and null empties the group.
    if (channel && m_eqChannels.contains(channel))
        setEqChannels(m_eqChannels);
    else
        setEqChannels(channel ? QList<OutputChannel*>{channel} : QList<OutputChannel*>{});
}

void EqGroupEditor::setEqChannels(const QList<OutputChannel*>& list)
{
    m_eqChannels = list;
    // The selected channel is moved to the end of the group, so loops over groupIndexes reach it
    // last. A selected channel missing from the list is not added.
    if (m_selected && m_eqChannels.removeOne(m_selected))
        m_eqChannels.append(m_selected);
    emit eqChannelChanged();
}

void EqGroupEditor::setEqType(int type)
{
    if (type == m_eqType)
        return;
    m_eqType = type;
    storedEqType().write(type);
    emit eqTypeChanged();
}

// --- bands ------------------------------------------------------------------

EqBand EqGroupEditor::eqBand(int chn, int band) const
{
    EqBand values;
    values.freqHz = params().filterFreq(chn, band);
    values.gainDb = params().filterGain(chn, band);
    values.q = params().filterQ(chn, band);
    values.type = params().filterType(chn, band);
    // Any non-zero enable value counts as on.
    values.on = params().filterEnable(chn, band) != 0.0;
    return values;
}

EqBand EqGroupEditor::flatEqBand(int band)
{
    // Factory values of one band from DspParamStore's defaults; nothing is read from the device.
    const FilterParams flat = DspParamStore::defaultEqFilter(band);
    EqBand values;
    values.freqHz = int(flat.freqHz);
    values.gainDb = flat.gainDb;
    values.q = flat.q;
    values.type = int(flat.type);
    values.on = DspParamStore::isSet(flat.enable);
    return values;
}

// A bypassed channel shows the factory values of its EQ bands, not the ones it
// holds: an edit measured from those would move its linked channels by a
// difference nobody made. It is not taken as the base of a group edit; the
// announcement puts the editor back on what the channel shows.
bool EqGroupEditor::showsFactoryBand(int chn, int band)
{
    // Only EQ bands of a bypassed channel are refused; the filters above kLastEqBand stay
    // editable. The signal makes views reread what the channel shows.
    if (band > kLastEqBand || !eqBypass(chn))
        return false;
    emit eqParamChanged();
    return true;
}

bool EqGroupEditor::highPassEditAllowed(
    int band, const std::function<bool(int chn, TweeterGuard::HighPass&)>& change)
{
    // Any band other than the high-pass is allowed without asking the guard; a refusal emits
    // eqParamChanged so the controls go back to the stored values.
    if (band != kHighPassFilter || m_guard.allows(highPassProposals(change)))
        return true;
    emit eqParamChanged();
    return false;
}

QList<SpeakerGuard::Proposal> EqGroupEditor::highPassProposals(
    const std::function<bool(int chn, TweeterGuard::HighPass&)>& change) const
{
    QList<SpeakerGuard::Proposal> proposals;
    for (int chn : groupIndexes()) {
        // Group members that are not current output channels give no proposal.
        if (!isChannel(chn))
            continue;
        TweeterGuard::HighPass state = TweeterGuard::highPassOf(*params().channel(chn));
        // The change callback fills in the proposed high-pass state and says whether the member
        // counts; the callbacks that return !eqBypass leave bypassed members out.
        if (change(chn, state))
            proposals.append({chn, state});
    }
    return proposals;
}

// --- group edits ------------------------------------------------------------

void EqGroupEditor::changeEqGain(int band, double gainDb)
{
    if (m_eqChannels.isEmpty() || !m_selected || !isFilter(band))
        return;
    const int selected = selectedIndex();
    if (showsFactoryBand(selected, band))
        return;
    const bool eqBand = band <= kLastEqBand;
    // EQ bands clamp their gain to eqGainMin..eqGainMax; filters above kLastEqBand use
    // slopeMin..slopeMax.
    const double low = eqBand ? eqGainMin() : slopeMin();
    const double high = eqBand ? eqGainMax() : slopeMax();
    const auto newGain = [&](int chn, double base) {
        return std::clamp(movedWithGroup(params().filterGain(chn, band), base, gainDb), low, high);
    };
    if (!highPassEditAllowed(band, [&](int chn, TweeterGuard::HighPass& state) {
            // The guard gets the clamped gain's magnitude divided by 6 as the order: a gain of -24
            // proposes order 4. The base is the selected gain, as in the write below.
            state.order = std::abs(newGain(chn, params().filterGain(selected, band))) / 6.0;
            state.freqHz = params().filterFreq(selected, band);
            return !eqBypass(chn);
        }))
        return;
    const double base = params().filterGain(selected, band);
    // Every member takes the selected channel's frequency; only the gain moves relative, and each
    // member keeps its own Q.
    const int freq = params().filterFreq(selected, band);
    for (int chn : groupIndexes())
        m_device.setFilter(chn, band, freq, newGain(chn, base), params().filterQ(chn, band));
    emit eqParamChanged();
}

void EqGroupEditor::setEqFrequency(int band, int freqHz, bool send)
{
    if (m_eqChannels.isEmpty() || !isFilter(band))
        return;
    if (m_eqType == kGraphicEq && band <= kLastEqBand)
        return;
    // The frequency is clamped before the drag check, so the guard judges a frequency the device
    // can take.
    int freq = int(std::clamp(double(freqHz), freqMin(), freqMax()));
    // During an open drag, heldDragFrequency either gives the frequency to use or -1, and -1
    // leaves every member where it is.
    if (band == kHighPassFilter && m_highPassDrag.isOpen()) {
        freq = heldDragFrequency(freq);
        if (freq < 0) {
            emit eqParamChanged();
            return;
        }
    }
    writeEqFrequency(band, freq, send);
}

int EqGroupEditor::heldDragFrequency(int freq)
{
    const auto proposalsAt = [this](int hz) {
        return highPassProposals([&](int chn, TweeterGuard::HighPass& state) {
            state.freqHz = hz;
            return !eqBypass(chn);
        });
    };
    // When no member would need the guard's question at this frequency, the drag follows it and
    // any hold is let go.
    if (!m_guard.wouldAsk(proposalsAt(freq))) {
        m_highPassDrag.letGo();
        return freq;
    }
    // The drag is marked as held at the wanted frequency before the fallback is chosen.
    m_highPassDrag.hold(freq);
    // The group stops at the guard; where even that would need the question
    // (a tweeter whose high-pass is off), it stays where it is.
    const int guard = int(std::clamp(double(ProtectionSettings::guardHz()), freqMin(), freqMax()));
    return m_guard.wouldAsk(proposalsAt(guard)) ? -1 : guard;
}

bool EqGroupEditor::writeEqFrequency(int band, int freq, bool send)
{
    if (!highPassEditAllowed(band, [&](int chn, TweeterGuard::HighPass& state) {
            state.freqHz = freq;
            return !eqBypass(chn);
        }))
        return false;
    // Bypassed members are skipped here, while the gain and Q edits write to every member.
    for (int chn : groupIndexes()) {
        if (!eqBypass(chn))
            m_device.setFilterFreq(chn, band, freq, send);
    }
    emit eqParamChanged();
    return true;
}

void EqGroupEditor::beginFrequencyDrag()
{
    QHash<int, int> startFreqs;
    // Each member's start frequency is kept, so a refused end can put that member back.
    for (int chn : groupIndexes()) {
        if (isChannel(chn))
            startFreqs.insert(chn, params().filterFreq(chn, kHighPassFilter));
    }
    m_highPassDrag.begin(startFreqs);
}

void EqGroupEditor::endFrequencyDrag()
{
    const std::optional<HighPassDrag::Held> held = m_highPassDrag.finish();
    // With nothing held, or with the held frequency accepted, the drag ends there; otherwise each
    // member whose high-pass moved goes back to its start frequency.
    if (!held || writeEqFrequency(kHighPassFilter, held->freqHz, true))
        return;
    for (auto it = held->startFreqs.cbegin(); it != held->startFreqs.cend(); ++it) {
        if (isChannel(it.key()) && params().filterFreq(it.key(), kHighPassFilter) != it.value())
            m_device.setFilterFreq(it.key(), kHighPassFilter, it.value(), true);
    }
    emit eqParamChanged();
}

void EqGroupEditor::changeEqQ(int band, double q)
{
    if (m_eqChannels.isEmpty() || !m_selected || !isFilter(band))
        return;
    const int selected = selectedIndex();
    if (showsFactoryBand(selected, band))
        return;
    if (!highPassEditAllowed(band, [&](int chn, TweeterGuard::HighPass& state) {
            state.freqHz = params().filterFreq(selected, band);
            return !eqBypass(chn);
        }))
        return;
    // Like gain, Q moves each member by the selected channel's change, and every member takes the
    // selected channel's frequency.
    const double base = params().filterQ(selected, band);
    const int freq = params().filterFreq(selected, band);
    for (int chn : groupIndexes()) {
        const double newQ =
            std::clamp(movedWithGroup(params().filterQ(chn, band), base, q), qMin(), qMax());
        m_device.setFilter(chn, band, freq, params().filterGain(chn, band), newQ);
    }
    emit eqParamChanged();
}

void EqGroupEditor::setEqQ(int band, double q)
{
    if (m_eqChannels.isEmpty() || !isFilter(band))
        return;
    // Unlike changeEqQ, every member gets the same clamped Q and keeps its own frequency and gain.
    const double newQ = std::clamp(q, qMin(), qMax());
    for (int chn : groupIndexes())
        m_device.setFilter(chn, band, params().filterFreq(chn, band),
                           params().filterGain(chn, band), newQ);
    emit eqParamChanged();
}

void EqGroupEditor::switchOnCrossover(int band, double order)
{
    // Only bands from kHighPassFilter to kLowPassFilter are accepted; a member whose filter is
    // already on keeps its value.
    if (m_eqChannels.isEmpty() || band < kHighPassFilter || band > kLowPassFilter)
        return;
    for (int chn : groupIndexes()) {
        if (params().filterEnable(chn, band) == 0.0)
            m_device.setFilterEnable(chn, band, order);
    }
    emit eqParamChanged();
}

void EqGroupEditor::setEqEnable(int band, double value)
{
    if (m_eqChannels.isEmpty() || !isFilter(band))
        return;
    // The guard sees the value as the high-pass order for every member, bypassed or not.
    if (!highPassEditAllowed(band, [value](int, TweeterGuard::HighPass& state) {
            state.order = value;
            return true;
        }))
        return;
    for (int chn : groupIndexes())
        m_device.setFilterEnable(chn, band, value);
    emit eqParamChanged();
}

void EqGroupEditor::setEqBandType(int band, int type)
{
    if (m_eqChannels.isEmpty() || !isFilter(band))
        return;
    for (int chn : groupIndexes())
        m_device.setFilterType(chn, band, type);
    emit eqParamChanged();
}

void EqGroupEditor::writeEqBands(const QHash<int, QVector<EqBand>>& bandsOfChannel)
{
    // The band writes are collected with their before and after values and sent together by
    // order.send().
    SaferOrder order;
    int changed = 0;
    for (auto it = bandsOfChannel.cbegin(); it != bandsOfChannel.cend(); ++it) {
        const int chn = it.key();
        // Bands in a channel's list beyond kEqBands are ignored.
        const int bands = std::min(int(it->size()), kEqBands);
        for (int band = 0; band < bands; ++band) {
            const EqBand values = it->at(band);
            // Only bands that differ are counted for QuietBulkChange; unchanged ones are still
            // queued, but writeEqBand returns at once for them.
            changed += eqBand(chn, band).sameAs(values) ? 0 : 1;
            order.add(SaferOrder::bandChange(eqBand(chn, band), values),
                      [this, chn, band, values] { writeEqBand(chn, band, values); });
        }
    }
    const QuietBulkChange quiet(changed);
    order.send();
    emit eqParamChanged();
}

// Sends the fewest commands that leave the band holding the values: a type
// change and a value write both switch the band on, so switching off comes last.
void EqGroupEditor::writeEqBand(int chn, int band, const EqBand& values)
{
    const EqBand now = eqBand(chn, band);
    // An unknown channel or a band that already holds the values gets no command.
    if (!isChannel(chn) || now.sameAs(values))
        return;
    bool on = now.on;
    // Example: a band that is off and gets a new type, new values and on false is sent the type,
    // then the values, then a switch-off.
    if (now.type != values.type) {
        m_device.setFilterType(chn, band, values.type);
        on = true;
    }
    EqBand target = values;
    // Type and on are copied from now, so this comparison looks only at frequency, gain and Q.
    target.type = now.type;
    target.on = now.on;
    if (!now.sameAs(target)) {
        m_device.setFilter(chn, band, values.freqHz, values.gainDb, values.q);
        on = true;
    }
    if (on != values.on)
        m_device.setFilterEnable(chn, band, values.on ? 1.0 : 0.0);
}

void EqGroupEditor::dragEqBand(int chn, int band, int freqHz, double gainDb, double q)
{
    // Only EQ bands of a group member can be dragged; the dragged channel's values are the base
    // for the others.
    if (band < 0 || band > kLastEqBand || !groupIndexes().contains(chn))
        return;
    if (showsFactoryBand(chn, band))
        return;
    const double baseGain = params().filterGain(chn, band);
    const double baseQ = params().filterQ(chn, band);
    for (int member : groupIndexes()) {
        const double gain = std::clamp(
            movedWithGroup(params().filterGain(member, band), baseGain, gainDb), eqGainMin(),
            eqGainMax());
        // The graphic EQ keeps each member's frequency and Q, so a drag there changes only the
        // gain.
        if (m_eqType == kGraphicEq) {
            m_device.setFilter(member, band, params().filterFreq(member, band), gain,
                               params().filterQ(member, band));
        } else {
            const double newQ = std::clamp(
                movedWithGroup(params().filterQ(member, band), baseQ, q), qMin(), qMax());
            // In the parametric EQ every member takes the dragged frequency.
            m_device.setFilter(member, band, freqHz, gain, newQ);
        }
    }
    emit eqParamChanged();
}

void EqGroupEditor::resetEq()
{
    if (m_eqChannels.isEmpty())
        return;
    // The count is every EQ band of every group member, whether or not it changes.
    const QuietBulkChange quiet(int(m_eqChannels.size()) * kEqBands);
    auto defaults = std::make_unique<DspParamArea>();
    DspParamStore::fillDefaults(*defaults, kMaxOutputChannels, kMixInputs);
    SaferOrder order;
    for (int chn : groupIndexes()) {
        for (int band = 0; band <= kLastEqBand; ++band) {
            // The default area is indexed by channel number, filled above for kMaxOutputChannels
            // channels.
            const FilterParams& flat = defaults->block.channels[chn].filters[band];
            EqBand after = eqBand(chn, band);
            after.gainDb = flat.gainDb;
            // Reset bands are switched on; the graphic EQ keeps each band's frequency and Q, so
            // there only the gain returns to its factory value.
            after.on = true;
            if (m_eqType != kGraphicEq) {
                after.freqHz = int(flat.freqHz);
                after.q = flat.q;
            }
            // setFilter switches the band on (see writeEqBand), which matches after.on.
            order.add(SaferOrder::bandChange(eqBand(chn, band), after), [this, chn, band, after] {
                m_device.setFilter(chn, band, after.freqHz, after.gainDb, after.q);
            });
        }
    }
    order.send();
    emit eqParamChanged();
}
