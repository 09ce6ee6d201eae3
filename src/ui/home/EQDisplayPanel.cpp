/*
 * Draws the EQ response of every switched-on output channel and lets the mouse pick, drag and turn
 * the EQ group's handles. The picture is built from a cached axes image with each channel's curve
 * layer (CurveCache runs) and its handle marks (m_marks) laid on top. Model signals reach
 * syncDisplay through PanelHooks, which schedules a repaint. paintEvent then compares
 * pictureInputs with the inputs of the last picture. It either composes the whole picture again or
 * renews only the strips a changed channel touched. Mouse presses pick a handle, moves and wheel
 * turns send edits to the model's group operations, and release sends a crossover drag's last
 * frequency.
 */
#include "ui/home/EQDisplayPanel.h"

#include "base/StoredKey.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/logic/ChannelColor.h"
#include "ui/logic/CurveLayer.h"
#include "ui/logic/DirtyArea.h"
#include "ui/logic/PathPart.h"

#include <QButtonGroup>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace EqDisplayMath;

namespace {

// Used for the tags, the handle dots, their joining lines and the picked handle's texts.
const QColor kHandleColor(109, 15, 242);
// Translucent fill of the plot between the axes, from the kDbMax row to the kDbMin row.
const QColor kBackground(116, 110, 144, 40);
// Pen for the horizontal grid line drawn at each labelled dB value.
const QColor kGridColor(255, 255, 255, 100);
// Frequencies that get a long tick and a number under the plot; the other band frequencies get a
// short tick only.
constexpr int kLabelFrequencies[] = {20,   30,   50,   100,  200,  300,  500,
                                     1000, 2000, 3000, 5000, 10000, 20000};
// The picture is renewed in strips of this many columns: a strip's handles are
// drawn once, clipped to its changed rows.
constexpr int kStripWidth = 96;
// A crossover drag sends only every this many moves; its release sends the last.
constexpr int kSendEvery = 8;
// angleDelta units in one wheel notch; the remainder below it is kept for the next event.
constexpr int kWheelNotch = 120;
// Added to a band's Q per notch.
constexpr double kQStep = 0.1;
// Added per notch to a crossover's slope, which the model keeps in the filter's gain.
constexpr double kSlopeStep = 6.0;
// The drawing kept between runs.
const QString kCalculatedValue = QStringLiteral("calculated");
// Any stored text other than this value reads as the calculated drawing.
const QString kSimpleValue = QStringLiteral("simple");
const StoredKey<QString> kDrawing(QStringLiteral("Display/ResponseCurve"), kCalculatedValue);

// Shorthand for the model singleton; shownChannelCount and paintEvent allow it to be null, the
// other callers do not.
DataManager* model()
{
    return DataManager::instance();
}

// Exact match against the short table, so only those integer frequencies get labels.
bool isLabelFrequency(int freq)
{
    return std::find(std::begin(kLabelFrequencies), std::end(kLabelFrequencies), freq) !=
           std::end(kLabelFrequencies);
}

// Takes the colour by value and returns the changed copy.
QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// The translucent fill under a channel's curve.
QColor areaColor(int chn)
{
    return withAlpha(channelColor(chn), 30);
}

} // namespace

// m_curves holds one cache per possible channel, so m_curves[chn] is valid for any index below
// kMaxOutputChannels.
EQDisplayPanel::EQDisplayPanel(QWidget* parent)
    : QFrame(parent), m_curves(kMaxOutputChannels)
{
    // Each channel's colours are fixed: their pixels are worked out once.
    for (int chn = 0; chn < kMaxOutputChannels; ++chn) {
        m_curves[chn].curvePixel = CurveLayer::pixelOf(channelColor(chn));
        m_curves[chn].areaPixel = CurveLayer::pixelOf(areaColor(chn));
    }
    m_simpleBtn = new QPushButton(this);
    m_calculatedBtn = new QPushButton(this);
    auto* drawings = new QButtonGroup(this);
    // The group makes the two buttons exclusive; NoFocus keeps a click on them from taking
    // keyboard focus from the panel.
    for (QPushButton* button : {m_simpleBtn, m_calculatedBtn}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        drawings->addButton(button);
    }
    // The calculated drawing is what the amplifier does: it is the default, and
    // a stored choice of the simple shapes stays.
    const bool calculated = kDrawing.read() != kSimpleValue;
    (calculated ? m_calculatedBtn : m_simpleBtn)->setChecked(true);
    // Connected after the initial check, so starting up never writes the setting. Because the
    // group is exclusive, checking either button toggles this one, so one handler covers both.
    connect(m_calculatedBtn, &QPushButton::toggled, this, [this](bool on) {
        kDrawing.write(on ? kCalculatedValue : kSimpleValue);
        invalidateCurves();
        update();
    });
    // The hooks call rescale on scale changes, retranslate on language changes and syncDisplay on
    // the model signals given to syncOn.
    m_hooks = new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                                    [this] { syncDisplay(); }});
    // Filter or EQ group changes can remove the picked handle, so they go through syncDisplay
    // rather than a bare update.
    m_hooks->syncOn(&DataManager::eqParamChanged);
    m_hooks->syncOn(&DataManager::eqChannelChanged);
    m_hooks->refreshAll();
}

// The tag and dot images are sized by the scale, so both caches are dropped; updatePlot then lays
// the plot out again.
void EQDisplayPanel::rescale()
{
    setMinimumHeight(Scale::y(210));
    setFont(Scale::font(11));
    for (QPushButton* button : {m_simpleBtn, m_calculatedBtn}) {
        button->setFont(Scale::font(10));
        button->setFixedSize(Scale::x(78), Scale::y(20));
    }
    m_tagImages.clear();
    m_handleDot = QImage();
    updatePlot();
}

// The tags hold translated text (HPF, LPF), so their cache is dropped with the axes; the next
// paint composes the whole picture.
void EQDisplayPanel::retranslate()
{
    m_simpleBtn->setText(tr("Simple"));
    m_simpleBtn->setToolTip(tr("Draw each filter as a simple shape of its settings"));
    m_calculatedBtn->setText(tr("Calculated"));
    m_calculatedBtn->setToolTip(tr("Draw the response the filters give"));
    m_tagImages.clear();
    m_axes = QImage();
    m_pictureValid = false;
    update();
}

// The grid is cleared so ensureGrid builds it for the new plot. The buttons are placed last
// because their position is read from the new m_plot.
void EQDisplayPanel::updatePlot()
{
    m_plot = Plot::of(size(), Scale::sx(), Scale::sy());
    m_grid = {};
    m_axes = QImage();
    invalidateCurves();
    placeModeButtons();
}

// Every curve is recomputed on its next curveOf and the next paint redraws the whole picture.
void EQDisplayPanel::invalidateCurves()
{
    for (CurveCache& cache : m_curves)
        cache.valid = false;
    m_pictureValid = false;
}

// The toggle sits in the plot's top right corner, above the +15 dB line's
// right end where curves rarely go.
void EQDisplayPanel::placeModeButtons()
{
    // Three scaled pixels below the kDbMax row, and four left of the right axis.
    const int top = int(m_plot.y(kDbMax)) + Scale::y(3);
    const int right = m_plot.axisRight - Scale::x(4);
    m_calculatedBtn->move(right - m_calculatedBtn->width(), top);
    // The simple button sits directly left of the calculated one on the same row.
    m_simpleBtn->move(m_calculatedBtn->x() - m_simpleBtn->width(), top);
}

bool EQDisplayPanel::isCalculated() const
{
    return m_calculatedBtn->isChecked();
}

// Blocking the calculated button's signal keeps the toggle handler from storing the choice.
// Checking the simple button unchecks the calculated one through the group, and that toggled
// signal is blocked too.
void EQDisplayPanel::setCalculated(bool calculated)
{
    if (calculated == isCalculated())
        return;
    {
        const QSignalBlocker blocker(m_calculatedBtn);
        (calculated ? m_calculatedBtn : m_simpleBtn)->setChecked(true);
    }
    invalidateCurves();
    update();
}

// The grid is only used by the calculated drawing. It is rebuilt when empty or made for another
// sample rate, and a new grid makes every cached curve stale.
void EQDisplayPanel::ensureGrid()
{
    const double rate = model()->sampleRateHz();
    if (!isCalculated() || (m_grid.size() > 0 && m_grid.sampleRateHz() == rate))
        return;
    m_grid = responseGrid(m_plot, rate);
    invalidateCurves();
}

// Copies the switches and checks the pick against them, since a switched-off channel cannot keep
// it.
void EQDisplayPanel::setSwitchesState(const QVector<bool>& states)
{
    m_switches = states;
    syncDisplay();
}

void EQDisplayPanel::syncDisplay()
{
    // A pick whose channel left the EQ group, was switched off or whose handle no longer exists is
    // dropped.
    if (m_selChannel >= 0 && !isPickValid()) {
        m_selChannel = -1;
        m_selBand = -1;
    }
    update();
}

// --- model look-ups ---------------------------------------------------------

int EQDisplayPanel::shownChannelCount() const
{
    const DataManager* dm = model();
    const int outputs = dm ? dm->outputCount() : 0;
    // The smallest of the three, so indices below it are valid for m_switches, the model and
    // m_curves; a null model gives 0.
    return std::min({int(m_switches.size()), outputs, int(kMaxOutputChannels)});
}

bool EQDisplayPanel::isShown(int chn) const
{
    // The range check comes first so at() is never out of bounds.
    return chn >= 0 && chn < shownChannelCount() && m_switches.at(chn);
}

bool EQDisplayPanel::isPickable(int chn) const
{
    // Only channels that are shown and in the model's EQ group can be picked.
    return isShown(chn) && model()->eqChannels().contains(model()->channel(chn));
}

bool EQDisplayPanel::isPickValid() const
{
    // The band must also still have a handle with its current values.
    return isPickable(m_selChannel) && m_selBand >= 0 && m_selBand < kFilters &&
           hasHandle(m_selBand, filtersOf(m_selChannel).at(m_selBand));
}

// Reads every band's gain, frequency, Q, enable and type from the model for one channel.
Filters EQDisplayPanel::filtersOf(int chn) const
{
    const DataManager* dm = model();
    Filters filters(kFilters);
    for (int j = 0; j < kFilters; ++j)
        filters[j] = {dm->filterGain(chn, j), dm->filterFreq(chn, j), dm->filterQ(chn, j),
                      dm->filterEnable(chn, j), dm->filterType(chn, j)};
    return filters;
}

LayerInvalidation::Channel EQDisplayPanel::stateOf(int chn) const
{
    // The state a curve and its handles are drawn from; curveOf and LayerInvalidation compare it
    // to see what changed.
    return {filtersOf(chn), model()->eqBypass(chn)};
}

QVector<double> EQDisplayPanel::curveRowsOf(const LayerInvalidation::Channel& state) const
{
    // The simple drawing uses only the filters and the model's Q range. The calculated drawing
    // builds a chain at the grid's rate, so the grid must already be built.
    if (!isCalculated())
        return EqDisplayMath::curveOf(m_plot, state.filters, model()->qMin(), model()->qMax());
    const FilterResponse::Chain chain = FilterResponse::chainOf(
        responseFiltersOf(state.filters, state.eqBypassed), m_grid.sampleRateHz());
    return calculatedCurveOf(m_plot, m_grid, chain);
}

double EQDisplayPanel::boundedY(double y) const
{
    // The curve's y is held within one plot height beyond either edge. With top 20 and bottom 219,
    // reach is 200 and y is clamped to -180..419.
    const double reach = m_plot.bottom - m_plot.top + 1;
    return std::clamp(y, m_plot.top - reach, m_plot.bottom + reach);
}

// A valid cache whose state equals the model's current state is returned without work. Otherwise
// the rows are rounded, turned into runs within the plot clip, and the cache is replaced.
const EQDisplayPanel::CurveCache& EQDisplayPanel::curveOf(int chn, DirtyArea* dirty)
{
    CurveCache& cache = m_curves[chn];
    LayerInvalidation::Channel state = stateOf(chn);
    if (cache.valid && cache.state == state)
        return cache;
    const QVector<double> ys = curveRowsOf(state);
    QVector<int> rows(ys.size());
    for (int i = 0; i < ys.size(); ++i)
        rows[i] = int(std::lround(boundedY(ys.at(i))));
    const QRect clip = curveClip();
    CurveLayer::Runs runs = CurveLayer::runsOf(rows, m_plot.left, int(m_plot.y(kDbMin)), clip);
    // Row spans can only be compared against old runs of the same clip. A stale or first cache, or
    // a new plot, marks the whole clip dirty instead.
    if (dirty && cache.valid && cache.runs.clip == clip) {
        const QVector<CurveLayer::RowSpan> spans = CurveLayer::changedRows(cache.runs, runs);
        // spans is indexed by column from the clip's left, and its rows count from the clip's top.
        for (int column = 0; column < spans.size(); ++column)
            dirty->addSpan(clip.left() + column, clip.top() + spans.at(column).first,
                           clip.top() + spans.at(column).end);
    } else if (dirty) {
        dirty->addRect(clip);
    }
    cache.runs = std::move(runs);
    cache.state = std::move(state);
    cache.valid = true;
    return cache;
}

// --- painting ---------------------------------------------------------------

void EQDisplayPanel::resizeEvent(QResizeEvent* event)
{
    // A new size gives a new plot, so every cache derived from it is dropped.
    QFrame::resizeEvent(event);
    updatePlot();
}

LayerInvalidation::Inputs EQDisplayPanel::pictureInputs() const
{
    LayerInvalidation::Inputs inputs;
    // In device pixels, so a ratio of 2 doubles both sides.
    inputs.pixels = size() * devicePixelRatioF();
    inputs.calculated = isCalculated();
    inputs.shown.resize(shownChannelCount());
    for (int chn = 0; chn < inputs.shown.size(); ++chn) {
        // Channels that are switched off keep a default entry, so turning a switch shows up as a
        // changed input.
        if (m_switches.at(chn))
            inputs.shown[chn] = stateOf(chn);
    }
    inputs.selChannel = m_selChannel;
    inputs.selBand = m_selBand;
    inputs.qMin = model()->qMin();
    inputs.qMax = model()->qMax();
    inputs.sampleRateHz = model()->sampleRateHz();
    return inputs;
}

QRect EQDisplayPanel::curveClip() const
{
    // From the 20 Hz column to one before the plot's right edge, and from the kDbMax row to the
    // kDbMin row inclusive.
    const int left = int(m_plot.x20);
    return QRect(QPoint(left, int(m_plot.y(kDbMax))),
                 QPoint(left + int(m_plot.right - m_plot.x20) - 1, int(m_plot.y(kDbMin))));
}

// The picture is painted again only where something it shows has changed;
// otherwise a repaint (an expose, a dialog moved over it) copies it. A drag
// changes one group's filters: only those channels' layers and the pixels
// they and their handles cover are renewed. Partial renewal works in whole
// pixels, so a screen with a fractional or double pixel ratio paints the
// whole picture.
void EQDisplayPanel::paintEvent(QPaintEvent* event)
{
    // Without a model there is nothing to show beyond the frame.
    QFrame::paintEvent(event);
    if (!model())
        return;
    LayerInvalidation::Inputs inputs = pictureInputs();
    const qreal ratio = devicePixelRatioF();
    // The first paint, an invalidated picture or a new device size always gets a full picture.
    if (!m_pictureValid || m_picture.size() != inputs.pixels) {
        paintWholePicture(inputs.pixels, ratio);
    } else {
        const LayerInvalidation::Stale stale = LayerInvalidation::between(m_pictureInputs, inputs);
        // A change that affects every curve, for example the drawing or the Q range, needs the
        // caches redone before composing.
        if (stale.everything)
            invalidateCurves();
        // Channel changes on a screen whose ratio is not 1 also repaint everything, since strips
        // are renewed in whole device pixels. With nothing stale, the kept picture is only copied.
        if (stale.everything || stale.wholePicture || (ratio != 1.0 && !stale.channels.isEmpty()))
            paintWholePicture(inputs.pixels, ratio);
        else if (!stale.channels.isEmpty())
            paintChangedChannels(stale.channels, inputs);
    }
    // Kept after painting so the next comparison is against what the picture now shows.
    m_pictureInputs = std::move(inputs);
    m_pictureValid = true;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

// The axes are kept as a picture of their own, and the picture's memory is
// used again: the axes are copied and the channels' layers put on them. On a
// screen of one pixel per point the whole picture is composed as a drag step
// composes its changed rows, so that both give the same pixels; otherwise
// each layer is drawn as an image and scaled.
void EQDisplayPanel::paintWholePicture(QSize pixels, qreal ratio)
{
    // Built first, because renewMarks below recomputes stale curves from the grid.
    ensureGrid();
    // The axes are drawn again only after a resize, a ratio change, or being dropped (a null image
    // never matches the size).
    if (m_axes.size() != pixels || m_axes.devicePixelRatio() != ratio) {
        m_axes = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_axes.setDevicePixelRatio(ratio);
        m_axes.fill(Qt::transparent);
        QPainter axes(&m_axes);
        axes.setFont(font());
        paintAxes(axes);
    }
    // Kept when the size is unchanged; every pixel is overwritten below.
    if (m_picture.size() != pixels)
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(ratio);
    // The own shape and marks must be current before composing, since paintMarks reads both;
    // renewMarks also refreshes every stale curve cache.
    renewOwnShape();
    renewMarks();
    // Both images have the same size and format, so their bytes line up and a single copy restores
    // the axes.
    std::memcpy(m_picture.bits(), m_axes.constBits(), size_t(m_axes.sizeInBytes()));
    QPainter painter(&m_picture);
    painter.setFont(font());
    // The whole picture is treated as one dirty area, so a full paint and a drag step blend the
    // same pixels.
    if (ratio == 1.0) {
        DirtyArea whole(pixels);
        whole.addRect(QRect(QPoint(0, 0), pixels));
        for (const QRect& strip : whole.rects(kStripWidth))
            composeStrip(painter, whole, strip);
        return;
    }
    // Each shown channel's layer is painted as an image at the clip's corner, then its handles
    // over it, in channel order.
    for (int chn = 0; chn < shownChannelCount(); ++chn) {
        if (!m_switches.at(chn))
            continue;
        painter.drawImage(curveClip().topLeft(),
                          CurveLayer::paint(m_curves.at(chn).runs, channelColor(chn), areaColor(chn)));
        paintMarks(painter, chn, rect());
    }
}

// The pixels to renew: the rows where a changed channel's layer changed, its
// changed handles before and after, and the picked handle's marks, texts and
// own shape before and after when its values changed. They are renewed strip
// by strip: the axes copied in, then every layer and handle drawn clipped to
// the strip, in the same order as for the whole picture, so that each pixel
// ends exactly as a new picture would have it.
void EQDisplayPanel::paintChangedChannels(const QVector<int>& channels,
                                          const LayerInvalidation::Inputs& inputs)
{
    // Pixels around the own shape's path for its stroke and smoothing.
    constexpr int kOwnShapeMargin = 3;
    DirtyArea dirty(m_picture.size());
    bool pickChanged = false;
    for (int chn : channels) {
        // Adds the rows where the channel's layer changed and brings its cache up to date.
        curveOf(chn, &dirty);
        const Filters& before = m_pictureInputs.shown.at(chn).filters;
        const Filters& after = inputs.shown.at(chn).filters;
        for (int j = 0; j < kFilters; ++j) {
            // Only bands whose values changed need their handles renewed.
            if (before.at(j) == after.at(j))
                continue;
            const bool picked = chn == m_selChannel && j == m_selBand;
            pickChanged = pickChanged || picked;
            // The old and new positions are both dirtied, so the old handle is erased and the new
            // one drawn.
            for (const Filter& values : {before.at(j), after.at(j)}) {
                if (!hasHandle(j, values))
                    continue;
                const HandleMarks::Marks marks = marksOf(chn, j, values);
                dirty.addRect(marks.bounds());
                if (picked)
                    dirty.addRect(pickedTextsBounds(j, values, marks.handle));
            }
        }
    }
    // The own shape is dirtied where it was, renewed, and dirtied where it now is.
    if (pickChanged) {
        dirty.addPath(m_ownShape, kOwnShapeMargin);
        renewOwnShape();
        dirty.addPath(m_ownShape, kOwnShapeMargin);
    }
    // After the caches are renewed, so the marks follow the new filters.
    renewMarks();
    QPainter painter(&m_picture);
    painter.setFont(font());
    for (const QRect& strip : dirty.rects(kStripWidth)) {
        copyAxes(dirty, strip);
        composeStrip(painter, dirty, strip);
    }
}

// Within a strip only the changed rows of each column are renewed: the axes
// copied in there, then composed on.
void EQDisplayPanel::copyAxes(const DirtyArea& dirty, const QRect& strip)
{
    // Both images share size and format, so one stride serves both.
    uchar* picture = m_picture.bits();
    const uchar* axes = m_axes.constBits();
    const qsizetype stride = m_picture.bytesPerLine();
    for (int x = strip.left(); x <= strip.right(); ++x) {
        // An empty column has top above bottom, so the inner loop copies nothing there.
        const QRect column = dirty.column(x);
        for (int y = column.top(); y <= column.bottom(); ++y)
            reinterpret_cast<QRgb*>(picture + y * stride)[x] =
                reinterpret_cast<const QRgb*>(axes + y * stride)[x];
    }
}

// Each layer is blended in the changed rows column by column, and the handles
// are drawn clipped to those rows, in channel order.
void EQDisplayPanel::composeStrip(QPainter& painter, const DirtyArea& dirty, const QRect& strip)
{
    // Handles and texts painted below stay inside this strip's dirty rows.
    painter.setClipRegion(dirty.region(strip));
    for (int chn = 0; chn < shownChannelCount(); ++chn) {
        if (!m_switches.at(chn))
            continue;
        const CurveCache& curve = m_curves.at(chn);
        for (int x = strip.left(); x <= strip.right(); ++x) {
            const QRect column = dirty.column(x);
            if (!column.isEmpty())
                CurveLayer::blendColumn(m_picture, curve.runs, x, {column.top(), column.bottom() + 1},
                                        curve.curvePixel, curve.areaPixel);
        }
        // Each channel's handles follow its layer, so later channels cover earlier ones as in a
        // full picture.
        paintMarks(painter, chn, strip);
    }
}

void EQDisplayPanel::paintAxes(QPainter& painter) const
{
    const double sx = Scale::sx();
    const double sy = Scale::sy();
    const int fh = painter.fontMetrics().height();
    const int top = int(m_plot.y(kDbMax));
    const int bottom = int(m_plot.y(kDbMin));
    painter.fillRect(QRect(QPoint(m_plot.axisLeft, top), QPoint(m_plot.axisRight, bottom)),
                     kBackground);

    // Ticks end four scaled pixels left of the axis; labels are 20 scaled pixels wide and end
    // eight further left.
    const int tickEnd = int(m_plot.axisLeft - 4 * sx);
    const int labelLeft = int(int(tickEnd - 8 * sx) - 20 * sx);
    for (int dB = kDbMin; dB <= kDbMax; ++dB) {
        const int y = int(m_plot.y(dB));
        // The remainder is 0 for negative multiples too, so -15 with a step of 5 is labelled.
        const bool labelled = dB % kDbStep == 0;
        painter.setPen(Qt::white);
        painter.drawLine(int(tickEnd - (labelled ? 6 : 3) * sx), y, tickEnd, y);
        if (!labelled)
            continue;
        painter.drawText(QRect(labelLeft, y - fh / 2, Scale::f(20), fh),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(dB, 'g', 6));
        painter.setPen(kGridColor);
        painter.drawLine(m_plot.axisLeft, y, m_plot.axisRight, y);
    }
    painter.drawLine(m_plot.axisLeft, top, m_plot.axisLeft, bottom);
    painter.drawLine(m_plot.axisRight, top, m_plot.axisRight, bottom);

    painter.setPen(Qt::white);
    const int labelWidth = Scale::x(40);
    for (int freq : kEqBandFrequencies) {
        const int x = int(m_plot.x(freq));
        if (isLabelFrequency(freq)) {
            painter.drawLine(x, bottom, x, int(bottom + 6 * sy));
            // The label is centred under its tick in a box 40 scaled pixels wide.
            painter.drawText(QRect(x - labelWidth / 2, bottom, labelWidth, int(13 * sy + fh)),
                             Qt::AlignCenter, QString::number(freq));
        } else {
            painter.drawLine(x, bottom, x, int(bottom + 3 * sy));
        }
    }
}

HandleMarks::Marks EQDisplayPanel::marksOf(int chn, int filter, const Filter& values) const
{
    // The picked flag changes the marks, so a handle's marks change when the pick moves.
    return HandleMarks::of(m_plot, filter, values, chn == m_selChannel && filter == m_selBand,
                           Scale::sx(), Scale::sy());
}

void EQDisplayPanel::renewMarks()
{
    // Resized to the shown channels and emptied; switched-off channels keep an empty list.
    m_marks.fill({}, shownChannelCount());
    for (int chn = 0; chn < m_marks.size(); ++chn) {
        if (!m_switches.at(chn))
            continue;
        // Taken from the cache, so the handles match the layer that is drawn.
        const Filters& filters = curveOf(chn).state.filters;
        for (int j = 0; j < kFilters; ++j) {
            if (!hasHandle(j, filters.at(j)))
                continue;
            const HandleMarks::Marks marks = marksOf(chn, j, filters.at(j));
            const bool picked = chn == m_selChannel && j == m_selBand;
            // Only the picked handle carries a texts rectangle.
            m_marks[chn].append({j, marks, marks.bounds(),
                                 picked ? pickedTextsBounds(j, filters.at(j), marks.handle) : QRect()});
        }
    }
}

// Only the marks that reach into the area are drawn; the picked handle's own
// shape always is (it crosses the whole plot).
void EQDisplayPanel::paintMarks(QPainter& painter, int chn, const QRect& area)
{
    const QColor color = channelColor(chn);
    // The same cached filters renewMarks used, so texts match the marks.
    const Filters& filters = m_curves.at(chn).state.filters;
    for (const HandleMark& mark : m_marks.at(chn)) {
        const int j = mark.filter;
        const bool crossover = j >= kHighPassFilter;
        const bool picked = chn == m_selChannel && j == m_selBand;
        const HandleMarks::Marks& marks = mark.marks;
        const QPoint handle = marks.handle;
        const bool textsReach = mark.texts.intersects(area);
        // Strips the handle does not reach skip it, except that the picked handle's shape is still
        // drawn there.
        if (!mark.bounds.intersects(area) && !textsReach) {
            // The picked handle's own shape crosses the plot; its marks do not.
            if (picked)
                paintOwnShape(painter, color, area);
            continue;
        }
        if (!marks.tag.isEmpty())
            paintTag(painter, marks.tag, handle,
                     crossover ? (j == kHighPassFilter ? tr("HPF") : tr("LPF")) : QString::number(j + 1));
        const QImage& dot = handleDotImage();
        // The dot image is centred on the handle.
        painter.drawImage(handle - QPoint(dot.width() / 2, dot.height() / 2), dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        if (crossover) {
            painter.setPen(QPen(color, 2 * Scale::sy()));
            painter.drawEllipse(handle, marks.ring, marks.ring);
        }
        // Smoothing is switched off again before the next handle and the next channel's layer.
        if (!picked) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            continue;
        }
        painter.setPen(QPen(color, marks.pickPen));
        painter.drawEllipse(handle, marks.pickRing, marks.pickRing);
        // The texts are drawn only where their rectangle meets the area.
        if (textsReach)
            paintPickedTexts(painter, j, filters.at(j), handle);
        paintOwnShape(painter, color, area);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
}

// The tag sits straight above its handle: the joining line is vertical and
// needs no smoothing.
void EQDisplayPanel::paintTag(QPainter& painter, QRect box, QPoint handle, const QString& text)
{
    // The line is drawn first, so the tag image covers the part of it inside the box.
    painter.setPen(kHandleColor);
    painter.drawLine(box.center(), handle);
    painter.drawImage(box.topLeft(), tagImage(box.size(), text));
}

const QImage& EQDisplayPanel::tagImage(QSize size, const QString& text)
{
    // Keyed by size and text; rescale and retranslate clear the cache.
    const QString key = QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(text);
    auto found = m_tagImages.find(key);
    if (found != m_tagImages.end())
        return *found;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    painter.setPen(kHandleColor);
    painter.setBrush(kHandleColor);
    // One pixel smaller than the image so the pen's outer edge stays inside.
    const QRect box(QPoint(0, 0), size - QSize(1, 1));
    painter.drawRoundedRect(box, Scale::y(3), 25, Qt::RelativeSize);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
    return *m_tagImages.insert(key, image);
}

// Drawn once per scale; rescale clears it.
const QImage& EQDisplayPanel::handleDotImage()
{
    if (m_handleDot.isNull()) {
        const int radius = Scale::y(4);
        // Two extra pixels plus the centre pixel leave room for the white pen and its smoothing.
        const int side = 2 * radius + 3;
        m_handleDot = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        m_handleDot.fill(Qt::transparent);
        QPainter painter(&m_handleDot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::white);
        painter.setBrush(kHandleColor);
        painter.drawEllipse(QPoint(side / 2, side / 2), radius, radius);
    }
    return m_handleDot;
}

void EQDisplayPanel::paintPickedTexts(QPainter& painter, int filter, const Filter& values,
                                      QPoint handle) const
{
    const double sx = Scale::sx();
    const double sy = Scale::sy();
    painter.setPen(kHandleColor);
    const QString freqText = tr("F: %1").arg(QString::number(values.freq, 'g', 6));
    // A crossover shows only its frequency, below and left of the handle.
    if (filter >= kHighPassFilter) {
        painter.drawText(QPoint(int(handle.x() - 16 * sx), int(handle.y() + 25 * sy)), freqText);
        return;
    }
    const int tx = int(handle.x() - 2 * sx);
    // A band above the zero line has its three lines above the handle, otherwise below, spaced 12
    // scaled pixels apart.
    const int ty = handle.y() < m_plot.zeroY ? int(handle.y() - 35 * sy) : int(handle.y() + 20 * sy);
    painter.drawText(QPoint(tx, ty), freqText);
    // Gain and Q follow the locale with one decimal; the frequency is printed with
    // QString::number.
    painter.drawText(QPoint(tx, int(ty + 12 * sy)), tr("G:") + locale().toString(values.gain, 'f', 1));
    painter.drawText(QPoint(tx, int(ty + 24 * sy)), tr("Q:") + locale().toString(values.q, 'f', 1));
}

QRect EQDisplayPanel::pickedTextsBounds(int filter, const Filter& values, QPoint handle) const
{
    // The texts for the widest values the filter could show, from the
    // positions paintPickedTexts uses, with room for the smoothing.
    const QFontMetrics metrics(font());
    const double sx = Scale::sx();
    const double sy = Scale::sy();
    // These strings and offsets must stay equal to paintPickedTexts. The rectangles are taken
    // around the same baseline points, so any difference would leave old text behind after a
    // partial renewal.
    const QString freqText = tr("F: %1").arg(QString::number(values.freq, 'g', 6));
    QRect bounds;
    if (filter >= kHighPassFilter) {
        bounds = metrics.boundingRect(freqText).translated(int(handle.x() - 16 * sx), int(handle.y() + 25 * sy));
    } else {
        const int tx = int(handle.x() - 2 * sx);
        const int ty = handle.y() < m_plot.zeroY ? int(handle.y() - 35 * sy) : int(handle.y() + 20 * sy);
        bounds = metrics.boundingRect(freqText).translated(tx, ty);
        const QString gain = tr("G:") + locale().toString(values.gain, 'f', 1);
        const QString q = tr("Q:") + locale().toString(values.q, 'f', 1);
        bounds |= metrics.boundingRect(gain).translated(tx, int(ty + 12 * sy));
        bounds |= metrics.boundingRect(q).translated(tx, int(ty + 24 * sy));
    }
    // Two pixels of room for smoothing.
    return bounds.adjusted(-2, -2, 2, 2);
}

QPainterPath EQDisplayPanel::ownShapePath(int filter, const Filter& values) const
{
    QPainterPath path;
    // The calculated shape is the picked filter's own response, one point per column from the
    // plot's left.
    if (isCalculated()) {
        const QVector<double> ys = calculatedCurveOf(
            m_plot, m_grid, responseChainOf(filter, values, m_grid.sampleRateHz()));
        path.moveTo(m_plot.left, boundedY(ys.at(0)));
        for (int i = 1; i < ys.size(); ++i)
            path.lineTo(m_plot.left + i, boundedY(ys.at(i)));
    } else if (filter >= kHighPassFilter) {
        const auto rollOff = rollOffOf(m_plot, filter, values);
        // A crossover with no roll-off, or a band with no bump, gives an empty path.
        if (!rollOff)
            return path;
        path.moveTo(m_plot.left, m_plot.zeroY + rollOff->offsetAt(m_plot.left));
        for (int x = m_plot.left + 1; x <= m_plot.right; ++x)
            path.lineTo(x, m_plot.zeroY + rollOff->offsetAt(x));
    } else {
        const auto bump = bumpOf(m_plot, values, model()->qMin(), model()->qMax());
        if (!bump)
            return path;
        // The bump runs from its start to its end, held between the 20 Hz column and the plot's
        // right edge, and closes back along the zero line.
        const int first = std::max(int(bump->xa), int(m_plot.x20));
        const int last = std::min(int(std::ceil(bump->xb)), m_plot.right);
        path.moveTo(first, m_plot.zeroY);
        for (int x = first; x <= last; ++x)
            path.lineTo(x, m_plot.zeroY + bump->offsetAt(x));
        path.closeSubpath();
    }
    return path;
}

void EQDisplayPanel::renewOwnShape()
{
    // Empty whenever there is no valid pick, so paintOwnShape then draws nothing.
    m_ownShape = isPickValid() ? ownShapePath(m_selBand, filtersOf(m_selChannel).at(m_selBand))
                               : QPainterPath();
}

// Within the area, which the painter clips to: where the area is a strip of
// the picture, only the path's segments that reach into it are stroked.
void EQDisplayPanel::paintOwnShape(QPainter& painter, const QColor& color, const QRect& area) const
{
    // Beyond the stroke's pixel and its smoothing.
    constexpr int kReach = 3;
    // save and restore keep the clip and smoothing from leaking into the next handles.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(curveClip(), Qt::IntersectClip);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    // An area covering the whole plot strokes the whole path; a strip strokes only the part within
    // kReach of its columns.
    if (area.contains(curveClip()))
        painter.drawPath(m_ownShape);
    else
        painter.drawPath(PathPart::within(m_ownShape, area.left() - kReach, area.right() + kReach));
    painter.restore();
}

// --- mouse ------------------------------------------------------------------

void EQDisplayPanel::mousePressEvent(QMouseEvent* event)
{
    // Every press starts from no pick, so a click away from any handle clears it.
    m_pressed = true;
    const int oldChannel = m_selChannel;
    const int oldBand = m_selBand;
    m_selChannel = -1;
    m_selBand = -1;
    const QPointF press = event->position();
    // A later channel wins a tie.
    for (int chn = 0; chn < shownChannelCount(); ++chn) {
        if (!isPickable(chn))
            continue;
        const Filters filters = filtersOf(chn);
        for (int j = 0; j < kFilters; ++j) {
            if (hasHandle(j, filters.at(j)) &&
                hitsHandle(handleCentre(m_plot, j, filters.at(j)), press, Scale::sx())) {
                m_selChannel = chn;
                m_selBand = j;
                break;
            }
        }
    }
    if (m_selChannel != oldChannel || m_selBand != oldBand) {
        // A new pick starts its wheel count from zero.
        m_wheelRemainder = 0;
        update();
    }
    // A picked crossover starts a frequency drag on the model.
    if (m_selBand >= kHighPassFilter)
        model()->beginFrequencyDrag();
}

void EQDisplayPanel::mouseMoveEvent(QMouseEvent* event)
{
    // Only a press that picked a handle drags.
    if (!m_pressed || m_selChannel < 0)
        return;
    DataManager* dm = model();
    const QPointF pos = event->position();
    // The model's frequency limits are truncated to whole values before the x position is turned
    // into a frequency.
    const int freq = dragFrequency(m_plot, pos.x(), std::trunc(dm->freqMin()),
                                   std::trunc(dm->freqMax()));
    if (m_selBand >= kHighPassFilter) {
        // The first move and every eighth after it send; the release sends the last value.
        dm->setEqFrequency(m_selBand, freq, m_moveCount % kSendEvery == 0);
    } else {
        const double gain = dragGain(m_plot, pos.y(), std::trunc(dm->eqGainMin()),
                                     std::trunc(dm->eqGainMax()));
        // A band drag changes frequency and gain and keeps the band's current Q.
        dm->dragEqBand(m_selChannel, m_selBand, freq, gain, dm->filterQ(m_selChannel, m_selBand));
    }
    ++m_moveCount;
    // Kept so the release can send the final crossover frequency.
    m_lastFreq = freq;
    m_lastBand = m_selBand;
}

void EQDisplayPanel::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_pressed)
        return;
    // A press without moves sends nothing.
    if (m_moveCount > 0)
        model()->setEqFrequency(m_lastBand, m_lastFreq, true);
    // Called on every release after a press, whether or not a crossover was dragged.
    model()->endFrequencyDrag();
    m_lastFreq = 20;
    m_lastBand = 0;
    m_moveCount = 0;
    m_pressed = false;
}

void EQDisplayPanel::wheelEvent(QWheelEvent* event)
{
    // Without a pick the event is left for the parent.
    if (m_selChannel < 0) {
        event->ignore();
        return;
    }
    event->accept();
    // Touchpads send fractions of a notch: they add up to whole steps.
    m_wheelRemainder += event->angleDelta().y();
    // Integer division truncates toward zero: deltas of 50, 50, 50 give 150, one step and a
    // remainder of 30; -130 gives one step down and leaves -10.
    const int steps = m_wheelRemainder / kWheelNotch;
    m_wheelRemainder -= steps * kWheelNotch;
    if (steps != 0)
        turnPicked(steps);
}

// The new value is computed on the picked channel within the limits; the group
// operation measures its change from the selected channel, so it gets the
// selected channel's value plus the same change.
void EQDisplayPanel::turnPicked(int steps)
{
    // Without a selected channel the group operation has no reference and nothing is sent.
    DataManager* dm = model();
    const OutputChannel* selected = dm->selectedChannel();
    if (!selected)
        return;
    const int band = m_selBand;
    if (band >= kHighPassFilter) {
        const double slope = dm->filterGain(m_selChannel, band);
        // With the picked slope at 12, the selected channel's at 18 and one step, the new slope is
        // 18 and 24 is sent.
        const double newSlope =
            std::clamp(slope + kSlopeStep * steps, DataManager::slopeMin(), DataManager::slopeMax());
        if (newSlope != slope)
            dm->changeEqGain(band, dm->filterGain(selected->index(), band) + newSlope - slope);
    } else {
        const double q = dm->filterQ(m_selChannel, band);
        const double newQ =
            std::clamp(q + kQStep * steps, std::trunc(dm->qMin()), std::trunc(dm->qMax()));
        if (newQ != q)
            dm->changeEqQ(band, dm->filterQ(selected->index(), band) + newQ - q);
    }
}
