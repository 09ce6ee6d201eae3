#pragma once

#include "ui/logic/InputSources.h"

#include <QFrame>

class QButtonGroup;
class QPushButton;

// The row of five source buttons above the home page. Choosing a source keeps
// the sub source in the other class of sources.
class DevSourceSelector : public QFrame
{
    Q_OBJECT
public:
    explicit DevSourceSelector(QWidget* parent = nullptr);

    // The button of a source (its id), null for an unknown id.
    QPushButton* button(int source) const;
    // The name a source is shown with on the current model, translated; the
    // sub-source list shows the same names.
    static QString sourceText(int source);
    const InputSources::SubSourceMemory& subSourceMemory() const { return m_memory; }

public slots:
    void syncDisplay();
    void doBtnClicked(int id);
    void doDspDevChanged();

private:
    void rescale();
    void retranslate();

    QButtonGroup* m_group;
    InputSources::SubSourceMemory m_memory;
};
