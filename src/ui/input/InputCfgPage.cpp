/*
 * Builds the mixing grid: grid row 0 holds the output channel heads, and each later row holds an
 * InputCfgTitle in column 0 and one InputCfgBox per output channel. Cell signals go to the model:
 * a gain change through setMixGain, a switch change through setMixMask built from the stored
 * switches. syncDisplay pulls gains, switches, relays and visibility back from the model and
 * MixGrid. Once alignColumnsWith has supplied the channel boxes above, alignColumns re-sizes every
 * grid column to match their places whenever the page or a box moves, resizes, shows or hides.
 */
#include "ui/input/InputCfgPage.h"

#include "device/DevManager.h"
#include "model/ChannelName.h"
#include "model/DataManager.h"
#include "model/MementoManager.h"
#include "params/DspParamBlock.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/input/InputCfgBox.h"
#include "ui/input/InputCfgTitle.h"
#include "ui/logic/MixGrid.h"

#include <QGridLayout>
#include <QEvent>
#include <QLabel>
#include <QSpacerItem>

namespace {

// The head row comes first; input row r sits in grid row r + 1.
constexpr int kHeadRows = 1;
// Room between the grid's columns.
constexpr int kSpacing = 2;

} // namespace

InputCfgPage::InputCfgPage(QWidget* parent)
    : QFrame(parent), m_grid(new QGridLayout(this)),
      m_columns(kMaxOutputChannels),
      m_hooks(new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                                    [this] { syncDisplay(); }}))
{
    m_grid->setContentsMargins(2, 0, 2, 2);
    m_grid->setSpacing(kSpacing);
    for (int column = 0; column < m_columns; ++column) {
        auto* head = new QLabel(channelName(column), this);
        head->setObjectName(QStringLiteral("MixGridHead"));
        head->setAlignment(Qt::AlignCenter);
        m_heads.append(head);
        // Head columns are shifted by one because grid column 0 holds the row titles.
        m_grid->addWidget(head, 0, column + 1);
    }
    for (int row = 0; row < MixGrid::kRows; ++row) {
        auto* title = new InputCfgTitle(this);
        title->setIndex(row);
        m_titles.append(title);
        m_grid->addWidget(title, row + kHeadRows, 0);
        for (int column = 0; column < m_columns; ++column) {
            auto* cell = new InputCfgBox(this);
            // The cell gets its input and channel before its signals reach the page, which reads
            // them from the sender.
            cell->setCell(row, column);
            m_boxes.append(cell);
            m_grid->addWidget(cell, row + kHeadRows, column + 1);
            connect(cell, &InputCfgBox::volumeChanged, this, &InputCfgPage::doVolumeChanged);
            connect(cell, &InputCfgBox::muteStateChanged, this, &InputCfgPage::doMuteStateChanged);
        }
    }
    connect(DataManager::instance(), &DataManager::sourceChanged, this,
            &InputCfgPage::doSourceChanged);
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &InputCfgPage::doDspDevChanged);
    // Runs the hooks once, so sizes, texts and model state are applied from the start.
    m_hooks->refreshAll();
}

InputCfgTitle* InputCfgPage::title(int row) const
{
    return row >= 0 && row < m_titles.size() ? m_titles.at(row) : nullptr;
}

QLabel* InputCfgPage::columnHead(int column) const
{
    return m_heads.value(column, nullptr);
}

InputCfgBox* InputCfgPage::box(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return nullptr;
    // Row-major: with 8 columns, row 2 column 3 is entry 19.
    return m_boxes.at(row * m_columns + column);
}

void InputCfgPage::rescale()
{
    for (QLabel* head : m_heads)
        head->setFont(Scale::font(12, true));
    for (InputCfgTitle* title : m_titles)
        title->rescale();
    for (InputCfgBox* cell : m_boxes)
        cell->rescale();
    // Fonts and sizes just changed, so column widths are matched again.
    alignColumns();
}

void InputCfgPage::alignColumnsWith(const QList<QWidget*>& channelBoxes)
{
    for (QWidget* box : channelBoxes) {
        m_channelBoxes.append(box);
        // Box moves and resizes arrive through eventFilter, which realigns the columns.
        box->installEventFilter(this);
    }
    // Whatever room the aligned columns leave goes right of the last one; the
    // last box may end at the page's right edge.
    m_grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0,
                    m_columns + 1);
    // MixGrid's pitches already include the gap between columns, so the layout adds none of its
    // own.
    m_grid->setHorizontalSpacing(0);
    QMargins margins = m_grid->contentsMargins();
    margins.setRight(0);
    m_grid->setContentsMargins(margins);
    alignColumns();
}

QList<QWidget*> InputCfgPage::columnWidgets(int gridColumn) const
{
    QList<QWidget*> widgets;
    // Grid column 0 has titles only and no head.
    if (gridColumn == 0) {
        for (InputCfgTitle* title : m_titles)
            widgets.append(title);
        return widgets;
    }
    widgets.append(m_heads.at(gridColumn - 1));
    for (int row = 0; row < rowCount(); ++row)
        widgets.append(box(row, gridColumn - 1));
    return widgets;
}

void InputCfgPage::alignColumns()
{
    // Nothing is aligned before alignColumnsWith has given boxes.
    if (m_channelBoxes.isEmpty())
        return;
    QList<MixGrid::Span> spans;
    for (const QPointer<QWidget>& box : m_channelBoxes) {
        // A deleted, hidden or foreign-window box still gets an empty span, so spans stay one per
        // box in order.
        if (!box || !box->isVisibleTo(box->window()) || box->window() != window()) {
            spans.append(MixGrid::Span{});
            continue;
        }
        // The box's top-left corner is mapped through the shared window into page coordinates.
        const QPoint topLeft = mapFrom(window(), box->mapTo(window(), QPoint(0, 0)));
        spans.append({topLeft.x(), box->width()});
    }
    const QList<MixGrid::Column> columns =
        MixGrid::alignedColumns(m_grid->contentsMargins().left(), kSpacing, spans);
    // At most m_columns + 1 grid columns exist (titles plus channels), so further entries are
    // ignored.
    for (int column = 0; column < columns.size() && column <= m_columns; ++column) {
        m_grid->setColumnMinimumWidth(column, columns.at(column).pitch);
        for (QWidget* widget : columnWidgets(column))
            widget->setFixedWidth(columns.at(column).width);
    }
}

bool InputCfgPage::event(QEvent* event)
{
    // The base handler runs first, so alignment sees the updated geometry.
    const bool handled = QFrame::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Show)
        alignColumns();
    return handled;
}

bool InputCfgPage::eventFilter(QObject* watched, QEvent* event)
{
    // Unlike the page itself, a watched box also realigns on Hide, since a hidden box now gives an
    // empty span.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Show || event->type() == QEvent::Hide)
        alignColumns();
    return QFrame::eventFilter(watched, event);
}

void InputCfgPage::retranslate()
{
    for (InputCfgBox* cell : m_boxes)
        cell->retranslate();
}

void InputCfgPage::doSourceChanged()
{
    // Titles are repainted for the new source before the grid is resynchronised.
    for (InputCfgTitle* title : m_titles)
        title->update();
    syncDisplay();
}

void InputCfgPage::doDspDevChanged()
{
    syncDisplay();
}

void InputCfgPage::syncDisplay()
{
    DataManager* model = DataManager::instance();
    MementoManager* memory = MementoManager::instance();
    const InputSources::ModelTraits traits = InputSources::ModelTraits::current();
    const int source = model->inputSource();
    for (InputCfgBox* cell : m_boxes) {
        const int input = cell->input();
        const int channel = cell->channel();
        // The model takes the output channel first and the input second.
        const bool on = model->mixOn(channel, input);
        const double gain = model->mixGain(channel, input);
        cell->showCell(gain, on);
        // The memory of a cell that is off keeps the gain it last had while on.
        if (on)
            memory->rememberMixGain(channel, input, float(gain));
        // Cells the current source or model does not use are hidden.
        cell->setVisible(MixGrid::cellShown(source, input, channel, traits, rowCount()));
    }
    for (InputCfgTitle* title : m_titles) {
        title->setVisible(MixGrid::rowShown(source, title->index(), traits, rowCount()));
        title->showRelay(MixGrid::relayShown(source, title->index(), traits, rowCount()),
                         model->relay(title->index()));
    }
    // Heads depend only on the model's traits, not on the source.
    for (int column = 0; column < m_heads.size(); ++column)
        m_heads.at(column)->setVisible(MixGrid::columnShown(column, traits));
}

void InputCfgPage::doVolumeChanged(qreal value)
{
    // The gain is stored under the sending cell's channel and input.
    if (const auto* cell = qobject_cast<InputCfgBox*>(sender()))
        DataManager::instance()->setMixGain(cell->channel(), cell->input(), value);
}

void InputCfgPage::doMuteStateChanged()
{
    const auto* cell = qobject_cast<InputCfgBox*>(sender());
    if (!cell)
        return;
    DataManager* model = DataManager::instance();
    const int source = model->inputSource();
    const int channel = cell->channel();
    QList<bool> storedOn;
    // Reads the stored switches of every input the source mixes into this channel; MixGrid then
    // returns the mask with the sender's input set to its new state, and the whole mask is
    // written.
    for (int input = 0; input < MixGrid::sourceInputs(source, model->inputs()); ++input)
        storedOn.append(model->mixOn(channel, input));
    model->setMixMask(channel, MixGrid::switchedMask(source, storedOn, cell->input(), cell->isOn()));
}
