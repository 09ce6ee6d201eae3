#pragma once

#include <QFrame>
#include <QList>

class QGridLayout;
class SpeakerStateBox;
class SpeakerTestBox;

// Upper part of the measurement page: the results of the speaker test, odd
// box numbers in the left column and even ones mirrored in the right, with the
// test box between them.
class SpeakerTestPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kStateBoxes = 12;

    explicit SpeakerTestPanel(QWidget* parent = nullptr);

    const QList<SpeakerStateBox*>& stateBoxes() const { return m_boxes; }
    SpeakerTestBox* testBox() const { return m_pTestBox; }

public slots:
    void syncDisplay();

private:
    QGridLayout* m_topGrid;
    QList<SpeakerStateBox*> m_boxes;
    SpeakerTestBox* m_pTestBox;
};
