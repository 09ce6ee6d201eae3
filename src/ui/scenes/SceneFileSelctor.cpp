/*
 * Builds a picker with one row per scene slot (label, read-only path, lookup button), fills the
 * rows from file choosers and reads the chosen files back as scenes when the caller asks. Which
 * rows show is decided in the constructor by isRowShown, from the mode and the slot count the
 * device manager reports at construction; every later step applies the same test. After each
 * chooser returns, the handler first checks that the picker still exists. Files are read when
 * chosen and read again in selectedScenes, so the later content decides.
 */
#include "ui/scenes/SceneFileSelctor.h"

#include "base/UserPrompt.h"
#include "device/DevManager.h"
#include "params/DspParamBlock.h"
#include "ui/base/Scale.h"
#include "ui/frame/Dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both the many-file and the one-file chooser offer only files with this extension.
const QString kSceneFileFilter = QStringLiteral("*.dspcfg");

} // namespace

SceneFileSelctor::SceneFileSelctor(int mode, QWidget* parent)
    : DialogContent(parent), m_mode(mode), m_sceneCount(DevManager::instance()->sceneCount()),
      m_pSelBtn(new QPushButton(this)), m_pOkBtn(new QPushButton(this)),
      m_pCancelBtn(new QPushButton(this))
{
    const QFont font = Scale::font(12);
    for (QPushButton* button : {m_pSelBtn, m_pOkBtn, m_pCancelBtn}) {
        button->setFont(font);
        button->setFixedSize(Scale::x(90), Scale::y(23));
    }
    // The select button's text is longer than the others: it grows with it.
    m_pSelBtn->setMinimumWidth(Scale::x(90));
    m_pSelBtn->setMaximumWidth(QWIDGETSIZE_MAX);

    auto* topRow = new QHBoxLayout;
    topRow->setSpacing(Scale::x(10));
    topRow->addWidget(m_pSelBtn);
    topRow->addStretch(1);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(Scale::x(12), Scale::y(20), Scale::x(12), Scale::y(9));
    // All kSceneSlots rows are always built and surplus ones are only hidden below, so m_rows[r]
    // always stands for slot r.
    for (int r = 0; r < kSceneSlots; ++r) {
        Row row{new QLabel(this), new QLineEdit(this), new QPushButton(this)};
        row.label->setFont(font);
        row.path->setFont(font);
        row.path->setFixedHeight(Scale::y(23));
        // Disabled so no path can be typed: it is set only from a chooser, after the file was read
        // as valid.
        row.path->setEnabled(false);
        row.lookup->setFont(font);
        row.lookup->setFixedSize(Scale::x(90), Scale::y(23));
        grid->addWidget(row.label, r, 1);
        grid->addWidget(row.path, r, 2);
        grid->addWidget(row.lookup, r, 3);
        // Every lookup button shares one slot, which finds its row through sender().
        connect(row.lookup, &QPushButton::clicked, this, &SceneFileSelctor::doLookupBtnClicked);
        m_rows.append(row);
    }

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch(1);
    bottomRow->addWidget(m_pOkBtn);
    bottomRow->addWidget(m_pCancelBtn);
    bottomRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addStretch(1);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(bottomRow);

    connect(m_pSelBtn, &QPushButton::clicked, this, &SceneFileSelctor::doSelBtnClicked);
    connect(m_pOkBtn, &QPushButton::clicked, this, &SceneFileSelctor::doOkBtnClicked);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &SceneFileSelctor::doCancelBtnClicked);

    // Rows of slots the model does not have are never offered.
    for (int r = 0; r < m_rows.size(); ++r) {
        const bool shown = isRowShown(r);
        for (QWidget* widget : {static_cast<QWidget*>(m_rows[r].label),
                                static_cast<QWidget*>(m_rows[r].path),
                                static_cast<QWidget*>(m_rows[r].lookup)})
            widget->setVisible(shown);
    }
    m_pSelBtn->setVisible(isTenRowForm());
    retranslate();
}

QList<SceneInfo> SceneFileSelctor::pick(int mode, const QString& title)
{
    auto* picker = new SceneFileSelctor(mode);
    Dialog frame(picker, title);
    // The frame is a stack object and the picker is still read after exec returns, so closing must
    // not delete it.
    frame.setAttribute(Qt::WA_DeleteOnClose, false);
    return frame.exec() == 0 ? picker->selectedScenes() : QList<SceneInfo>();
}

QSize SceneFileSelctor::contentSize() const
{
    return isTenRowForm() ? QSize(600, 500) : QSize(600, 160);
}

QLineEdit* SceneFileSelctor::pathEdit(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].path : nullptr;
}

QPushButton* SceneFileSelctor::lookupButton(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].lookup : nullptr;
}

bool SceneFileSelctor::isRowShown(int row) const
{
    // Example: with 8 slots in the model, rows 8 and 9 never show, and mode 8 or 9 shows no row at
    // all.
    if (row < 0 || row >= m_sceneCount)
        return false;
    // The ten-row form shows every slot the model has; mode 0..9 shows only the row equal to the
    // mode, e.g. mode 3 shows row 3 alone.
    return isTenRowForm() || row == m_mode;
}

void SceneFileSelctor::doSelBtnClicked()
{
    const QPointer<SceneFileSelctor> self(this);
    const QStringList paths = chooseOpenFiles(tr("Select scene files ..."), kSceneFileFilter);
    // The picker may be gone once the chooser returns; then nothing is touched.
    if (!self)
        return;
    // Each file goes to the row of the slot stored in it; invalid files and files of hidden slots
    // are skipped without a notice, and of two files for one slot the later one wins.
    for (const QString& path : paths) {
        const SceneInfo scene = readSceneFile(path);
        if (!scene.invalid() && isRowShown(scene.index))
            m_rows[scene.index].path->setText(path);
    }
}

void SceneFileSelctor::doOkBtnClicked()
{
    emit closeRequest(0);
}

void SceneFileSelctor::doCancelBtnClicked()
{
    emit closeRequest(1);
}

void SceneFileSelctor::doLookupBtnClicked()
{
    int row = -1;
    for (int r = 0; r < m_rows.size() && row < 0; ++r) {
        if (sender() == m_rows[r].lookup)
            row = r;
    }
    // No matching button leaves row at -1, which isRowShown rejects.
    if (!isRowShown(row))
        return;
    const QPointer<SceneFileSelctor> self(this);
    const QString path = chooseOpenFile(tr("Select scene file ..."), kSceneFileFilter);
    // An empty path means the chooser was cancelled; the row keeps its text.
    if (!self || path.isEmpty())
        return;
    const SceneInfo scene = readSceneFile(path);
    if (scene.invalid()) {
        // The row keeps its former path; unlike the select button, a bad file here is reported.
        showNotice(refusalText(tr("Invalid scene file !"), scene), true);
        return;
    }
    // The file fills this row even if it was written from another slot.
    m_rows[row].path->setText(path);
}

QList<SceneInfo> SceneFileSelctor::selectedScenes() const
{
    QList<SceneInfo> scenes;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QString path = m_rows[r].path->text();
        if (path.isEmpty() || !isRowShown(r))
            continue;
        // A file valid when chosen but changed or removed since is dropped here silently.
        SceneInfo scene = readSceneFile(path);
        if (scene.invalid())
            continue;
        // The row, not the slot written in the file, decides where the scene goes.
        scene.index = r;
        scenes.append(scene);
    }
    return scenes;
}

void SceneFileSelctor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    DialogContent::changeEvent(event);
}

void SceneFileSelctor::retranslate()
{
    m_pSelBtn->setText(tr("Select sence files ..."));
    m_pOkBtn->setText(tr("OK"));
    m_pCancelBtn->setText(tr("Cancel"));
    for (int r = 0; r < m_rows.size(); ++r) {
        // Labels count from 1: row 0 reads POS1.
        m_rows[r].label->setText(tr("POS%1").arg(r + 1));
        m_rows[r].lookup->setText(tr("Look up ..."));
    }
}
