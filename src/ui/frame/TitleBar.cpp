/*
 * Builds the application's title bar and keeps it in step with the device and data layers. The
 * constructor lays out the File and Help buttons, the input priority box or the sub-mixer slot in
 * its place, an exclusive group of page buttons whose ids are the PageType values, the A/B buttons
 * and the connection indicator. It then wires DataManager's connection signal to the indicator and
 * the measurement page button, and DevManager's device change to the priority list and the
 * sub-mixer choice. A checked page button becomes currentPageChanged. The File menu is built anew
 * at each click and deleted once it closes; setKnownModel(false) cuts it down to the language and
 * firmware entries.
 */
#include "ui/frame/TitleBar.h"

#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "device/RemoteTime.h"
#include "model/DataManager.h"
#include "model/EqFilterFiles.h"
#include "ui/base/LanguageChoice.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/TextFit.h"
#include "ui/frame/AboutDialog.h"
#include "ui/frame/ProtectionMenu.h"
#include "ui/frame/SceneMenuActions.h"
#include "ui/frame/TuningSlotButtons.h"
#include "ui/frame/UndoActions.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace {

// The Remout submenu offers 1s to 10s; an entry is checked when its seconds times 1000 equal
// remoteMs, so 3000 ms checks "3s" and 2500 ms checks none.
constexpr int kRemoutEntries = 10;
// Unscaled least width of the File, Help and page buttons; Scale::x turns it into pixels.
constexpr double kLeastButtonWidth = 50;
// Unscaled least width shared by the priority label and the priority box.
constexpr double kPriorityWidth = 70;

} // namespace

TitleBar::TitleBar(QWidget* parent)
    : QFrame(parent), m_fileButton(new QPushButton(this)), m_helpButton(new QPushButton(this)),
      m_pageGroup(new QButtonGroup(this)), m_priorityLabel(new QLabel(this)),
      m_priorityBox(new QComboBox(this)), m_subMixerSlot(new QWidget(this)),
      m_deviceState(new QPushButton(this)), m_tuningSlots(new TuningSlotButtons(this))
{
    m_fileButton->setObjectName("File");
    m_helpButton->setObjectName("Help");
    m_deviceState->setObjectName("DeviceState");
    m_deviceState->setCheckable(true);
    m_deviceState->setEnabled(false);
    m_priorityLabel->setAlignment(Qt::AlignCenter);
    auto* mixerLayout = new QHBoxLayout(m_subMixerSlot);
    mixerLayout->setContentsMargins(0, 0, 0, 0);
    // Stays hidden until doDspParamLoaded finds a model with the sub-channel mixer.
    m_subMixerSlot->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(m_fileButton);
    layout->addWidget(m_helpButton);
    layout->addStretch(1);
    layout->addWidget(m_priorityLabel);
    layout->addWidget(m_priorityBox);
    layout->addWidget(m_subMixerSlot);
    layout->addStretch(1);
    // Each button's id in the group is its PageType, so checkedId() and button() work in page
    // types, whatever order the buttons sit in.
    for (int pageType : {InputPage, HomePage, DelayPage, MicPage, RtaPage}) {
        auto* button = new QPushButton(this);
        button->setCheckable(true);
        m_pageGroup->addButton(button, pageType);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    layout->addWidget(m_tuningSlots);
    layout->addStretch(2);
    layout->addWidget(m_deviceState);
    layout->addStretch(1);

    m_pageGroup->setExclusive(true);
    // Checked before idToggled is connected further down, so the start on the home page emits no
    // currentPageChanged.
    pageButton(HomePage)->setChecked(true);
    // Shown later by updateConnectState (RTA) and doDspParamLoaded (Mic) when the device allows.
    pageButton(RtaPage)->hide();
    pageButton(MicPage)->hide();

    // Sized by the window title bar's relayout.
    new PanelHooks(this, {{},
                          [this] { retranslate(); },
                          [this] {
                              updatePriortyText();
                              doDspParamLoaded();
                          }});
    // Fills the texts, the indicator and the priority list before any signal is connected, so the
    // first fill writes no priority.
    retranslate();

    connect(m_fileButton, &QPushButton::clicked, this, &TitleBar::doBtnClicked);
    connect(m_helpButton, &QPushButton::clicked, this, &TitleBar::doBtnClicked);
    // The page follows the checked button, however it became checked: a click,
    // the keyboard or an accessibility client's toggle.
    connect(m_pageGroup, &QButtonGroup::idToggled, this, &TitleBar::doPageToggled);
    // The handler works from the item's text, not its index, because the list's items differ
    // between devices.
    connect(m_priorityBox, &QComboBox::currentTextChanged, this, &TitleBar::doCurrentIndexChanged);
    connect(DataManager::instance(), &DataManager::connectStateChanged, this,
            &TitleBar::updateConnectState);
    // Connected in this order, so the priority list is refilled before doDspParamLoaded decides on
    // the sub-mixer.
    connect(DevManager::instance(), &DevManager::DspDevChanged, this, &TitleBar::updatePriortyText);
    connect(DevManager::instance(), &DevManager::DspDevChanged, this, &TitleBar::doDspParamLoaded);
}

void TitleBar::setSubMixer(QWidget* mixer)
{
    m_subMixerSlot->layout()->addWidget(mixer);
}

int TitleBar::currentPage() const
{
    // -1 when no button is checked; the exclusive group with Home checked at start keeps one
    // checked.
    return m_pageGroup->checkedId();
}

QPushButton* TitleBar::pageButton(int pageType) const
{
    // Null for an id that was never added to the group.
    return qobject_cast<QPushButton*>(m_pageGroup->button(pageType));
}

void TitleBar::retranslate()
{
    m_fileButton->setText(tr("File"));
    m_helpButton->setText(tr("Help"));
    pageButton(HomePage)->setText(tr("Home"));
    pageButton(DelayPage)->setText(tr("Delay"));
    pageButton(MicPage)->setText(tr("Mic"));
    pageButton(InputPage)->setText(tr("Input"));
    pageButton(RtaPage)->setText(tr("RTA"));
    m_priorityLabel->setText(tr("Priority"));
    updateConnectState();
    updatePriortyText();
    // Runs after the new texts are set, because each least width is measured from the button's
    // current text.
    fitButtonWidths();
}

void TitleBar::resizeContents()
{
    const QFont barFont = Scale::font(12, true);

    QList<QWidget*> sized = {m_fileButton, m_helpButton, m_priorityLabel, m_priorityBox};
    for (QAbstractButton* button : m_pageGroup->buttons())
        sized.append(button);
    for (QWidget* widget : sized)
        widget->setFont(barFont);
    m_priorityLabel->setMinimumWidth(Scale::x(kPriorityWidth));
    m_priorityBox->setMinimumWidth(Scale::x(kPriorityWidth));
    // Comes after the font change: TextFit measures the text with the button's present font.
    fitButtonWidths();
    m_priorityBox->view()->setFont(barFont);
    m_priorityBox->setMinimumHeight(Scale::y(24));
    m_deviceState->setFont(barFont);
    m_deviceState->setMinimumSize(Scale::x(170), Scale::y(34));
    m_tuningSlots->resizeContents();
}

void TitleBar::fitButtonWidths()
{
    QList<QAbstractButton*> buttons = m_pageGroup->buttons();
    buttons << m_fileButton << m_helpButton;
    for (QAbstractButton* button : buttons) {
        // Each width is the larger of the scaled least width and the width the text needs, so a
        // short label still gets the least width.
        button->setMinimumWidth(
            std::max(Scale::x(kLeastButtonWidth), TextFit::buttonWidth(*button, {button->text()})));
    }
}

void TitleBar::doBtnClicked()
{
    QObject* origin = sender();
    if (origin == m_fileButton) {
        QMenu* menu = buildFileMenu();
        // exec blocks until the menu closes, so it can be deleted right after; it opens 2 pixels
        // below the button's lower left corner.
        menu->exec(m_fileButton->mapToGlobal(m_fileButton->rect().bottomLeft() + QPoint(0, 2)));
        delete menu;
    } else if (origin == m_helpButton) {
        showAbout();
    }
}

void TitleBar::doPageToggled(int pageType, bool checked)
{
    if (checked)
        emit currentPageChanged(pageType);
}

QMenu* TitleBar::buildFileMenu()
{
    // Parented to the bar; the caller still deletes it after use.
    auto* menu = new QMenu(this);
    menu->setFont(Scale::font(12));

    QMenu* language = menu->addMenu(tr("Language"));
    // 0 checks English and 1 checks Chinese; any other stored value checks neither.
    const unsigned stored = LanguageChoice::current();
    QAction* english =
        language->addAction(QStringLiteral("English"), this, &TitleBar::switchToEnglish);
    english->setCheckable(true);
    english->setChecked(stored == 0);
    QAction* chinese =
        language->addAction(QStringLiteral("中文"), this, &TitleBar::switchToChinese);
    chinese->setCheckable(true);
    chinese->setChecked(stored == 1);
    menu->addSeparator();
    menu->addAction(tr("Firmware Upgrade"), this, &TitleBar::firmwareUpgrade);
    menu->addAction(tr("Remote Firmware Upgrade"), this, &TitleBar::remoteFirmwareUpgrade);
    // A limited menu ends here, with only the language and firmware entries.
    if (m_limitedMenu)
        return menu;

    menu->addSeparator();
    UndoActions::addMenuEntries(menu);
    menu->addSeparator();
    addRemoutMenu(menu);
    menu->addAction(tr("Factory Reset"), this, &TitleBar::factoryReset);
    addProtectionMenu(menu);
    addSceneEntries(menu);
    addEqFilterEntries(menu);
    return menu;
}

// The EQ filter entries.
void TitleBar::addEqFilterEntries(QMenu* menu)
{
    struct Entry
    {
        const char* text;
        void (EqFilterFiles::*action)();
    };
    static const Entry entries[] = {
        {QT_TRANSLATE_NOOP("TitleBar", "Import EQ filters..."), &EqFilterFiles::importFilters},
        {QT_TRANSLATE_NOOP("TitleBar", "Export EQ filters..."), &EqFilterFiles::exportFilters},
    };
    EqFilterFiles* files = EqFilterFiles::instance();
    menu->addSeparator();
    for (const Entry& entry : entries) {
        QAction* action = menu->addAction(tr(entry.text));
        // Entries are disabled when no EqFilterFiles exists at build time; the lambda checks again
        // when triggered.
        action->setEnabled(files != nullptr);
        connect(action, &QAction::triggered, this, [entry] {
            // Looked up again: the menu may outlive a rebuilt core.
            if (EqFilterFiles* current = EqFilterFiles::instance())
                (current->*entry.action)();
        });
    }
}

// The scene entries; none is offered while a scene operation runs, and the
// default scene can only be deleted while another scene remains.
void TitleBar::addSceneEntries(QMenu* menu)
{
    struct Entry
    {
        const char* text;
        void (TitleBar::*slot)();
        bool separatorBefore;
    };
    static const Entry entries[] = {
        {QT_TRANSLATE_NOOP("TitleBar", "Load Default Scene"), &TitleBar::loadDefaultScene, true},
        {QT_TRANSLATE_NOOP("TitleBar", "Save As Default Scene"), &TitleBar::saveAsDefaultScene,
         false},
        {QT_TRANSLATE_NOOP("TitleBar", "Delete Default Scene"), &TitleBar::delDefaultScene, false},
        {QT_TRANSLATE_NOOP("TitleBar", "Load Scene From File"), &TitleBar::importScene, false},
        {QT_TRANSLATE_NOOP("TitleBar", "Save Scene To File"), &TitleBar::exportScene, false},
        {QT_TRANSLATE_NOOP("TitleBar", "Load Whole Scene"), &TitleBar::importAllScene, true},
        {QT_TRANSLATE_NOOP("TitleBar", "Save Whole Scene"), &TitleBar::exportAllScene, false},
    };
    const SceneMenuActions* actions = SceneMenuActions::installed();
    // Idle when no SceneMenuActions is installed or none of its operations is running.
    const bool idle = !actions || !actions->isSceneOperationRunning();
    // At least two valid scenes are needed before the default one may be deleted.
    const bool canDeleteDefault = DataManager::instance()->validScenes().count(true) >= 2;
    for (const Entry& entry : entries) {
        if (entry.separatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(tr(entry.text), this, entry.slot);
        // Every entry needs idle; only the delete entry also needs canDeleteDefault.
        action->setEnabled(idle &&
                           (entry.slot != &TitleBar::delDefaultScene || canDeleteDefault));
    }
}

// Built with each File menu, as its child, like every other entry: a submenu
// kept between menus would leave the accessibility tree with the first menu.
QMenu* TitleBar::addRemoutMenu(QMenu* menu)
{
    // Created by addMenu as a child of the File menu, so it goes when that menu is deleted.
    QMenu* remout = menu->addMenu(tr("Remout"));
    const int remoteMs = DataManager::instance()->remoteMs();
    for (int seconds = 1; seconds <= kRemoutEntries; ++seconds) {
        QAction* entry = remout->addAction(QStringLiteral("%1s").arg(seconds), this,
                                           &TitleBar::_onRemoutMsClicked);
        entry->setCheckable(true);
        entry->setData(seconds);
        entry->setChecked(seconds * 1000 == remoteMs);
    }
    return remout;
}

void TitleBar::_onRemoutMsClicked()
{
    auto* entry = qobject_cast<QAction*>(sender());
    if (!entry)
        return;
    // Writes nothing when remoteMsOfEntry yields no value for the entry's text.
    if (const std::optional<int> ms = remoteMsOfEntry(entry->text()))
        DataManager::instance()->setRemoteMs(*ms);
}

void TitleBar::showAbout()
{
    AboutDialog::showAbout(tr("About"));
}

void TitleBar::switchToEnglish()
{
    LanguageChoice::choose(0);
}

void TitleBar::switchToChinese()
{
    LanguageChoice::choose(1);
}

void TitleBar::firmwareUpgrade()
{
    DataManager::instance()->firmwareUpgrade();
}

void TitleBar::remoteFirmwareUpgrade()
{
    DataManager::instance()->remoteFirmwareUpgrade();
}

void TitleBar::factoryReset()
{
    DataManager::instance()->factoryReset();
}

void TitleBar::loadDefaultScene()
{
    if (SceneMenuActions* actions = SceneMenuActions::installed())
        actions->loadDefaultScene();
}

void TitleBar::saveAsDefaultScene()
{
    if (SceneMenuActions* actions = SceneMenuActions::installed())
        actions->saveAsDefaultScene();
}

void TitleBar::delDefaultScene()
{
    if (SceneMenuActions* actions = SceneMenuActions::installed())
        actions->delDefaultScene();
}

void TitleBar::importScene()
{
    if (SceneMenuActions* actions = SceneMenuActions::installed())
        actions->importScene();
}

void TitleBar::exportScene()
{
    if (SceneMenuActions* actions = SceneMenuActions::installed())
        actions->exportScene();
}

void TitleBar::importAllScene()
{
    if (SceneMenuActions* actions = SceneMenuActions::installed())
        actions->importAllScene();
}

void TitleBar::exportAllScene()
{
    if (SceneMenuActions* actions = SceneMenuActions::installed())
        actions->exportAllScene();
}

void TitleBar::updateConnectState()
{
    // A limited menu shows the indicator as disconnected, yet the RTA button below follows the
    // real connection.
    const bool connected = DataManager::instance()->isConnected() && !m_limitedMenu;
    m_deviceState->setText(connected ? tr("DEVICE CONNECTED") : tr("DEVICE DISCONNECTED"));
    m_deviceState->setChecked(connected);
    // Measurements need an amplifier: the measurement page is offered only
    // while one is connected.
    showPageButton(RtaPage, DataManager::instance()->isConnected());
}

void TitleBar::showPageButton(int pageType, bool visible)
{
    QPushButton* button = pageButton(pageType);
    button->setVisible(visible);
    // A page whose button goes must not stay on screen: the home page takes
    // over (checking its button shows it).
    if (!visible && button->isChecked())
        pageButton(HomePage)->setChecked(true);
}

void TitleBar::updatePriortyText()
{
    DevManager* devices = DevManager::instance();
    // Blocks currentTextChanged for the whole refill, including clear(), which would otherwise
    // report an empty text.
    const QSignalBlocker blocker(m_priorityBox);
    // The refill must not write a priority: only a user's choice does.
    m_priorityBox->clear();
    m_priorityBox->addItem(tr("HIGH-IN"));
    // The second item is AUX or LOW-IN and SPDIF appears only when the device has it, so later
    // items shift: without SPDIF and with USB, the list is HIGH-IN, LOW-IN/AUX, USB.
    m_priorityBox->addItem(devices->isAuxInput() ? tr("AUX") : tr("LOW-IN"));
    if (devices->hasSpdifInput())
        m_priorityBox->addItem(tr("SPDIF"));
    const QString fifth = devices->isUsbSource() ? tr("USB") : tr("DSD");
    m_priorityBox->addItem(fifth);

    int index = -1;
    // Priorities 3 and 4 are found by text because their index depends on the items present; with
    // that example list, priority 4 finds "USB" at index 2.
    switch (DataManager::instance()->inputPriority()) {
    case 0:
        index = 0;
        break;
    case 1:
        index = 1;
        break;
    case 3:
        index = m_priorityBox->findText(tr("SPDIF"));
        break;
    case 4:
        index = m_priorityBox->findText(fifth);
        break;
    default:
        break;
    }
    // When nothing matches (priority 2, or 3 without SPDIF) the box keeps index 0, which the first
    // addItem into the cleared box selected.
    if (index >= 0)
        m_priorityBox->setCurrentIndex(index);
}

void TitleBar::doCurrentIndexChanged(const QString& text)
{
    // Maps the shown text back to a priority: LOW-IN and AUX both give 1, DSD and USB both give 4;
    // a text not listed writes nothing.
    const std::array<std::pair<QString, int>, 6> priorities = {{
        {tr("HIGH-IN"), 0},
        {tr("LOW-IN"), 1},
        {tr("AUX"), 1},
        {tr("SPDIF"), 3},
        {tr("DSD"), 4},
        {tr("USB"), 4},
    }};
    for (const auto& [name, priority] : priorities) {
        if (name == text) {
            DataManager::instance()->setInputPriority(priority);
            return;
        }
    }
}

void TitleBar::doDspParamLoaded()
{
    DevManager* devices = DevManager::instance();
    const quint32 model = DataManager::instance()->currentModel();
    // Either the device reports the mixer or the model table marks the current model as having
    // one.
    const bool subMixer =
        devices->hasSubChannelMix() || ModelTable::has(model, ModelTable::SubMixer);
    // The priority label and box and the sub-mixer slot are never visible together.
    m_priorityLabel->setVisible(!subMixer);
    m_priorityBox->setVisible(!subMixer);
    m_subMixerSlot->setVisible(subMixer);
    if (subMixer)
        updatePriortyText();
    // The Mic button follows the device; hiding it while checked returns to the home page.
    showPageButton(MicPage, devices->hasMicPage());
}

void TitleBar::setKnownModel(bool ok)
{
    // File stays usable in every case, so language and firmware upgrade remain reachable for an
    // unknown model.
    m_fileButton->setEnabled(true);
    m_helpButton->setEnabled(ok);
    for (int pageType : {HomePage, DelayPage, InputPage, RtaPage})
        pageButton(pageType)->setEnabled(ok);
    m_limitedMenu = !ok;
    // Called after m_limitedMenu is set, so the indicator shows disconnected while the model is
    // unknown.
    updateConnectState();
}
