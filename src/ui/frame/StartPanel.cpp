/*
 * Runs the fixed-size, frameless model selection window. Without a device it shows a gallery of
 * six picture slots paged by rows; with a device it shows only the connected model's picture.
 * m_models, m_images and m_names are parallel lists in gallery order, and m_selected and
 * m_pageOffset index into them. Mouse presses pick slots, page the gallery, open the README and
 * start dragging by the title strip. OK passes a model to DevManager, and a device change closes
 * the panel through a queued connection. g_startPanel tracks the single live panel and is cleared
 * by its destructor.
 */
#include "ui/frame/StartPanel.h"

#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/PictureSet.h"
#include "ui/frame/DocumentationLink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace {

StartPanel* g_startPanel = nullptr;

// Builds a rectangle from inclusive corners, so edges(623, 71, 810, 208) is 188 wide and 138 high.
constexpr QRect edges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The slots run in rows of two, left then right, three rows in all; slot n shows the model at
// m_pageOffset + n.
constexpr std::array<QRect, StartPanel::kSlotCount> kPictureSlots = {
    edges(623, 71, 810, 208),   edges(814, 71, 1001, 208), edges(623, 296, 810, 433),
    edges(814, 296, 1001, 433), edges(623, 496, 810, 633), edges(814, 496, 1001, 633),
};
// Each caption box sits directly below the picture slot with the same index.
constexpr std::array<QRect, StartPanel::kSlotCount> kCaptionBoxes = {
    edges(623, 209, 810, 228),  edges(814, 209, 1001, 228), edges(623, 436, 810, 455),
    edges(814, 436, 1001, 455), edges(623, 634, 810, 653),  edges(814, 634, 1001, 653),
};

const QString kImageFolder = QStringLiteral(":/src/Qrcs/selDevImg/");
const QColor kTitleStripColor(15, 15, 15);
// Room for the link symbol at the left end of the link box.
constexpr int kWebLinkTextIndent = 40;

// Uses pixel sizes without scaling, matching the panel's fixed 1024 x 768 geometry.
QFont arialBold(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace

StartPanel* StartPanel::showPanel()
{
    // Only one panel is created; later calls show the existing one again.
    if (!g_startPanel)
        g_startPanel = new StartPanel;
    g_startPanel->show();
    return g_startPanel;
}

StartPanel* StartPanel::instance()
{
    return g_startPanel;
}

StartPanel::StartPanel(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
      m_closeButton(new QPushButton(this)), m_okButton(new QPushButton(this)),
      m_description(new QLabel(this)), m_pictures(new PictureSet(this))
{
    // The pointer is set here as well, so a panel built directly rather than through showPanel is
    // also found by instance().
    g_startPanel = this;
    // The panel deletes itself on close, and the destructor then clears g_startPanel.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFixedSize(1024, 768);
    // The three lists are filled together, so one index selects a model, its picture and its
    // caption.
    for (const ModelCode code : ModelTable::galleryModels()) {
        const ModelTable::Model& entry = ModelTable::model(code);
        m_models.append(code);
        m_images.append(kImageFolder + QLatin1String(entry.galleryPicture));
        m_names.append(QLatin1String(entry.galleryCaption));
    }

    m_closeButton->setStyleSheet(
        "QPushButton{background-color: none;border-image: url(:/images/window-close.png);}"
        "QPushButton:hover{background-color: rgb(175, 10, 10);}");
    m_closeButton->setCursor(Qt::PointingHandCursor);
    // All geometry is in panel pixels: this puts the 25 x 25 button at x 975, near the right edge.
    m_closeButton->setGeometry(width() - 49, 2, 25, 25);

    m_description->setAlignment(Qt::AlignCenter);
    m_description->setFont(arialBold(22));
    m_description->setGeometry(61, 117, 451, 87);
    // The description and the OK button stay hidden until a model is described or the device state
    // is known.
    m_description->hide();

    m_okButton->setObjectName("okBtn");
    m_okButton->setGeometry(232, 600, 120, 40);
    m_okButton->hide();
    m_okButton->raise();

    connect(m_closeButton, &QPushButton::pressed, this, &StartPanel::doCloseBtnClicked);
    connect(m_okButton, &QPushButton::clicked, this, &StartPanel::doOkBtnClicked);
    // The description and the link caption are drawn from the translated texts.
    auto* hooks = new PanelHooks(this, {{},
                                        [this] {
                                            m_okButton->setText(tr("OK"));
                                            update();
                                        },
                                        [this] { updateDev(); }});
    hooks->syncOn(&DataManager::modeInfoLoaded);
    m_okButton->setText(tr("OK"));
    // Queued, so that the main window is shown before this panel closes and
    // the application never sees a moment without a visible window.
    connect(DevManager::instance(), &DevManager::DspDevChanged, this, &QWidget::close,
            Qt::QueuedConnection);
}

StartPanel::~StartPanel()
{
    if (g_startPanel == this)
        g_startPanel = nullptr;
}

QRect StartPanel::pictureSlot(int slot)
{
    // at() throws for a slot outside 0 to kSlotCount - 1.
    return kPictureSlots.at(slot);
}

QRect StartPanel::captionBox(int slot)
{
    return kCaptionBoxes.at(slot);
}

QRect StartPanel::previousArrow()
{
    return edges(623, 715, 810, 744);
}

QRect StartPanel::nextArrow()
{
    return edges(814, 715, 1001, 744);
}

QRect StartPanel::webLinkBox()
{
    return edges(630, 675, 969, 704);
}

QRect StartPanel::connectedPicture()
{
    return edges(620, 225, 1009, 514);
}

QRect StartPanel::titleStrip() const
{
    return edges(0, 0, width() - 1, 29);
}

QString StartPanel::describe(quint32 code)
{
    // The top nibble of the code is the input count and the next nibble the output count: for a
    // code of 0x42000000, the text reads 4 in and 2 out.
    return tr("%1\nIN: %2 Channels OUT: %3 Cannels\n32Bit Resolution %4KHz samping")
        .arg(DataManager::instance()->productName(code))
        .arg(code >> 28)
        .arg((code >> 24) & 0xF)
        .arg(ModelTable::sampleRateKHz(code));
}

bool StartPanel::deviceConnected()
{
    return DataManager::instance()->isConnected();
}

void StartPanel::doCloseBtnClicked()
{
    // Ends the main event loop and any nested one a long operation runs.
    QCoreApplication::exit(0);
}

void StartPanel::doOkBtnClicked()
{
    // The connected amplifier's model comes first, then a model chosen earlier, then the gallery
    // selection.
    quint32 code = deviceConnected() ? DataManager::instance()->currentModel() : 0;
    if (code == 0)
        code = DevManager::instance()->selectedModel();
    // value() gives 0 when m_selected is outside the list, so in that case 0 is passed on.
    if (code == 0)
        code = m_models.value(m_selected, 0);
    DevManager::instance()->setSelectedModel(code);
}

void StartPanel::updateDev()
{
    const DataManager* model = DataManager::instance();
    const quint32 code = model->currentModel();
    // An amplifier whose model is not known (yet) gets no description: its
    // counts would read 0 before the parameter set has arrived.
    if (code == 0 || model->dspVersionText().contains(QLatin1String("NOLA"))) {
        m_okButton->show();
        return;
    }
    // A model missing from the gallery is still described, but the selection keeps its old value.
    const int position = m_models.indexOf(code);
    if (position >= 0)
        m_selected = position;
    m_description->setText(describe(code));
    m_description->show();
    m_okButton->show();
    update();
}

void StartPanel::showDescription(int position)
{
    // Any out-of-range position hides the description and leaves the OK button as it was.
    if (position < 0 || position >= m_models.size()) {
        m_description->hide();
        update();
        return;
    }
    m_description->setText(describe(m_models.at(position)));
    m_description->show();
    m_okButton->show();
    update();
}

void StartPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pictures come from PictureSet by path; the background is drawn first and covers the whole
    // panel.
    painter.drawPixmap(0, 0, m_pictures->picture(kImageFolder + QStringLiteral("chooseBg2.jpg")));
    if (deviceConnected()) {
        // When connected, only the selected model's picture is drawn, enlarged in
        // connectedPicture().
        if (m_selected >= 0 && m_selected < m_images.size())
            painter.drawPixmap(connectedPicture(), m_pictures->picture(m_images.at(m_selected)));
    } else {
        painter.setFont(arialBold(20));
        painter.setPen(Qt::white);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const int position = m_pageOffset + slot;
            // The last page may show fewer than six models; empty slots stay blank.
            if (position >= m_models.size())
                break;
            painter.drawPixmap(pictureSlot(slot), m_pictures->picture(m_images.at(position)));
            painter.drawText(captionBox(slot), Qt::AlignCenter, m_names.at(position));
        }
        painter.drawPixmap(previousArrow(), m_pictures->picture(kImageFolder + "comboBoxBg1.png"));
        painter.drawPixmap(nextArrow(), m_pictures->picture(kImageFolder + "comboBoxBg.png"));
    }
    painter.setFont(arialBold(14));
    painter.setPen(Qt::white);
    painter.drawText(webLinkBox().adjusted(kWebLinkTextIndent, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, tr("User guide (README)"));
    // The strip is painted last, so it covers the top of the background.
    painter.fillRect(titleStrip(), kTitleStripColor);
}

void StartPanel::openDocumentation()
{
    const QUrl guide = DocumentationLink::locate(QCoreApplication::applicationDirPath());
    // When no README exists, nothing happens and no message is shown.
    if (!guide.isEmpty())
        QDesktopServices::openUrl(guide);
}

void StartPanel::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!deviceConnected()) {
        // The gallery reacts only while no device is connected; a press outside every slot keeps
        // the current selection.
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (pictureSlot(slot).contains(pos) && m_pageOffset + slot < m_models.size())
                m_selected = m_pageOffset + slot;
        }
        // Paging moves by one row of two. With 10 models the offset goes 0, 2, 4 and then stops,
        // since 4 + 6 is not below 10; the last page shows models 4 to 9.
        if (nextArrow().contains(pos) && m_pageOffset + kSlotCount < m_models.size())
            m_pageOffset += 2;
        if (previousArrow().contains(pos) && m_pageOffset - 2 >= 0)
            m_pageOffset -= 2;
    }
    if (titleStrip().contains(pos)) {
        m_dragging = true;
        m_pressPos = event->globalPosition().toPoint();
        // The offset from the frame's top-left corner is kept, so the window does not jump: a
        // press 100 px right of that corner keeps the cursor 100 px from it while moving.
        m_dragOffset = m_pressPos - frameGeometry().topLeft();
    }
    if (webLinkBox().contains(pos))
        openDocumentation();
    // Runs on every press, so the description always follows m_selected, including after a page
    // turn that did not change it.
    showDescription(m_selected);
}

void StartPanel::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(overActiveArea(event->position().toPoint()) ? Qt::PointingHandCursor
                                                          : Qt::ArrowCursor);
    // Moves only while the left button is held after a press on the title strip; a release ends
    // the drag.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void StartPanel::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

bool StartPanel::overActiveArea(const QPoint& pos) const
{
    // The link is active in both states; arrows and slots only while no device is connected, and a
    // slot counts even when it has no model.
    if (webLinkBox().contains(pos))
        return true;
    if (deviceConnected())
        return false;
    if (previousArrow().contains(pos) || nextArrow().contains(pos))
        return true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (pictureSlot(slot).contains(pos))
            return true;
    }
    return false;
}
