#pragma once

#include <QFrame>
#include <QList>
#include <QRect>

#include <functional>

class ReadWriteOptionBox;
class CrossOverBox;
class EQConfigPanel;
class EQDisplayPanel;
class EQWaveControler;
class FrequencyConfigBox;
class SpeakerLocator;
class WaveSwitchBox;

namespace Ui {
class HomePage_Style20;
}

// The main working page: the boxes that edit the selected output channel, the
// EQ display with its column of channel switches, and the overlay pages
// (input configuration, delay, microphone) placed over part of it according
// to the page chosen in the title bar.
class HomePage : public QFrame
{
    Q_OBJECT
public:
    // Page types of the title bar shown on this page.
    enum PageType
    {
        HomePageType = 2,
        InputPageType = 3,
        DelayPageType = 5,
        MicPageType = 6
    };

    explicit HomePage(QWidget* parent = nullptr);
    ~HomePage() override;

    // Shows the overlay of the page type (none for the plain home page).
    void showOverlay(int pageType);
    // Re-applies the scaled sizes of every box.
    void rescale();
    // Makes the boxes that show model values re-read the model.
    void syncPanels();

    // Where the overlays go, in home-page coordinates.
    QRect inputOverlayGeometry() const;
    QRect delayOverlayGeometry() const;
    QRect micOverlayGeometry() const;

    // Makes an overlay page, a child of the given home page.
    using OverlayBuilder = std::function<QWidget*(HomePage* home)>;

    // Places an overlay page: built when its page type is first shown (or
    // first asked for), then shown for its page type only, kept at the
    // geometry the given function computes and raised above the boxes in the
    // order the overlays were added.
    void addOverlay(int pageType, OverlayBuilder build, QRect (HomePage::*geometry)() const);
    // The overlay of the page type, built if it was not yet; null when none
    // was added for it.
    QWidget* overlay(int pageType);

    ReadWriteOptionBox* sceneSlots() const;
    SpeakerLocator* speakerLocator() const;
    WaveSwitchBox* waveSwitcher() const;
    FrequencyConfigBox* lowPassBox() const;
    FrequencyConfigBox* highPassBox() const;
    CrossOverBox* crossOverBox() const;
    EQConfigPanel* eqConfigPanel() const;
    EQDisplayPanel* eqDisplayPanel() const;
    EQWaveControler* eqWaveControler() const;

signals:
    // An overlay page has just been built (hidden, placed and raised).
    void overlayBuilt(QWidget* page);

public slots:
    void doWaveSwitchChanged();
    void locateInputCfgPage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Overlay
    {
        int pageType;
        OverlayBuilder build;
        QRect (HomePage::*geometry)() const;
        QWidget* page = nullptr; // until it is first needed
    };

    // Builds the overlay unless it exists.
    QWidget* buildOverlay(Overlay& overlay);

    // The boxes an overlay may cut in half, and hiding those it cuts.
    QList<QWidget*> cuttableControls() const;
    void hideCutControls();

    // Last pixel column of the crossover row, where the side overlays start.
    int crossOverRightEdge() const;

    Ui::HomePage_Style20* ui;
    QList<Overlay> m_overlays;
};
