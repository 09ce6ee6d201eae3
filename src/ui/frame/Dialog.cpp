/*
 * Frames a DialogContent in a frameless, application-modal window with a title line and a close
 * button, sized from the content's contentSize. Every way out goes through closeDialog(int): the
 * close button, Escape through reject(), and the content's closeRequest. closeDialog ends the
 * dialog only while the content is closable. The content's stateChanged shows or hides the close
 * button to match, and pressing on the title and moving drags the window.
 */
#include "ui/frame/Dialog.h"

#include "ui/base/Scale.h"
#include "ui/frame/DialogContent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

Dialog::Dialog(DialogContent* content, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), m_pContent(content),
      m_pTitleLabel(new QLabel(title, this)), m_pCloseBtn(new QPushButton(this))
{
    setWindowModality(Qt::ApplicationModal);
    // The dialog deletes itself after closing, and the content with it once the content is
    // reparented below.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    m_pTitleLabel->setObjectName(QStringLiteral("DialogTitle"));
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setFixedHeight(Scale::y(32));
    m_pTitleLabel->setFont(Scale::font(14));

    m_pCloseBtn->setObjectName(QStringLiteral("DialogClose"));
    m_pCloseBtn->setIcon(QIcon(QStringLiteral("://images/window-close.png")));
    m_pCloseBtn->setFixedSize(Scale::x(20), Scale::y(20));
    m_pCloseBtn->setIconSize(QSize(Scale::x(24), Scale::y(24)));
    m_pCloseBtn->setFocusPolicy(Qt::NoFocus);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(Scale::x(10), 0, Scale::x(10), 0);
    titleRow->addWidget(m_pTitleLabel, 1);
    titleRow->addWidget(m_pCloseBtn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titleRow);
    content->setParent(this);
    layout->addWidget(content, 1);

    m_pCloseBtn->setVisible(content->closable());
    const QSize size = content->contentSize();
    // The content's size becomes the whole window's, title line included: a contentSize of 400 by
    // 210 gives Scale::x(400) by Scale::y(210).
    setFixedSize(Scale::x(size.width()), Scale::y(size.height()));

    connect(m_pCloseBtn, &QPushButton::clicked, this, qOverload<>(&Dialog::closeDialog));
    connect(content, &DialogContent::closeRequest, this, qOverload<int>(&Dialog::closeDialog));
    connect(content, &DialogContent::stateChanged, this, &Dialog::syncState);
}

void Dialog::setTitle(const QString& title)
{
    m_pTitleLabel->setText(title);
    setWindowTitle(title);
}

QString Dialog::title() const
{
    return m_pTitleLabel->text();
}

void Dialog::closeDialog(int r)
{
    if (m_pContent->closable())
        done(r);
}

void Dialog::closeDialog()
{
    // Closing without a result code counts as 1, the same as a Cancel.
    closeDialog(1);
}

void Dialog::syncState()
{
    m_pCloseBtn->setVisible(m_pContent->closable());
}

void Dialog::reject()
{
    // Escape and any reject() call, such as the ones AlignmentFlow connects, are ignored while the
    // content is not closable.
    closeDialog(1);
}

void Dialog::paintEvent(QPaintEvent*)
{
    // Runs over the title line; beyond it the end colours continue.
    const QRect title = m_pTitleLabel->geometry();
    QLinearGradient gradient(0, title.top(), 0, title.bottom());
    gradient.setColorAt(0, QColor(69, 69, 69));
    gradient.setColorAt(0.62, QColor(43, 42, 42));
    gradient.setColorAt(0.67, QColor(33, 33, 33));
    gradient.setColorAt(1, QColor(0, 0, 0));
    QPainter painter(this);
    painter.fillRect(rect(), gradient);
}

void Dialog::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->position().toPoint();
    QDialog::mousePressEvent(event);
}

void Dialog::mouseMoveEvent(QMouseEvent* event)
{
    // A press at exactly (0, 0) counts as no press. The move keeps the pressed point under the
    // pointer: pressed at (50, 10) with the pointer at global (650, 310), the window goes to (600,
    // 300).
    if (m_pressPos != QPoint(0, 0) && m_pTitleLabel->geometry().contains(m_pressPos))
        move(event->globalPosition().toPoint() - m_pressPos);
    QDialog::mouseMoveEvent(event);
}

void Dialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressPos = QPoint(0, 0);
    QDialog::mouseReleaseEvent(event);
}
