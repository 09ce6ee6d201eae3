/*
 * Holds one auto EQ session for a single channel: the sweeps taken at its microphone positions,
 * the chosen or imported target, the frequency range, the band budget and the last fit. Every
 * change to these inputs goes through measurementChanged, which drops the fit, so apply can only
 * write a result computed from the present inputs. fit() builds an AutoEqFit request from the
 * channel's present filters and the amplifier's limits. apply() writes the fitted bands through an
 * EqRestorePoint, which also provides the undo.
 */
#include "model/AutoEqSession.h"

#include "device/MeasurementConversions.h"
#include "model/DataManager.h"
#include "model/EqRestorePoint.h"
#include "params/DspParamBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>

AutoEqSession::AutoEqSession(DataManager* data, QObject* parent)
    : QObject(parent), m_data(data), m_restore(new EqRestorePoint(data, this))
{
    connect(m_restore, &EqRestorePoint::undoAvailableChanged, this,
            &AutoEqSession::undoAvailableChanged);
    // Another amplifier or another block: the measurements belong to the old one.
    const auto startOver = [this] {
        // Clearing the positions also drops the fit, because the old sweeps no longer match the
        // amplifier's settings.
        m_positions.clear();
        measurementChanged();
    };
    connect(m_data, &DataManager::dspParamLoaded, this, startOver);
    connect(m_data, &DataManager::connectStateChanged, this, startOver);
}

FilterResponse::Grid AutoEqSession::grid() const
{
    return {kSweepFirstHz, kSweepLastHz, kSweepPoints, m_data->sampleRateHz()};
}

bool AutoEqSession::takeSweep(int channel, bool asAnotherPosition)
{
    const Measurement::SweepCurve* curve = m_data->freqSweep(channel);
    if (!curve || !curve->complete)
        return false;
    const QVector<double> sweep(curve->points.cbegin(), curve->points.cend());
    // A sweep is added to the average only for the channel already being measured. Anything else
    // starts the session over, which resets the range to the channel's crossover defaults and caps
    // the budget at the device's band count.
    if (asAnotherPosition && channel == m_positions.channel()) {
        // When add refuses the sweep, the session stays as it was and no change is signalled.
        if (!m_positions.add(sweep))
            return false;
    } else {
        m_positions.restart(channel, sweep);
        const auto [from, to] = defaultRange();
        m_fromHz = from;
        m_toHz = to;
        m_bandBudget = std::min(m_bandBudget, maxBandBudget());
    }
    measurementChanged();
    return true;
}

void AutoEqSession::setTarget(ResponseCurve::Target target)
{
    m_target = target;
    m_useImported = false;
    measurementChanged();
}

QStringList AutoEqSession::importTarget(const QString& text)
{
    const ResponseCurve::Content content = ResponseCurve::parse(text);
    QStringList problems;
    for (const ResponseCurve::Problem& p : content.problems)
        problems.append(EqFilterText::describe(p));
    if (!problems.isEmpty())
        return problems;
    m_importedTarget = content.points;
    m_useImported = true;
    measurementChanged();
    return {};
}

QVector<double> AutoEqSession::targetDb() const
{
    const FilterResponse::Grid g = grid();
    QVector<double> target(g.size());
    for (int i = 0; i < g.size(); ++i) {
        const double f = g.frequencyAt(i);
        // An imported target takes precedence until setTarget picks a built-in one again.
        target[i] = m_useImported ? ResponseCurve::levelAt(m_importedTarget, f)
                                  : ResponseCurve::targetAt(m_target, f);
    }
    return target;
}

QVector<double> AutoEqSession::alignedTargetDb() const
{
    return AutoEqFit::alignedTarget(grid(), measurement(), targetDb(), m_fromHz, m_toHz);
}

void AutoEqSession::setBandBudget(int bands)
{
    // The budget stays between 1 and the amplifier's band count.
    m_bandBudget = std::clamp(bands, 1, maxBandBudget());
    measurementChanged();
}

int AutoEqSession::maxBandBudget() const
{
    return m_data->eqBandCount();
}

void AutoEqSession::setRange(double fromHz, double toHz)
{
    m_fromHz = std::clamp(fromHz, kSweepFirstHz, kSweepLastHz);
    m_toHz = std::clamp(toHz, kSweepFirstHz, kSweepLastHz);
    measurementChanged();
}

std::pair<double, double> AutoEqSession::defaultRange() const
{
    const int ch = channel();
    double from = kLowestHz;
    double to = kHighestHz;
    if (ch >= 0) {
        if (m_data->filterEnable(ch, kHighPassFilter) != 0.0)
            from = std::clamp(double(m_data->filterFreq(ch, kHighPassFilter)), kLowestHz, kHighestHz);
        if (m_data->filterEnable(ch, kLowPassFilter) != 0.0)
            to = std::clamp(double(m_data->filterFreq(ch, kLowPassFilter)), kLowestHz, kHighestHz);
    }
    // A high-pass at or above the low-pass leaves no usable span. For example, a high-pass at 200
    // Hz with a low-pass at 150 Hz gives 200 < 150 false, so the full default range is used
    // instead.
    if (!(from < to))
        return {kLowestHz, kHighestHz};
    return {from, to};
}

FilterResponse::ChannelFilters AutoEqSession::presentFilters() const
{
    FilterResponse::ChannelFilters filters;
    filters.eqBypassed = m_data->eqBypass(channel());
    for (int band = 0; band < m_data->eqBandCount(); ++band)
        filters.bands.append(m_data->eqBand(channel(), band));
    return filters;
}

const AutoEqFit::Result& AutoEqSession::fit()
{
    AutoEqFit::Request request;
    request.grid = grid();
    request.measuredDb = measurement();
    // Without a channel there are no present bands to take out of the measurement.
    request.present = channel() >= 0 ? presentFilters() : FilterResponse::ChannelFilters{};
    request.targetDb = targetDb();
    request.fromHz = m_fromHz;
    request.toHz = m_toHz;
    request.bandBudget = m_bandBudget;
    // The fit's own gain limits are narrowed to what the amplifier accepts. For example, a device
    // minimum of -15 dB keeps -12, while a device maximum of 3 dB lowers +6 to 3. The Q limits
    // come from the device alone.
    request.limits.minGainDb = std::max(request.limits.minGainDb, m_data->eqGainMin());
    request.limits.maxGainDb = std::min(request.limits.maxGainDb, m_data->eqGainMax());
    request.limits.minQ = m_data->qMin();
    request.limits.maxQ = m_data->qMax();
    m_result = AutoEqFit::fit(request);
    // This marks m_result as matching the present inputs until measurementChanged clears it.
    m_hasFit = true;
    emit changed();
    return m_result;
}

QString AutoEqSession::applyRefusal() const
{
    if (!hasFit())
        return tr("Fit the bands first.");
    // Fitted bands need free frequencies, which only the parametric EQ allows.
    if (m_data->eqType() != kParametricEq)
        return tr("The graphic EQ keeps every band at its fixed frequency. Choose the parametric "
                  "EQ to apply fitted bands.");
    if (m_data->eqBypass(channel()))
        return tr("The EQ of CH%1 is bypassed. Switch its bypass off to apply the bands.")
            .arg(channel() + 1);
    return {};
}

bool AutoEqSession::restIsFlat() const
{
    // Checks whether the bands beyond the fitted ones are already flat, that is, whether apply
    // would change anything past them.
    for (int band = int(m_result.bands.size()); band < m_data->eqBandCount(); ++band)
        if (!m_data->eqBand(channel(), band).sameAs(DataManager::flatEqBand(band)))
            return false;
    return true;
}

void AutoEqSession::apply()
{
    if (!applyRefusal().isEmpty())
        return;
    QVector<EqBand> bands;
    for (int band = 0; band < m_data->eqBandCount(); ++band) {
        if (band < m_result.bands.size()) {
            const AutoEqFit::Band& fitted = m_result.bands[band];
            // The fit rounds frequencies to whole hertz, so the int conversion drops no fraction.
            bands.append({int(fitted.freqHz), fitted.gainDb, fitted.q, EqBand::Peak, true});
        } else {
            // Bands beyond the fitted count are reset to flat so that old settings do not stack on
            // the new fit.
            bands.append(DataManager::flatEqBand(band));
        }
    }
    // The whole channel is written as one labelled change, so a single undo restores every band.
    m_restore->change([] { return tr("auto EQ"); }, {{channel(), bands}});
}

bool AutoEqSession::canUndo() const
{
    return m_restore->canUndo();
}

void AutoEqSession::undo()
{
    m_restore->undo();
}

QString AutoEqSession::measurementText() const
{
    const QVector<double> db = measurement();
    const FilterResponse::Grid g = grid();
    QList<ResponseCurve::Point> points;
    // Points that were not measured are left out of the exported text.
    for (int i = 0; i < db.size(); ++i)
        if (std::isfinite(db[i]))
            points.append({g.frequencyAt(i), db[i]});
    return ResponseCurve::write(
        tr("CH%1 frequency sweep, microphone positions averaged: %2")
            .arg(channel() + 1)
            .arg(m_positions.count()),
        points);
}

void AutoEqSession::measurementChanged()
{
    m_hasFit = false;
    m_result = {};
    emit changed();
}
