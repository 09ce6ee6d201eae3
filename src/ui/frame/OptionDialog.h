#pragma once

#include "ui/frame/DialogContent.h"

class QLabel;
class QPushButton;

// The OK / Cancel question box. "OK" ends it with result 0, "Cancel" and the
// frame's close button with result 1.
class OptionDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit OptionDialog(const QString& question, QWidget* parent = nullptr);

    // Asks the question in a frame titled "Notice", blocking until it is
    // answered; true exactly when "OK" was clicked.
    static bool askQuestion(const QString& question);

    QSize contentSize() const override { return QSize(360, 190); }

public slots:
    void doOkBtnClicked();
    void doCancelBtnClicked();

private:
    void retranslate();

    QLabel* m_pQuestionLabel;
    QPushButton* m_pOkBtn;
    QPushButton* m_pCancelBtn;
};
