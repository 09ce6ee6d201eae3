/*
 * Builds the home page's gain strip: a label column, then kBoxes GainConfigBox widgets, each bound
 * to a pair of model channels. setMode() passes the mode to every box and picks which head label
 * shows. doDspDevChanged() hides boxes the current output count does not reach; it runs once at
 * construction and again on each DspDevChanged signal. rescale() sizes the labels and layouts,
 * then has every box rescale itself.
 */
#include "ui/levels/GainConfigPanel.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/levels/GainConfigBox.h"
#include "ui/logic/GainStripMath.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

GainConfigPanel::GainConfigPanel(QWidget* parent)
    : QFrame(parent), m_topLayout(new QHBoxLayout(this)), m_headLayout(new QVBoxLayout),
      m_pPhaseLabel(new QLabel(this)), m_pMuteLabel(new QLabel(this)),
      m_hooks(new PanelHooks(this, {[this] { rescale(); }, [this] { retranslateUi(); }, {}}))
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    m_topLayout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer above the labels pushes them to the bottom of the column, level with
    // the boxes' button rows.
    m_headLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    for (QLabel* label : {m_pPhaseLabel, m_pMuteLabel}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_headLayout->addWidget(label);
    }
    // Stretch 0 keeps the label column at its fixed width, while the boxes, added with stretch 1,
    // share the rest.
    m_topLayout->addLayout(m_headLayout, 0);

    DataManager* model = DataManager::instance();
    for (int box = 1; box <= kBoxes; ++box) {
        auto* gainBox = new GainConfigBox(this);
        // Box numbers start at 1, so box 1 takes channels 0 and 1 and box 6 takes channels 10 and
        // 11.
        gainBox->setChannels(model->channel(2 * box - 2), model->channel(2 * box - 1));
        m_topLayout->addWidget(gainBox, 1);
        m_boxes.append(gainBox);
    }
    // Called before the connect so the first visibility matches the device already present, not
    // only later changes.
    doDspDevChanged();
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &GainConfigPanel::doDspDevChanged);
    m_hooks->refreshAll();
}

void GainConfigPanel::setMode(int mode)
{
    for (GainConfigBox* box : m_boxes)
        box->setMode(mode);
    // Combined mode matches neither test, so both labels are hidden there.
    m_pMuteLabel->setVisible(mode == GainConfigBox::GainMode);
    m_pPhaseLabel->setVisible(mode == GainConfigBox::DelayMode);
}

void GainConfigPanel::syncDisplay()
{
    for (GainConfigBox* box : m_boxes)
        box->syncDisplay();
}

void GainConfigPanel::doDspDevChanged()
{
    const int outputs = DataManager::instance()->outputCount();
    // The loop counts from 1 because boxShown() takes the same 1-based box number the constructor
    // uses for the channel pair.
    for (int box = 1; box <= m_boxes.size(); ++box)
        m_boxes.at(box - 1)->setVisible(GainStripMath::boxShown(box, outputs));
    rescale();
}

void GainConfigPanel::rescale()
{
    for (QLabel* label : {m_pPhaseLabel, m_pMuteLabel}) {
        label->setFont(Scale::font(9));
        label->setFixedWidth(Scale::x(30));
    }
    m_headLayout->setContentsMargins(0, Scale::y(6), 0, Scale::y(6));
    m_topLayout->setContentsMargins(0, 0, Scale::x(6), 0);
    m_topLayout->setSpacing(Scale::x(3));
    for (GainConfigBox* box : m_boxes)
        box->rescale();
}

void GainConfigPanel::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("GainConfigPanel_Style20", "Frame"));
    m_pPhaseLabel->setText(QCoreApplication::translate("GainConfigPanel_Style20", "PHASE"));
    m_pMuteLabel->setText(QCoreApplication::translate("GainConfigPanel_Style20", "MUTE"));
}
