#pragma once

// What the scene tests share: the whole program against a simulated
// amplifier (ProgramRig) with a scripted prompt, pickers answered by the test,
// and the simulated slots.

#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "params/DspParamBlock.h"
#include "sim/SimAmplifier.h"
#include "support/ProgramRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/frame/Dialog.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace SceneTest {

inline SimAmplifier::Config amplifier(int productId, quint16 occupied, int defaultScene = 0,
                                      quint32 model = ModelTable::kKestaM)
{
    SimAmplifier::Config config;
    config.modelCode = model;
    config.productId = productId;
    config.occupiedScenes = occupied;
    config.defaultScene = defaultScene;
    config.featureCaps = 0;
    return config;
}

// The program with its dialogs replaced by a scripted prompt, and the
// simulated amplifiers plugged into it one at a time.
class SceneRig : public ProgramRig
{
public:
    void start() { ProgramRig::start(&prompt); }

    // Also forgets what the prompt was asked during the load.
    SimAmplifier* connect(const SimAmplifier::Config& config)
    {
        SimAmplifier* amp = ProgramRig::connect(config);
        prompt.messages.clear();
        prompt.questions.clear();
        return amp;
    }

    UCharBuffer slot(int s) const
    {
        return amplifier()->withState([s](SimState& state) { return state.scenes[s]; });
    }
    void setSlot(int s, const UCharBuffer& section)
    {
        amplifier()->withState([&](SimState& state) { state.scenes[s] = section; });
    }
    quint32 slotMask() const
    {
        return amplifier()->withState(
            [](SimState& state) { return quint32(state.area.block.settings.sceneMask); });
    }

    ScriptedPrompt prompt;
};

// A channel section unlike the defaults, with values the amplifier accepts
// and the crossover types it expects.
inline UCharBuffer distinctSection(const UCharBuffer& base, float gainDb)
{
    UCharBuffer section = base;
    auto* channels = reinterpret_cast<ChannelParams*>(section.data());
    for (int c = 0; c < kMaxOutputChannels; ++c) {
        channels[c].gainDb = gainDb;
        channels[c].filters[kHighPassFilter].type = 3.0f;
        channels[c].filters[kLowPassFilter].type = 4.0f;
    }
    channels[1].filters[4].freqHz = 333.0f;
    return section;
}

// The frame of a picker of this kind once it is on the screen, or null.
template <typename Content> Dialog* shownPicker(Content** content = nullptr)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<Dialog*>(widget);
        if (!frame || !frame->isVisible())
            continue;
        if (auto* picker = qobject_cast<Content*>(frame->content())) {
            if (content)
                *content = picker;
            return frame;
        }
    }
    return nullptr;
}

// Answers the next picker of this kind when it shows: act gets the picker and
// its frame's title and clicks what the user would. Returns the polling timer.
template <typename Content>
QTimer* answerPicker(std::function<void(Content*, const QString& title)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        Content* picker = nullptr;
        Dialog* frame = shownPicker<Content>(&picker);
        if (!frame)
            return;
        timer->stop();
        timer->deleteLater();
        act(picker, frame->title());
    });
    timer->start();
    return timer;
}

} // namespace SceneTest
