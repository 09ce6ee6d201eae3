#pragma once

#include "ui/frame/DialogContent.h"

class Dialog;
class QLabel;
class QPushButton;
class QTimer;

// The one message box of the program, reused for every progress and result text.
// It exists at most once: the first message creates it inside its frame, and it
// is destroyed when the frame closes. A box whose "OK" is hidden cannot be closed
// by the user, by closeMessage() or by the auto-close timer; the next message
// with "OK" shown ends that state.
class MsgBox : public DialogContent
{
    Q_OBJECT
public:
    // The open box, or null.
    static MsgBox* instance();

    // Creates the box when there is none; sets title ("Notice" when empty), text
    // and the visibility of "OK"; stops a pending auto-close; shows the frame.
    static void showMessage(const QString& text, const QString& title, bool okVisible);
    // Asks the open box to close, as if "OK" had been clicked.
    static void closeMessage();
    // Lets the open box close itself after ms milliseconds (nominal).
    static void closeMessageAfter(int ms);

    bool closable() const override { return m_okVisible; }
    QSize contentSize() const override { return QSize(360, 190); }

    QString text() const;
    Dialog* frame() const;

public slots:
    void closeBox();

private:
    MsgBox();
    ~MsgBox() override;

    void setMessage(const QString& text, const QString& title, bool okVisible);
    void retranslate();

    QLabel* m_pMsgLabel;
    QPushButton* m_pOkBtn;
    QTimer* m_pCloseTimer;
    bool m_okVisible = true;
    bool m_defaultTitle = true;
};
