#include "ui/home/CarPlanDialog.h"

#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/frame/Dialog.h"
#include "ui/home/SpeakerLocator.h"

#include <QLabel>
#include <QVBoxLayout>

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
    auto* plan = new CarPlanDialog;
    auto* frame = new Dialog(plan, tr("Car plan"), parent);
    frame->show();
    return plan;
}
