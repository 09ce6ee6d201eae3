/*
 * Builds a grid with a header line and one row per channel, and keeps it in step with
 * TimeAlignment::propose. Each toggle of a row's check box runs propose(), which recomputes
 * m_proposal from the checked flags and hands it to showProposal(). That fills the value cells and
 * ends in retranslate(), which also rewrites the notes, because they depend on the proposal. Apply
 * and Cancel only emit closeRequest and leave the ending to the frame.
 */
#include "ui/frame/AlignmentPreview.h"

#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <iterator>

using namespace TimeAlignment;

namespace {

// The value columns after the check box column, in order.
enum Column
{
    DistanceColumn,
    DelayNowColumn,
    NewDelayColumn,
    PhaseNowColumn,
    NewPhaseColumn,
    // Equals the number of value columns, 5. A cell's index in Row::cells is its enum value, and
    // its grid column is that value plus one.
    kValueColumns
};

// Marked with the class name as context, so that tr() in retranslate finds their translations.
const char* const kHeaders[] = {
    QT_TRANSLATE_NOOP("AlignmentPreview", "Channel"),
    QT_TRANSLATE_NOOP("AlignmentPreview", "Distance"),
    QT_TRANSLATE_NOOP("AlignmentPreview", "Delay now"),
    QT_TRANSLATE_NOOP("AlignmentPreview", "New delay"),
    QT_TRANSLATE_NOOP("AlignmentPreview", "Phase now"),
    QT_TRANSLATE_NOOP("AlignmentPreview", "New phase"),
};
// Keeps the header list one longer than the value columns, for the channel column.
static_assert(std::size(kHeaders) == kValueColumns + 1);

constexpr int kRowHeight = 24;
constexpr int kNotesHeight = 150;

QString delayText(double ms)
{
    // Two decimals: 1.2345 gives "1.23 ms".
    return AlignmentPreview::tr("%1 ms").arg(ms, 0, 'f', 2);
}

QString phaseText(double deg)
{
    // Up to six significant digits, without trailing zeros: 180 gives "180°" and 12.3456789 gives
    // "12.3457°".
    return QStringLiteral("%1°").arg(deg, 0, 'g', 6);
}

// Channels {0, 2} give "CH1, CH3".
QString namesOf(const QList<int>& channels)
{
    QStringList names;
    for (int channel : channels)
        names.append(AlignmentPreview::channelName(channel));
    return names.join(QStringLiteral(", "));
}

} // namespace

AlignmentPreview::AlignmentPreview(const QList<ChannelState>& channels, GroupOf groupOf,
                                   QWidget* parent)
    : DialogContent(parent), m_channels(channels), m_groupOf(std::move(groupOf)),
      m_grid(new QGridLayout), m_leftAlone(new QLabel(this)), m_groups(new QLabel(this)),
      m_speed(new QLabel(this)), m_apply(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("AlignmentPreview"));
    buildRows();
    for (QLabel* note : {m_leftAlone, m_groups, m_speed}) {
        note->setWordWrap(true);
        note->setFont(Scale::font(12));
    }
    m_apply->setObjectName(QStringLiteral("DialogOk"));
    m_cancel->setObjectName(QStringLiteral("DialogCancel"));
    for (QPushButton* button : {m_apply, m_cancel}) {
        button->setFont(Scale::font(13));
        button->setFixedSize(Scale::x(90), Scale::y(25));
    }

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(Scale::x(30));
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_apply);
    buttonRow->addWidget(m_cancel);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale::x(16), Scale::y(8), Scale::x(16), Scale::y(12));
    layout->addLayout(m_grid);
    layout->addSpacing(Scale::y(8));
    layout->addWidget(m_speed);
    layout->addWidget(m_leftAlone);
    layout->addWidget(m_groups);
    layout->addStretch(1);
    layout->addLayout(buttonRow);

    connect(m_apply, &QPushButton::clicked, this, [this] { emit closeRequest(0); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { emit closeRequest(1); });
    // propose() needs the check boxes from buildRows. It fills every cell and note before the
    // PanelHooks object, which gets retranslate as its second callback, runs refreshAll.
    propose();
    (new PanelHooks(this, {{}, [this] { retranslate(); }, {}}))->refreshAll();
}

QSize AlignmentPreview::contentSize() const
{
    // Unscaled units that Dialog scales: 4 channels give (4 + 1) * 24 + 150 + 40 = 310.
    return QSize(600, (int(m_rows.size()) + 1) * kRowHeight + kNotesHeight + 40);
}

QString AlignmentPreview::channelName(int channel)
{
    // Channels count from 0 here and from 1 on screen: channel 0 gives "CH1".
    return QStringLiteral("CH%1").arg(channel + 1);
}

void AlignmentPreview::buildRows()
{
    m_grid->setHorizontalSpacing(Scale::x(14));
    m_grid->setVerticalSpacing(0);
    // Column 0 heads the check boxes and columns 1 to 5 the values, all in grid row 0; channel
    // rows start at grid row 1.
    for (int column = 0; column <= kValueColumns; ++column) {
        auto* header = new QLabel(this);
        header->setFont(Scale::font(12, true));
        m_grid->addWidget(header, 0, column);
        m_headers.append(header);
    }
    for (int channel = 0; channel < m_channels.size(); ++channel) {
        Row row;
        row.include = new QCheckBox(channelName(channel), this);
        row.include->setFont(Scale::font(13));
        row.include->setFixedHeight(Scale::y(kRowHeight));
        m_grid->addWidget(row.include, channel + 1, 0);
        for (int column = 0; column < kValueColumns; ++column) {
            auto* cell = new QLabel(this);
            cell->setFont(Scale::font(13));
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->addWidget(cell, channel + 1, column + 1);
            row.cells.append(cell);
        }
        // Only a channel with a usable distance can be aligned.
        const bool usable = isUsableDistance(m_channels.at(channel).distanceM);
        // A channel without a usable distance starts unchecked and cannot be checked, so it never
        // enters the included list as true.
        row.include->setChecked(usable);
        row.include->setEnabled(usable);
        connect(row.include, &QCheckBox::toggled, this, &AlignmentPreview::propose);
        m_rows.append(row);
    }
}

void AlignmentPreview::propose()
{
    // One flag per row, in channel order, matching m_channels index for index.
    QList<bool> included;
    for (const Row& row : m_rows)
        included.append(row.include->isChecked());
    m_proposal = TimeAlignment::propose(m_channels, included);
    showProposal();
}

void AlignmentPreview::showProposal()
{
    for (const ChannelProposal& entry : m_proposal) {
        // m_rows.at needs every entry.channel to be a row index below m_channels.size().
        const Row& row = m_rows.at(entry.channel);
        const bool usable = entry.outcome != Outcome::Unusable;
        const QString none = QStringLiteral("–");
        row.cells[DistanceColumn]->setText(usable ? tr("%1 m").arg(entry.distanceM, 0, 'f', 2)
                                                  : none);
        row.cells[DelayNowColumn]->setText(delayText(entry.presentDelayMs));
        row.cells[PhaseNowColumn]->setText(phaseText(entry.presentPhaseDeg));
        // New values appear only for aligned entries; the others show the dash.
        row.cells[NewDelayColumn]->setText(entry.isAligned() ? delayText(entry.newDelayMs) : none);
        row.cells[NewPhaseColumn]->setText(entry.isAligned() ? phaseText(entry.newPhaseDeg) : none);
        // New values that differ from the present ones stand out.
        const auto mark = [](QLabel* cell, bool changed) {
            cell->setStyleSheet(changed ? QStringLiteral("color: rgb(190, 120, 255);") : QString());
        };
        // The doubles are compared exactly, so any difference, however small, marks the cell.
        mark(row.cells[NewDelayColumn],
             entry.isAligned() && entry.newDelayMs != entry.presentDelayMs);
        mark(row.cells[NewPhaseColumn],
             entry.isAligned() && entry.newPhaseDeg != entry.presentPhaseDeg);
    }
    retranslate();
}

QString AlignmentPreview::notesText() const
{
    return QStringList{m_speed->text(), m_leftAlone->text(), m_groups->text()}.join('\n');
}

void AlignmentPreview::retranslate()
{
    for (int column = 0; column < m_headers.size(); ++column)
        m_headers.at(column)->setText(tr(kHeaders[column]));
    m_apply->setText(tr("Apply"));
    m_cancel->setText(tr("Cancel"));
    m_speed->setText(tr("Delays use the speed of sound at 20 °C (343 m/s): the farthest aligned "
                        "speaker gets no delay, each nearer one waits for it."));

    const QList<int> unusable = channelsWith(m_proposal, Outcome::Unusable);
    m_leftAlone->setText(unusable.isEmpty()
                             ? QString()
                             : tr("Left alone, no usable distance: %1.").arg(namesOf(unusable)));
    // Hidden when empty, so the empty label leaves no gap between the other notes.
    m_leftAlone->setVisible(!unusable.isEmpty());

    QStringList groupNotes;
    // One note for each group that splitGroups reports; group 0 is shown as "GP 01".
    for (const SplitGroup& group : splitGroups(m_proposal, m_groupOf))
        groupNotes.append(tr("Delay group GP 0%1: %2 get different delays. The group moves "
                             "its members by the same amount, so they keep this difference.")
                              .arg(group.group + 1)
                              .arg(namesOf(group.channels)));
    m_groups->setText(groupNotes.join('\n'));
    m_groups->setVisible(!groupNotes.isEmpty());
}
