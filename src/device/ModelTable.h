#pragma once

#include <QList>
#include <QString>

// 32-bit amplifier model code: bits 28..31 the number of inputs, bits 24..27
// the number of output channels, the low 24 bits the variant.
using ModelCode = quint32;

// Every fact the program knows about an amplifier model code and about the
// USB product ids, in one place. Counts and capabilities that the connected
// amplifier reports itself (its device information record) take precedence
// over these; the table answers for the model chosen without an amplifier and
// for what the amplifier never reports.
namespace ModelTable {

constexpr quint16 kVendorId = 0x2018;

// The two product ids, named by how they move a scene (see SceneTransfer).
constexpr int kWholeSectionPid = 0x0101;
constexpr int kChannelPairsPid = 0x0102;

// The model codes, named by their model; Kesta-R has no display name and
// kNoModel stands for "no model chosen yet".
constexpr ModelCode kKestaA = 0x22EDA101;
constexpr ModelCode kKestaB = 0x4600A101;
constexpr ModelCode kKestaC = 0x4800A101;
constexpr ModelCode kKestaD = 0x4800A102;
constexpr ModelCode kKestaE = 0x4800A103;
constexpr ModelCode kKestaF = 0x6800A102;
constexpr ModelCode kKestaG = 0x6800A103;
constexpr ModelCode kKestaH = 0x6800A104;
constexpr ModelCode kKestaJ = 0x6800A105;
constexpr ModelCode kKestaK = 0x68EDA103;
constexpr ModelCode kKestaL = 0x6A00A101;
constexpr ModelCode kKestaR = 0x8A00A101;
constexpr ModelCode kKestaM = 0x8C00A101;
constexpr ModelCode kKestaN = 0x8C00A102;
constexpr ModelCode kKestaP = 0x8CEDA101;
constexpr ModelCode kKestaQ = 0x8CEDA102;
constexpr ModelCode kNoModel = 0;

// A model code and a product id as the command line and messages write them:
// "0x4600A101", "0x0102".
QString codeText(ModelCode code);
QString productIdText(int productId);

// How an amplifier moves a scene's channel section: one chunked transfer of
// the whole section (and its load reads the whole parameter block), or six
// pairs of channel records (its load reads the settings, then the default
// scene's pairs).
enum class SceneTransfer
{
    None, // not one of the product ids
    WholeSection,
    ChannelPairs,
};

struct Product
{
    int productId;
    SceneTransfer sceneTransfer;
    // The time a scene written from a file needs before its slot is read back.
    int sceneSettleMs;
};

// The product ids, in the order they are tried.
QList<int> productIds();
SceneTransfer sceneTransferOf(int productId);
// Whether the product moves scenes as pairs of channel records. Its edits
// live only in the running amplifier until a scene is stored.
bool sendsScenesInPairs(int productId);
int sceneSettleMsOf(int productId);

// Capabilities of a model without an amplifier to ask.
enum Feature : unsigned
{
    AuxInput = 1u << 0,            // the low-level source is the two AUX inputs
    SpdifInput = 1u << 1,          // the source selector offers SPDIF
    UsbSource = 1u << 2,           // the source selector offers USB
    SubMixer = 1u << 3,            // the title bar shows the sub-channel mixer
    SixLowInputs = 1u << 4,        // the low-level source has six inputs whatever the code says
    SingleCrossoverFamily = 1u << 5, // crossovers offer one filter family only
    SpecialLogo = 1u << 6,         // the about box shows the special logo
};

struct Model
{
    ModelCode code;
    const char* name;         // display name; null for a model without one
    const char* firmwareName; // the start of its firmware file names
    int sampleRateKHz;
    unsigned features;
    int sceneSlots;        // 0: as many as the amplifier reports
    int galleryPosition;   // place on the model selection panel; -1: not shown there
    const char* galleryCaption;
    const char* galleryPicture;
};

// The row of a model code; an unknown code gets a row without name, at
// 48 kHz, without any feature.
const Model& model(ModelCode code);
// Every model code of the table, in table order.
QList<ModelCode> allModels();
// The models with a display name, in table order.
QList<ModelCode> namedModels();
// The models of the selection panel, in their order there.
QList<ModelCode> galleryModels();

// Display name of a model; empty for a code without one.
QString modelName(ModelCode code);
int sampleRateKHz(ModelCode code);
bool has(ModelCode code, Feature feature);
int inputCountOf(ModelCode code);
int outputCountOf(ModelCode code);

// The crossover a channel gets when its speaker type is chosen: corner
// frequencies and which of the two filters is switched on.
struct CrossoverPreset
{
    int highPassHz;
    int lowPassHz;
    bool highPassOn;
    bool lowPassOn;
};
CrossoverPreset crossoverPreset(int speakerType);

} // namespace ModelTable
