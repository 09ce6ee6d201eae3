/*
 * Lays out one checkable Speaker button per output channel over a fixed car plan and keeps each
 * button beside the SpeakerGroup its channel's speaker-type code maps to. The constructor builds
 * buttons and the 18 groups, and placeGroups puts each group at its spot whenever the frame is
 * resized. updateSpeakerState moves buttons between groups and hides groups left empty; it runs
 * after rescaling, after placement, on the third panel hook and, queued, on every speaker-type
 * change. The exclusive button group's check state follows the model's selected channel.
 */
#include "ui/home/SpeakerLocator.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/home/Speaker.h"
#include "ui/home/SpeakerGroup.h"
#include "ui/home/SpeakerTypes.h"

#include <QButtonGroup>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace {

// Position of each speaker-type code (index = code), -1 = none.
constexpr std::array<int, kSpeakerTypeMax + 1> kPositionOfType = {
    -1, 1, 4, 0, 3, 1, 4, 2, 5, 16, 17, 6, 9, 7, 10, 8, 11, 12, 14, 7, 10,
};

} // namespace

SpeakerLocator::SpeakerLocator(QWidget* parent)
    : QFrame(parent), m_buttonGroup(new QButtonGroup(this))
{
    DataManager* model = DataManager::instance();
    const int outputs = DevManager::instance()->outputs();
    for (int i = 0; i < outputs; ++i) {
        OutputChannel* channel = model->channel(i);
        // Stops at the first index without a channel, so no button exists for that index or any
        // after it.
        if (!channel)
            break;
        auto* speaker = new Speaker(channel, this);
        speaker->setObjectName("Speaker");
        speaker->hide();
        // The button id is the channel index.
        m_buttonGroup->addButton(speaker, i);
        m_speakers.append(speaker);
    }
    m_buttonGroup->setExclusive(true);
    for (int position = 0; position < kPositionCount; ++position)
        m_groups.append(new SpeakerGroup(position, this));

    // Sizes the frame and fonts, then sorts buttons into groups, before the first check state is
    // set.
    rescale();
    doSelectedChnChanged();
    connect(model, &DataManager::selectedChannelChanged, this,
            &SpeakerLocator::doSelectedChnChanged);
    // Only the third hook is given, so the panel refresh re-sorts the buttons.
    new PanelHooks(this, {{}, {}, [this] { updateSpeakerState(); }});
    // Queued, so the re-sort runs from the event loop after the change has been handled rather
    // than inside the emitting call.
    connect(model, &DataManager::speakerTypeChanged, this, &SpeakerLocator::updateSpeakerState,
            Qt::QueuedConnection);
}

int SpeakerLocator::positionOf(int speakerType)
{
    // Codes outside 0..20 would index past the table.
    if (speakerType < 0 || speakerType > kSpeakerTypeMax)
        return -1;
    return kPositionOfType[speakerType];
}

void SpeakerLocator::doSelectedChnChanged()
{
    const OutputChannel* selected = DataManager::instance()->selectedChannel();
    // The group is exclusive; lift that while clearing so no button stays on.
    m_buttonGroup->setExclusive(false);
    for (Speaker* speaker : m_speakers) {
        // Blocked so setting the check state emits nothing back from the button.
        const QSignalBlocker blocker(speaker);
        speaker->setChecked(speaker->channel() == selected);
    }
    m_buttonGroup->setExclusive(true);
}

void SpeakerLocator::updateSpeakerState()
{
    for (Speaker* speaker : m_speakers) {
        const int position = positionOf(speaker->channel()->speakerType());
        SpeakerGroup* target = position < 0 ? nullptr : m_groups.at(position);
        SpeakerGroup* old = speaker->group();
        // A button leaving its group is taken out of it, and a group emptied this way is hidden at
        // once.
        if (old && old != target) {
            old->removeMember(speaker);
            if (old->members().isEmpty())
                old->hide();
        }
        speaker->setGroup(target);
        if (!target) {
            speaker->hide();
            continue;
        }
        target->addMember(speaker);
        target->show();
        speaker->show();
    }
    const int outputs = DevManager::instance()->outputs();
    for (SpeakerGroup* group : m_groups) {
        // A group holding more members than there are outputs drops its first member, which is
        // hidden and left without a group.
        if (group->members().size() > outputs) {
            Speaker* first = group->members().first();
            group->removeMember(first);
            first->setGroup(nullptr);
            first->hide();
        }
        group->layoutMembers(m_zoom);
        group->setVisible(!group->members().isEmpty());
    }
}

int SpeakerLocator::x(double v) const
{
    // Truncates toward zero; for example 218 with sx 1.5 and zoom 2 gives 654.
    return int(v * Scale::sx() * m_zoom);
}

int SpeakerLocator::y(double v) const
{
    return int(v * Scale::sy() * m_zoom);
}

void SpeakerLocator::setZoom(double zoom)
{
    m_zoom = zoom;
    rescale();
}

void SpeakerLocator::rescale()
{
    setFixedSize(x(218), y(266));
    QFont buttonFont = Scale::font(9);
    // The pixel size follows the zoom but never drops below 1; for example 9 px at zoom 0.1 gives
    // 0, raised to 1.
    buttonFont.setPixelSize(std::max(1, int(buttonFont.pixelSize() * m_zoom)));
    for (Speaker* speaker : m_speakers)
        speaker->setFont(buttonFont);
    updateSpeakerState();
}

void SpeakerLocator::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Group geometry depends on the zoomed sizes, so it is recomputed on every resize, including
    // the ones setFixedSize in rescale causes.
    placeGroups();
}

void SpeakerLocator::placeGroups()
{
    // Every group is a square of side d taken from the vertical scale.
    const int d = y(12);
    // Stacks the given positions downward from top in steps of d; column({15, 17, 16}, x(105), 0)
    // puts 15 at 0, 17 at d and 16 at 2d.
    const auto column = [&](std::initializer_list<int> positions, int left, int top) {
        for (int position : positions) {
            m_groups.at(position)->setGeometry(left, top, d, d);
            m_groups.at(position)->layoutMembers(m_zoom);
            top += d;
        }
    };
    column({15, 17, 16}, x(105), 0);
    column({0, 1, 2}, x(50), y(50));
    column({3, 4, 5}, x(158), y(50));
    column({6, 7, 8}, x(50), y(150));
    column({9, 10, 11}, x(158), y(150));
    column({12}, x(65), y(230));
    // The 40-unit offset is scaled in floating point and truncated once, together with x(65).
    column({13}, int(x(65) + 40 * Scale::sx() * m_zoom), y(230));
    column({14}, x(143), y(230));
    // Members are re-laid inside their new group rectangles.
    updateSpeakerState();
}
