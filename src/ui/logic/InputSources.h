#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// The five input sources and the rules that depend on the model: which name a
// source carries, which class it belongs to and which sources may serve as the
// sub source beside a main source. Widget-free, so that the rules are tested
// directly.
namespace InputSources {

enum Source
{
    HighIn = 0,
    LowIn = 1,
    Bt = 2,
    Spdif = 3,
    Usb = 4,
};
constexpr int kSourceCount = 5;

// Sources 0 and 1 carry the analogue inputs; 2..4 are two-input digital ones.
constexpr bool isAnalogue(int source)
{
    return source == HighIn || source == LowIn;
}
constexpr bool sameClass(int a, int b)
{
    return isAnalogue(a) == isAnalogue(b);
}

// What the current model says about its inputs.
struct ModelTraits
{
    bool auxInput = false;   // source 1 is labelled AUX instead of LOW-IN
    bool spdifInput = false; // the model has an SPDIF input
    bool usbSource = false;  // source 4 is labelled USB instead of DSD
    int highInputs = 8;
    int lowInputs = 8;
    int outputs = 12;
    quint32 model = 0;

    // The traits of the current model, read through the model facade.
    static ModelTraits current();
};

// The names a source is shown with; each panel translates them in its own
// context.
enum class Name
{
    HighIn,
    LowIn,
    Aux,
    Bt,
    Spdif,
    Usb,
    Dsd,
};
Name nameOf(int source, const ModelTraits& traits);

// The sources the sub-source list offers beside a main source, in list order:
// the analogue ones for a digital main source, the digital ones (SPDIF only on
// models that have it) for an analogue main source.
QList<int> subSourceChoices(int mainSource, const ModelTraits& traits);

// The source selector's memory of the sub sources last seen in each class.
struct SubSourceMemory
{
    int lastAnalogue = LowIn;
    int lastDigital = Bt;
};

// The sub source to write after the main source became `newSource` while the
// sub source is `subSource`: the last source seen of the other class when both
// are of the same class, else nothing. Updates the memory with `subSource`.
std::optional<int> subSourceAfter(int newSource, int subSource, SubSourceMemory& memory);

} // namespace InputSources
