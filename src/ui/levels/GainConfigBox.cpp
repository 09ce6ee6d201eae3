/*
 * Edits a pair of output channels, A and B, in gain, delay or combined mode. setMode rebuilds each
 * side's controls and the grid layout, and sets the sliders' ranges again; setChannels names the
 * pair. Slider moves and the mode's value edit go through GainStripMath::linkedEdit, which can
 * move the partner while the link switch is on. applyValues shows both results and then writes the
 * sides that changed. Each side keeps a shown value as the base of the next linked move, and model
 * signals renew it under signal blockers so they are not written back.
 */
#include "ui/levels/GainConfigBox.h"

#include "base/Logging.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "model/ChannelName.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/LinkSwitcher.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TextFit.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// How a value is edited: its range, keyboard step, the slider's tick spacing
// and the edit's decimals.
struct ValueSetup
{
    double minimum;
    double maximum;
    double singleStep;
    double tickInterval;
    int decimals;
};

// Gain edits step by 0.1 with one decimal, and the slider ticks every 10.
constexpr ValueSetup kGainSetup = {DataManager::channelGainMin(), DataManager::channelGainMax(),
                                   0.1, 10.0, 1};
// Delay edits step by 0.01 with two decimals, and the slider ticks every 2.5.
constexpr ValueSetup kDelaySetup = {DataManager::channelDelayMin(), DataManager::channelDelayMax(),
                                    0.01, 2.5, 2};

// The slider carries the delay in delay mode, the gain in the others.
const ValueSetup& sliderSetup(int mode)
{
    return mode == GainConfigBox::DelayMode ? kDelaySetup : kGainSetup;
}

// Grid columns: channel A in 1, channel B in 3, the link switcher across 1 .. 3.
// The two channels' columns share the box's width; the others only space them.
constexpr int kColumnStretch[] = {0, 1, 0, 1, 0};
// Indexed by SideA and SideB. The link switcher starts at column 1 and spans three, covering both
// side columns.
constexpr int kSideColumn[] = {1, 3};
// The strip shares its rows with the volume and crossover boxes; its sliders
// keep a usable travel whatever those need.
constexpr int kSliderMinimumHeight = 90;

QString phaseText(bool inverted)
{
    return inverted ? QStringLiteral("180°") : QStringLiteral("0°");
}

double phaseDegrees(bool inverted)
{
    return inverted ? 180.0 : 0.0;
}

// Sets a control slot to what the mode needs: built where it shows and is
// missing, deleted where it no longer shows.
template <typename Control, typename Make>
void provide(Control*& control, bool shown, Make make)
{
    // Only a missing control is built and only an existing one deleted, so a mode switch keeps the
    // controls both modes share, with their state.
    if (shown && !control) {
        control = make();
    } else if (!shown && control) {
        // Deleting the widget also takes it out of its layout; buildLayout then places the
        // remaining ones afresh.
        delete control;
        control = nullptr;
    }
}

} // namespace

GainConfigBox::GainConfigBox(QWidget* parent)
    : QFrame(parent), m_linkSwitcher(new LinkSwitcher(this)),
      m_hooks(new PanelHooks(this, {[this] { rescale(); }, [this] {
                                        refreshPhaseTexts();
                                        refreshNames();
                                    },
                                    [this] { syncDisplay(); }}))
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    // With no model instance the box gets no change signals but is still laid out.
    if (DataManager* model = DataManager::instance()) {
        connect(model, &DataManager::chnGainChanged, this, &GainConfigBox::doGainChanged);
        connect(model, &DataManager::chnDelayChanged, this, &GainConfigBox::doDelayChanged);
        connect(model, &DataManager::chnPhaseChanged, this, &GainConfigBox::doPhaseChanged);
    }
    // The grid exists before refreshAll, so the rescale hook finds it to set the spacing on.
    buildLayout();
    m_hooks->refreshAll();
}

void GainConfigBox::setChannels(OutputChannel* a, OutputChannel* b)
{
    // The same pair again renames nothing.
    if (a == m_sides[SideA].channel && b == m_sides[SideB].channel)
        return;
    m_sides[SideA].channel = a;
    m_sides[SideB].channel = b;
    // Link labels read the channels one-based: channel indices 2 and 3 give 3 and 4. With either
    // channel missing, the old labels stay.
    if (a && b)
        m_linkSwitcher->setTexts(QString::number(a->index() + 1), QString::number(b->index() + 1));
    refreshNames();
}

// The names screen readers give the painted and icon-only controls.
void GainConfigBox::refreshNames()
{
    for (ChannelControls& side : m_sides) {
        // A side with no channel is skipped, and the link name needs both channels.
        if (!side.channel)
            continue;
        const QString name = channelName(side.channel->index());
        if (side.switchButton)
            side.switchButton->setAccessibleName(tr("%1 mute").arg(name));
        if (side.phaseButton)
            side.phaseButton->setAccessibleName(tr("%1 phase").arg(name));
    }
    if (m_sides[SideA].channel && m_sides[SideB].channel)
        m_linkSwitcher->setButtonName(tr("Link %1 and %2")
                                          .arg(channelName(m_sides[SideA].channel->index()),
                                               channelName(m_sides[SideB].channel->index())));
}

void GainConfigBox::setMode(int mode)
{
    // For the same mode, the controls, the layout and the values stay as they are.
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Order matters: the controls must exist before buildLayout places them and setSliderRange
    // sets their range, and refreshAll then fills them from the model.
    buildControls();
    buildLayout();
    setSliderRange();
    m_hooks->refreshAll();
}

bool GainConfigBox::showsGain() const
{
    // Combined mode counts as both gain and delay.
    return m_mode == CombinedMode || m_mode == GainMode;
}

bool GainConfigBox::showsDelay() const
{
    return m_mode == CombinedMode || m_mode == DelayMode;
}

void GainConfigBox::buildControls()
{
    for (ChannelControls& side : m_sides) {
        // Gain mode gets a gain edit and a mute switch, delay mode a delay edit and a phase
        // button, and either mode a slider. Combined mode has all five on each side.
        provide(side.gainEdit, showsGain(), [this] { return makeEdit(false); });
        provide(side.delayEdit, showsDelay(), [this] { return makeEdit(true); });
        provide(side.slider, showsGain() || showsDelay(), [this] {
            auto* slider = new Slider(this);
            connect(slider, &Slider::valueChanged, this, &GainConfigBox::doSliderValueChanged);
            return slider;
        });
        provide(side.switchButton, showsGain(),
                [this] { return makeButton(QStringLiteral("Switch")); });
        provide(side.phaseButton, showsDelay(),
                [this] { return makeButton(QStringLiteral("Phase")); });
    }
    // Rebuilt after every change of controls, because new widgets would otherwise join the tab
    // order at its end.
    orderFocusChain();
}

DoubleSpinBox* GainConfigBox::makeEdit(bool delay)
{
    const ValueSetup& setup = delay ? kDelaySetup : kGainSetup;
    auto* edit = new DoubleSpinBox(this);
    edit->setRange(setup.minimum, setup.maximum);
    edit->setSingleStep(setup.singleStep);
    edit->setDecimals(setup.decimals);
    edit->setAlignment(Qt::AlignCenter);
    // One slot serves both edits of both sides; doEditValueChanged tells them apart by sender.
    connect(edit, &DoubleSpinBox::valueChanged, this, &GainConfigBox::doEditValueChanged);
    return edit;
}

QPushButton* GainConfigBox::makeButton(const QString& objectName)
{
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setCheckable(true);
    connect(button, &QPushButton::clicked, this, &GainConfigBox::doBtnClicked);
    return button;
}

void GainConfigBox::orderFocusChain()
{
    // Tab moves from the link button through side A's controls and then side B's: gain edit, delay
    // edit, slider, mute, phase. Missing controls are skipped.
    QWidget* previous = m_linkSwitcher->button();
    for (const ChannelControls& side : m_sides) {
        for (QWidget* control : side.controls()) {
            if (!control)
                continue;
            setTabOrder(previous, control);
            previous = control;
        }
    }
}

void GainConfigBox::buildLayout()
{
    // A widget holds one layout, so the old grid is deleted before the new one is set; the widgets
    // it held stay.
    delete layout();
    auto* grid = new QGridLayout(this);
    for (int column = 0; column < int(std::size(kColumnStretch)); ++column)
        grid->setColumnStretch(column, kColumnStretch[column]);
    grid->addWidget(m_linkSwitcher, 0, kSideColumn[SideA], 1, 3);
    // With no value shown, only the link switcher is placed.
    if (!showsGain() && !showsDelay())
        return;

    for (int side = SideA; side <= SideB; ++side) {
        const ChannelControls& controls = m_sides[side];
        const int column = kSideColumn[side];
        // Row 1 holds the mode's value edit (the delay edit in delay mode, the gain edit
        // otherwise), row 2 the slider and row 3 the buttons.
        grid->addWidget(valueEdit(side), 1, column, Qt::AlignHCenter);
        grid->addWidget(controls.slider, 2, column, Qt::AlignHCenter);
        // Combined mode stacks mute and phase side by side above the delay edit, because the gain
        // edit takes row 1.
        if (m_mode == CombinedMode) {
            auto* buttons = new QHBoxLayout;
            buttons->addWidget(controls.switchButton);
            buttons->addWidget(controls.phaseButton);
            auto* stack = new QVBoxLayout;
            stack->setSpacing(1);
            stack->addLayout(buttons);
            stack->addWidget(controls.delayEdit);
            grid->addLayout(stack, 3, column);
        } else {
            QPushButton* button = showsGain() ? controls.switchButton : controls.phaseButton;
            grid->addWidget(button, 3, column, Qt::AlignHCenter);
        }
    }
}

void GainConfigBox::setSliderRange()
{
    const ValueSetup& setup = sliderSetup(m_mode);
    for (const ChannelControls& side : m_sides) {
        if (!side.slider)
            continue;
        // A new range may clamp and move the slider; the blocker keeps that from writing a value.
        const QSignalBlocker block(side.slider);
        side.slider->setRange(setup.minimum, setup.maximum);
        side.slider->setSingleStep(setup.singleStep);
        side.slider->setTickInterval(setup.tickInterval);
        side.slider->setTicksVisible(false);
    }
}

void GainConfigBox::rescale()
{
    m_linkSwitcher->setFixedHeight(Scale::y(25));
    m_linkSwitcher->setFont(Scale::font(11));
    for (const ChannelControls& side : m_sides) {
        for (DoubleSpinBox* edit : {side.gainEdit, side.delayEdit}) {
            if (!edit)
                continue;
            const QFont font = Scale::font(11);
            edit->setFont(font);
            // 30 sx wide, or as wide as its widest value where the strip has
            // the room; never so narrow that its values would drop below the
            // smallest font: the strip's layout makes room for that much.
            QFont smallest = font;
            smallest.setPixelSize(Scale::kMinFontPixelSize);
            edit->setFixedHeight(Scale::y(18));
            edit->setMinimumWidth(edit->widestTextWidth(smallest));
            edit->setMaximumWidth(std::max(Scale::x(30), edit->widestTextWidth(font)));
        }
        if (side.switchButton) {
            side.switchButton->setFont(Scale::font(9));
            side.switchButton->setFixedSize(Scale::x(18), Scale::y(18));
        }
        if (side.phaseButton) {
            side.phaseButton->setFont(Scale::font(9));
            const int phaseWidth =
                TextFit::buttonWidth(*side.phaseButton, {phaseText(false), phaseText(true)});
            // The button is wide enough for both 0° and 180° at its font, and at least 24 scaled
            // pixels, so its width does not jump when the phase flips.
            side.phaseButton->setFixedSize(std::max(Scale::x(24), phaseWidth), Scale::y(16));
        }
        if (side.slider)
            side.slider->setMinimumSize(Scale::x(18), Scale::y(kSliderMinimumHeight));
    }
    // Spacing goes on the current grid; a grid made later by setMode gets it through the
    // refreshAll there.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->setHorizontalSpacing(Scale::x(2));
        grid->setVerticalSpacing(Scale::y(4));
        grid->setContentsMargins(0, Scale::y(4), 0, Scale::y(6));
    }
}

DoubleSpinBox* GainConfigBox::valueEdit(int side) const
{
    // Delay mode edits the delay and the other modes the gain, so in combined mode the delay edit
    // is a separate value outside the link.
    return m_mode == DelayMode ? m_sides[side].delayEdit : m_sides[side].gainEdit;
}

double GainConfigBox::modelValue(int side) const
{
    const OutputChannel* channel = m_sides[side].channel;
    // syncDisplay, its caller, checks both channels first.
    return m_mode == DelayMode ? channel->delay() : channel->gain();
}

void GainConfigBox::syncDisplay()
{
    // There is nothing to show without both channels, or before the mode has built its value edit.
    if (!m_sides[SideA].channel || !m_sides[SideB].channel || !valueEdit(SideA))
        return;
    for (int side = SideA; side <= SideB; ++side) {
        ChannelControls& controls = m_sides[side];
        const DoubleSpinBox* edit = valueEdit(side);
        // Kept as shown: a stored value beyond the range (the default gain of
        // +0.5 dB) counts as the end of the range it is shown at.
        controls.shown = qBound(edit->minimum(), modelValue(side), edit->maximum());
        const QSignalBlocker blockSlider(controls.slider);
        // The slider takes the clamped value, while the edits get the stored gain and delay
        // through showValue.
        controls.slider->setValue(controls.shown);
        if (controls.gainEdit) {
            const QSignalBlocker block(controls.gainEdit);
            controls.gainEdit->showValue(controls.channel->gain());
        }
        if (controls.delayEdit) {
            const QSignalBlocker block(controls.delayEdit);
            controls.delayEdit->showValue(controls.channel->delay());
        }
        if (controls.switchButton) {
            const QSignalBlocker block(controls.switchButton);
            controls.switchButton->setChecked(controls.channel->channelSwitch());
        }
        if (controls.phaseButton) {
            const QSignalBlocker block(controls.phaseButton);
            // Any nonzero stored phase checks the button.
            controls.phaseButton->setChecked(controls.channel->phase() != 0.0);
        }
    }
    // The phase texts follow the checked states just set.
    refreshPhaseTexts();
}

std::array<QWidget*, 5> GainConfigBox::ChannelControls::controls() const
{
    return {gainEdit, delayEdit, slider, switchButton, phaseButton};
}

int GainConfigBox::sideOf(const QObject* control) const
{
    // A null sender, as on a direct call, belongs to no side.
    if (!control)
        return -1;
    for (int side = SideA; side <= SideB; ++side) {
        const std::array<QWidget*, 5> controls = m_sides[side].controls();
        // The control is compared against all five slots; an empty slot never matches a control.
        if (std::ranges::find(controls, control) != controls.end())
            return side;
    }
    return -1;
}

int GainConfigBox::sideOfChannel(int nChnId) const
{
    for (int side = SideA; side <= SideB; ++side) {
        if (m_sides[side].channel && m_sides[side].channel->index() == nChnId)
            return side;
    }
    return -1;
}

void GainConfigBox::doEditValueChanged(double value)
{
    const int side = sideOf(sender());
    if (side < 0)
        return;
    // In delay mode, a value from any edit other than the delay edit is dropped.
    const bool fromDelayEdit = sender() == m_sides[side].delayEdit;
    if (m_mode == DelayMode && !fromDelayEdit)
        return;
    if (m_mode != DelayMode && fromDelayEdit) {
        // Outside delay mode the delay edit writes its channel alone.
        if (OutputChannel* channel = m_sides[side].channel)
            DataManager::instance()->setChannelDelay(channel->index(), value);
        return;
    }
    // The mode's own value edit goes through the linked edit, as the slider does.
    editValue(side, value);
}

void GainConfigBox::doSliderValueChanged(qreal value)
{
    const int side = sideOf(sender());
    if (side >= 0)
        editValue(side, value);
}

void GainConfigBox::editValue(int side, double value)
{
    // The linked math needs the shown values of both channels.
    if (!m_sides[SideA].channel || !m_sides[SideB].channel)
        return;
    const GainStripMath::Edited edited =
        side == SideA ? GainStripMath::Edited::A : GainStripMath::Edited::B;
    // linkedEdit starts from the shown values, not the model's, so a stored value beyond the range
    // moves from the range end it was shown at.
    applyValues(GainStripMath::linkedEdit({m_sides[SideA].shown, m_sides[SideB].shown}, edited,
                                          value, m_linkSwitcher->isChecked()));
}

void GainConfigBox::applyValues(GainStripMath::PairValues values)
{
    const double newValues[] = {values.a, values.b};
    for (int side = SideA; side <= SideB; ++side) {
        // Both sides are shown first under blockers, so neither the edit nor the slider calls back
        // into the handlers.
        const QSignalBlocker blockEdit(valueEdit(side));
        const QSignalBlocker blockSlider(m_sides[side].slider);
        valueEdit(side)->setValue(newValues[side]);
        m_sides[side].slider->setValue(newValues[side]);
    }
    for (int side = SideA; side <= SideB; ++side) {
        // Only sides whose value differs from the shown base are written, so a partner that did
        // not move is not written.
        if (newValues[side] != m_sides[side].shown)
            write(side, newValues[side]);
    }
}

void GainConfigBox::write(int side, double value)
{
    ChannelControls& controls = m_sides[side];
    const DoubleSpinBox* edit = valueEdit(side);
    // The value is limited to the edit's range before it becomes the new shown base and is
    // written.
    const double limited = GainStripMath::clampToWholeRange(value, edit->minimum(), edit->maximum());
    controls.shown = limited;
    DataManager* model = DataManager::instance();
    const int index = controls.channel->index();
    if (m_mode == DelayMode)
        model->setChannelDelay(index, limited);
    else
        model->setChannelGain(index, limited, controls.switchButton->isChecked());
}

void GainConfigBox::doBtnClicked()
{
    const int side = sideOf(sender());
    if (side < 0 || !m_sides[SideA].channel || !m_sides[SideB].channel)
        return;
    DataManager* model = DataManager::instance();
    // Sides are 0 and 1, so the partner is the other one.
    const int partner = 1 - side;
    const bool linked = m_linkSwitcher->isChecked();
    ChannelControls& edited = m_sides[side];
    ChannelControls& other = m_sides[partner];
    if (sender() == edited.switchButton) {
        // Muting changes the switch only: the stored gain goes out as it is,
        // also where it lies beyond the strip's range.
        const bool on = edited.switchButton->isChecked();
        model->setChannelGain(edited.channel->index(), edited.channel->gain(), on);
        if (linked) {
            // A linked mute copies the edited side's state to the partner.
            other.switchButton->setChecked(on);
            model->setChannelGain(other.channel->index(), other.channel->gain(), on);
        }
    } else if (sender() == edited.phaseButton) {
        model->setChannelPhase(edited.channel->index(),
                               phaseDegrees(edited.phaseButton->isChecked()));
        if (linked) {
            // A linked phase click flips the partner's phase instead of copying it, so a pair set
            // to opposite phases stays opposite.
            other.phaseButton->setChecked(!other.phaseButton->isChecked());
            model->setChannelPhase(other.channel->index(),
                                   phaseDegrees(other.phaseButton->isChecked()));
        }
    }
    refreshPhaseTexts();
}

void GainConfigBox::doGainChanged(int nChnId)
{
    const int side = sideOfChannel(nChnId);
    if (side < 0)
        return;
    ChannelControls& controls = m_sides[side];
    // Outside the modes that show the gain, there is no gain edit or switch to update.
    if (!showsGain())
        return; // the box shows neither the gain nor the switch
    const double gain = controls.channel->gain();
    const QSignalBlocker blockEdit(controls.gainEdit);
    const QSignalBlocker blockSwitch(controls.switchButton);
    controls.gainEdit->setValue(gain);
    controls.switchButton->setChecked(controls.channel->channelSwitch());
    const QSignalBlocker blockSlider(controls.slider);
    // A gain changed elsewhere (an EQ filter import) is the base of the next
    // linked move.
    controls.shown = qBound(controls.gainEdit->minimum(), gain, controls.gainEdit->maximum());
    controls.slider->setValue(controls.shown);
}

void GainConfigBox::doDelayChanged(int nChnId)
{
    const int side = sideOfChannel(nChnId);
    if (side < 0)
        return;
    ChannelControls& controls = m_sides[side];
    if (!showsDelay())
        return; // the box does not show the delay
    const double delay = controls.channel->delay();
    const QSignalBlocker blockEdit(controls.delayEdit);
    controls.delayEdit->setValue(delay);
    // In combined mode the delay edit is updated, but the slider and the shown value stay on the
    // gain.
    if (m_mode != DelayMode)
        return; // the slider and the shown value carry the gain
    const QSignalBlocker blockSlider(controls.slider);
    controls.slider->setValue(delay);
    // A delay changed elsewhere (the delay page, a group move) is the base of
    // the next linked move.
    controls.shown = qBound(controls.delayEdit->minimum(), delay, controls.delayEdit->maximum());
}

void GainConfigBox::doPhaseChanged(int nChnId)
{
    const int side = sideOfChannel(nChnId);
    if (side < 0)
        return;
    QPushButton* button = m_sides[side].phaseButton;
    // Only modes with a phase button have anything to show.
    if (!button)
        return;
    const double phase = m_sides[side].channel->phase();
    const QSignalBlocker block(button);
    button->setChecked(phase != 0.0);
    // The stored degrees are shown as they are, so 90 reads 90°.
    button->setText(QStringLiteral("%1°").arg(phase, 0, 'g'));
    qCDebug(lcUi, "GainConfigBox::doPhaseChanged(int nChnId)");
}

void GainConfigBox::refreshPhaseTexts()
{
    for (const ChannelControls& side : m_sides) {
        if (side.phaseButton)
            side.phaseButton->setText(phaseText(side.phaseButton->isChecked()));
    }
}
