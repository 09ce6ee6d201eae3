#pragma once

#include "ui/logic/EqDisplayMath.h"

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QVector>

class PanelHooks;
class QPushButton;

// The response display above the band editor: the curve of every channel
// whose display switch is on, with a handle per band and running crossover.
// Handles of the EQ group's channels are picked with the mouse, dragged
// (frequency and gain) and turned with the wheel (Q, or a crossover's slope);
// every edit goes to the model's EQ group operations. Two drawings of the
// curves: simple shapes of the settings, or the response the filters give
// (chosen with the panel's toggle and kept between runs); the handles and the
// mouse work the same in both.
class EQDisplayPanel : public QFrame
{
    Q_OBJECT
public:
    explicit EQDisplayPanel(QWidget* parent = nullptr);

    const QVector<bool>& switchesState() const { return m_switches; }
    // The picked handle: channel index and filter 0..32, -1 when none.
    int pickedChannel() const { return m_selChannel; }
    int pickedFilter() const { return m_selBand; }
    const EqDisplayMath::Plot& plot() const { return m_plot; }
    // The drawing the toggle shows; only the toggle keeps it in the settings.
    bool isCalculated() const;
    void setCalculated(bool calculated);

public slots:
    // One entry per channel switch, index 0 = CH1.
    void setSwitchesState(const QVector<bool>& states);
    // Drops a pick that is no longer possible, then repaints.
    void syncDisplay();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // What a channel's curve is drawn from.
    struct ChannelState
    {
        EqDisplayMath::Filters filters;
        bool eqBypassed = false;

        bool operator==(const ChannelState&) const = default;
    };
    // A channel's curve and its filled area as a layer of their own, kept
    // until the channel's filters, the drawing or the plot change: a picture
    // puts the kept layers on each other and paints only a changed channel's
    // layer again.
    struct CurveCache
    {
        ChannelState state;
        QImage layer; // covers curveClip()
        bool valid = false;
    };
    // Everything a painted picture depends on besides size, scale, language
    // and drawing (whose changes drop the picture): when it is unchanged, a
    // repaint copies the last picture.
    struct PictureInputs
    {
        QVector<ChannelState> shown; // empty filters: channel hidden
        int selChannel = -1;
        int selBand = -1;
        double qMin = 0.0;
        double qMax = 0.0;
        double sampleRateHz = 0.0;

        bool operator==(const PictureInputs&) const = default;
    };

    void rescale();
    void retranslate();
    // Places and scales for the current size; every cached curve is redrawn.
    void updatePlot();
    void invalidateCurves();
    void placeModeButtons();
    // The calculated drawing's frequencies for the plot and the model's rate.
    void ensureGrid();
    PictureInputs pictureInputs() const;
    void paintPicture(QSize pixels, qreal ratio);
    int shownChannelCount() const;
    bool isShown(int chn) const;
    bool isPickable(int chn) const;
    bool isPickValid() const;
    EqDisplayMath::Filters filtersOf(int chn) const;
    ChannelState stateOf(int chn) const;
    QVector<double> curveRowsOf(const ChannelState& state) const;
    // A curve's y held near the plot: far outside it is clipped anyway, and
    // bounded it stays within int.
    double boundedY(double y) const;
    const CurveCache& curveOf(int chn);
    QRect curveClip() const;

    void paintAxes(QPainter& painter) const;
    void paintChannel(QPainter& painter, int chn);
    void paintTag(QPainter& painter, QRect box, QPoint handle, const QString& text);
    // A tag's rounded box with its text, drawn once per text and size.
    const QImage& tagImage(QSize size, const QString& text);
    const QImage& handleDotImage();
    void paintPickedTexts(QPainter& painter, int filter, const EqDisplayMath::Filter& values,
                          QPoint handle) const;
    void paintOwnShape(QPainter& painter, int filter, const EqDisplayMath::Filter& values,
                       const QColor& color) const;

    void turnPicked(int steps);

    PanelHooks* m_hooks = nullptr;
    QPushButton* m_simpleBtn = nullptr;
    QPushButton* m_calculatedBtn = nullptr;
    FilterResponse::Grid m_grid;
    QVector<bool> m_switches;
    QVector<CurveCache> m_curves;
    QImage m_axes;
    QImage m_picture;
    PictureInputs m_pictureInputs;
    bool m_pictureValid = false;
    QHash<QString, QImage> m_tagImages;
    QImage m_handleDot;
    EqDisplayMath::Plot m_plot;
    int m_selChannel = -1;
    int m_selBand = -1;
    bool m_pressed = false;
    int m_moveCount = 0;
    int m_lastFreq = 20;
    int m_lastBand = 0;
    int m_wheelRemainder = 0;
};
