/*
 * Lets the user pick a sub source and its mix level from two combo boxes, and writes each choice
 * to the model. syncDisplay rebuilds both lists from the model under signal blockers, so a rebuild
 * writes nothing. doSrcIndexChanged maps the chosen text back to a source id. doGainIndexChanged
 * maps a list index to a stored gain and on flag. A rebuild runs on a change of the sub channel,
 * the main source or the DSP device.
 */
#include "ui/input/SubMixPanel.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/ComboBox.h"
#include "ui/input/DevSourceSelector.h"
#include "ui/logic/InputSources.h"
#include "ui/logic/SubMixLevels.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <array>

SubMixPanel::SubMixPanel(QWidget* parent)
    : QWidget(parent), horizontalLayout(new QHBoxLayout(this)), title(new QLabel(this)),
      subSrc(new ComboBox(this)), subGain(new ComboBox(this))
{
    setWindowTitle(tr("Form"));
    title->setAlignment(Qt::AlignCenter);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addWidget(title);
    horizontalLayout->addWidget(subSrc);
    horizontalLayout->addWidget(subGain);

    // The source is handed over as its shown text, which doSrcIndexChanged looks up.
    connect(subSrc, &ComboBox::currentTextChanged, this, &SubMixPanel::doSrcIndexChanged);
    connect(subGain, &ComboBox::currentIndexChanged, this, &SubMixPanel::doGainIndexChanged);
    // The source list depends on the main source and the model's sources too.
    auto* hooks = new PanelHooks(
        this, {[this] { resizeContents(); }, [this] { syncDisplay(); }, [this] { syncDisplay(); }});
    hooks->syncOn(&DataManager::subChnChanged);
    hooks->syncOn(&DataManager::sourceChanged);
    connect(DevManager::instance(), &DevManager::DspDevChanged, this, &SubMixPanel::syncDisplay);
    // Runs the callbacks once, so the panel starts scaled, translated and filled.
    hooks->refreshAll();
}

void SubMixPanel::resizeContents()
{
    title->setFixedHeight(Scale::y(24));
    title->setFont(Scale::font(12, true));
    for (ComboBox* box : {subSrc, subGain}) {
        box->setFixedSize(Scale::x(65), Scale::y(24));
        box->setFont(Scale::font(12));
        box->view()->setFont(Scale::font(12));
    }
}

void SubMixPanel::syncDisplay()
{
    const DataManager* model = DataManager::instance();
    title->setText(tr("MIX SOURCE"));
    {
        const QSignalBlocker blocker(subSrc);
        // Without the blocker, clear() and addItem would emit currentTextChanged and write a sub
        // source that only the rebuild chose.
        subSrc->clear();
        const QList<int> choices = InputSources::subSourceChoices(
            model->inputSource(), InputSources::ModelTraits::current());
        for (int source : choices)
            subSrc->addItem(DevSourceSelector::sourceText(source), source);
        // findData gives -1 when the stored sub source is not among the choices, which leaves the
        // box with no current item.
        subSrc->setCurrentIndex(subSrc->findData(model->subSource()));
    }
    const QSignalBlocker blocker(subGain);
    subGain->clear();
    for (int index = 0; index < SubMixLevels::kLevelCount; ++index)
        subGain->addItem(tr(SubMixLevels::level(index).text));
    // indexOf folds the stored gain and on flag into one list position; doGainIndexChanged turns a
    // position back through written().
    subGain->setCurrentIndex(SubMixLevels::indexOf(model->subGain(), model->subOn()));
}

void SubMixPanel::doSrcIndexChanged(const QString& text)
{
    // Compared in this order; the first name that matches gives the source.
    // The list shows the source selector's names, so they are translated as there.
    const std::array<std::pair<QString, int>, 7> names = {{
        {DevSourceSelector::tr("BT"), InputSources::Bt},
        {DevSourceSelector::tr("SPDIF"), InputSources::Spdif},
        {DevSourceSelector::tr("DSD"), InputSources::Usb},
        {DevSourceSelector::tr("USB"), InputSources::Usb},
        {DevSourceSelector::tr("HIGH-IN"), InputSources::HighIn},
        {DevSourceSelector::tr("LOW-IN"), InputSources::LowIn},
        {DevSourceSelector::tr("AUX"), InputSources::LowIn},
    }};
    DataManager* model = DataManager::instance();
    int source = model->subSource();
    // Text not found in the table keeps the stored sub source, which is then written back
    // unchanged.
    for (const auto& [name, id] : names) {
        if (name == text) {
            source = id;
            break;
        }
    }
    model->setSubSource(source);
}

void SubMixPanel::doGainIndexChanged(int index)
{
    const SubMixLevels::Level& chosen = SubMixLevels::written(index);
    DataManager::instance()->setSubGain(chosen.gain, chosen.on);
}
