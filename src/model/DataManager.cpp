#include "model/DataManager.h"

#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "device/SceneStorage.h"
#include "model/EditHistory.h"
#include "model/OutputChannel.h"
#include "model/ProtectionSettings.h"
#include "model/QuietBulkChange.h"
#include "model/SaferOrder.h"
#include "model/params/DspParamStore.h"


#include <algorithm>
#include <cmath>
#include <memory>

namespace {

DataManager* g_dataManager = nullptr;

constexpr double kSlopeMin = -48.0; // crossover slope limits, dB per octave
constexpr double kSlopeMax = 0.0;
constexpr int kCrossoverSlope = -24;
constexpr double kCrossoverQ = 0.70710677;


// A group member's value after the edited channel's value moved from `base`
// to `target`: moved by the same amount; one that stood at the base takes the
// target exactly. A value that is not a finite number gives no amount to move
// by: such a member takes the target itself, and while the base is one, the
// other members stay where they are.
double movedWithGroup(double own, double base, double target)
{
    if (own == base || !std::isfinite(own))
        return target;
    return std::isfinite(base) ? own + (target - base) : own;
}

// A bypassed channel shows the factory values of its EQ bands, not the ones it
// holds: an edit measured from those would move its linked channels by a
// difference nobody made. It is not taken as the base of a group edit; the
// announcement puts the editor back on what the channel shows.
bool showsFactoryBand(DataManager& model, int chn, int band)
{
    if (band > kLastEqBand || !model.eqBypass(chn))
        return false;
    emit model.eqParamChanged();
    return true;
}

// A scene read into the live settings is one step of the edit history: its
// load is recorded instead of starting the history afresh.
void noteSceneRead(int slot)
{
    if (EditHistory* history = EditHistory::instance())
        history->expectSceneRead(slot);
}

} // namespace

DataManager* DataManager::create(QObject* parent)
{
    if (!g_dataManager)
        new DataManager(parent);
    return g_dataManager;
}

DataManager* DataManager::instance()
{
    return g_dataManager;
}

DataManager::DataManager(QObject* parent, DSPDevice* device)
    : QObject(parent), m_device(device ? device : DSPDevice::instance()),
      m_speakerGuard(m_device->params())
{
    const int count = DevManager::instance() ? DevManager::instance()->outputs() : 12;
    for (int i = 0; i < count; ++i)
        m_channels.append(new OutputChannel(i, this));
    if (!g_dataManager)
        g_dataManager = this;

    connect(m_device, &DSPDevice::dspParaLoaded, this, &DataManager::doDspParaLoaded);
    connect(m_device, &DSPDevice::connectStateChanged, this, &DataManager::connectStateChanged);
    connect(m_device, &DSPDevice::modeInfoLoaded, this, &DataManager::modeInfoLoaded);
    connect(m_device, &DSPDevice::micSpectrumChanged, this, &DataManager::micSpectrumChanged);
    connect(m_device, &DSPDevice::freqSweepChanged, this, &DataManager::freqSweepChanged);
    connect(m_device, &DSPDevice::speakerStateChanged, this, &DataManager::speakerStateChanged);
    connect(m_device, &DSPDevice::subChnChanged, this, &DataManager::subChnChanged);
}

DataManager::~DataManager()
{
    if (g_dataManager == this)
        g_dataManager = nullptr;
}

const DspParamStore& DataManager::params() const
{
    return m_device->params();
}

bool DataManager::isChannel(int chn) const
{
    return chn >= 0 && chn < outputCount();
}

int DataManager::outputCount() const
{
    return params().outputCount();
}

double DataManager::slopeMin()
{
    return kSlopeMin;
}

double DataManager::slopeMax()
{
    return kSlopeMax;
}

bool DataManager::isInHandleList(int chn) const
{
    return chn >= 0 && chn < m_channels.size();
}

bool DataManager::isFilter(int band)
{
    return band >= 0 && band < kChannelFilters;
}


int DataManager::selectedIndex() const
{
    return m_selected ? m_selected->index() : -1;
}

QList<int> DataManager::groupIndexes() const
{
    QList<int> indexes;
    for (const OutputChannel* chn : m_eqChannels)
        indexes.append(chn->index());
    return indexes;
}

bool DataManager::highPassEditAllowed(
    int band, const std::function<bool(int chn, TweeterGuard::HighPass&)>& change)
{
    if (band != kHighPassFilter || m_speakerGuard.allows(highPassProposals(change)))
        return true;
    emit eqParamChanged();
    return false;
}

QList<SpeakerGuard::Proposal> DataManager::highPassProposals(
    const std::function<bool(int chn, TweeterGuard::HighPass&)>& change) const
{
    QList<SpeakerGuard::Proposal> proposals;
    for (int chn : groupIndexes()) {
        if (!isChannel(chn))
            continue;
        TweeterGuard::HighPass state = TweeterGuard::highPassOf(*params().channel(chn));
        if (change(chn, state))
            proposals.append({chn, state});
    }
    return proposals;
}

bool DataManager::speakerTypeAllowed(int chn, int type,
                                     std::optional<TweeterGuard::HighPass> preset)
{
    if (!isChannel(chn))
        return true;
    TweeterGuard::HighPass state = preset.value_or(TweeterGuard::highPassOf(*params().channel(chn)));
    state.speakerType = type;
    if (m_speakerGuard.allows({{chn, state}}))
        return true;
    emit speakerTypeChanged();
    return false;
}

// --- selection and EQ group -------------------------------------------------

OutputChannel* DataManager::channel(int index) const
{
    return isInHandleList(index) ? m_channels.at(index) : nullptr;
}

void DataManager::setSelectedChannel(OutputChannel* pChn)
{
    if (pChn == m_selected)
        return;
    m_selected = pChn;
    emit selectedChannelChanged(pChn);
    if (pChn && m_eqChannels.contains(pChn))
        setEqChannels(m_eqChannels);
    else
        setEqChannels(pChn ? QList<OutputChannel*>{pChn} : QList<OutputChannel*>{});
}

void DataManager::setEqChannels(const QList<OutputChannel*>& list)
{
    m_eqChannels = list;
    if (m_selected && m_eqChannels.removeOne(m_selected))
        m_eqChannels.append(m_selected);
    emit eqChannelChanged();
}

void DataManager::setEqType(int t)
{
    if (t == m_eqType)
        return;
    m_eqType = t;
    emit eqTypeChanged();
}

// --- per-channel values -----------------------------------------------------

double DataManager::channelGain(int chn) const
{
    return params().channelValue(chn, &ChannelParams::gainDb);
}

double DataManager::channelDelay(int chn) const
{
    return params().channelValue(chn, &ChannelParams::delayMs);
}

double DataManager::channelPhase(int chn) const
{
    return params().channelValue(chn, &ChannelParams::phaseDeg);
}

bool DataManager::channelSwitch(int chn) const
{
    return DspParamStore::isSet(params().channelValue(chn, &ChannelParams::channelSwitch));
}

bool DataManager::eqBypass(int chn) const
{
    return DspParamStore::isSet(params().channelValue(chn, &ChannelParams::eqBypass));
}

int DataManager::speakerType(int chn) const
{
    return params().channelValue(chn, &ChannelParams::speakerType);
}

double DataManager::filterGain(int chn, int band) const
{
    return params().filterGain(chn, band);
}

double DataManager::filterQ(int chn, int band) const
{
    return params().filterQ(chn, band);
}

int DataManager::filterFreq(int chn, int band) const
{
    return params().filterFreq(chn, band);
}

int DataManager::filterType(int chn, int band) const
{
    return params().filterType(chn, band);
}

double DataManager::filterEnable(int chn, int band) const
{
    return params().filterEnable(chn, band);
}

EqBand DataManager::eqBand(int chn, int band) const
{
    EqBand values;
    values.freqHz = filterFreq(chn, band);
    values.gainDb = filterGain(chn, band);
    values.q = filterQ(chn, band);
    values.type = filterType(chn, band);
    values.on = filterEnable(chn, band) != 0.0;
    return values;
}

EqBand DataManager::flatEqBand(int band)
{
    const FilterParams flat = DspParamStore::defaultEqFilter(band);
    EqBand values;
    values.freqHz = int(flat.freqHz);
    values.gainDb = flat.gainDb;
    values.q = flat.q;
    values.type = int(flat.type);
    values.on = DspParamStore::isSet(flat.enable);
    return values;
}

void DataManager::setChannelGain(int chn, double gainDb, bool switchOn)
{
    if (!isChannel(chn))
        return;
    m_device->setChannelGain(chn, gainDb, switchOn);
    emit chnGainChanged(chn);
}

void DataManager::setChannelDelay(int chn, double ms)
{
    if (!isChannel(chn))
        return;
    const qreal delta = ms - channelDelay(chn);
    m_device->setChannelDelay(chn, ms);
    emit chnDelayChanged(chn);
    emit chnDelayDeltaChanged(chn, delta);
}

void DataManager::addDelay(const QList<int>& chns, float delta)
{
    for (int chn : chns) {
        if (!isChannel(chn))
            continue;
        const double delay =
            std::clamp(channelDelay(chn) + delta, channelDelayMin(), channelDelayMax());
        m_device->setChannelDelay(chn, delay);
        emit chnDelayChanged(chn);
    }
}

void DataManager::placeChannelDelay(int chn, double ms)
{
    if (!isChannel(chn))
        return;
    m_device->setChannelDelay(chn, std::clamp(ms, channelDelayMin(), channelDelayMax()));
    emit chnDelayChanged(chn);
}

void DataManager::setChannelPhase(int chn, double deg)
{
    if (!isChannel(chn))
        return;
    m_device->setChannelPhase(chn, deg);
    emit chnPhaseChanged(chn);
}

void DataManager::setEqBypass(int chn, bool on)
{
    if (!isChannel(chn))
        return;
    m_device->setEqBypass(chn, on);
    emit eqParamChanged();
}

void DataManager::setSpeakerType(int chn, int type)
{
    if (!isInHandleList(chn) || !speakerTypeAllowed(chn, type, std::nullopt))
        return;
    m_device->setSpeakerType(chn, type, 0);
    emit speakerTypeChanged();
}

void DataManager::applySpeakerType(int chn, int type, int extra)
{
    const ModelTable::CrossoverPreset preset = ModelTable::crossoverPreset(type);
    const TweeterGuard::HighPass presetHighPass{type, preset.highPassOn ? -kCrossoverSlope / 6.0 : 0.0,
                                                double(preset.highPassHz)};
    if (!isInHandleList(chn) || !speakerTypeAllowed(chn, type, presetHighPass))
        return;
    m_device->setSpeakerType(chn, type, extra);
    m_device->setFilter(chn, kHighPassFilter, preset.highPassHz,
                        preset.highPassOn ? kCrossoverSlope : 0, kCrossoverQ);
    m_device->setFilter(chn, kLowPassFilter, preset.lowPassHz,
                        preset.lowPassOn ? kCrossoverSlope : 0, kCrossoverQ);
    emit speakerTypeChanged();
    emit eqParamChanged();
}

// --- EQ group edits ---------------------------------------------------------

void DataManager::changeEqGain(int band, double gainDb)
{
    if (m_eqChannels.isEmpty() || !m_selected || !isFilter(band))
        return;
    const int selected = selectedIndex();
    if (showsFactoryBand(*this, selected, band))
        return;
    const bool eqBand = band <= kLastEqBand;
    const double low = eqBand ? m_eqGainMin : kSlopeMin;
    const double high = eqBand ? m_eqGainMax : kSlopeMax;
    const auto newGain = [&](int chn, double base) {
        return std::clamp(movedWithGroup(filterGain(chn, band), base, gainDb), low, high);
    };
    if (!highPassEditAllowed(band, [&](int chn, TweeterGuard::HighPass& state) {
            state.order = std::abs(newGain(chn, filterGain(selected, band))) / 6.0;
            state.freqHz = filterFreq(selected, band);
            return !eqBypass(chn);
        }))
        return;
    const double base = filterGain(selected, band);
    const int freq = filterFreq(selected, band);
    for (int chn : groupIndexes())
        m_device->setFilter(chn, band, freq, newGain(chn, base), filterQ(chn, band));
    emit eqParamChanged();
}

void DataManager::setEqFrequency(int band, int freqHz, bool send)
{
    if (m_eqChannels.isEmpty() || !isFilter(band))
        return;
    if (m_eqType == 1 && band <= kLastEqBand)
        return;
    int freq = int(std::clamp(double(freqHz), m_freqMin, m_freqMax));
    if (band == kHighPassFilter && m_highPassDrag.isOpen()) {
        freq = heldDragFrequency(freq);
        if (freq < 0) {
            emit eqParamChanged();
            return;
        }
    }
    writeEqFrequency(band, freq, send);
}

int DataManager::heldDragFrequency(int freq)
{
    const auto proposalsAt = [this](int hz) {
        return highPassProposals([&](int chn, TweeterGuard::HighPass& state) {
            state.freqHz = hz;
            return !eqBypass(chn);
        });
    };
    if (!m_speakerGuard.wouldAsk(proposalsAt(freq))) {
        m_highPassDrag.letGo();
        return freq;
    }
    m_highPassDrag.hold(freq);
    // The group stops at the guard; where even that would need the question
    // (a tweeter whose high-pass is off), it stays where it is.
    const int guard = int(std::clamp(double(ProtectionSettings::guardHz()), m_freqMin, m_freqMax));
    return m_speakerGuard.wouldAsk(proposalsAt(guard)) ? -1 : guard;
}

bool DataManager::writeEqFrequency(int band, int freq, bool send)
{
    if (!highPassEditAllowed(band, [&](int chn, TweeterGuard::HighPass& state) {
            state.freqHz = freq;
            return !eqBypass(chn);
        }))
        return false;
    for (int chn : groupIndexes()) {
        if (!eqBypass(chn))
            m_device->setFilterFreq(chn, band, freq, send);
    }
    emit eqParamChanged();
    return true;
}

void DataManager::beginFrequencyDrag()
{
    QHash<int, int> startFreqs;
    for (int chn : groupIndexes()) {
        if (isChannel(chn))
            startFreqs.insert(chn, filterFreq(chn, kHighPassFilter));
    }
    m_highPassDrag.begin(startFreqs);
}

void DataManager::endFrequencyDrag()
{
    const std::optional<HighPassDrag::Held> held = m_highPassDrag.finish();
    if (!held || writeEqFrequency(kHighPassFilter, held->freqHz, true))
        return;
    for (auto it = held->startFreqs.cbegin(); it != held->startFreqs.cend(); ++it) {
        if (isChannel(it.key()) && filterFreq(it.key(), kHighPassFilter) != it.value())
            m_device->setFilterFreq(it.key(), kHighPassFilter, it.value(), true);
    }
    emit eqParamChanged();
}

void DataManager::changeEqQ(int band, double q)
{
    if (m_eqChannels.isEmpty() || !m_selected || !isFilter(band))
        return;
    const int selected = selectedIndex();
    if (showsFactoryBand(*this, selected, band))
        return;
    if (!highPassEditAllowed(band, [&](int chn, TweeterGuard::HighPass& state) {
            state.freqHz = filterFreq(selected, band);
            return !eqBypass(chn);
        }))
        return;
    const double base = filterQ(selected, band);
    const int freq = filterFreq(selected, band);
    for (int chn : groupIndexes()) {
        const double newQ = std::clamp(movedWithGroup(filterQ(chn, band), base, q), m_qMin, m_qMax);
        m_device->setFilter(chn, band, freq, filterGain(chn, band), newQ);
    }
    emit eqParamChanged();
}

void DataManager::setEqQ(int band, double q)
{
    if (m_eqChannels.isEmpty() || !isFilter(band))
        return;
    const double newQ = std::clamp(q, m_qMin, m_qMax);
    for (int chn : groupIndexes())
        m_device->setFilter(chn, band, filterFreq(chn, band), filterGain(chn, band), newQ);
    emit eqParamChanged();
}

void DataManager::switchOnCrossover(int band, double order)
{
    if (m_eqChannels.isEmpty() || band < kHighPassFilter || band > kLowPassFilter)
        return;
    for (int chn : groupIndexes()) {
        if (filterEnable(chn, band) == 0.0)
            m_device->setFilterEnable(chn, band, order);
    }
    emit eqParamChanged();
}

void DataManager::setEqEnable(int band, double value)
{
    if (m_eqChannels.isEmpty() || !isFilter(band))
        return;
    if (!highPassEditAllowed(band, [value](int, TweeterGuard::HighPass& state) {
            state.order = value;
            return true;
        }))
        return;
    for (int chn : groupIndexes())
        m_device->setFilterEnable(chn, band, value);
    emit eqParamChanged();
}

void DataManager::setEqBandType(int band, int type)
{
    if (m_eqChannels.isEmpty() || !isFilter(band))
        return;
    for (int chn : groupIndexes())
        m_device->setFilterType(chn, band, type);
    emit eqParamChanged();
}

void DataManager::writeEqBands(const QHash<int, QVector<EqBand>>& bandsOfChannel)
{
    SaferOrder order;
    int changed = 0;
    for (auto it = bandsOfChannel.cbegin(); it != bandsOfChannel.cend(); ++it) {
        const int chn = it.key();
        const int bands = std::min(int(it->size()), kEqBands);
        for (int band = 0; band < bands; ++band) {
            const EqBand values = it->at(band);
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
void DataManager::writeEqBand(int chn, int band, const EqBand& values)
{
    const EqBand now = eqBand(chn, band);
    if (!isChannel(chn) || now.sameAs(values))
        return;
    bool on = now.on;
    if (now.type != values.type) {
        m_device->setFilterType(chn, band, values.type);
        on = true;
    }
    EqBand target = values;
    target.type = now.type;
    target.on = now.on;
    if (!now.sameAs(target)) {
        m_device->setFilter(chn, band, values.freqHz, values.gainDb, values.q);
        on = true;
    }
    if (on != values.on)
        m_device->setFilterEnable(chn, band, values.on ? 1.0 : 0.0);
}

void DataManager::dragEqBand(int chn, int band, int freqHz, double gainDb, double q)
{
    if (band < 0 || band > kLastEqBand || !groupIndexes().contains(chn))
        return;
    if (showsFactoryBand(*this, chn, band))
        return;
    const double baseGain = filterGain(chn, band);
    const double baseQ = filterQ(chn, band);
    for (int member : groupIndexes()) {
        const double gain = std::clamp(movedWithGroup(filterGain(member, band), baseGain, gainDb),
                                       m_eqGainMin, m_eqGainMax);
        if (m_eqType == 1) {
            m_device->setFilter(member, band, filterFreq(member, band), gain,
                                filterQ(member, band));
        } else {
            const double newQ =
                std::clamp(movedWithGroup(filterQ(member, band), baseQ, q), m_qMin, m_qMax);
            m_device->setFilter(member, band, freqHz, gain, newQ);
        }
    }
    emit eqParamChanged();
}

void DataManager::resetEq()
{
    if (m_eqChannels.isEmpty())
        return;
    const QuietBulkChange quiet(int(m_eqChannels.size()) * kEqBands);
    auto defaults = std::make_unique<DspParamArea>();
    DspParamStore::fillDefaults(*defaults, kMaxOutputChannels, kMixInputs);
    SaferOrder order;
    for (int chn : groupIndexes()) {
        for (int band = 0; band <= kLastEqBand; ++band) {
            const FilterParams& flat = defaults->block.channels[chn].filters[band];
            EqBand after = eqBand(chn, band);
            after.gainDb = flat.gainDb;
            after.on = true;
            if (m_eqType != 1) {
                after.freqHz = int(flat.freqHz);
                after.q = flat.q;
            }
            order.add(SaferOrder::bandChange(eqBand(chn, band), after), [this, chn, band, after] {
                m_device->setFilter(chn, band, after.freqHz, after.gainDb, after.q);
            });
        }
    }
    order.send();
    emit eqParamChanged();
}

// --- model counts and capabilities -----------------------------------------

int DataManager::highInputs() const
{
    return DevManager::instance()->highInputs();
}

int DataManager::lowInputs() const
{
    return DevManager::instance()->lowInputs();
}

int DataManager::outputs() const
{
    return DevManager::instance()->outputs();
}

double DataManager::sampleRateHz() const
{
    return 1000.0 * ModelTable::sampleRateKHz(DevManager::instance()->currentModel());
}

int DataManager::inputs() const
{
    return DevManager::instance()->inputs();
}

bool DataManager::isAuxInput() const
{
    return DevManager::instance()->isAuxInput();
}

bool DataManager::hasSpdifInput() const
{
    return DevManager::instance()->hasSpdifInput();
}

bool DataManager::isUsbSource() const
{
    return DevManager::instance()->isUsbSource();
}

bool DataManager::hasMicPage() const
{
    return DevManager::instance()->hasMicPage();
}

// --- mixing and input -------------------------------------------------------

double DataManager::mixGain(int chn, int input) const
{
    return params().mixGain(chn, input);
}

bool DataManager::mixOn(int chn, int input) const
{
    return params().mixOn(chn, input);
}

double DataManager::mixGain(int input) const
{
    return m_selected ? mixGain(selectedIndex(), input) : 0.0;
}

bool DataManager::mixOn(int input) const
{
    return m_selected && mixOn(selectedIndex(), input);
}

void DataManager::setMixGain(int chn, int input, double gainDb)
{
    m_device->setMixGain(chn, input, gainDb);
}

void DataManager::setMixGain(int input, double gainDb)
{
    if (m_selected)
        setMixGain(selectedIndex(), input, gainDb);
}

void DataManager::setMixMask(int chn, unsigned mask)
{
    m_device->setMixMask(chn, mask);
}

void DataManager::setMixMask(unsigned mask)
{
    if (m_selected)
        setMixMask(selectedIndex(), mask);
}

bool DataManager::relay(int input) const
{
    const int inputs = std::min(DevManager::instance()->inputs(), kRelayInputs);
    return input >= 0 && input < inputs &&
           DspParamStore::isSet(params().settings().inputRelay[input]);
}

void DataManager::setRelay(int input, bool on)
{
    const int inputs = std::min(DevManager::instance()->inputs(), kRelayInputs);
    if (input < 0 || input >= inputs)
        return;
    unsigned mask = 0;
    for (int i = 0; i < inputs; ++i) {
        if (relay(i))
            mask |= 1u << i;
    }
    if (on)
        mask |= 1u << input;
    else
        mask &= ~(1u << input);
    m_device->setInputRelays(mask);
}

int DataManager::inputSource() const
{
    return params().inputSource();
}

void DataManager::setInputSource(int s)
{
    if (s >= 0 && s <= 4)
        m_device->setInputSource(s);
    emit sourceChanged();
}

int DataManager::subSource() const
{
    return params().subMic().subSource;
}

double DataManager::subGain() const
{
    return params().subMic().subGain;
}

bool DataManager::subOn() const
{
    return DspParamStore::isSet(params().subMic().subOn);
}

void DataManager::setSubSource(int i)
{
    if (i >= 0 && i <= 4)
        m_device->setSubSource(i);
}

void DataManager::setSubGain(float gain, bool on)
{
    m_device->setSubOnGain(std::clamp(gain, 0.0f, 1.0f), on);
}

// --- volumes and title-bar values -------------------------------------------

int DataManager::volumePercent(double dB)
{
    return DspParamStore::volumePercent(dB);
}

double DataManager::volumeDb(int percent)
{
    return (percent - 86.95652173913044) / 100.0 * 46.0;
}

int DataManager::inVolPercent() const
{
    return volumePercent(params().settings().inVolDb);
}

int DataManager::outVolPercent() const
{
    return volumePercent(params().settings().outVolDb);
}

bool DataManager::inVolSwitch() const
{
    return DspParamStore::isSet(params().settings().inVolSwitch);
}

bool DataManager::outVolSwitch() const
{
    return DspParamStore::isSet(params().settings().outVolSwitch);
}

void DataManager::setInVolume(int percent, bool switchOn)
{
    if (percent < 0 || percent > volumePercentMax())
        return;
    const DspSettings& settings = params().settings();
    m_device->setInVolume(volumeDb(percent), settings.outVolDb, switchOn,
                          DspParamStore::isSet(settings.outVolSwitch));
}

void DataManager::setOutVolume(int percent, bool switchOn)
{
    if (percent < 0 || percent > volumePercentMax())
        return;
    const DspSettings& settings = params().settings();
    m_device->setOutVolume(settings.inVolDb, volumeDb(percent),
                           DspParamStore::isSet(settings.inVolSwitch), switchOn);
}

void DataManager::setInVolumeSwitch(bool switchOn)
{
    const DspSettings& settings = params().settings();
    m_device->setInVolume(settings.inVolDb, settings.outVolDb, switchOn,
                          DspParamStore::isSet(settings.outVolSwitch));
}

void DataManager::setOutVolumeSwitch(bool switchOn)
{
    const DspSettings& settings = params().settings();
    m_device->setOutVolume(settings.inVolDb, settings.outVolDb,
                           DspParamStore::isSet(settings.inVolSwitch), switchOn);
}

int DataManager::inputPriority() const
{
    return params().settings().inputPriority;
}

void DataManager::setInputPriority(int p)
{
    if (p >= 0 && p <= 4)
        m_device->setInputPriority(p);
}

// --- scenes -----------------------------------------------------------------

bool DataManager::isDeviceOpen() const
{
    return m_device->isConnected();
}

int DataManager::devicePid() const
{
    return m_device->isConnected() ? m_device->devicePid() : 0;
}

int DataManager::defaultScene() const
{
    return params().defaultScene();
}

QList<bool> DataManager::validScenes() const
{
    return params().occupiedSlots();
}

int DataManager::loadedScene() const
{
    const int slot = m_device->currentScene();
    return slot >= 0 && slot < kSceneSlots && validScenes().at(slot) ? slot : -1;
}

bool DataManager::readScene(QByteArray& out, int slot)
{
    UCharBuffer section;
    const bool ok = m_device->readScene(section, slot);
    out = toByteArray(section);
    return ok;
}

bool DataManager::setDefaultScene(int slot)
{
    return announcedSceneChange(slot >= 0 && slot < kSceneSlots && m_device->setDefaultScene(slot));
}

bool DataManager::saveScene(int slot)
{
    return announcedSceneChange(m_device->sceneCommand(SceneStorage::SaveScene, slot));
}

bool DataManager::loadScene(int slot)
{
    noteSceneRead(slot);
    return announcedSceneChange(m_device->sceneCommand(SceneStorage::LoadScene, slot));
}

bool DataManager::deleteScene(int slot)
{
    return announcedSceneChange(m_device->sceneCommand(SceneStorage::DeleteScene, slot));
}

// The slot operations announce a possible change of the slots whatever their outcome.
bool DataManager::announcedSceneChange(bool ok)
{
    emit paramStateChanged();
    return ok;
}

bool DataManager::writeScene(const QByteArray& data, int slot)
{
    if (slot < 0)
        noteSceneRead(slot);
    const bool ok = m_device->writeScene(toUCharBuffer(data), slot);
    if (ok && slot >= 0)
        emit paramStateChanged();
    return ok;
}

bool DataManager::storeCurrentScene(int slot)
{
    const bool ok = m_device->writeCurrentScene(slot);
    if (ok && slot >= 0)
        emit paramStateChanged();
    return ok;
}

void DataManager::reloadParams()
{
    m_device->loadDspConfigs();
}

// --- device actions and measurement data ------------------------------------

void DataManager::announceRestored()
{
    emit valuesRestored();
    for (int chn = 0; chn < outputCount(); ++chn) {
        emit chnGainChanged(chn);
        emit chnDelayChanged(chn);
        emit chnPhaseChanged(chn);
    }
    emit eqParamChanged();
    emit speakerTypeChanged();
    emit sourceChanged();
    emit subChnChanged();
    emit paramStateChanged();
    emit m_device->micChanged();
    for (int band = 0; band < kMicEqBands; ++band)
        emit m_device->micEQChanged(band);
}

bool DataManager::isConnected() const
{
    return m_device->isConnected();
}

quint32 DataManager::currentModel() const
{
    return m_device->currentModel();
}

QString DataManager::productName(quint32 code) const
{
    return m_device->productName(code);
}

QString DataManager::dspVersionText() const
{
    return m_device->dspVersionText();
}

bool DataManager::isParamModified() const
{
    return params().isModified();
}

int DataManager::remoteMs() const
{
    return int(params().settings().remoteMs);
}

void DataManager::setRemoteMs(int ms)
{
    m_device->setRemoteMs(ms);
}

bool DataManager::factoryReset()
{
    return m_device->factoryReset();
}

bool DataManager::firmwareUpgrade()
{
    return m_device->firmwareUpgrade();
}

bool DataManager::remoteFirmwareUpgrade()
{
    return m_device->remoteFirmwareUpgrade();
}

bool DataManager::startFreqScan(int row)
{
    return m_device->startFreqSweep(row);
}

bool DataManager::startSpeakerTest(double value)
{
    return m_device->startSpeakerTest(value);
}

void DataManager::startMicAmps()
{
    m_device->startMicPolling();
}

void DataManager::stopMicAmps()
{
    m_device->stopMicPolling();
}

QList<double> DataManager::micSpectrum() const
{
    return m_device->measurement().spectrum();
}

const Measurement::SweepCurve* DataManager::freqSweep(int chn) const
{
    return m_device->measurement().sweepCurve(chn);
}

double DataManager::speakerTestValue(int chn, int k) const
{
    if (chn < 0 || chn >= kMaxOutputChannels)
        return 0.0;
    const SpeakerResult result = m_device->measurement().speakerResult(chn);
    switch (k) {
    case 0:
        return result.delayMs;
    case 1:
        return result.phaseDeg;
    case 2:
        return result.distanceM;
    default:
        return 0.0;
    }
}

// --- loading ----------------------------------------------------------------

void DataManager::doDspParaLoaded()
{
    m_speakerGuard.forgetConsents();
    emit dspParamLoaded();
    emit eqParamChanged();
    emit sourceChanged();
}

void DataManager::startLoadDevInfo()
{
    m_device->loadDevInfo();
}

void DataManager::startLoadSubChnMix()
{
    m_device->loadSubChnMix();
}

void DataManager::startLoadProductModel()
{
    m_device->loadProuctModel();
}
