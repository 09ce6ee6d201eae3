/*
 * Shows one output channel's speaker test result with child widgets placed by hand instead of by a
 * layout. relayout() asks StateBoxLayout for the areas of the current size, scale and column side
 * and sets each child's geometry from them. setChannel() records the channel and its side, then
 * lays out and refreshes; rescale and resize end in relayout(), retranslate in syncDisplay(). The
 * text accessors derive what is shown from the channel's speaker test values, falling back to "--"
 * when the distance is not usable.
 */
#include "ui/measure/SpeakerStateBox.h"

#include "model/OutputChannel.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Shown in place of a value the amplifier did not measure usably.
const QString kNoValue = QStringLiteral("--");

} // namespace

SpeakerStateBox::SpeakerStateBox(QWidget* parent)
    : QFrame(parent), m_tag(new QPushButton(this)), m_number(new QLabel(this)),
      m_delay(new QPushButton(this)), m_delayUnit(new QLabel(this)),
      m_distance(new QPushButton(this)), m_distanceUnit(new QLabel(this)),
      m_polarity(new QPushButton(this))
{
    m_tag->setObjectName("CHButton");
    m_delay->setObjectName("Delay");
    m_distance->setObjectName("Distance");
    // Its checked state shows normal polarity, set in syncDisplay().
    m_polarity->setCheckable(true);
    // Display only: the buttons let the mouse through.
    for (QPushButton* button : {m_tag, m_delay, m_distance, m_polarity})
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
    (new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); }, {}}))->refreshAll();
}

void SpeakerStateBox::setChannel(OutputChannel* channel)
{
    m_channel = channel;
    // Index 3 gives false and a mirrored box in the right column; with no channel the box also
    // counts as right.
    m_leftColumn = channel && channel->index() % 2 == 0;
    relayout();
    syncDisplay();
}

void SpeakerStateBox::rescale()
{
    setMinimumWidth(Scale::x(226));
    m_tag->setFont(Scale::font(8));
    m_number->setFont(Scale::font(18));
    m_delay->setFont(Scale::font(14));
    m_distance->setFont(Scale::font(14));
    m_delayUnit->setFont(Scale::font(12));
    m_distanceUnit->setFont(Scale::font(12));
    m_polarity->setFont(Scale::font(11));
    relayout();
}

void SpeakerStateBox::retranslate()
{
    m_tag->setText(tr("CH"));
    m_delayUnit->setText(tr("ms"));
    m_distanceUnit->setText(tr("M"));
    syncDisplay();
}

void SpeakerStateBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    relayout();
}

void SpeakerStateBox::relayout()
{
    // Kept so areas() can expose the computed rectangles.
    m_areas = StateBoxLayout::forSize(size(), Scale::sx(), Scale::sy(), m_leftColumn);
    m_tag->setGeometry(m_areas.tag);
    m_number->setGeometry(m_areas.number);
    m_delay->setGeometry(m_areas.delay);
    m_delayUnit->setGeometry(m_areas.delayUnit);
    m_distance->setGeometry(m_areas.distance);
    m_distanceUnit->setGeometry(m_areas.distanceUnit);
    m_polarity->setGeometry(m_areas.polarity);
}

QString SpeakerStateBox::numberText() const
{
    // Index 0 gives "01" and index 11 gives "12"; with no channel the text is empty.
    return m_channel ? QString::asprintf("%02d", m_channel->index() + 1) : QString();
}

QString SpeakerStateBox::delayText() const
{
    // The delay shows only when the distance is usable, so a delay beside an unusable distance
    // still reads "--"; 3.04 ms shows as "3.0".
    if (!m_channel || !usableDistance(m_channel->speakerTestValue(SpeakerResult::DistanceM)))
        return kNoValue;
    return QString::number(m_channel->speakerTestValue(SpeakerResult::DelayMs), 'f', 1);
}

QString SpeakerStateBox::distanceText() const
{
    if (!m_channel)
        return QString();
    const std::optional<double> metres =
        usableDistance(m_channel->speakerTestValue(SpeakerResult::DistanceM));
    // 4.26 m shows as "4.3"; unlike the delay, no channel gives an empty text instead of "--".
    return metres ? QString::number(*metres, 'f', 1) : kNoValue;
}

bool SpeakerStateBox::isPolarityNormal() const
{
    // Only a phase of exactly 0.0 counts as normal, so 180 reads reversed; with no channel the
    // polarity reads normal.
    return !m_channel || m_channel->speakerTestValue(SpeakerResult::PhaseDeg) == 0.0;
}

QString SpeakerStateBox::polarityText() const
{
    return isPolarityNormal() ? tr("N") : tr("R");
}

void SpeakerStateBox::syncDisplay()
{
    // Without a channel the texts shown last stay unchanged.
    if (!m_channel)
        return;
    const bool measured =
        usableDistance(m_channel->speakerTestValue(SpeakerResult::DistanceM)).has_value();
    m_number->setText(numberText());
    m_delay->setText(delayText());
    m_distance->setText(distanceText());
    m_polarity->setText(polarityText());
    m_polarity->setChecked(isPolarityNormal());
    // An empty tooltip removes it once a usable distance exists.
    setToolTip(measured ? QString() : tr("No usable distance was measured for this speaker."));
}
