/*
 * Builds the dialog content that edits one distance per channel. Each distance gets a name label
 * and a spin box, placed in two side-by-side column pairs. Values come in through the
 * constructor's list and go back out through centimetres() in the same channel order. Propose and
 * Cancel only emit closeRequest with 0 or 1, so the caller reads the values after a 0. Texts are
 * set by retranslate(), which the PanelHooks built at the end of the constructor runs at once.
 */
#include "ui/levels/SpeakerDistanceDialog.h"

#include "model/SpeakerDistances.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/frame/AlignmentPreview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 2; // channels side by side
constexpr int kRowHeight = 30;

} // namespace

SpeakerDistanceDialog::SpeakerDistanceDialog(const QList<int>& centimetres, QWidget* parent)
    : DialogContent(parent), m_hint(new QLabel(this)), m_propose(new QPushButton(this)),
      m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("SpeakerDistanceDialog"));
    m_hint->setWordWrap(true);
    m_hint->setFont(Scale::font(12));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Scale::x(12));
    // Rows rounded up, e.g. 5 channels give 3 rows; an empty list gives 0 rows, and the loop then
    // never divides by it.
    const int rows = (int(centimetres.size()) + kColumns - 1) / kColumns;
    for (int chn = 0; chn < centimetres.size(); ++chn) {
        auto* name = new QLabel(AlignmentPreview::channelName(chn), this);
        auto* box = new QSpinBox(this);
        name->setFont(Scale::font(13));
        box->setFont(Scale::font(13));
        // setValue clamps a stored value outside 0 .. kMaxCm into that range.
        box->setRange(0, SpeakerDistances::kMaxCm);
        box->setValue(centimetres.at(chn));
        box->setAlignment(Qt::AlignRight);
        box->setFixedSize(Scale::x(110), Scale::y(24));
        // Channels run down the first column, then down the second.
        const int row = chn % rows;
        // With 3 rows, channels 0 to 2 take grid columns 0 and 1, and channels 3 and 4 take
        // columns 2 and 3 in rows 0 and 1.
        const int column = chn / rows * 2;
        grid->addWidget(name, row, column);
        grid->addWidget(box, row, column + 1);
        // Boxes are appended in channel order, so an index into m_boxes is the channel, as
        // centimetres() and distanceBox() expect.
        m_names.append(name);
        m_boxes.append(box);
    }

    m_propose->setObjectName(QStringLiteral("DialogOk"));
    m_cancel->setObjectName(QStringLiteral("DialogCancel"));
    for (QPushButton* button : {m_propose, m_cancel}) {
        button->setFont(Scale::font(13));
        button->setFixedSize(Scale::x(90), Scale::y(25));
    }
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(Scale::x(30));
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_propose);
    buttonRow->addWidget(m_cancel);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale::x(16), Scale::y(8), Scale::x(16), Scale::y(12));
    layout->addWidget(m_hint);
    layout->addSpacing(Scale::y(6));
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttonRow);

    // The result codes 0 for Propose and 1 for Cancel are what the caller tells the buttons apart
    // by.
    connect(m_propose, &QPushButton::clicked, this, [this] { emit closeRequest(0); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { emit closeRequest(1); });
    (new PanelHooks(this, {{}, [this] { retranslate(); }, {}}))->refreshAll();
}

QSize SpeakerDistanceDialog::contentSize() const
{
    const int rows = (int(m_boxes.size()) + kColumns - 1) / kColumns;
    // Fixed width; the height grows by kRowHeight per grid row, e.g. 5 boxes give 3 rows and 3 *
    // 30 + 140 = 230.
    return QSize(440, rows * kRowHeight + 140);
}

QList<int> SpeakerDistanceDialog::centimetres() const
{
    QList<int> values;
    for (const QSpinBox* box : m_boxes)
        values.append(box->value());
    return values;
}

void SpeakerDistanceDialog::retranslate()
{
    m_hint->setText(tr("Distance of each speaker from the listening position, in centimetres "
                       "(0: not measured). The program keeps them for this model."));
    // The suffix is set here rather than at construction so that it follows a change of language.
    for (QSpinBox* box : m_boxes)
        box->setSuffix(tr(" cm"));
    m_propose->setText(tr("Propose"));
    m_cancel->setText(tr("Cancel"));
}
