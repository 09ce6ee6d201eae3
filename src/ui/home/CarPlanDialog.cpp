/*
 * Shows the speaker locator at twice its home-page size under a wrapped, centred hint, inside a
 * Dialog frame. The hooks rescale the locator and retranslate the hint; the constructor sets the
 * zoom, fills the hint and loads the speaker state once.
 */
#include "ui/home/CarPlanDialog.h"

#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/frame/Dialog.h"
#include "ui/home/SpeakerLocator.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The plan at twice its home-page size, so that its numbers can be read.
constexpr double kZoom = 2.0;

} // namespace

CarPlanDialog::CarPlanDialog(QWidget* parent)
    : DialogContent(parent), m_hint(new QLabel(this)), m_locator(new SpeakerLocator(this))
{
    m_hint->setWordWrap(true);
    m_hint->setFont(Scale::font(11));
    m_hint->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale::x(9), 0, Scale::x(9), Scale::y(9));
    layout->addWidget(m_hint);
    layout->addWidget(m_locator, 1, Qt::AlignHCenter);
    m_locator->setZoom(kZoom);
    // The hooks rescale the locator, so it must exist and have its zoom before they run.
    new PanelHooks(this, {[this] { m_locator->rescale(); }, [this] { retranslate(); }, {}});
    retranslate();
    m_locator->updateSpeakerState();
}

void CarPlanDialog::retranslate()
{
    m_hint->setText(tr("Which output drives which speaker. Right-click a channel box to choose "
                       "its speaker."));
}

CarPlanDialog* CarPlanDialog::showPlan(QWidget* parent)
{
    // Made without a parent; the Dialog frame takes it as its content. The returned pointer gives
    // the caller access to the locator.
    auto* plan = new CarPlanDialog;
    auto* frame = new Dialog(plan, tr("Car plan"), parent);
    frame->show();
    return plan;
}
