/*
 * Builds the speaker test's middle box: a pad with a level slider, Start and Align, and one
 * speaker button per channel placed by hand on a map. relayout() computes the SpeakerMap for the
 * current size and scale, puts the pad in it and places each speaker from its channel's measured
 * distance. paintEvent() draws the grid, a bar from each speaker toward the pad's centre and a
 * fading band down that centre. Start runs the test through the shared MeasurementRun and
 * re-places the speakers; Align opens an alignment proposal from the model's results. Both buttons
 * follow the running flag, and Align also follows the model's speaker and connection state.
 */
#include "ui/measure/SpeakerTestBox.h"

#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "model/TimeAlignment.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/Slider.h"
#include "ui/frame/AlignmentFlow.h"
#include "ui/frame/Dialog.h"
#include "ui/measure/MeasurementRun.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The slider starts at 50 of its 0 to 100 range, and the value label shows the same.
constexpr double kInitialLevel = 50.0;

// The speaker test's results of the current model's channels: distances and
// whether each was measured reversed.
struct TestResults
{
    QList<double> distancesM;
    QList<bool> reversed;
};

// Reads channel indexes 0 to outputCount-1 from the model; both lists share that length and order,
// and any phase other than exactly 0.0 counts as reversed.
TestResults testResults()
{
    const DataManager* model = DataManager::instance();
    TestResults results;
    for (int chn = 0; chn < model->outputCount(); ++chn) {
        results.distancesM.append(model->speakerTestValue(chn, SpeakerResult::DistanceM));
        results.reversed.append(model->speakerTestValue(chn, SpeakerResult::PhaseDeg) != 0.0);
    }
    return results;
}

} // namespace

SpeakerTestBox::SpeakerTestBox(QWidget* parent)
    : QFrame(parent), m_pad(new QFrame(this)), m_gain(new QLabel(m_pad)),
      m_value(new QLabel(m_pad)), m_slider(new Slider(m_pad)), m_start(new QPushButton(m_pad)),
      m_align(new QPushButton(m_pad))
{
    // The speakers are children of the box, not of the pad, so their geometry is in the box's
    // coordinates.
    for (int i = 0; i < kSpeakerChannels; ++i) {
        auto* speaker = new QPushButton(this);
        speaker->setObjectName("Speaker");
        m_speakers.append(speaker);
    }
    m_pad->setObjectName("GainVolumePad");
    m_gain->setObjectName("GainLabel");
    m_start->setObjectName("StartButton");
    m_align->setObjectName("AlignButton");
    m_gain->setAlignment(Qt::AlignCenter);
    m_value->setAlignment(Qt::AlignCenter);

    m_slider->setOrientation(Qt::Vertical);
    m_slider->setRange(0, 100);
    m_slider->setTicksVisible(false);
    m_slider->setGroovePixmap(QPixmap("://images/gain-slider-backgrund.png"));
    m_slider->setHandlePixmap(QPixmap("://images/gain-slider-handle.png"));
    m_slider->setPagePixmaps(QPixmap(), QPixmap("://images/gain-slider-subpage.png"));
    m_slider->setValue(kInitialLevel);
    m_value->setText(QString::number(kInitialLevel));

    auto* layout = new QVBoxLayout(m_pad);
    layout->addWidget(m_gain);
    layout->addWidget(m_value);
    layout->addWidget(m_slider, 1);
    // This zero spacing is the spacer at layout index 3 that rescale() resizes; adding a widget
    // above it would shift that index.
    layout->addSpacing(0);
    layout->addWidget(m_start);
    layout->addWidget(m_align);

    connect(m_slider, &Slider::valueChanged, this, &SpeakerTestBox::doSliderValueChanged);
    connect(m_start, &QPushButton::clicked, this, &SpeakerTestBox::startTest);
    connect(m_align, &QPushButton::clicked, this, &SpeakerTestBox::align);
    connect(MeasurementRun::instance(), &MeasurementRun::runningChanged, this,
            &SpeakerTestBox::followRun);
    // The signal reports only later changes, so the current state is applied here.
    followRun(MeasurementRun::instance()->isRunning());
    auto* hooks = new PanelHooks(
        this, {[this] { rescale(); }, [this] { retranslate(); }, [this] { syncAlign(); }});
    // Speaker results and the connection state can change the distances and the channel count that
    // Align depends on.
    hooks->syncOn(&DataManager::speakerStateChanged);
    hooks->syncOn(&DataManager::connectStateChanged);
    hooks->refreshAll();
}

void SpeakerTestBox::rescale()
{
    // Square buttons sized by the vertical scale.
    for (QPushButton* speaker : m_speakers)
        speaker->setFixedSize(Scale::y(16), Scale::y(16));
    m_slider->setHandleMargins(-Scale::y(6), -Scale::y(4), -Scale::y(6), -Scale::y(4));
    m_slider->setGrooveMargins(-Scale::x(8), 0, -Scale::x(8), 0);
    m_start->setMinimumHeight(Scale::y(20));
    m_align->setMinimumHeight(Scale::y(20));
    auto* layout = static_cast<QVBoxLayout*>(m_pad->layout());
    layout->setContentsMargins(Scale::x(5), Scale::y(6), Scale::y(5), Scale::y(8));
    layout->setSpacing(Scale::y(5));
    // The spacer between the slider and Start.
    if (QSpacerItem* spacer = layout->itemAt(3)->spacerItem())
        spacer->changeSize(20, Scale::y(3));
    // changeSize() alone does not make the layout recompute, so it is invalidated for the new
    // spacer height.
    layout->invalidate();
    for (QWidget* widget : std::initializer_list<QWidget*>{m_gain, m_value, m_start, m_align})
        widget->setFont(Scale::font(12));
    relayout();
}

void SpeakerTestBox::retranslate()
{
    m_gain->setText(tr("GAIN"));
    m_start->setText(tr("Start"));
    m_align->setText(tr("Align"));
    m_align->setToolTip(tr("Proposes delays and phases that align the speakers, from the "
                           "distances of the last speaker test"));
    for (int i = 0; i < m_speakers.size(); ++i)
        m_speakers.at(i)->setAccessibleName(tr("Speaker %1").arg(i + 1));
}

void SpeakerTestBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    relayout();
}

void SpeakerTestBox::relayout()
{
    m_map = SpeakerMap::forSize(size(), Scale::sx(), Scale::sy());
    m_pad->setGeometry(m_map.pad);
    placeSpeakers();
}

void SpeakerTestBox::placeSpeakers()
{
    DataManager* model = DataManager::instance();
    for (int j = 0; j < m_speakers.size(); ++j) {
        const OutputChannel* channel = model->channel(j);
        // A channel the model lacks is placed as if measured at 0 m.
        const double metres = channel ? channel->speakerTestValue(SpeakerResult::DistanceM) : 0.0;
        m_speakers.at(j)->setGeometry(m_map.speakerRect(j, metres));
    }
    update();
}

void SpeakerTestBox::doSliderValueChanged(qreal value)
{
    // Rounded to a whole number, so 62.6 shows as "63".
    m_value->setText(QString::number(value, 'f', 0));
}

void SpeakerTestBox::followRun(bool running)
{
    m_start->setEnabled(!running);
    syncAlign();
}

void SpeakerTestBox::syncAlign()
{
    // Align needs at least one usable distance and no active run; with no channels the list is
    // empty and any_of gives false.
    const QList<double> distances = testResults().distancesM;
    const bool anyUsable =
        std::any_of(distances.cbegin(), distances.cend(), TimeAlignment::isUsableDistance);
    m_align->setEnabled(anyUsable && !MeasurementRun::instance()->isRunning());
}

void SpeakerTestBox::align()
{
    const TestResults results = testResults();
    // Held in a QPointer, so alignPreview() turns null once the dialog is destroyed.
    m_preview = AlignmentFlow::open(results.distancesM, results.reversed, window());
}

void SpeakerTestBox::startTest()
{
    // The lambda captures the level value and not the box, because the box may be deleted while
    // the test waits.
    const double level = m_slider->value();
    // The test waits inside; the box may be gone when it returns.
    const QPointer<SpeakerTestBox> self(this);
    MeasurementRun::instance()->run(
        [level] { return DataManager::instance()->startSpeakerTest(level); });
    if (self)
        placeSpeakers();
}

void SpeakerTestBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const SpeakerMap& m = m_map;
    painter.setPen(QColor(0, 0, 0, 40));
    // kRows+1 horizontal and kColumns+1 vertical lines, so the grid is closed on every edge.
    for (int r = 0; r <= SpeakerMap::kRows; ++r)
        painter.drawLine(m.left, m.top + r * m.rowHeight, m.right, m.top + r * m.rowHeight);
    for (int c = 0; c <= SpeakerMap::kColumns; ++c)
        painter.drawLine(m.left + c * m.columnWidth, m.top, m.left + c * m.columnWidth, m.bottom);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int radius = Scale::y(4);
    const int centre = m.pad.center().x();
    for (int j = 0; j < m_speakers.size(); ++j) {
        const QRect button = m_speakers.at(j)->geometry();
        painter.setBrush(QColor(0, 0, 0, 30));
        painter.drawRect(QRect(QPoint(0, button.top()), QPoint(width() - 2, button.bottom())));
        // Odd indexes draw the bar from the pad's centre to the speaker's right edge, even ones
        // from its left edge to the centre, so every bar meets the centre line.
        const QRect bar = j % 2 ? QRect(QPoint(centre, button.top()), button.bottomRight())
                                : QRect(button.topLeft(), QPoint(centre, button.bottom()));
        painter.setBrush(QColor(147, 21, 246));
        // Shrunk by the radius at top and bottom so the rounded bar sits inside the speaker's row.
        painter.drawRoundedRect(bar.adjusted(0, radius, 0, -radius), radius, radius);
    }

    const int halfBand = Scale::x(60);
    // A horizontal gradient over 120 scaled units centred on the pad: transparent at both ends,
    // black in the middle, filled down the full height.
    QLinearGradient band(centre - halfBand, 0, centre + halfBand, 0);
    band.setColorAt(0, Qt::transparent);
    band.setColorAt(0.5, Qt::black);
    band.setColorAt(1, Qt::transparent);
    painter.fillRect(QRect(centre - halfBand, 0, 2 * halfBand, height()), band);
}
