#pragma once

#include <QWidget>

class ComboBox;
class QHBoxLayout;
class QLabel;

// The sub-source mixer of the title bar ("MIX SOURCE"): a second source of
// the other class than the main source, mixed in at one of four levels. The
// lists are rebuilt from the model on every refresh and hold no state.
class SubMixPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SubMixPanel(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title; }
    ComboBox* sourceBox() const { return subSrc; }
    ComboBox* levelBox() const { return subGain; }

    // Sizes and fonts from the window scale factors; the title bar calls it
    // with its own relayout.
    void resizeContents();

public slots:
    void syncDisplay();
    void doSrcIndexChanged(const QString& text);
    void doGainIndexChanged(int index);

private:
    QHBoxLayout* horizontalLayout;
    QLabel* title;
    ComboBox* subSrc;
    ComboBox* subGain;
};
