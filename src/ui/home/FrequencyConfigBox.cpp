/*
 * Shows one crossover filter of the selected channel, high or low pass by m_kind, with a frequency
 * knob, a frequency edit and slope buttons. Knob turns and finished edits write a frequency to
 * DataManager only when some non-bypassed linked channel differs from it, and slope clicks go
 * through changeEqGain. syncDisplay redraws everything from the selected channel with signals
 * blocked; with no selection it shows the range end and no slope. setKind wires the knob to the
 * model and must run before knob turns reach it.
 */
#include "ui/home/FrequencyConfigBox.h"

#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "params/DspParamBlock.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/Knob.h"
#include "ui/logic/CrossoverMath.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

FrequencyConfigBox::FrequencyConfigBox(QWidget* parent) : QFrame(parent)
{
    buildForm();
    m_slopeGroup = new QButtonGroup(this);
    // Button ids are their list indices, the same ids CrossoverMath::slopeOfButton and
    // buttonOfOrder use.
    for (int id = 0; id < m_slopeButtons.size(); ++id) {
        m_slopeButtons.at(id)->setCheckable(true);
        m_slopeGroup->addButton(m_slopeButtons.at(id), id);
    }
    m_pFreqEdit->setDecimals(0);
    m_pFreqEdit->setKiloNotation(false);
    m_pFreqEdit->setAlignment(Qt::AlignCenter);
    // The range comes with the box, not with the first selection: before it a
    // typed frequency would be held to the toolkit's default range.
    applyEditRange();

    DataManager* model = DataManager::instance();
    auto* hooks = new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                                        [this] { syncDisplay(); }});
    hooks->syncOn(&DataManager::eqParamChanged);
    hooks->syncOn(&DataManager::eqChannelChanged);
    connect(model, &DataManager::speakerTypeChanged, this,
            &FrequencyConfigBox::doSpeakerTypeChanged);
    connect(m_pFreqEdit, &QAbstractSpinBox::editingFinished, this,
            &FrequencyConfigBox::doEditValueChanged);
    connect(m_slopeGroup, &QButtonGroup::idClicked, this, &FrequencyConfigBox::doBtnClicked);
    hooks->refreshAll();
}

void FrequencyConfigBox::buildForm()
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);

    top_h_layout = new QHBoxLayout(this);
    top_h_layout->setSpacing(0);
    verticalLayout = new QVBoxLayout;
    m_pFreqLabel = new QLabel(this);
    m_pFreqLabel->setAlignment(Qt::AlignCenter);
    m_pSlopeKnob = new Knob(this);
    m_pFreqEdit = new DoubleSpinBox(this);
    m_pFreqEdit->setObjectName("m_pFreqEdit");
    HzText = new QLabel(this);
    HzText->setObjectName("HzText");
    freq_h_layout = new QHBoxLayout;
    freq_h_layout->addWidget(m_pFreqEdit);
    freq_h_layout->addWidget(HzText);
    verticalLayout->addWidget(m_pFreqLabel);
    verticalLayout->addWidget(m_pSlopeKnob, 1);
    verticalLayout->addLayout(freq_h_layout);

    m_pBtnPad = new QFrame(this);
    m_pBtnPad->setObjectName("m_pBtnPad");
    slope_grid = new QGridLayout(m_pBtnPad);
    slope_grid->setContentsMargins(0, 0, 0, 0);
    slope_grid->setSpacing(0);
    m_pSlopeLabel = new QLabel(m_pBtnPad);
    m_pSlopeLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    DBOctText = new QLabel(m_pBtnPad);
    DBOctText->setObjectName("DBOctText");
    DBOctText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    slope_grid->addWidget(m_pSlopeLabel, 0, 0, 1, 2);
    slope_grid->addWidget(DBOctText, 1, 0, 1, 2);
    // Slope buttons "6" .. "48", two per row from row 2 on.
    for (int id = 0; id < CrossoverMath::kSlopeButtons; ++id) {
        // slopeOfButton gives a negative slope; its magnitude is the label, and the object name
        // takes it too, as in "m_pSlp6".
        const int slope = -CrossoverMath::slopeOfButton(id);
        auto* button = new QPushButton(QString::number(slope), m_pBtnPad);
        button->setObjectName(QStringLiteral("m_pSlp%1").arg(slope));
        // Row 2 + id / 2 and column id % 2: ids 0 and 1 fill row 2, and id 5 lands in row 4,
        // column 1.
        slope_grid->addWidget(button, 2 + id / 2, id % 2);
        m_slopeButtons.append(button);
    }

    top_h_layout->addLayout(verticalLayout, 1);
    top_h_layout->addWidget(m_pBtnPad);
}

void FrequencyConfigBox::retranslate()
{
    setWindowTitle(QCoreApplication::translate("FrequencyConfigBox_Style20", "Frame"));
    HzText->setText(QCoreApplication::translate("FrequencyConfigBox_Style20", "HZ"));
    m_pSlopeLabel->setText(QCoreApplication::translate("FrequencyConfigBox_Style20", "Slope"));
    DBOctText->setText(QCoreApplication::translate("FrequencyConfigBox_Style20", "dB/oct"));
    // HighPass and LowPass get their own captions, and any other kind falls back to the plain
    // "Freq".
    switch (m_kind) {
    case LowPass:
        m_pFreqLabel->setText(tr("LP Freq"));
        break;
    case HighPass:
        m_pFreqLabel->setText(tr("HP Freq"));
        break;
    default:
        m_pFreqLabel->setText(QCoreApplication::translate("FrequencyConfigBox_Style20", "Freq"));
        break;
    }
}

int FrequencyConfigBox::band() const
{
    // Every kind other than HighPass uses the low-pass filter band.
    return m_kind == HighPass ? kHighPassFilter : kLowPassFilter;
}

void FrequencyConfigBox::applyEditRange()
{
    const DataManager* model = DataManager::instance();
    // Blocked so that a value clamped by the new range is not announced.
    const QSignalBlocker blocker(m_pFreqEdit);
    m_pFreqEdit->setRange(model->freqMin(), model->freqMax());
}

void FrequencyConfigBox::setKind(int kind)
{
    // Setting the same kind again does nothing: no rewiring, relabelling or refresh.
    if (kind == m_kind)
        return;
    m_kind = kind;
    DataManager* model = DataManager::instance();
    // The knob works in its own scale from CrossoverMath; knobValueOfFrequency and
    // frequencyOfKnobValue convert between it and hertz.
    const CrossoverMath::KnobScale scale =
        CrossoverMath::knobScale(model->freqMin(), model->freqMax());
    m_pSlopeKnob->setRange(scale.minimum, scale.maximum);
    m_pSlopeKnob->setSingleStep(scale.singleStep);
    // UniqueConnection keeps alternating setKind calls from stacking duplicate connections.
    connect(m_pSlopeKnob, &Knob::valueChanged, this, &FrequencyConfigBox::doKnobValueChanged,
            Qt::UniqueConnection);
    connect(m_pSlopeKnob, &Knob::dragStarted, model, &DataManager::beginFrequencyDrag,
            Qt::UniqueConnection);
    connect(m_pSlopeKnob, &Knob::dragFinished, model, &DataManager::endFrequencyDrag,
            Qt::UniqueConnection);
    retranslate();
    applyEditRange();
    syncDisplay();
}

void FrequencyConfigBox::doSpeakerTypeChanged()
{
    // The edit range is reapplied only while a channel is selected.
    if (DataManager::instance()->selectedChannel())
        applyEditRange();
}

void FrequencyConfigBox::uncheckSlopes()
{
    // An exclusive group will not let its last checked button be unchecked, so exclusivity is
    // lifted for the loop and restored after it.
    const QSignalBlocker blocker(m_slopeGroup);
    m_slopeGroup->setExclusive(false);
    for (QPushButton* button : m_slopeButtons)
        button->setChecked(false);
    m_slopeGroup->setExclusive(true);
}

void FrequencyConfigBox::syncDisplay()
{
    const DataManager* model = DataManager::instance();
    const OutputChannel* channel = model->selectedChannel();
    if (!channel) {
        const QSignalBlocker blocker(m_pFreqEdit);
        // With no channel, a high-pass box shows the model's lowest frequency and a low-pass box
        // its highest.
        m_pFreqEdit->setValue(m_kind == HighPass ? model->freqMin() : model->freqMax());
        uncheckSlopes();
        return;
    }
    const int b = band();
    // filterEnable gives the filter order; an order of 0 disables the whole box.
    const double order = channel->filterEnable(b);
    setEnabled(order != 0.0);
    {
        const QSignalBlocker blocker(m_pFreqEdit);
        m_pFreqEdit->setValue(channel->filterFreq(b));
    }
    // A negative id means the order has no slope button, and then no slope is shown checked.
    const int id = CrossoverMath::buttonOfOrder(order);
    if (id < 0) {
        uncheckSlopes();
    } else {
        const QSignalBlocker blocker(m_slopeGroup);
        m_slopeButtons.at(id)->setChecked(true);
    }
    const QSignalBlocker blocker(m_pSlopeKnob);
    // The knob is set silently from the frequency, so syncing never writes back through
    // doKnobValueChanged.
    m_pSlopeKnob->setValue(CrossoverMath::knobValueOfFrequency(channel->filterFreq(b)));
}

void FrequencyConfigBox::doKnobValueChanged(qreal v, bool isSend)
{
    DataManager* model = DataManager::instance();
    const OutputChannel* channel = model->selectedChannel();
    const int freq = CrossoverMath::frequencyOfKnobValue(v);
    // A turn that lands on the frequency every group channel holds changes
    // nothing, unless it carries the send that earlier unsent turns are owed.
    if (!channel || (!groupDiffersFrom(freq) && !(isSend && m_knobUnsent)))
        return;
    model->setEqFrequency(band(), freq, isSend);
    m_knobUnsent = !isSend;
}

void FrequencyConfigBox::doEditValueChanged()
{
    DataManager* model = DataManager::instance();
    const OutputChannel* channel = model->selectedChannel();
    // Truncated toward zero, so 99.7 becomes 99.
    const int freq = int(std::trunc(m_pFreqEdit->value()));
    // Leaving the edit without a new value sends nothing; the same value
    // entered again brings linked channels that differ into line.
    if (!channel || !groupDiffersFrom(freq))
        return;
    model->setEqFrequency(band(), freq, true);
}

bool FrequencyConfigBox::groupDiffersFrom(int freq) const
{
    // True only if some non-bypassed linked channel holds another frequency for this band; an
    // empty or fully bypassed group gives false, so nothing is sent.
    const QList<OutputChannel*> group = DataManager::instance()->eqChannels();
    return std::any_of(group.cbegin(), group.cend(), [this, freq](const OutputChannel* member) {
        return !member->eqBypass() && member->filterFreq(band()) != freq;
    });
}

void FrequencyConfigBox::doBtnClicked()
{
    const int id = m_slopeGroup->checkedId();
    DataManager* model = DataManager::instance();
    const OutputChannel* channel = model->selectedChannel();
    // checkedId is -1 when no slope is checked, and then nothing is written.
    if (id < 0 || !channel)
        return;
    const int slope = CrossoverMath::slopeOfButton(id);
    // Clicking the slope the channel already has writes nothing.
    if (slope == channel->filterGain(band()))
        return;
    model->changeEqGain(band(), slope);
}

void FrequencyConfigBox::rescale()
{
    // Knob height, button and edit sizes, fonts and layout margins all come from Scale.
    m_pSlopeKnob->setMinimumHeight(Scale::y(80));
    const QFont buttonFont = Scale::font(12);
    for (QPushButton* button : m_slopeButtons) {
        button->setFixedSize(Scale::x(20), Scale::y(18));
        button->setFont(buttonFont);
    }
    m_pFreqEdit->setFont(Scale::font(12));
    m_pFreqEdit->setFixedHeight(Scale::y(20));
    DBOctText->setFont(Scale::font(10));
    m_pSlopeLabel->setFont(Scale::font(12, true));
    HzText->setFont(Scale::font(12, true));
    m_pFreqLabel->setFont(Scale::font(14, true));
    freq_h_layout->setSpacing(Scale::x(4));
    slope_grid->setContentsMargins(Scale::x(3), Scale::y(3), Scale::x(3), Scale::y(9));
    slope_grid->setHorizontalSpacing(1);
    slope_grid->setVerticalSpacing(1);
    top_h_layout->setContentsMargins(Scale::x(6), Scale::y(3), Scale::x(3), Scale::y(3));
}

void FrequencyConfigBox::showEvent(QShowEvent* event)
{
    // Rescaled before the base handler runs, so sizes and fonts are in place when the box appears.
    rescale();
    QFrame::showEvent(event);
}
