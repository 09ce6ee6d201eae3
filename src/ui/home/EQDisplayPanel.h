#pragma once

#include "ui/logic/CurveLayer.h"
#include "ui/logic/EqDisplayMath.h"
#include "ui/logic/HandleMarks.h"
#include "ui/logic/LayerInvalidation.h"

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QVector>

class DirtyArea;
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
    // Where a channel's curve and its filled area lie, kept until the
    // channel's filters, the drawing or the plot change, and the pixels they
    // are drawn in: a picture blends them column by column and renews only
    // the rows of a changed channel that changed.
    struct CurveCache
    {
        LayerInvalidation::Channel state;
        CurveLayer::Runs runs;
        QRgb curvePixel = 0;
        QRgb areaPixel = 0;
        bool valid = false;
    };
    void rescale();
    void retranslate();
    // Places and scales for the current size; every cached curve is redrawn.
    void updatePlot();
    void invalidateCurves();
    void placeModeButtons();
    // The calculated drawing's frequencies for the plot and the model's rate.
    void ensureGrid();
    LayerInvalidation::Inputs pictureInputs() const;
    // Paints the axes, every layer and every handle again.
    void paintWholePicture(QSize pixels, qreal ratio);
    // Finds where the changed channels' curves and handles were or are and
    // composes the picture again there.
    void paintChangedChannels(const QVector<int>& channels, const LayerInvalidation::Inputs& inputs);
    // Copies the axes into the strip's changed rows.
    void copyAxes(const DirtyArea& dirty, const QRect& strip);
    // Composes the picture in the strip's changed rows, over the axes it holds
    // there: every shown channel's layer and handles in channel order.
    void composeStrip(QPainter& painter, const DirtyArea& dirty, const QRect& strip);
    int shownChannelCount() const;
    bool isShown(int chn) const;
    bool isPickable(int chn) const;
    bool isPickValid() const;
    EqDisplayMath::Filters filtersOf(int chn) const;
    LayerInvalidation::Channel stateOf(int chn) const;
    QVector<double> curveRowsOf(const LayerInvalidation::Channel& state) const;
    // A curve's y held near the plot: far outside it is clipped anyway, and
    // bounded it stays within int.
    double boundedY(double y) const;
    // The channel's runs for its current filters; when they were valid for
    // other filters, only the rows that changed are added to dirty, else the
    // whole plot.
    const CurveCache& curveOf(int chn, DirtyArea* dirty = nullptr);
    QRect curveClip() const;
    HandleMarks::Marks marksOf(int chn, int filter, const EqDisplayMath::Filter& values) const;
    // Where the picked handle's texts lie.
    QRect pickedTextsBounds(int filter, const EqDisplayMath::Filter& values, QPoint handle) const;
    QPainterPath ownShapePath(int filter, const EqDisplayMath::Filter& values) const;
    void renewOwnShape();
    void paintOwnShape(QPainter& painter, const QColor& color, const QRect& area) const;
    // The marks of every shown channel's handles, worked out once per picture.
    void renewMarks();

    void paintAxes(QPainter& painter) const;
    // The channel's handles that reach into the area, and the picked one's
    // own shape there.
    void paintMarks(QPainter& painter, int chn, const QRect& area);
    void paintTag(QPainter& painter, QRect box, QPoint handle, const QString& text);
    // A tag's rounded box with its text, drawn once per text and size.
    const QImage& tagImage(QSize size, const QString& text);
    const QImage& handleDotImage();
    void paintPickedTexts(QPainter& painter, int filter, const EqDisplayMath::Filter& values,
                          QPoint handle) const;

    void turnPicked(int steps);

    PanelHooks* m_hooks = nullptr;
    QPushButton* m_simpleBtn = nullptr;
    QPushButton* m_calculatedBtn = nullptr;
    FilterResponse::Grid m_grid;
    QVector<bool> m_switches;
    QVector<CurveCache> m_curves;
    QImage m_axes;
    QImage m_picture;
    // The picked handle's own shape (its filter alone), kept to know where it
    // was when it moves.
    QPainterPath m_ownShape;
    struct HandleMark
    {
        int filter;
        HandleMarks::Marks marks;
        QRect bounds;
        QRect texts; // the picked handle's texts; empty for the others
    };
    QVector<QVector<HandleMark>> m_marks; // per channel, its handles' marks
    LayerInvalidation::Inputs m_pictureInputs;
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
