// Shows the value controls side by side for a visual check of their painting
// and artwork. With --output FILE the window is saved as PNG and the tool ends,
// which works on the offscreen platform.

#include "ui/controls/BgCComboBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/Knob.h"
#include "ui/controls/Slider.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds one window that stacks three panels of value controls under the application's style
// sheets: six sliders on the range -40..0, knobs on 20..20000 plus one without a range, and spin
// boxes beside combo boxes. Each panel builder returns a widget without a parent, which main's
// layout then takes over. main reads --output. If it is set, the window is sized to its layout,
// grabbed and written as PNG, and the exit code tells whether the write worked. Otherwise the
// event loop runs.
QString styleSheet()
{
    QString sheet;
    // The two sheets are joined in this order, so rules from panels.qss come later and win at
    // equal specificity. A sheet that cannot be opened is skipped without any message, which
    // leaves a partial or empty sheet.
    for (const char* path : {"://styles/common.qss", "://styles/panels.qss"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            sheet += QString::fromUtf8(file.readAll());
    }
    return sheet;
}

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    // The caption sets its own white text because the window behind it is dark.
    label->setStyleSheet("color: white;");
    return label;
}

QWidget* sliders()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    const struct
    {
        Qt::Orientation orientation;
        double value;
        bool ticks;
        bool enabled;
        bool focusHandle;
        const char* text;
    } rows[] = {
        {Qt::Horizontal, -20, true, true, false, "horizontal -40..0 at -20"},
        {Qt::Horizontal, -5, true, true, true, "horizontal, focused handle"},
        {Qt::Horizontal, -30, false, false, false, "horizontal, no ticks, disabled"},
        {Qt::Vertical, -40, true, true, false, "vertical at min"},
        {Qt::Vertical, -12, true, true, true, "vertical, focused handle"},
        {Qt::Vertical, 0, true, false, false, "vertical at max, disabled"},
    };
    // Horizontal sliders go down rows 0 to 2 using row, with the caption in column 0. Vertical
    // sliders go across row 3 using column. Because row 3 is fixed, there must be no more than
    // three horizontal entries, or they would share a row with the vertical ones.
    int column = 0;
    int row = 0;
    for (const auto& r : rows) {
        auto* slider = new Slider;
        slider->setOrientation(r.orientation);
        slider->setRange(-40, 0);
        slider->setValue(r.value);
        slider->setTicksVisible(r.ticks);
        slider->setEnabled(r.enabled);
        // Only rows marked focusHandle get the other handle image, and the file is chosen by
        // orientation.
        if (r.focusHandle)
            slider->setHandlePixmap(QPixmap(r.orientation == Qt::Horizontal
                                                ? "://images/h-slider-handleIn.png"
                                                : "://images/slider-handleIn.png"));
        if (r.orientation == Qt::Horizontal) {
            slider->setFixedSize(240, 30);
            grid->addWidget(caption(r.text), row, 0);
            grid->addWidget(slider, row++, 1);
        } else {
            slider->setFixedSize(40, 200);
            auto* cell = new QVBoxLayout;
            cell->addWidget(slider, 0, Qt::AlignHCenter);
            cell->addWidget(caption(r.text));
            grid->addLayout(cell, 3, column++ * 1, 1, 1);
        }
    }
    return box;
}

QWidget* knobs()
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    // The list covers both ends of the range and two values between them.
    const double values[] = {20, 200, 10010, 20000};
    for (double value : values) {
        auto* knob = new Knob;
        knob->setFixedSize(90, 90);
        knob->setRange(20, 20000);
        knob->setValue(value);
        auto* cell = new QVBoxLayout;
        cell->addWidget(knob);
        cell->addWidget(caption(QString("20..20000 at %1").arg(value)));
        layout->addLayout(cell);
    }
    // This knob gets no setRange call, so it shows the state its caption names with Knob's own
    // bounds.
    auto* empty = new Knob;
    empty->setFixedSize(90, 90);
    auto* cell = new QVBoxLayout;
    cell->addWidget(empty);
    cell->addWidget(caption("equal bounds"));
    layout->addLayout(cell);
    return box;
}

QWidget* entries()
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    for (double value : {440.0, 1500.0, 2050.0, 12300.0, 20000.0}) {
        auto* spin = new DoubleSpinBox;
        spin->setRange(20, 20000);
        spin->setValue(value);
        spin->setAlignment(Qt::AlignCenter);
        spin->setFixedWidth(90);
        layout->addWidget(spin);
    }
    auto* combo = new ComboBox;
    combo->addItems({"NOTUSED", "FL FULL", "FR FULL"});
    combo->setCurrentIndex(1);
    layout->addWidget(combo);
    for (int slot : {0, 1}) {
        auto* flat = new BgCComboBox(slot);
        flat->addItems({"PEAK", "LSHELF", "HSHELF"});
        flat->setFixedSize(70, 24);
        layout->addWidget(flat);
    }
    // The call comes after both flat boxes exist and names slot 1, the second box added.
    BgCComboBox::setHighlighted(1, true);
    return box;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Value control gallery");
    parser.addHelpOption();
    const QCommandLineOption output("output", "Save the window as PNG to <file> and quit.", "file");
    parser.addOption(output);
    // process() deals with --help and unknown options before any window is built.
    parser.process(app);

    app.setStyleSheet(styleSheet());
    QWidget window;
    window.setWindowTitle("plim value controls");
    // The background rule picks the window by the object name set on the next line, so child
    // widgets keep the application sheet.
    window.setStyleSheet("QWidget#gallery { background: rgb(30, 30, 32); }");
    window.setObjectName("gallery");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(sliders());
    layout->addWidget(knobs());
    layout->addWidget(entries());
    window.show();

    if (parser.isSet(output)) {
        // adjustSize runs before the grab, so the picture has the layout's size even though no
        // event loop has run yet. A failed save gives exit code 1.
        window.adjustSize();
        return window.grab().save(parser.value(output), "PNG") ? 0 : 1;
    }
    return app.exec();
}
