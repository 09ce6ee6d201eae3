/*
 * Holds the fixed tables of USB product ids and amplifier models and answers lookups against them.
 * Product lookups return the scene transfer style and settle time, with fallbacks for an unknown
 * id. Model lookups return a table row, or a nameless 48 kHz row without features for a code not
 * in the table. The list functions filter or reorder the same model table. Input and output counts
 * come from the bits of the code itself rather than from the table, and crossover presets map a
 * speaker type number to filter settings.
 */
#include "device/ModelTable.h"

#include <algorithm>
#include <array>

namespace ModelTable {

namespace {

constexpr int kSettleMsPairs = 1000;
constexpr int kSettleMsWhole = 2000;

// The order of this array is the order in which productIds hands the ids out.
constexpr std::array<Product, 2> kProducts = {{
    {kWholeSectionPid, SceneTransfer::WholeSection, kSettleMsWhole},
    {kChannelPairsPid, SceneTransfer::ChannelPairs, kSettleMsPairs},
}};

constexpr unsigned kNone = 0;

// clang-format off
constexpr std::array<Model, 17> kModels = {{
    // code    name           firmware   kHz  features                                    slots gallery
    {kKestaA,  "Kesta-A",     "Kesta-A",  48, AuxInput,                                      0, -1, nullptr, nullptr},
    {kKestaB,  "Kesta-B",     "Kesta-B",  48, AuxInput | SingleCrossoverFamily,               6,  0, "Kesta-B", "kesta_b.png"},
    {kKestaC,  "Kesta-C",     "Kesta-C",  48, AuxInput | SubMixer,                            0,  5, "Kesta-C", "kesta_c.png"},
    {kKestaD,  "Kesta-D",     "Kesta-D",  48, AuxInput | UsbSource,                           0, -1, nullptr, nullptr},
    {kKestaE,  "Kesta-E",     "Kesta-E",  48, kNone,                                          0, -1, nullptr, nullptr},
    {kKestaF,  "Kesta-F Pro", "Kesta-F",  96, SpdifInput,                                     0,  4, "Kesta-F Pro", "kesta_f.png"},
    {kKestaG,  "Kesta-G",     "Kesta-G",  48, SpdifInput,                                     0, -1, nullptr, nullptr},
    {kKestaH,  "Kesta-H",     "Kesta-H",  96, SpdifInput | SubMixer | SpecialLogo,            0,  8, "Kesta-H", "kesta_f.png"},
    {kKestaJ,  "Kesta-J",     "Kesta-J",  96, SpdifInput | SubMixer,                          0,  7, "Kesta-J", "kesta_f.png"},
    {kKestaK,  "Kesta-K",     "Kesta-K",  48, SpdifInput,                                     0, -1, nullptr, nullptr},
    {kKestaL,  "Kesta-L",     "Kesta-L",  48, AuxInput | SpdifInput | SubMixer,               0,  1, "Kesta-L", "kesta_l.png"},
    {kKestaR,  nullptr,       "Kesta-R",  48, SixLowInputs,                                   0, -1, nullptr, nullptr},
    {kKestaM,  "Kesta-M",     "Kesta-M",  96, SpdifInput | SixLowInputs,                      0,  3, "Kesta M-Pro", "kesta_m.png"},
    {kKestaN,  "Kesta-N",     "Kesta-N",  48, SpdifInput | SubMixer,                          0,  9, "Kesta-N", "kesta_m.png"},
    {kKestaP,  "Kesta-P",     "Kesta-P",  96, SpdifInput,                                     0,  6, "Kesta-P", "kesta_q.png"},
    {kKestaQ,  "Kesta-Q",     "Kesta-Q",  96, SpdifInput | SubMixer,                          0,  2, "Kesta Q-Pro", "kesta_q.png"},
    // No model chosen yet: the source selector offers SPDIF.
    {kNoModel, nullptr,       nullptr,    48, SpdifInput,                                     0, -1, nullptr, nullptr},
}};
// clang-format on

constexpr Model kUnknownModel = {0, nullptr, nullptr, 48, kNone, 0, -1, nullptr, nullptr};

const Product* findProduct(int productId)
{
    const auto it = std::find_if(kProducts.begin(), kProducts.end(),
                                 [productId](const Product& p) { return p.productId == productId; });
    // Null when no product has the id, which the callers turn into their own fallback.
    return it == kProducts.end() ? nullptr : &*it;
}

} // namespace

QList<int> productIds()
{
    QList<int> ids;
    for (const Product& product : kProducts)
        ids.append(product.productId);
    return ids;
}

SceneTransfer sceneTransferOf(int productId)
{
    const Product* product = findProduct(productId);
    // An unknown id yields None, so sendsScenesInPairs is false for it.
    return product ? product->sceneTransfer : SceneTransfer::None;
}

bool sendsScenesInPairs(int productId)
{
    return sceneTransferOf(productId) == SceneTransfer::ChannelPairs;
}

int sceneSettleMsOf(int productId)
{
    const Product* product = findProduct(productId);
    // An unknown id gets the longer 2000 ms wait of the whole-section product.
    return product ? product->sceneSettleMs : kSettleMsWhole;
}

const Model& model(ModelCode code)
{
    const auto it = std::find_if(kModels.begin(), kModels.end(),
                                 [code](const Model& m) { return m.code == code; });
    return it == kModels.end() ? kUnknownModel : *it;
}

QList<ModelCode> allModels()
{
    QList<ModelCode> codes;
    for (const Model& row : kModels) {
        // kNoModel is left out because it stands for no choice, not for an amplifier.
        if (row.code != kNoModel)
            codes.append(row.code);
    }
    return codes;
}

QList<ModelCode> namedModels()
{
    QList<ModelCode> codes;
    for (const Model& row : kModels) {
        // Leaves out the rows with a null name: Kesta-R and kNoModel.
        if (row.name)
            codes.append(row.code);
    }
    return codes;
}

QList<ModelCode> galleryModels()
{
    // Rows with a negative gallery position are not shown; pointers into the static table stay
    // valid for the sort.
    QList<const Model*> shown;
    for (const Model& row : kModels) {
        if (row.galleryPosition >= 0)
            shown.append(&row);
    }
    // Sorted by position so the table order does not matter: Kesta-B at position 0 comes first,
    // then Kesta-L at 1 and Kesta-Q at 2.
    std::sort(shown.begin(), shown.end(), [](const Model* a, const Model* b) {
        return a->galleryPosition < b->galleryPosition;
    });
    QList<ModelCode> codes;
    for (const Model* row : shown)
        codes.append(row->code);
    return codes;
}

QString codeText(ModelCode code)
{
    // Pads to eight uppercase hex digits, so 0x4600A101 prints as "0x4600A101".
    return "0x" + QString::number(code, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

QString productIdText(int productId)
{
    // Pads to four digits, so product id 0x102 prints as "0x0102".
    return "0x" + QString::number(productId, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString modelName(ModelCode code)
{
    const char* name = model(code).name;
    return name ? QString::fromLatin1(name) : QString();
}

int sampleRateKHz(ModelCode code)
{
    return model(code).sampleRateKHz;
}

bool has(ModelCode code, Feature feature)
{
    // Any set bit of the requested feature makes the result true.
    return model(code).features & feature;
}

int inputCountOf(ModelCode code)
{
    // The top four bits give the inputs: 0x4600A101 yields 4.
    return int(code >> 28);
}

int outputCountOf(ModelCode code)
{
    // Bits 24 to 27 give the outputs: 0x4600A101 yields 6 and 0x22EDA101 yields 2.
    return int((code >> 24) & 0xF);
}

// Each pair of types maps to one preset; for example type 7 gives a 60 Hz high pass and an 800 Hz
// low pass, both switched on.
CrossoverPreset crossoverPreset(int speakerType)
{
    switch (speakerType) {
    case 3:
    case 4:
    case 11:
    case 12:
        return {5000, 20000, true, false};
    case 5:
    case 6:
    case 13:
    case 14:
        return {500, 6000, true, false};
    case 7:
    case 8:
    case 15:
    case 16:
        return {60, 800, true, true};
    case 9:
    case 10:
        return {200, 20000, true, false};
    case 17:
    case 18:
        return {20, 200, false, true};
    // Any other type, negative ones included, gets the full range with both filters off.
    default:
        return {20, 20000, false, false};
    }
}

} // namespace ModelTable
