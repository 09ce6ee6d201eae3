#pragma once

#include <QFontInfo>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QStringList>
#include <QTextItem>
#include <QWidget>

// Every text a widget and its visible children draw, as the painter receives
// it: labels and buttons drawn by the style as well as the texts a panel paints
// itself. Rendering goes to a device that only records the texts; nothing
// else is drawn.
class PaintedTexts : public QPaintDevice
{
public:
    explicit PaintedTexts(QSize size) : m_engine(this), m_size(size) {}
    ~PaintedTexts() override = default;

    // A painted text and the pixel size of its font.
    struct Drawn
    {
        QString text;
        int pixelSize;
    };

    // The texts `widget` paints at its present size, in painting order.
    static QStringList of(QWidget* widget)
    {
        QStringList texts;
        for (const Drawn& drawn : drawnBy(widget))
            texts.append(drawn.text);
        return texts;
    }

    // The same with their sizes.
    static QList<Drawn> drawnBy(QWidget* widget)
    {
        PaintedTexts device(widget->size());
        widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
        return device.m_drawn;
    }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Recorder : public QPaintEngine
    {
    public:
        explicit Recorder(PaintedTexts* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            m_device->m_drawn.append({item.text(), QFontInfo(item.font()).pixelSize()});
        }
        Type type() const override { return User; }

    private:
        PaintedTexts* m_device;
    };

    mutable Recorder m_engine;
    QSize m_size;
    QList<Drawn> m_drawn;
};
