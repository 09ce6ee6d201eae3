#pragma once

#include "model/AlignmentStep.h"
#include "model/TimeAlignment.h"
#include "ui/frame/DialogContent.h"

#include <QList>

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

// The proposal of an alignment before anything is sent: one row per output
// channel with its distance, present and new delay, present and new phase, and
// a check box to leave the channel out; below them the channels left alone for
// want of a usable distance, the delay groups whose members would get
// different delays, and the speed of sound used. Unchecking a channel proposes
// again without it. "Apply" ends the dialog with result 0, "Cancel" with 1.
class AlignmentPreview : public DialogContent
{
    Q_OBJECT
public:
    using GroupOf = std::function<int(int channel)>;

    AlignmentPreview(const QList<TimeAlignment::ChannelState>& channels, GroupOf groupOf,
                     QWidget* parent = nullptr);

    QSize contentSize() const override;

    // The proposal as the rows show it, and the step that Apply takes.
    const QList<TimeAlignment::ChannelProposal>& proposal() const { return m_proposal; }
    AlignmentStep step() const { return AlignmentStep::fromProposal(m_proposal); }

    QCheckBox* includeBox(int channel) const { return m_rows.value(channel).include; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The notes under the rows: channels left alone, split groups, speed of sound.
    QString notesText() const;

    static QString channelName(int channel);

private:
    struct Row
    {
        QCheckBox* include = nullptr;
        QList<QLabel*> cells; // distance, delay now, new delay, phase now, new phase
    };

    void buildRows();
    void propose();
    void showProposal();
    void retranslate();

    QList<TimeAlignment::ChannelState> m_channels;
    GroupOf m_groupOf;
    QList<TimeAlignment::ChannelProposal> m_proposal;
    QGridLayout* m_grid;
    QList<QLabel*> m_headers;
    QList<Row> m_rows;
    QLabel* m_leftAlone;
    QLabel* m_groups;
    QLabel* m_speed;
    QPushButton* m_apply;
    QPushButton* m_cancel;
};
