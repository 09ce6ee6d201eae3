#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class PictureSet;
class QLabel;
class QPushButton;

// The model selection panel shown before the main window: a gallery of ten
// models to pick from while no amplifier is connected, or the connected
// amplifier's picture and description. OK sets the model in the device holder,
// which shows the main window; the panel then closes.
class StartPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlotCount = 6;

    // Creates the panel when there is none and shows it.
    static StartPanel* showPanel();
    // The panel while it exists, else null.
    static StartPanel* instance();

    explicit StartPanel(QWidget* parent = nullptr);
    ~StartPanel() override;

    int galleryCount() const { return int(m_models.size()); }
    quint32 modelAt(int position) const { return m_models.value(position); }
    int selected() const { return m_selected; }
    int pageOffset() const { return m_pageOffset; }
    QLabel* descriptionLabel() const { return m_description; }
    QPushButton* okButton() const { return m_okButton; }

    // Hit areas of the panel (fixed for its size of 1024 x 768).
    static QRect pictureSlot(int slot);
    static QRect captionBox(int slot);
    static QRect previousArrow();
    static QRect nextArrow();
    static QRect webLinkBox();
    static QRect connectedPicture();
    QRect titleStrip() const;

    // The description shown for a model code.
    static QString describe(quint32 code);

public slots:
    void doCloseBtnClicked();
    void doOkBtnClicked();
    void updateDev();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static bool deviceConnected();
    void showDescription(int position);
    bool overActiveArea(const QPoint& pos) const;
    // Opens the user guide (DocumentationLink) in the desktop's viewer.
    static void openDocumentation();

    QList<quint32> m_models;
    QList<QString> m_images;
    QList<QString> m_names;
    int m_selected = -1;
    int m_pageOffset = 0;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_dragOffset;
    QPushButton* m_closeButton;
    QPushButton* m_okButton;
    QLabel* m_description;
    PictureSet* m_pictures; // decoded while the panel shows
};
