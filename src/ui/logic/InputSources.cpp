/*
 * Reads the current model's input traits once into a value, and applies the source rules to it.
 */
#include "ui/logic/InputSources.h"

#include "model/DataManager.h"

namespace InputSources {

ModelTraits ModelTraits::current()
{
    const DataManager* model = DataManager::instance();
    ModelTraits traits;
    traits.auxInput = model->isAuxInput();
    traits.spdifInput = model->hasSpdifInput();
    traits.usbSource = model->isUsbSource();
    traits.highInputs = model->highInputs();
    traits.lowInputs = model->lowInputs();
    traits.outputs = model->outputCount();
    traits.model = model->currentModel();
    return traits;
}

Name nameOf(int source, const ModelTraits& traits)
{
    switch (source) {
    case HighIn:
        return Name::HighIn;
    case LowIn:
        return traits.auxInput ? Name::Aux : Name::LowIn;
    case Bt:
        return Name::Bt;
    case Spdif:
        return Name::Spdif;
    default:
        // Every source not listed, Usb included, is named USB or DSD by the model.
        return traits.usbSource ? Name::Usb : Name::Dsd;
    }
}

QList<int> subSourceChoices(int mainSource, const ModelTraits& traits)
{
    // A digital main source offers both analogue sources.
    if (!isAnalogue(mainSource))
        return {HighIn, LowIn};
    QList<int> choices = {Bt};
    if (traits.spdifInput)
        choices.append(Spdif);
    choices.append(Usb);
    return choices;
}

std::optional<int> subSourceAfter(int newSource, int subSource, SubSourceMemory& memory)
{
    // Only a valid source is remembered, before the class test, in the memory of its own class.
    if (subSource >= 0 && subSource < kSourceCount)
        (isAnalogue(subSource) ? memory.lastAnalogue : memory.lastDigital) = subSource;
    // Example: main HighIn with sub LowIn stores LowIn and returns lastDigital, Bt by default.
    if (!sameClass(newSource, subSource))
        return std::nullopt;
    return isAnalogue(newSource) ? memory.lastDigital : memory.lastAnalogue;
}

} // namespace InputSources
