/*
 * Keeps at most one message box alive through g_box. showMessage creates the box inside a new
 * Dialog on first use, then refills it and brings it forward. The frame's finished signal clears
 * g_box, so the next message builds a fresh box instead of reusing one that is about to be
 * deleted. Closing always goes through closeRequest(1), which the frame honours only while "OK" is
 * shown. The auto-close timer is stopped by every new message.
 */
#include "ui/frame/MsgBox.h"

#include "base/Timing.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/frame/Dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Points to the current box, or is null; it is cleared both when the frame finishes and in the
// destructor.
MsgBox* g_box = nullptr;
}

MsgBox::MsgBox()
    : m_pMsgLabel(new QLabel(this)), m_pOkBtn(new QPushButton(this)),
      m_pCloseTimer(new QTimer(this))
{
    // Sizes come from Scale at construction, so a box keeps the scale in force when it was
    // created.
    m_pMsgLabel->setFont(Scale::font(12));
    m_pMsgLabel->setAlignment(Qt::AlignCenter);
    m_pMsgLabel->setWordWrap(true);

    m_pOkBtn->setObjectName(QStringLiteral("DialogOk"));
    m_pOkBtn->setFont(Scale::font(13));
    m_pOkBtn->setFixedSize(Scale::x(90), Scale::y(25));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_pOkBtn);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale::x(9), 0, Scale::x(9), Scale::y(16));
    layout->addWidget(m_pMsgLabel, 1);
    layout->addLayout(buttonRow);

    m_pCloseTimer->setSingleShot(true);
    connect(m_pOkBtn, &QPushButton::clicked, this, &MsgBox::closeBox);
    connect(m_pCloseTimer, &QTimer::timeout, this, &MsgBox::closeBox);
    (new PanelHooks(this, {{}, [this] { retranslate(); }, {}}))->refreshAll();
}

MsgBox::~MsgBox()
{
    // The check keeps a late-deleted old box from clearing the pointer to a newer one.
    if (g_box == this)
        g_box = nullptr;
}

MsgBox* MsgBox::instance()
{
    return g_box;
}

void MsgBox::showMessage(const QString& text, const QString& title, bool okVisible)
{
    if (!g_box) {
        auto* box = new MsgBox;
        // Being handed to the Dialog makes the box a child of the frame, which is how frame()
        // finds it through parentWidget().
        auto* frame = new Dialog(box, QString());
        // A closed frame is deleted later; the next message must not revive it.
        connect(frame, &QDialog::finished, box, [box] {
            if (g_box == box)
                g_box = nullptr;
        });
        g_box = box;
    }
    g_box->setMessage(text, title, okVisible);
    // Progress texts arrive hundreds of times per transfer: bring the box to
    // the front only when it is not already there.
    Dialog* dialog = g_box->frame();
    // Only the text and state are refreshed for a box that is already in front; show, raise and
    // activate are skipped.
    if (dialog->isVisible() && dialog->isActiveWindow())
        return;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MsgBox::closeMessage()
{
    if (g_box)
        g_box->closeBox();
}

void MsgBox::closeMessageAfter(int ms)
{
    if (g_box)
        g_box->m_pCloseTimer->start(Timing::ms(ms));
}

QString MsgBox::text() const
{
    return m_pMsgLabel->text();
}

Dialog* MsgBox::frame() const
{
    // Returns null while the box has not yet been placed in a frame, as is the case during its own
    // constructor.
    return qobject_cast<Dialog*>(parentWidget());
}

void MsgBox::closeBox()
{
    // Result 1 matches a click on "OK"; whether the frame closes depends on closable().
    emit closeRequest(1);
}

void MsgBox::setMessage(const QString& text, const QString& title, bool okVisible)
{
    m_pCloseTimer->stop();
    m_okVisible = okVisible;
    // Remembers whether the title is the default one, so that a language change retranslates only
    // "Notice" and never a caller's title.
    m_defaultTitle = title.isEmpty();
    m_pMsgLabel->setText(text);
    m_pOkBtn->setVisible(okVisible);
    frame()->setTitle(m_defaultTitle ? tr("Notice") : title);
    // Tells the frame to show or hide its close button to match the new closable().
    emit stateChanged();
}

void MsgBox::retranslate()
{
    m_pOkBtn->setText(tr("OK"));
    // The frame check is needed because the constructor triggers retranslate before the box has a
    // frame.
    if (m_defaultTitle && frame())
        frame()->setTitle(tr("Notice"));
}
