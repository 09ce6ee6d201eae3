/*
 * Builds one EQ band column, gives its edits and slider their ranges, and passes user input on.
 * Model values come in through the show* methods, which block the children's signals so that
 * showing a value never sends it back out. Gain, frequency and Q edits leave as the column's own
 * signals, while on/off and filter type are written straight to DataManager. The gain edit and the
 * slider are kept in step through showGainOnly. layOut places every child from
 * EqMath::columnLayout and runs again on each resize and font change.
 */
#include "ui/home/EQSlider.h"

#include "model/DataManager.h"
#include "ui/base/Scale.h"
#include "ui/controls/BgCComboBox.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/ThreeSwitchBtn.h"
#include "ui/logic/EqMath.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>

// Connections are made last, so that the range, step and text setup below cannot reach any slot.
EQSlider::EQSlider(int band, QWidget* parent)
    : QFrame(parent), m_band(band), m_enableBtn(new threeSwitchBtn(this)),
      m_typeBox(new BgCComboBox(band, this)), m_gainEdit(new DoubleSpinBox(this)),
      m_freqEdit(new DoubleSpinBox(this)), m_qEdit(new DoubleSpinBox(this)),
      m_gainSlider(new Slider(this))
{
    // The edits take the model's limits, each truncated to whole numbers.
    const DataManager* model = DataManager::instance();
    // std::trunc cuts toward zero, so a model range of -18.5 .. 12.7 becomes -18 .. 12; the edits
    // can only lose the fractional ends, never gain values outside the model's range.
    m_gainEdit->setRange(std::trunc(model->eqGainMin()), std::trunc(model->eqGainMax()));
    m_gainEdit->setSingleStep(0.1);
    m_gainEdit->setDecimals(1);
    m_freqEdit->setRange(std::trunc(model->freqMin()), std::trunc(model->freqMax()));
    m_freqEdit->setSingleStep(1);
    m_freqEdit->setDecimals(0);
    m_freqEdit->setKiloNotation(false);
    m_qEdit->setRange(std::trunc(model->qMin()), std::trunc(model->qMax()));
    m_qEdit->setSingleStep(0.1);
    m_qEdit->setDecimals(1);
    for (DoubleSpinBox* edit : {m_gainEdit, m_freqEdit, m_qEdit}) {
        edit->setAlignment(Qt::AlignCenter);
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    // The slider uses the same truncated gain range as the gain edit, so every value one of them
    // shows fits the other.
    m_gainSlider->setRange(std::trunc(model->eqGainMin()), std::trunc(model->eqGainMax()));
    m_gainSlider->setSingleStep(0.1);
    m_gainSlider->setTickInterval(6);
    m_gainSlider->setTicksVisible(false);
    // The groove is filled from the handle down to the bottom.
    m_gainSlider->setPagePixmaps(QPixmap(), QPixmap(QStringLiteral("://images/slider-addpage.png")));
    // Fills the type box and the accessible name once before any connection exists.
    retranslate();

    connect(m_enableBtn, &QAbstractButton::clicked, this, &EQSlider::doEnableBtnClicked);
    connect(m_gainSlider, &Slider::valueChanged, this, &EQSlider::doSliderValueChanged);
    // All three edits share one slot, which tells them apart by sender().
    for (DoubleSpinBox* edit : {m_gainEdit, m_freqEdit, m_qEdit})
        connect(edit, &QDoubleSpinBox::valueChanged, this, &EQSlider::doEditVlaueChanged);
    connect(m_typeBox, &QComboBox::currentIndexChanged, this, &EQSlider::doCurrIndexChanged);
}

void EQSlider::retranslate()
{
    m_enableBtn->setAccessibleName(tr("Band %1 on/off").arg(m_band + 1));
    // Blocked so that clearing or renaming items cannot reach doCurrIndexChanged and write a type
    // to the model.
    const QSignalBlocker blocker(m_typeBox);
    const QList<EqMath::BandType>& types = EqMath::bandTypes();
    // Items are rebuilt only when the count no longer matches EqMath::bandTypes(); otherwise only
    // the texts change and the current index is kept.
    if (m_typeBox->count() != types.size()) {
        m_typeBox->clear();
        for (int i = 0; i < types.size(); ++i)
            m_typeBox->addItem(QString());
    }
    for (int i = 0; i < types.size(); ++i)
        m_typeBox->setItemText(i, QCoreApplication::translate("EQSlider", types.at(i).text));
}

void EQSlider::showGainOnly(double gainDb)
{
    const QSignalBlocker editBlocker(m_gainEdit);
    const QSignalBlocker sliderBlocker(m_gainSlider);
    m_gainEdit->showValue(gainDb);
    // A gain that is not a number leaves the handle at 0 dB, where it claims least.
    m_gainSlider->setValue(std::isfinite(gainDb) ? gainDb : 0.0);
}

// Mirrors the slider into the gain edit, then announces the gain. The gain edit also ends up here,
// and showGainOnly blocks both children, so neither one triggers the other again.
void EQSlider::doSliderValueChanged(qreal v)
{
    showGainOnly(v);
    emit gainValueChanged(v);
}

void EQSlider::doEditVlaueChanged()
{
    if (sender() == m_gainEdit) {
        // Going through the slider path makes the handle follow a typed gain and sends exactly one
        // gainValueChanged.
        doSliderValueChanged(m_gainEdit->value());
    } else if (sender() == m_freqEdit) {
        // The value is truncated toward zero, so 1000.9 leaves as 1000.
        emit frequencyChanged(int(std::trunc(m_freqEdit->value())));
    } else if (sender() == m_qEdit) {
        emit qValueChanged(m_qEdit->value());
    }
}

void EQSlider::doEnableBtnClicked()
{
    // The model stores the band's on/off state as 1 or 0.
    DataManager::instance()->setEqEnable(m_band, m_enableBtn->isChecked() ? 1 : 0);
}

void EQSlider::doCurrIndexChanged(int index)
{
    const int code = EqMath::codeOfTypeIndex(index);
    // A negative code means the index has no type, and then nothing is written.
    if (code >= 0)
        DataManager::instance()->setEqBandType(m_band, code);
}

void EQSlider::showFrequency(int freqHz)
{
    // Blocked so that a shown frequency does not come back out as frequencyChanged.
    const QSignalBlocker blocker(m_freqEdit);
    m_freqEdit->showValue(freqHz);
    m_freqEdit->setSingleStep(1);
}

void EQSlider::showQ(double q)
{
    const QSignalBlocker blocker(m_qEdit);
    m_qEdit->showValue(q);
}

void EQSlider::showGain(double gainDb)
{
    showGainOnly(gainDb);
}

void EQSlider::showType(int code)
{
    // A code the box does not know shows the first type, unhighlighted.
    const int index = qMax(0, EqMath::typeIndexOfCode(code));
    {
        const QSignalBlocker blocker(m_typeBox);
        m_typeBox->setCurrentIndex(index);
    }
    // The highlight is set for this column's band from the index actually shown, so an unknown
    // code highlights according to the first type.
    BgCComboBox::setHighlighted(m_band, EqMath::isTypeHighlighted(index));
}

void EQSlider::showEnable(bool on)
{
    const QSignalBlocker blocker(m_enableBtn);
    m_enableBtn->setChecked(on);
    // When the gain edit holds no value, NaN goes to EqMath::indicatorOf in place of a gain.
    const double shownGain =
        m_gainEdit->hasValue() ? m_gainEdit->value() : std::numeric_limits<double>::quiet_NaN();
    m_enableBtn->setState(EqMath::indicatorOf(on, shownGain));
}

void EQSlider::setFreqQEditable(bool editable)
{
    m_freqEdit->setEnabled(editable);
    m_qEdit->setEnabled(editable);
}

void EQSlider::applyFont(const QFont& font)
{
    m_typeBox->setFont(font);
    for (DoubleSpinBox* edit : {m_gainEdit, m_freqEdit, m_qEdit})
        edit->setFont(font);
    layOut();
}

// Returns the largest widestTextWidth among the three edits at the given font, or 0 if all of them
// report 0.
int EQSlider::numbersWidth(const QFont& font) const
{
    int widest = 0;
    for (const DoubleSpinBox* edit : {m_gainEdit, m_freqEdit, m_qEdit})
        widest = std::max(widest, edit->widestTextWidth(font));
    return widest;
}

void EQSlider::layOut()
{
    // Every child's rectangle comes from the column's current size and the vertical scale factor.
    const EqMath::ColumnLayout layout = EqMath::columnLayout(width(), height(), Scale::sy());
    m_enableBtn->setGeometry(layout.indicator);
    m_typeBox->setGeometry(layout.typeBox);
    m_gainEdit->setGeometry(layout.gainEdit);
    m_gainSlider->setGeometry(layout.slider);
    m_freqEdit->setGeometry(layout.freqEdit);
    m_qEdit->setGeometry(layout.qEdit);
}

void EQSlider::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first; the children are then placed for the new size.
    QFrame::resizeEvent(event);
    layOut();
}
