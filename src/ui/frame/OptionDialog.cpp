/*
 * Builds the OK / Cancel question content. askQuestion runs it in a modal, stack-held Dialog and
 * reads the answer from the result code. The buttons only emit closeRequest with 0 or 1; ending
 * the dialog is left to the frame. The button texts come from retranslate, so they follow a change
 * of interface language.
 */
#include "ui/frame/OptionDialog.h"

#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/frame/Dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OptionDialog::OptionDialog(const QString& question, QWidget* parent)
    : DialogContent(parent), m_pQuestionLabel(new QLabel(question, this)),
      m_pOkBtn(new QPushButton(this)), m_pCancelBtn(new QPushButton(this))
{
    m_pQuestionLabel->setFont(Scale::font(12));
    m_pQuestionLabel->setAlignment(Qt::AlignCenter);
    m_pQuestionLabel->setWordWrap(true);

    m_pOkBtn->setObjectName(QStringLiteral("DialogOk"));
    m_pCancelBtn->setObjectName(QStringLiteral("DialogCancel"));
    // Both buttons get the same font and fixed scaled size, so they line up in the centred row.
    for (QPushButton* button : {m_pOkBtn, m_pCancelBtn}) {
        button->setFont(Scale::font(13));
        button->setFixedSize(Scale::x(90), Scale::y(25));
    }

    auto* buttonRow = new QHBoxLayout;
    // The stretches on both sides keep the pair centred, with a gap of 30 scaled units between
    // them.
    buttonRow->setSpacing(Scale::x(30));
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_pOkBtn);
    buttonRow->addWidget(m_pCancelBtn);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pQuestionLabel, 1);
    layout->addLayout(buttonRow);

    connect(m_pOkBtn, &QPushButton::clicked, this, &OptionDialog::doOkBtnClicked);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &OptionDialog::doCancelBtnClicked);
    (new PanelHooks(this, {{}, [this] { retranslate(); }, {}}))->refreshAll();
}

bool OptionDialog::askQuestion(const QString& question)
{
    // The content is given to the frame, which owns it from then on.
    Dialog frame(new OptionDialog(question), tr("Notice"));
    // The frame lives on the stack, so it must not delete itself when it closes; the destructor at
    // the end of the call removes it.
    frame.setAttribute(Qt::WA_DeleteOnClose, false);
    // Result 0 is sent only by "OK", so any other ending reads as no.
    return frame.exec() == 0;
}

void OptionDialog::doOkBtnClicked()
{
    emit closeRequest(0);
}

void OptionDialog::doCancelBtnClicked()
{
    emit closeRequest(1);
}

void OptionDialog::retranslate()
{
    m_pOkBtn->setText(tr("OK"));
    m_pCancelBtn->setText(tr("Cancel"));
}
