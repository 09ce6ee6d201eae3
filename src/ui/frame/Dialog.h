#pragma once

#include <QDialog>
#include <QPoint>

class DialogContent;
class QLabel;
class QPushButton;

// The frame of every pop-up window: frameless, application-modal, a painted dark
// gradient, a title line with a close button, and the content below it. It
// deletes itself when it closes unless the caller turns that off. The frame can
// be dragged by its title.
class Dialog : public QDialog
{
    Q_OBJECT
public:
    Dialog(DialogContent* content, const QString& title, QWidget* parent = nullptr);

    DialogContent* content() const { return m_pContent; }
    void setTitle(const QString& title);
    QString title() const;

public slots:
    // Finishes the dialog with result r when the content is closable.
    void closeDialog(int r);
    void closeDialog();
    // Shows the close button exactly when the content is closable.
    void syncState();

    // Escape and the window manager end the dialog through the same check.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DialogContent* m_pContent;
    QLabel* m_pTitleLabel;
    QPushButton* m_pCloseBtn;
    QPoint m_pressPos; // (0, 0): no drag
};
