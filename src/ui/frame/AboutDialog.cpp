/*
 * Builds the about box and keeps at most one open through a file-level pointer: the constructor
 * sets it, and the destructor or the frame's finished signal clears it. showAbout wraps a new box
 * in a Dialog frame and shows it. updateVersion fills every text and picks the logo for the
 * current model. It runs at construction and through the callbacks given to PanelHooks, which is
 * synced on DataManager::connectStateChanged.
 */
#include "ui/frame/AboutDialog.h"

#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/frame/Dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

AboutDialog* g_about = nullptr;

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : DialogContent(parent), m_pLogo(new QLabel(this)), m_pVersionLabel(new QLabel(this)),
      m_pBrandLabel(new QLabel(this)), m_pOkBtn(new QPushButton(this))
{
    // Any box that is constructed becomes the instance; if several are built, the latest one wins.
    g_about = this;

    m_pLogo->setFixedSize(Scale::x(100), Scale::x(120));
    m_pLogo->setScaledContents(true);
    for (QLabel* label : {m_pVersionLabel, m_pBrandLabel}) {
        label->setFont(Scale::font(12));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setWordWrap(true);
    }
    m_pOkBtn->setObjectName(QStringLiteral("DialogOk"));
    m_pOkBtn->setFont(Scale::font(13));
    m_pOkBtn->setFixedSize(Scale::x(90), Scale::y(25));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(Scale::x(9), 0, Scale::x(9), Scale::y(16));
    // The logo spans rows 0 to 4. Equal stretch on rows 0, 2 and 4 spreads the two text lines
    // evenly beside it, and the OK button gets row 5 across all three columns.
    layout->addWidget(m_pLogo, 0, 0, 5, 1);
    layout->setColumnMinimumWidth(1, Scale::x(20));
    layout->addWidget(m_pVersionLabel, 1, 2);
    layout->addWidget(m_pBrandLabel, 3, 2);
    layout->setColumnStretch(2, 1);
    layout->addWidget(m_pOkBtn, 5, 0, 1, 3, Qt::AlignCenter);
    for (int row : {0, 2, 4})
        layout->setRowStretch(row, 1);

    connect(m_pOkBtn, &QPushButton::clicked, this, &AboutDialog::doOkBtnClicked);
    auto* hooks =
        new PanelHooks(this, {{}, [this] { updateVersion(); }, [this] { updateVersion(); }});
    hooks->syncOn(&DataManager::connectStateChanged);
    updateVersion();
}

AboutDialog::~AboutDialog()
{
    // Cleared only if it still points here, so a newer box stays registered.
    if (g_about == this)
        g_about = nullptr;
}

AboutDialog* AboutDialog::instance()
{
    return g_about;
}

bool AboutDialog::showAbout(const QString& title, QWidget* parent)
{
    if (g_about)
        return false;
    // The content has no parent; Dialog reparents it and sizes itself from contentSize.
    auto* about = new AboutDialog;
    auto* frame = new Dialog(about, title, parent);
    // A closed frame is deleted later; from now on a new box may open.
    connect(frame, &QDialog::finished, about, [about] {
        if (g_about == about)
            g_about = nullptr;
    });
    frame->show();
    return true;
}

void AboutDialog::doOkBtnClicked()
{
    emit closeRequest(0);
}

void AboutDialog::updateVersion()
{
    const DataManager* facade = DataManager::instance();
    QString versions = tr("Software Version: %1").arg(QStringLiteral("V" PLIM_VERSION));
    if (facade)
        versions += '\n' + facade->dspVersionText();
    m_pVersionLabel->setText(versions);
    m_pBrandLabel->setText(tr("Car audio DSP tuning tool"));
    m_pOkBtn->setText(tr("OK"));

    const DevManager* devices = DevManager::instance();
    // The model comes from DataManager when that exists, else from DevManager, else it is
    // ModelCode(0).
    const ModelCode model =
        facade ? facade->currentModel() : (devices ? devices->currentModel() : ModelCode(0));
    const bool special = ModelTable::has(model, ModelTable::SpecialLogo);
    m_pLogo->setPixmap(QPixmap(special ? QStringLiteral("://images/about-logo-special.png")
                                       : QStringLiteral("://images/about-logo.png")));
}
