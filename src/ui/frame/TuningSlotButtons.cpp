#include "ui/frame/TuningSlotButtons.h"

#include "model/TuningSlots.h"
#include "ui/base/Scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr int kButtonWidth = 22;

} // namespace

TuningSlotButtons::TuningSlotButtons(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (TuningSlots::Slot slot : {TuningSlots::A, TuningSlots::B}) {
        auto* button = new QPushButton(TuningSlots::name(slot), this);
        button->setObjectName(QStringLiteral("TuningSlot%1").arg(TuningSlots::name(slot)));
        button->setCheckable(true);
        // The tooltip is written when it is about to show: the count of
        // differing values follows every edit.
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, slot] {
            // Looked up at each press: the core may have been built anew.
            if (TuningSlots* tunings = TuningSlots::instance())
                tunings->press(slot);
            syncDisplay();
        });
        layout->addWidget(button);
        m_buttons[slot] = button;
    }
    if (TuningSlots* tunings = TuningSlots::instance())
        connect(tunings, &TuningSlots::changed, this, &TuningSlotButtons::syncDisplay);
    syncDisplay();
}

void TuningSlotButtons::syncDisplay()
{
    const TuningSlots* tunings = TuningSlots::instance();
    for (TuningSlots::Slot slot : {TuningSlots::A, TuningSlots::B}) {
        m_buttons[slot]->setChecked(tunings && tunings->current() == slot);
        const QString summary = tunings ? tunings->summary(slot) : QString();
        m_buttons[slot]->setToolTip(summary);
        m_buttons[slot]->setAccessibleDescription(summary);
    }
}

// Narrow: the title bar is full at the window's default width, and one
// letter needs little room.
void TuningSlotButtons::resizeContents()
{
    for (QPushButton* button : m_buttons) {
        button->setFont(Scale::font(12, true));
        button->setFixedWidth(Scale::x(kButtonWidth));
    }
}

bool TuningSlotButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::LanguageChange)
        syncDisplay();
    return QWidget::eventFilter(watched, event);
}
