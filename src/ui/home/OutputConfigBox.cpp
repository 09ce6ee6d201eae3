#include "ui/home/OutputConfigBox.h"

#include "app/SysManager.h"
#include "device/DevManager.h"
#include "model/DataManager.h"
#include "model/MementoManager.h"
#include "model/OutputChannel.h"
#include "ui/controls/ComboBox.h"
#include "ui/home/SpeakerTypes.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

OutputConfigBox::OutputConfigBox(OutputChannel* channel, QWidget* parent)
    : QPushButton(parent), m_channel(channel), m_nameLabel(new QLabel(this)),
      m_typeBox(new ComboBox(this)), m_subSwitch(new QPushButton(this))
{
    setCheckable(true);
    // Fill the height of the channel row: the name and the link square are
    // placed from the box's height.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    const int number = m_channel->index() + 1;
    m_nameLabel->setText(QStringLiteral("CH%1").arg(number));
    m_nameLabel->hide();

    m_typeBox->setObjectName("SelSpeakerBox");
    m_typeBox->setChannel(m_channel);
    m_typeBox->hide();

    m_subSwitch->setObjectName("SelSpeakerBtn");
    m_subSwitch->setCheckable(true);
    m_subSwitch->setText(tr("SW CONTROL"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_typeBox);
    layout->addWidget(m_subSwitch);

    connect(m_subSwitch, &QPushButton::clicked, this, &OutputConfigBox::doSelBtnClicked);
    DataManager* model = DataManager::instance();
    connect(model, &DataManager::speakerTypeChanged, this, &OutputConfigBox::doSpeakerTypeChanged);
    connect(model, &DataManager::dspParamLoaded, this, &OutputConfigBox::doSpeakerTypeChanged);
    doSpeakerTypeChanged();
}

void OutputConfigBox::setLinked(bool on)
{
    if (m_linked == on)
        return;
    m_linked = on;
    update();
}

void OutputConfigBox::doSpeakerTypeChanged()
{
    const int type = m_channel->speakerType();
    {
        const QSignalBlocker blocker(m_typeBox);
        m_typeBox->clear();
        m_typeBox->addItem(speakerTypeName(type));
    }
    const QSignalBlocker blocker(m_subSwitch);
    m_subSwitch->setChecked(type == kSpeakerTypeSub1 || type == kSpeakerTypeSub2);
}

void OutputConfigBox::doSelBtnClicked()
{
    click();
    const int index = m_channel->index();
    MementoManager* memory = MementoManager::instance();
    if (m_subSwitch->isChecked()) {
        memory->emitSaveNorMem(index);
        DataManager::instance()->setSpeakerType(index, kSpeakerTypeSub1);
    } else {
        memory->emitSaveSubMem(index);
        DataManager::instance()->setSpeakerType(index, 0);
    }
}

void OutputConfigBox::mousePressEvent(QMouseEvent* event)
{
    if (!isChecked() && m_linkSquare.contains(event->position().toPoint())) {
        m_linked = !m_linked;
        emit linkStateChanged();
        update(m_linkSquare);
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void OutputConfigBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_linkSquare.contains(event->position().toPoint())) {
        // A press that ends in the square never becomes a click; a press that
        // started there on the selected box must not leave it drawn pressed.
        if (isDown())
            setDown(false);
        event->accept();
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

void OutputConfigBox::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    const int side = height() / 2;
    m_linkSquare = QRect(int(width() - side - 6 * sx), 0, side, side);
}

void OutputConfigBox::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    QFont nameFont = QApplication::font();
    nameFont.setBold(true);
    nameFont.setPixelSize(qMax(1, int(12 * sf)));
    painter.setFont(nameFont);
    painter.setPen(isChecked() ? Qt::black : Qt::white);
    const int number = m_channel->index() + 1;
    const QString name =
        number < 10 ? QStringLiteral("CH0%1").arg(number) : QStringLiteral("CH%1").arg(number);
    painter.drawText(QPoint(int(2 * sx), int(28 * sy)), name);
    const QString image = countsAsLinked() ? QStringLiteral(":/images/switch-linker-on.png")
                                           : QStringLiteral(":/images/switch-linker.png");
    painter.drawPixmap(m_linkSquare, QPixmap(image));
}

void OutputConfigBox::rescale()
{
    m_typeBox->setFixedHeight(int(15 * sy));
    m_subSwitch->setFixedHeight(int(15 * sy));

    QFont labelFont = QApplication::font();
    labelFont.setPixelSize(qMax(1, int(12 * sf)));
    m_nameLabel->setFont(labelFont);
    QFont boxFont = QApplication::font();
    boxFont.setBold(true);
    boxFont.setPixelSize(qMax(1, int(5 * sf)));
    m_typeBox->setFont(boxFont);

    int leftMargin = 0;
    int rightMargin = 0;
    int switchFontPx = 0;
    switch (DevManager::instance()->outputs()) {
    case 6:
        leftMargin = int(80 * sx);
        rightMargin = int(5 * sx);
        switchFontPx = int(7 * sf);
        break;
    case 8:
        leftMargin = int(60 * sx);
        rightMargin = int(5 * sx);
        switchFontPx = int(7 * sf);
        break;
    case 10:
        leftMargin = int(40 * sx);
        switchFontPx = int(7 * sf);
        break;
    case 12:
        leftMargin = int(40 * sx);
        switchFontPx = int(5 * sf);
        break;
    default:
        return;
    }
    layout()->setContentsMargins(leftMargin, 0, rightMargin, int(6 * sy));
    QFont switchFont = QApplication::font();
    switchFont.setBold(true);
    switchFont.setPixelSize(qMax(1, switchFontPx));
    m_subSwitch->setFont(switchFont);
}

void OutputConfigBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_subSwitch->setText(tr("SW CONTROL"));
        doSpeakerTypeChanged();
    }
    QPushButton::changeEvent(event);
}
