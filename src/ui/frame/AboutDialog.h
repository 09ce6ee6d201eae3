#pragma once

#include "ui/frame/DialogContent.h"

class QLabel;
class QPushButton;

// The about box: logo, version lines, brand line and "OK". At most one exists.
class AboutDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    // The open about box, or null.
    static AboutDialog* instance();
    // Shows the about box in a frame with the given title without blocking;
    // does nothing and returns false while one is open.
    static bool showAbout(const QString& title, QWidget* parent = nullptr);

    QSize contentSize() const override { return QSize(400, 210); }

public slots:
    void doOkBtnClicked();
    // Sets the version lines and the logo for the current model.
    void updateVersion();

private:
    QLabel* m_pLogo;
    QLabel* m_pVersionLabel;
    QLabel* m_pBrandLabel;
    QPushButton* m_pOkBtn;
};
