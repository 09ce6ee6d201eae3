/*
 * Shows and edits the input or the output master volume held by DataManager, as chosen by setMode.
 * Model values flow in through syncDisplay with signals blocked. User changes flow out through the
 * percent edit: typing, clicking or dragging on the bar and the wheel all set the edit, whose
 * valueChanged writes the model. The mute button writes only the on flag. VolumeBar computes the
 * geometry, and its stored copy m_bar serves both painting and hit tests. PanelHooks bundles the
 * rescale, retitle and resync callbacks.
 */
#include "ui/levels/VolumeBox.h"

#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/DoubleSpinBox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace {

const QColor kLitColor(Qt::white);
const QColor kUnlitColor(45, 45, 45);

} // namespace

// refreshAll runs last in the body, because its callbacks use m_bar and m_mode, which are
// initialised after m_hooks; with m_mode still NoVolume, its sync shows nothing until setMode.
VolumeBox::VolumeBox(QWidget* parent)
    : QFrame(parent), m_title(new QLabel(this)), m_edit(new DoubleSpinBox(this)),
      m_switchButton(new QPushButton(this)),
      m_barImage(QStringLiteral("://images/main-volume-bg.png")),
      m_hooks(new PanelHooks(this, {[this] { rescale(); }, [this] { refreshTitle(); },
                                    [this] { syncDisplay(); }}))
{
    // Whole percents only, from 0 to the model's maximum.
    m_edit->setRange(0, DataManager::volumePercentMax());
    m_edit->setSingleStep(1);
    m_edit->setDecimals(0);
    m_edit->setSuffix(QStringLiteral("%"));
    m_edit->setAlignment(Qt::AlignCenter);
    m_switchButton->setCheckable(true);
    m_switchButton->setObjectName(QStringLiteral("Switch"));
    connect(m_switchButton, &QPushButton::clicked, this, &VolumeBox::doSwBtnClicked);
    connect(m_edit, &DoubleSpinBox::valueChanged, this, &VolumeBox::doEditValueChanged);
    m_hooks->refreshAll();
}

void VolumeBox::setMode(int mode)
{
    // Setting the current mode again does nothing; a new mode reloads the model's values at once.
    if (mode == m_mode)
        return;
    m_mode = mode;
    syncDisplay();
}

void VolumeBox::syncDisplay()
{
    const DataManager* model = DataManager::instance();
    // With no model or with NoVolume, neither the controls nor the title are touched.
    if (!model || (m_mode != InputVolume && m_mode != OutputVolume))
        return;
    const bool input = m_mode == InputVolume;
    const int percent = input ? model->inVolPercent() : model->outVolPercent();
    const bool on = input ? model->inVolSwitch() : model->outVolSwitch();
    // A negative percent leaves the edit and the button as they were, though the title is still
    // refreshed.
    if (percent >= 0) { // a level below -40 dB is not shown
        // Blocked so that showing the model's values does not reach doEditValueChanged and write
        // them straight back.
        const QSignalBlocker blockEdit(m_edit);
        const QSignalBlocker blockButton(m_switchButton);
        m_edit->setValue(percent);
        // A checked button means muted, so it is the inverse of the on flag.
        m_switchButton->setChecked(!on);
        update();
    }
    refreshTitle();
}

void VolumeBox::doEditValueChanged(double value)
{
    DataManager* model = DataManager::instance();
    // The edit's change carries the current mute state along, so a typed level never flips the
    // switch.
    const bool on = !m_switchButton->isChecked();
    if (m_mode == InputVolume)
        model->setInVolume(int(value), on);
    else if (m_mode == OutputVolume)
        model->setOutVolume(int(value), on);
    // Repaints the bar for the new value even in NoVolume, where the model is left alone.
    update();
}

void VolumeBox::doSwBtnClicked()
{
    // Only the on flag changes: a stored level outside the percent scale is
    // kept as it is instead of being replaced by the percent shown.
    DataManager* model = DataManager::instance();
    const bool on = !m_switchButton->isChecked();
    if (m_mode == InputVolume)
        model->setInVolumeSwitch(on);
    else if (m_mode == OutputVolume)
        model->setOutVolumeSwitch(on);
    update();
    refreshTitle();
}

void VolumeBox::refreshTitle()
{
    if (m_mode == InputVolume)
        m_title->setText(tr("IN VOL"));
    else if (m_mode == OutputVolume)
        m_title->setText(tr("OUT VOL"));
    else
        m_title->clear();
    // Built from the title just set, so it follows both mode and language.
    m_switchButton->setAccessibleName(tr("%1 mute").arg(m_title->text()));
}

void VolumeBox::rescale()
{
    // Tall enough for the title, the edit and the switch stacked as laid out.
    setMinimumSize(Scale::x(158), Scale::y(18) + Scale::y(18) + Scale::y(2) + Scale::y(16) + 2);
    m_title->setFont(Scale::font(11));
    m_switchButton->setFont(Scale::font(11));
    m_edit->setFont(Scale::font(11));
    // Children are placed again because their geometry depends on the scale factors.
    layOutChildren();
}

void VolumeBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layOutChildren();
}

void VolumeBox::layOutChildren()
{
    // m_bar keeps the bar's geometry for paintEvent and the mouse handlers, so it must be renewed
    // on every resize or rescale.
    const VolumeBar::BoxLayout layout = VolumeBar::layOut(size(), Scale::sx(), Scale::sy());
    m_title->setGeometry(layout.title);
    m_edit->setGeometry(layout.edit);
    m_switchButton->setGeometry(layout.switchButton);
    m_bar = layout.bar;
}

void VolumeBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect bar = m_bar.rect();
    // The lit part shows through the bar image left of the value.
    painter.fillRect(bar, kLitColor);
    const int unlitLeft = m_bar.unlitLeft(m_edit->value());
    // When the value puts unlitLeft past the bar's right edge, the whole bar stays lit.
    if (unlitLeft <= bar.right())
        painter.fillRect(QRect(QPoint(unlitLeft, bar.top()), bar.bottomRight()), kUnlitColor);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(bar, m_barImage);
}

void VolumeBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Only a press that VolumeBar accepts starts a drag; setting the edit emits valueChanged,
    // which writes the model.
    if (m_bar.startsDrag(point)) {
        m_dragging = true;
        m_edit->setValue(m_bar.percentAtPress(point.x()));
    }
    QFrame::mousePressEvent(event);
}

void VolumeBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        m_edit->setValue(m_bar.percentAtDrag(event->position().toPoint().x()));
    QFrame::mouseMoveEvent(event);
}

void VolumeBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Any release ends the drag, whichever button it was.
    m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}

void VolumeBox::wheelEvent(QWheelEvent* event)
{
    // With a single step of 1, each wheel step is one percent; accepting the event keeps it from
    // reaching the parent.
    m_edit->stepBy(VolumeBar::wheelSteps(event->angleDelta().y()));
    event->accept();
}
