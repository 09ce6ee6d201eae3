/*
 * Provides a row of checkable source buttons in an exclusive group whose ids are source ids, laid
 * out in kButtonOrder. A click stores the input source in the model and, when
 * InputSources::subSourceAfter yields one, a sub source chosen with this selector's memory. The
 * three panel hooks rescale the buttons, renew their texts and make the checked button follow the
 * model's input source. Device changes show the SPDIF button only when the model reports an SPDIF
 * input.
 */
#include "ui/input/DevSourceSelector.h"

#include "model/DataManager.h"
#include "ui/base/ModelFollow.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include <array>

namespace {

// Buttons from the left, by source id.
constexpr std::array<int, InputSources::kSourceCount> kButtonOrder = {
    InputSources::LowIn, InputSources::HighIn, InputSources::Spdif, InputSources::Bt,
    InputSources::Usb,
};

} // namespace

DevSourceSelector::DevSourceSelector(QWidget* parent)
    : QFrame(parent), m_group(new QButtonGroup(this))
{
    setObjectName("DevSourceSelector");
    auto* layout = new QHBoxLayout(this);
    for (int source : kButtonOrder) {
        auto* sourceButton = new QPushButton(this);
        sourceButton->setCheckable(true);
        // The id is the source id, so idClicked hands doBtnClicked the source directly.
        m_group->addButton(sourceButton, source);
        layout->addWidget(sourceButton);
    }
    m_group->setExclusive(true);

    connect(m_group, &QButtonGroup::idClicked, this, &DevSourceSelector::doBtnClicked);
    ModelFollow::follow(this, [this] { doDspDevChanged(); });
    auto* hooks = new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                                        [this] { syncDisplay(); }});
    hooks->refreshAll();
}

QPushButton* DevSourceSelector::button(int source) const
{
    // Null for an id no button was added with.
    return qobject_cast<QPushButton*>(m_group->button(source));
}

QString DevSourceSelector::sourceText(int source)
{
    using InputSources::Name;
    // The name depends on the current model's traits, so the same id can be shown differently on
    // another model.
    switch (InputSources::nameOf(source, InputSources::ModelTraits::current())) {
    case Name::HighIn:
        return tr("HIGH-IN");
    case Name::LowIn:
        return tr("LOW-IN");
    case Name::Aux:
        return tr("AUX");
    case Name::Bt:
        return tr("BT");
    case Name::Spdif:
        return tr("SPDIF");
    case Name::Usb:
        return tr("USB");
    case Name::Dsd:
        return tr("DSD");
    }
    // Reached only for a Name value the switch does not handle.
    return {};
}

void DevSourceSelector::retranslate()
{
    for (int source : kButtonOrder)
        button(source)->setText(sourceText(source));
}

void DevSourceSelector::rescale()
{
    setMinimumWidth(Scale::x(218));
    for (QAbstractButton* sourceButton : m_group->buttons()) {
        sourceButton->setMinimumHeight(Scale::y(20));
        sourceButton->setFont(Scale::font(10));
    }
}

void DevSourceSelector::syncDisplay()
{
    // The group's signals stay blocked while the check follows the model.
    const QSignalBlocker blocker(m_group);
    // A source with no button here leaves the current check as it is.
    if (QPushButton* current = button(DataManager::instance()->inputSource()))
        current->setChecked(true);
}

void DevSourceSelector::doBtnClicked(int id)
{
    DataManager* model = DataManager::instance();
    model->setInputSource(id);
    // The sub source is changed only when the helper returns a value.
    if (const std::optional<int> sub = InputSources::subSourceAfter(id, model->subSource(), m_memory))
        model->setSubSource(*sub);
}

void DevSourceSelector::doDspDevChanged()
{
    button(InputSources::Spdif)->setVisible(DataManager::instance()->hasSpdifInput());
    // Texts are renewed because names depend on the model.
    retranslate();
}
