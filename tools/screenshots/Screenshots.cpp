// Takes the README's screenshots: starts the program's object graph against the
// simulated amplifier (as `plim --simulate` does) on the current X display,
// clicks through the pages and saves what the screen shows. Run it under Xvfb
// through scripts/screenshots.sh.
//
//   plim_screenshots pages <folder>          one picture per page that shows
//                                            content of its own, the home page
//                                            after an EQ filter import, the
//                                            automatic EQ and the alignment proposal
//   plim_screenshots smallest <folder>       the same pages with the window at
//                                            its smallest allowed size
//   plim_screenshots selection <folder>      the model selection shown when no
//                                            amplifier is connected
//   plim_screenshots access-denied <folder>  the amplifier is present but may
//                                            not be opened (no udev rule)
//   plim_screenshots scenes <folder>         the scene slots with their markers
//                                            and the two scene pickers
//   plim_screenshots protect <folder>        a channel's speaker-type menu, the
//                                            car plan, the tweeter guard's
//                                            question, the notice while a
//                                            change of many values runs muted
//                                            and the question of an A/B switch
//   plim_screenshots undo <folder>           the File menu's undo and redo
//                                            entries and the A/B buttons with
//                                            a slot's tooltip
//
// The language comes from the settings store, as in the program; the script
// points the store at a temporary folder and chooses the language there.

#include "app/MainPanel.h"
#include "app/SysManager.h"
#include "base/QEventWaiter.h"
#include "base/UserPrompt.h"
#include "model/DataManager.h"
#include "model/EditHistory.h"
#include "model/EqFilterFiles.h"
#include "model/OutputChannel.h"
#include "model/TuningSlots.h"
#include "params/DspParamBlock.h"
#include "sim/SimSession.h"
#include "ui/controls/ComboBox.h"
#include "ui/frame/AlignmentPreview.h"
#include "ui/frame/Dialog.h"
#include "ui/frame/OptionDialog.h"
#include "ui/frame/StartPanel.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/TuningSlotButtons.h"
#include "ui/home/CarPlanDialog.h"
#include "ui/home/EQDisplayPanel.h"
#include "ui/home/OutputConfigBox.h"
#include "ui/home/WaveSwitchBox.h"
#include "ui/home/WaveSwitchButton.h"
#include "ui/logic/EqDisplayMath.h"
#include "ui/measure/AutoEqPanel.h"
#include "ui/measure/FreqSpectrumBox.h"
#include "ui/measure/FrequencyScanBox.h"
#include "ui/measure/FrequencyScanPanel.h"
#include "ui/measure/RATInfoPage.h"
#include "ui/measure/SpeakerTestBox.h"
#include "ui/measure/SpeakerTestPanel.h"
#include "ui/measure/WaveControlBox.h"
#include "ui/scenes/ReadWriteOptionBox.h"
#include "ui/scenes/SceneFileSelctor.h"
#include "ui/scenes/SceneSelector.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kSettleMs = 1500;  // time for a page to load and repaint
constexpr int kAppearMs = 20000; // longest wait for a window to appear

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (condition())
            return true;
        QEventWaiter wait(50);
    }
    return condition();
}

QWidget* visibleTopLevel(const char* className)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->inherits(className))
            return widget;
    }
    return nullptr;
}

bool save(const QPixmap& picture, const QDir& folder, const QString& name)
{
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    if (picture.isNull() || !picture.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

QPixmap grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0);
}

// What a page shows below the title bar.
QImage pageContent()
{
    return MainPanel::instance()->grab().toImage();
}

// Gives the edited channel a band-pass crossover and a few EQ bands, so that
// the home page shows values rather than defaults.
void tuneEditedChannel()
{
    DataManager* model = DataManager::instance();
    model->setEqFrequency(kHighPassFilter, 80, true);
    model->setEqEnable(kHighPassFilter, 4);
    model->setEqFrequency(kLowPassFilter, 12000, true);
    model->setEqEnable(kLowPassFilter, 2);
    const struct
    {
        int band;
        double gainDb;
    } bands[] = {{4, 4.5}, {9, -3.0}, {16, 2.0}, {22, -6.5}, {27, 3.5}};
    for (const auto& band : bands)
        model->changeEqGain(band.band, band.gainDb);
    model->setEqBandType(13, 9);
}

// The home page after importing the filters a measurement program computed
// for the edited channel (the notice that reports the import closed).
bool takeEqImport(QWidget* window, QAbstractButton* homeButton, const QDir& folder)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("filters.txt")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return false;
    file.write("Filter Settings file\n"
               "\n"
               "Equaliser: Generic\n"
               "Preamp: -3.0 dB\n"
               "Filter  1: ON  PK  Fc   42.0 Hz  Gain  -7.50 dB  Q  4.200\n"
               "Filter  2: ON  PK  Fc   63.0 Hz  Gain   3.00 dB  Q  2.000\n"
               "Filter  3: ON  PK  Fc  118.0 Hz  Gain  -5.50 dB  Q  6.500\n"
               "Filter  4: ON  PK  Fc  240.0 Hz  Gain  -2.80 dB  Q  1.800\n"
               "Filter  5: ON  PK  Fc  615.0 Hz  Gain   2.20 dB  Q  3.000\n"
               "Filter  6: ON  PK  Fc  1450 Hz   Gain  -4.00 dB  Q  5.000\n"
               "Filter  7: ON  PK  Fc  3300 Hz   Gain  -3.20 dB  Q  2.500\n"
               "Filter  8: ON  PK  Fc  7800 Hz   Gain   4.00 dB  Q  1.200\n"
               "Filter  9: OFF None\n"
               "Filter 10: OFF None\n");
    file.close();
    homeButton->click();
    EqFilterFiles* files = EqFilterFiles::instance();
    if (!files || !files->importFile(file.fileName())) {
        std::fprintf(stderr, "the EQ filter import failed\n");
        return false;
    }
    closeMessage();
    QEventWaiter wait(kSettleMs);
    return save(window->screen()->grabWindow(window->winId()), folder,
                QStringLiteral("page-home-eq-import"));
}

// The automatic EQ of the swept channel over the chart: two microphone
// positions, the car target and the fitted response.
bool takeAutoEq(const FrequencyScanPanel* scan, const QDir& folder)
{
    scan->waveControlBox()->autoEqButton()->click();
    AutoEqPanel* panel = scan->autoEqPanel();
    if (!panel)
        return false;
    QWidget* frame = panel->window();
    // Beside the chart, over the band editor, so that the curves stay in view.
    frame->move(scan->mapToGlobal(QPoint(scan->width() - frame->width() - 20, -frame->height() / 2)));
    panel->addPositionButton()->click();
    panel->targetBox()->setCurrentIndex(AutoEqPanel::CarTarget);
    emit panel->targetBox()->activated(AutoEqPanel::CarTarget);
    panel->fitButton()->click();
    QEventWaiter wait(kSettleMs);
    const bool ok = save(grabScreen(), folder, QStringLiteral("page-rta-autoeq"));
    frame->close();
    return ok;
}

// The alignment proposed from the speaker test's results, over the window,
// with the subwoofer left out; closed again without applying.
bool takeAlignPreview(SpeakerTestBox* testBox, const QDir& folder)
{
    testBox->alignButton()->click();
    Dialog* preview = testBox->alignPreview();
    if (!preview) {
        std::fprintf(stderr, "the alignment preview did not open\n");
        return false;
    }
    if (auto* content = qobject_cast<AlignmentPreview*>(preview->content())) {
        if (QCheckBox* subwoofer = content->includeBox(6))
            subwoofer->setChecked(false);
    }
    QEventWaiter wait(kSettleMs);
    const bool ok = save(grabScreen(), folder, QStringLiteral("page-rta-align"));
    preview->reject();
    return ok;
}

// The measurement page after a finished sweep of the first channel and after a
// finished speaker test.
bool takeMeasurements(QWidget* window, const QDir& folder)
{
    const RATInfoPage* page = MainPanel::instance()->measurePage();
    const auto saveWindow = [&](const char* name) {
        QEventWaiter wait(kSettleMs); // the result message closes, the curve completes
        return save(window->screen()->grabWindow(window->winId()), folder,
                    QLatin1String(name));
    };
    const FrequencyScanPanel* scan = page->frequencyScanPanel();
    scan->scanBoxes().first()->startButton()->click();
    // The curve is revealed point by point after the data has arrived.
    waitFor([scan] { return scan->spectrumBox()->sweepRecord().shown >= 399; }, kAppearMs);
    bool ok = saveWindow("page-rta-sweep");
    ok = takeAutoEq(scan, folder) && ok;
    SpeakerTestBox* testBox = page->speakerTestPanel()->testBox();
    testBox->startButton()->click();
    ok = saveWindow("page-rta-speakers") && ok;
    return takeAlignPreview(testBox, folder) && ok;
}

// Shows two more channels' curves on the response display and picks a band
// of the edited channel, so that its tag texts and own shape show.
void showResponse(QWidget* window)
{
    auto* panel = window->findChild<EQDisplayPanel*>();
    auto* switches = window->findChild<WaveSwitchBox*>();
    const OutputChannel* edited = DataManager::instance()->selectedChannel();
    if (!panel || !switches || !edited)
        return;
    for (int chn : {2, 4}) {
        if (chn < switches->buttons().size() && !switches->buttons().at(chn)->isChecked())
            switches->buttons().at(chn)->click();
    }
    constexpr int kPickedBand = 16;
    const EqDisplayMath::Filter band{edited->filterGain(kPickedBand), edited->filterFreq(kPickedBand),
                                     edited->filterQ(kPickedBand), edited->filterEnable(kPickedBand)};
    const QPoint handle =
        EqDisplayMath::handleCentre(panel->plot(), kPickedBand, band).toPoint();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, handle, panel->mapToGlobal(handle), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(panel, &event);
    }
}

// The home page again with the response display drawing the simple shapes
// of the settings, then back to the calculated response (the default) for
// the pictures that follow.
bool takeSimpleResponse(QWidget* window, const QDir& folder)
{
    auto* panel = window->findChild<EQDisplayPanel*>();
    if (!panel)
        return false;
    panel->setCalculated(false);
    QEventWaiter repaint(kSettleMs);
    const bool ok = save(window->screen()->grabWindow(window->winId()), folder,
                         QStringLiteral("page-home-simple"));
    panel->setCalculated(true);
    return ok;
}

// The main window on each of its pages (the ids of the page buttons). A page
// whose content is still the home page's has nothing of its own to show.
bool takePages(const QDir& folder, bool smallest)
{
    QWidget* window = nullptr;
    if (!waitFor([&] { return (window = visibleTopLevel("MainWindow")) != nullptr; }, kAppearMs)) {
        std::fprintf(stderr, "the main window did not appear\n");
        return false;
    }
    if (smallest)
        window->resize(window->minimumSize());
    QEventWaiter settle(kSettleMs);
    tuneEditedChannel();
    const QList<QButtonGroup*> groups = window->findChildren<QButtonGroup*>();
    const struct
    {
        int id;
        const char* name;
    } pages[] = {{2, "home"}, {3, "input"}, {5, "delay"}, {6, "mic"}, {4, "rta"}};
    bool ok = true;
    QImage home;
    QAbstractButton* homeButton = nullptr;
    for (const auto& page : pages) {
        QAbstractButton* button = nullptr;
        for (QButtonGroup* group : groups)
            button = button ? button : group->button(page.id);
        if (!button || !button->isVisible() || !button->isEnabled())
            continue; // the page does not exist for this model
        button->click();
        QEventWaiter wait(kSettleMs);
        if (home.isNull()) {
            homeButton = button;
            showResponse(window);
            QEventWaiter repaint(kSettleMs);
            home = pageContent();
        } else if (pageContent() == home) {
            std::printf("page %s: nothing of its own yet, not taken\n", page.name);
            continue;
        }
        ok = save(window->screen()->grabWindow(window->winId()), folder,
                  QStringLiteral("page-%1").arg(QLatin1String(page.name))) &&
             ok;
        if (smallest)
            continue;
        if (page.id == 2)
            ok = takeSimpleResponse(window, folder) && ok;
        if (page.id == 4)
            ok = takeMeasurements(window, folder) && ok;
    }
    return homeButton && (smallest || takeEqImport(window, homeButton, folder)) && ok;
}

// The model selection, after choosing the first model of the gallery so that
// its description shows.
bool takeSelection(const QDir& folder)
{
    QWidget* panel = nullptr;
    if (!waitFor([&] { return (panel = visibleTopLevel("StartPanel")) != nullptr; }, kAppearMs)) {
        std::fprintf(stderr, "the model selection did not appear\n");
        return false;
    }
    const QPointF picture = StartPanel::pictureSlot(0).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, picture, panel->mapToGlobal(picture), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(panel, &click);
    }
    QEventWaiter settle(kSettleMs);
    return save(panel->grab(), folder, QStringLiteral("model-selection"));
}

// The whole screen with the message that explains the denied access.
bool takeAccessDenied(const QDir& folder)
{
    if (!waitFor([] { return visibleTopLevel("QDialog") != nullptr; }, kAppearMs)) {
        std::fprintf(stderr, "no message appeared\n");
        return false;
    }
    QEventWaiter settle(kSettleMs);
    return save(grabScreen(), folder, QStringLiteral("access-denied"));
}

// The picker of this kind once its frame is on the screen, or null.
template <typename Content> Dialog* shownPicker()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<Dialog*>(widget);
        if (frame && frame->isVisible() && qobject_cast<Content*>(frame->content()))
            return frame;
    }
    return nullptr;
}

// Opens a picker (run modally by `open`), lets `fill` put an answer in,
// takes its picture and cancels it.
template <typename Content>
bool takePicker(const QDir& folder, const QString& name, const std::function<void()>& open,
                const std::function<void(Content*)>& fill)
{
    bool ok = false;
    QTimer::singleShot(0, [&] {
        Dialog* frame = nullptr;
        if (waitFor([&] { return (frame = shownPicker<Content>()) != nullptr; }, kAppearMs)) {
            fill(static_cast<Content*>(frame->content()));
            QEventWaiter settle(kSettleMs / 3);
            ok = save(frame->grab(), folder, name);
            frame->closeDialog(1);
        }
    });
    open();
    return ok;
}

// The slot buttons with slots 1, 3 and 6 occupied, 3 loaded (green) and 6
// the default scene (red); then both pickers.
bool takeScenes(const QDir& folder)
{
    QWidget* window = nullptr;
    if (!waitFor([&] { return (window = visibleTopLevel("MainWindow")) != nullptr; }, kAppearMs)) {
        std::fprintf(stderr, "the main window did not appear\n");
        return false;
    }
    QEventWaiter settle(kSettleMs);
    DataManager::instance()->setDefaultScene(5);
    QEventWaiter marked(kSettleMs / 3);
    auto* slotPanel = window->findChild<ReadWriteOptionBox*>();
    bool ok = slotPanel && save(slotPanel->grab(), folder, QStringLiteral("scene-slots"));
    ok = takePicker<SceneSelector>(
             folder, QStringLiteral("scene-selector"),
             [] { SceneSelector::pick(1, SceneSelector::tr("Import to scene ...")); },
             [](SceneSelector* selector) { selector->slotList()->setCurrentIndex(2); }) &&
         ok;
    ok = takePicker<SceneFileSelctor>(
             folder, QStringLiteral("scene-file-selector"),
             [] { SceneFileSelctor::pick(-1, SceneFileSelctor::tr("Select scene files ...")); },
             [](SceneFileSelctor* picker) {
                 for (int row : {0, 2, 5}) {
                     picker->pathEdit(row)->setText(
                         QDir::home().filePath(QStringLiteral("scenes/scene-%1.dspcfg").arg(row + 1)));
                 }
             }) &&
         ok;
    return ok;
}

// Grabs the screen once the next question shows, then answers it "Cancel".
void shootNextQuestion(const QDir& folder, const QString& name, bool& ok)
{
    QTimer::singleShot(0, [&folder, name, &ok] {
        Dialog* frame = nullptr;
        if (waitFor([&] { return (frame = shownPicker<OptionDialog>()) != nullptr; }, kAppearMs)) {
            QEventWaiter questionShown(kSettleMs / 3);
            ok = save(grabScreen(), folder, name) && ok;
            frame->closeDialog(1);
        } else {
            ok = false;
        }
    });
}

// The default tuning stored in slot A; speakers on the first outputs (front
// woofers, tweeters and mid-ranges, a sub) and that tuning stored in B; then
// CH3's context menu, the car plan, the question that switching off the
// tweeter's high-pass asks (answered "Cancel"), the notice while an EQ reset
// runs muted (the simulated answers slowed down so that it shows) and the
// question of a switch back to A, where CH1 and CH2 are tweeters without
// their high-pass (answered "Cancel").
bool takeProtection(const QDir& folder, SimSession& simulator)
{
    QWidget* window = nullptr;
    if (!waitFor([&] { return (window = visibleTopLevel("MainWindow")) != nullptr; }, kAppearMs)) {
        std::fprintf(stderr, "the main window did not appear\n");
        return false;
    }
    QEventWaiter settle(kSettleMs);
    DataManager* model = DataManager::instance();
    TuningSlots* slotPair = TuningSlots::instance();
    if (!slotPair)
        return false;
    slotPair->press(TuningSlots::A);
    const int types[] = {7, 8, 3, 4, 5, 6, 17};
    for (int chn = 0; chn < int(std::size(types)); ++chn)
        model->applySpeakerType(chn, types[chn], 0);
    slotPair->press(TuningSlots::B);
    OutputConfigBox* box = nullptr;
    for (OutputConfigBox* candidate : window->findChildren<OutputConfigBox*>())
        box = candidate->channel()->index() == 2 ? candidate : box;
    if (!box)
        return false;
    box->click();
    QMenu* menu = box->buildContextMenu();
    menu->popup(box->mapToGlobal(box->rect().center()));
    QEventWaiter menuShown(kSettleMs / 3);
    bool ok = save(grabScreen(), folder, QStringLiteral("speaker-menu"));
    menu->hide();

    CarPlanDialog* plan = CarPlanDialog::showPlan(window);
    QEventWaiter planShown(kSettleMs / 3);
    ok = save(grabScreen(), folder, QStringLiteral("car-plan")) && ok;
    plan->window()->close();

    shootNextQuestion(folder, QStringLiteral("tweeter-question"), ok);
    model->setEqEnable(kHighPassFilter, 0);

    simulator.backend().setLatency(simulator.port(), 40);
    QTimer::singleShot(kSettleMs / 2, [&] {
        ok = save(grabScreen(), folder, QStringLiteral("quiet-notice")) && ok;
    });
    model->resetEq();
    simulator.backend().setLatency(simulator.port(), 0);

    shootNextQuestion(folder, QStringLiteral("ab-question"), ok);
    slotPair->press(TuningSlots::A);
    return ok;
}

// A few edits, one of them undone, and both A/B slots stored; then the File
// menu with its undo and redo entries, and the A button's tooltip.
bool takeUndo(const QDir& folder)
{
    QWidget* window = nullptr;
    if (!waitFor([&] { return (window = visibleTopLevel("MainWindow")) != nullptr; }, kAppearMs)) {
        std::fprintf(stderr, "the main window did not appear\n");
        return false;
    }
    QEventWaiter settle(kSettleMs);
    TuningSlots* slotPair = TuningSlots::instance();
    EditHistory* history = EditHistory::instance();
    DataManager* model = DataManager::instance();
    TitleBar* bar = window->findChild<TitleBar*>();
    if (!slotPair || !history || !bar || !model->selectedChannel()) {
        std::fprintf(stderr, "no edit history or A/B slots\n");
        return false;
    }
    slotPair->press(TuningSlots::A);
    tuneEditedChannel();
    QEventWaiter tuned(kSettleMs);
    model->changeEqGain(10, 4.5);
    QEventWaiter edited(kSettleMs);
    model->setChannelDelay(model->selectedChannel()->index(), 1.5);
    QEventWaiter delayed(kSettleMs);
    history->undo();
    slotPair->press(TuningSlots::B);
    QEventWaiter switched(kSettleMs);

    std::unique_ptr<QMenu> menu(bar->buildFileMenu());
    menu->popup(bar->fileButton()->mapToGlobal(bar->fileButton()->rect().bottomLeft()));
    QEventWaiter menuShown(kSettleMs);
    bool ok = save(grabScreen(), folder, QStringLiteral("undo-menu"));
    menu->close();

    QPushButton* a = bar->tuningSlots()->button(TuningSlots::A);
    QToolTip::showText(a->mapToGlobal(QPoint(0, a->height())), a->toolTip(), a, {}, 60000);
    QEventWaiter tipShown(kSettleMs);
    ok = save(grabScreen(), folder, QStringLiteral("undo-ab")) && ok;
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QStringList modes = {"pages", "smallest", "selection", "access-denied", "scenes",
                               "protect", "undo"};
    if (argc != 3 || !modes.contains(mode)) {
        std::fprintf(stderr, "usage: plim_screenshots "
                             "pages|smallest|selection|access-denied|scenes|protect|undo "
                             "<folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(folder.path()))
        return 1;

    // The simulated amplifier outlives the application and its device link;
    // the model selection shows only without one.
    std::unique_ptr<SimSession> simulator;
    SimConfig config;
    if (mode == "scenes") {
        config.occupiedScenes = 0x0025;
        config.defaultScene = 2;
    }
    if (mode != "selection")
        simulator = std::make_unique<SimSession>(config);
    if (mode == "access-denied")
        simulator->backend().setAccessDenied(simulator->port(), true);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PLIM"));
    QApplication::setApplicationVersion(QStringLiteral(PLIM_VERSION));
    SysManager::create(&app);

    int result = 1;
    QTimer::singleShot(0, &app, [&] {
        const bool ok = mode == "pages"           ? takePages(folder, false)
                        : mode == "smallest"      ? takePages(folder, true)
                        : mode == "selection"     ? takeSelection(folder)
                        : mode == "scenes"        ? takeScenes(folder)
                        : mode == "protect"       ? takeProtection(folder, *simulator)
                        : mode == "undo"          ? takeUndo(folder)
                                                  : takeAccessDenied(folder);
        result = ok ? 0 : 1;
        QApplication::quit();
    });
    app.exec();
    return result;
}
