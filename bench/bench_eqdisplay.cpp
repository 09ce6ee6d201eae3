// Paint cost of the EQ response display with all twelve channels shown and
// every band active, at 1169 x 750 and at twice that: a repaint when nothing
// changed (an expose), the whole picture composed again from the kept curves
// (a channel hidden or shown), a repaint after every channel changed (all
// curves and the picture built again), and one drag step (a band of a two-channel group
// moved, its curves rebuilt, the panel repainted). Medians over many paints,
// for the simple and the calculated drawing.
//
// With `--pictures <folder>` it also writes every measured state's picture
// (before the drag, and with the dragged band picked) as PNG files, to compare
// the drawing pixel by pixel before and after a change to the painting.

#include "BenchStats.h"
#include "app/SysManager.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/HidBackend.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "params/DspParamBlock.h"
#include "sim/SimHidBackend.h"
#include "ui/home/EQDisplayPanel.h"
#include "ui/logic/EqDisplayMath.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr quint32 kTwelveOutputs = ModelTable::kKestaM;
constexpr int kPaints = 60;
constexpr int kDragBand = 17;

// Every band of every channel active with its own gain and Q; both crossovers on.
void fillChannels()
{
    DSPDevice* device = DSPDevice::instance();
    for (int chn = 0; chn < kMaxOutputChannels; ++chn) {
        for (int band = 0; band < kEqBands; ++band) {
            const double gain = ((band * 7 + chn * 3) % 19) - 9.0;
            device->setFilter(chn, band, kEqBandFrequencies[band], gain, 1.0 + (band % 5) * 0.8);
            device->setFilterEnable(chn, band, 1.0);
        }
        device->setFilter(chn, kHighPassFilter, 40 + chn * 5, -24.0, 0.7071067690849304);
        device->setFilter(chn, kLowPassFilter, 12000 - chn * 300, -12.0, 0.7071067690849304);
    }
}

void mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Milliseconds of the process's processor time (every thread's), which a
// shared host's other work does not lengthen as it does the wall-clock time.
double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct PaintTime
{
    double wallMs;
    double processorMs;
};

// Milliseconds per paint, wall-clock and processor time: medians of kPaints,
// each running `before` first.
template <typename Step>
PaintTime timePaints(EQDisplayPanel& panel, QImage& image, Step before)
{
    std::vector<double> times;
    std::vector<double> processor;
    for (int i = 0; i < kPaints; ++i) {
        QElapsedTimer clock;
        const double cpuStart = processorMs();
        clock.start();
        before(i);
        panel.render(&image);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        processor.push_back(processorMs() - cpuStart);
    }
    return {median(times), median(processor)};
}

// Writes the panel's picture as <folder>/<drawing>-<width>-<state>.png.
void savePicture(EQDisplayPanel& panel, const QString& folder, const char* state)
{
    if (folder.isEmpty())
        return;
    const QString name = QStringLiteral("%1-%2-%3.png")
                             .arg(panel.isCalculated() ? "calculated" : "simple")
                             .arg(panel.width())
                             .arg(state);
    panel.grab().toImage().save(QDir(folder).filePath(name));
}

void run(EQDisplayPanel& panel, QSize size, const QString& pictures)
{
    panel.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const PaintTime full = timePaints(panel, image, [](int) {});
    savePicture(panel, pictures, "shown");
    // One channel hidden and shown in turn: the whole picture composed again
    // from the kept curves (as after another pick or a resize of nothing else).
    const PaintTime whole = timePaints(panel, image, [&panel](int i) {
        QVector<bool> switches(kMaxOutputChannels, true);
        switches[kMaxOutputChannels - 1] = i % 2 != 0;
        panel.setSwitchesState(switches);
    });
    panel.setSwitchesState(QVector<bool>(kMaxOutputChannels, true));
    const PaintTime cold = timePaints(panel, image, [](int i) {
        DSPDevice* device = DSPDevice::instance();
        for (int chn = 0; chn < kMaxOutputChannels; ++chn)
            device->setFilter(chn, 0, kEqBandFrequencies[0], (i % 2) ? 3.0 : -3.0, 1.0);
    });

    // Drag the 1 kHz band of channel 1 (group of channels 1 and 2) up and down.
    DataManager* model = DataManager::instance();
    const EqDisplayMath::Plot& plot = panel.plot();
    const EqDisplayMath::Filter band{model->filterGain(0, kDragBand), model->filterFreq(0, kDragBand),
                                     model->filterQ(0, kDragBand), model->filterEnable(0, kDragBand)};
    const QPoint handle = EqDisplayMath::handleCentre(plot, kDragBand, band).toPoint();
    mouse(&panel, QEvent::MouseButtonPress, handle, Qt::LeftButton);
    const PaintTime drag = timePaints(panel, image, [&](int i) {
        const QPoint to(handle.x() + (i % 40) - 20, handle.y() + (i % 20) - 10);
        mouse(&panel, QEvent::MouseMove, to, Qt::LeftButton);
    });
    mouse(&panel, QEvent::MouseButtonRelease, handle, Qt::NoButton);
    savePicture(panel, pictures, "dragged");
    std::printf("%-10s %4d x %4d: repaint unchanged %.3f ms, whole picture %.3f ms, every channel "
                "changed %.3f ms, drag step %.3f ms (median of %d; processor time %.3f / %.3f / "
                "%.3f / %.3f ms)\n",
                panel.isCalculated() ? "calculated" : "simple", size.width(), size.height(),
                full.wallMs, whole.wallMs, cold.wallMs, drag.wallMs, kPaints, full.processorMs,
                whole.processorMs, cold.processorMs, drag.processorMs);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype picturesAt = args.indexOf(QStringLiteral("--pictures"));
    const QString pictures = picturesAt > 0 && picturesAt + 1 < args.size() ? args.at(picturesAt + 1)
                                                                            : QString();
    if (!pictures.isEmpty())
        QDir().mkpath(pictures);
    SimHidBackend backend; // no amplifier: the program's own block
    HidBackend::install(&backend);
    SysManager::create(&app);
    DevManager::instance()->setSelectedModel(kTwelveOutputs);
    fillChannels();
    DataManager* model = DataManager::instance();
    model->setSelectedChannel(model->channel(1));
    model->setEqChannels({model->channel(0), model->channel(1)});

    EQDisplayPanel panel;
    panel.setSwitchesState(QVector<bool>(kMaxOutputChannels, true));
    for (bool calculated : {false, true}) {
        panel.setCalculated(calculated);
        run(panel, QSize(1169, 750), pictures);
        run(panel, QSize(2338, 1500), pictures);
    }
    return 0;
}
