/*
 * A panel that edits an AutoEqSession and mirrors it. Its controls write the target, the band
 * budget and the range into the session. The session's changed and undoAvailableChanged signals
 * drive syncDisplay(), which rewrites every control and text from the session. Fit, Apply, Undo
 * and Export go through the session or AutoEqFiles, and refusals come back as notices or
 * questions. PanelHooks receives rescale(), retranslate() and syncDisplay(), and refreshAll() runs
 * on it at the end of construction.
 */
#include "ui/measure/AutoEqPanel.h"

#include "base/UserPrompt.h"
#include "model/AutoEqFiles.h"
#include "model/AutoEqSession.h"
#include "model/SweepPositions.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

AutoEqPanel::AutoEqPanel(AutoEqSession* session, QWidget* parent)
    : DialogContent(parent), m_session(session), m_grid(new QGridLayout(this)),
      m_targetLabel(new QLabel(this)), m_target(new QComboBox(this)),
      m_bandsLabel(new QLabel(this)), m_bands(new QSpinBox(this)), m_rangeLabel(new QLabel(this)),
      m_from(new QSpinBox(this)), m_to(new QSpinBox(this)), m_positions(new QLabel(this)),
      m_addPosition(new QPushButton(this)), m_result(new QLabel(this)), m_note(new QLabel(this)),
      m_fit(new QPushButton(this)), m_apply(new QPushButton(this)), m_undo(new QPushButton(this)),
      m_export(new QPushButton(this))
{
    setObjectName(QStringLiteral("AutoEqPanel"));
    // These are three empty entries, in the order of FlatTarget, CarTarget and FileTarget;
    // retranslate() fills in their texts.
    for (int i = 0; i < 3; ++i)
        m_target->addItem(QString());
    for (QSpinBox* box : {m_from, m_to}) {
        // The boxes allow frequencies beyond the fit's own limits on both sides; whatever they
        // hold is passed to setRange() on the session.
        box->setRange(int(AutoEqSession::kLowestHz / 2), int(AutoEqSession::kHighestHz * 1.25));
        box->setSuffix(QStringLiteral(" Hz"));
    }
    m_result->setWordWrap(true);
    m_note->setWordWrap(true);

    auto* range = new QHBoxLayout;
    range->addWidget(m_from);
    range->addWidget(new QLabel(QStringLiteral("–"), this));
    range->addWidget(m_to);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_fit, m_apply, m_undo, m_export})
        buttons->addWidget(b);
    m_grid->addWidget(m_targetLabel, 0, 0);
    m_grid->addWidget(m_target, 0, 1, 1, 2);
    m_grid->addWidget(m_bandsLabel, 1, 0);
    m_grid->addWidget(m_bands, 1, 1);
    m_grid->addWidget(m_rangeLabel, 2, 0);
    m_grid->addLayout(range, 2, 1, 1, 2);
    m_grid->addWidget(m_positions, 3, 0, 1, 2);
    m_grid->addWidget(m_addPosition, 3, 2);
    m_grid->addWidget(m_result, 4, 0, 1, 3);
    m_grid->addWidget(m_note, 5, 0, 1, 3);
    m_grid->addLayout(buttons, 6, 0, 1, 3);
    m_grid->setRowStretch(4, 1);
    m_grid->setColumnStretch(1, 1);

    // activated is emitted only for user choices and not for setCurrentIndex(), so putting the old
    // entry back in chooseTarget() does not come back here.
    connect(m_target, &QComboBox::activated, this, &AutoEqPanel::chooseTarget);
    // Each value change goes straight to the session; syncDisplay() blocks this box while writing
    // the session's value, so that value is not sent back.
    connect(m_bands, &QSpinBox::valueChanged, m_session, &AutoEqSession::setBandBudget);
    // The range is written only when editing finishes, so half-typed frequencies never reach the
    // session.
    const auto rangeEdited = [this] { m_session->setRange(m_from->value(), m_to->value()); };
    connect(m_from, &QSpinBox::editingFinished, this, rangeEdited);
    connect(m_to, &QSpinBox::editingFinished, this, rangeEdited);
    connect(m_addPosition, &QPushButton::clicked, this,
            [this] { emit addPositionRequested(m_session->channel()); });
    connect(m_fit, &QPushButton::clicked, this, &AutoEqPanel::fit);
    connect(m_apply, &QPushButton::clicked, this, &AutoEqPanel::apply);
    connect(m_undo, &QPushButton::clicked, m_session, &AutoEqSession::undo);
    connect(m_export, &QPushButton::clicked, this,
            [this] { AutoEqFiles::exportMeasurement(*m_session); });
    // Both signals repaint the whole panel, because the enabled state of Apply and Undo depends on
    // them.
    connect(m_session, &AutoEqSession::changed, this, &AutoEqPanel::syncDisplay);
    connect(m_session, &AutoEqSession::undoAvailableChanged, this, &AutoEqPanel::syncDisplay);
    (new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                           [this] { syncDisplay(); }}))
        ->refreshAll();
}

void AutoEqPanel::chooseTarget(int entry)
{
    switch (entry) {
    case FlatTarget:
        m_session->setTarget(ResponseCurve::Target::Flat);
        break;
    case CarTarget:
        m_session->setTarget(ResponseCurve::Target::Car);
        break;
    case FileTarget:
        // When importTarget() returns false, the combo goes back to the last accepted entry and
        // m_targetEntry stays unchanged.
        if (!AutoEqFiles::importTarget(*m_session)) {
            m_target->setCurrentIndex(m_targetEntry);
            return;
        }
        break;
    }
    m_targetEntry = entry;
}

void AutoEqPanel::fit()
{
    // The range is taken from the boxes at the moment of the fit, whether or not their editing has
    // finished.
    m_session->setRange(m_from->value(), m_to->value());
    const AutoEqFit::Result& result = m_session->fit();
    if (!result.ok())
        showNotice(result.refusal);
}

void AutoEqPanel::apply()
{
    // An empty refusal text means the session allows applying.
    if (const QString refusal = m_session->applyRefusal(); !refusal.isEmpty()) {
        showNotice(refusal);
        return;
    }
    // The question comes up only when bands beyond the fitted ones are not flat; declining leaves
    // the EQ untouched. The channel is shown counting from 1.
    if (!m_session->restIsFlat() &&
        !askQuestion(tr("CH%1 has EQ bands set beyond the %2 fitted ones. The fit takes the whole "
                        "EQ out of the measurement, so those bands would change the result. Set "
                        "them flat and apply?")
                         .arg(m_session->channel() + 1)
                         .arg(m_session->result().bands.size())))
        return;
    m_session->apply();
}

QString AutoEqPanel::resultText() const
{
    // The text has three stages: nothing measured, measured but not fitted, and fitted, which
    // shows both RMS deviations to one decimal.
    if (m_session->positions().count() == 0)
        return tr("Sweep a channel to the end to fit its EQ.");
    if (!m_session->hasFit())
        return tr("CH%1 measured. Choose the target and the bands, then Fit.")
            .arg(m_session->channel() + 1);
    const AutoEqFit::Result& r = m_session->result();
    return tr("Deviation from the target: %1 dB RMS as measured, %2 dB RMS predicted with %3 "
              "band(s).")
        .arg(r.rmsBeforeDb, 0, 'f', 1)
        .arg(r.rmsAfterDb, 0, 'f', 1)
        .arg(r.bands.size());
}

void AutoEqPanel::syncDisplay()
{
    const int channel = m_session->channel();
    const bool measured = m_session->positions().count() > 0;
    {
        // valueChanged is blocked while the range and the value are set, so clamping by setRange()
        // does not call setBandBudget() back into the session.
        const QSignalBlocker blockBands(m_bands);
        m_bands->setRange(1, m_session->maxBandBudget());
        m_bands->setValue(m_session->bandBudget());
    }
    // These boxes need no blocker: they report only editingFinished, which setValue() does not
    // emit.
    m_from->setValue(int(std::lround(m_session->fromHz())));
    m_to->setValue(int(std::lround(m_session->toHz())));
    m_positions->setText(tr("Microphone positions: %1 of %2")
                             .arg(m_session->positions().count())
                             .arg(SweepPositions::kMaxPositions));
    // Add position, Fit and Export need at least one measured position; Add position also stops
    // once the positions are full. Apply needs a fit.
    m_addPosition->setEnabled(measured && !m_session->positions().isFull());
    m_fit->setEnabled(measured);
    m_apply->setEnabled(m_session->hasFit());
    m_undo->setEnabled(m_session->canUndo());
    m_export->setEnabled(measured);
    m_result->setText(resultText());
    // A negative channel means no channel, and the note is cleared.
    m_note->setText(channel >= 0 ? tr("The bands go to CH%1 only, also when it is linked.")
                                       .arg(channel + 1)
                                 : QString());
}

void AutoEqPanel::retranslate()
{
    m_targetLabel->setText(tr("Target"));
    m_target->setItemText(FlatTarget, tr("Flat"));
    m_target->setItemText(CarTarget, tr("Car"));
    m_target->setItemText(FileTarget, tr("From file ..."));
    m_bandsLabel->setText(tr("Bands"));
    m_rangeLabel->setText(tr("Range"));
    m_addPosition->setText(tr("Add position"));
    m_fit->setText(tr("Fit"));
    m_apply->setText(tr("Apply"));
    m_undo->setText(tr("Undo auto EQ"));
    m_export->setText(tr("Export measurement ..."));
    // syncDisplay() runs last so that the texts it builds (positions, result, note) come out in
    // the new language too.
    syncDisplay();
}

void AutoEqPanel::rescale()
{
    m_grid->setContentsMargins(Scale::x(14), Scale::y(8), Scale::x(14), Scale::y(10));
    m_grid->setSpacing(Scale::x(8));
    // The scaled font goes to every descendant widget, including the unnamed dash label in the
    // range row.
    for (QWidget* w : findChildren<QWidget*>())
        w->setFont(Scale::font(13));
}
