#include "ui/frame/OptionDialog.h"

#include "app/SysManager.h"
#include "ui/frame/Dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OptionDialog::OptionDialog(const QString& question, QWidget* parent)
    : DialogContent(parent), m_pQuestionLabel(new QLabel(question, this)),
      m_pOkBtn(new QPushButton(this)), m_pCancelBtn(new QPushButton(this))
{
    m_pQuestionLabel->setFont(scaledFont(12));
    m_pQuestionLabel->setAlignment(Qt::AlignCenter);
    m_pQuestionLabel->setWordWrap(true);

    m_pOkBtn->setObjectName(QStringLiteral("DialogOk"));
    m_pCancelBtn->setObjectName(QStringLiteral("DialogCancel"));
    for (QPushButton* button : {m_pOkBtn, m_pCancelBtn}) {
        button->setFont(scaledFont(13));
        button->setFixedSize(int(90 * sx), int(25 * sy));
    }

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(int(30 * sx));
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_pOkBtn);
    buttonRow->addWidget(m_pCancelBtn);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pQuestionLabel, 1);
    layout->addLayout(buttonRow);

    connect(m_pOkBtn, &QPushButton::clicked, this, &OptionDialog::doOkBtnClicked);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &OptionDialog::doCancelBtnClicked);
    retranslate();
}

bool OptionDialog::askQuestion(const QString& question)
{
    Dialog frame(new OptionDialog(question), tr("Notice"));
    frame.setAttribute(Qt::WA_DeleteOnClose, false);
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

void OptionDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    DialogContent::changeEvent(event);
}

void OptionDialog::retranslate()
{
    m_pOkBtn->setText(tr("OK"));
    m_pCancelBtn->setText(tr("Cancel"));
}
