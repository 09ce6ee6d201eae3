#pragma once

#include "ui/frame/DialogContent.h"

#include <QList>

class QLabel;
class QPushButton;
class QSpinBox;

// Distances from each output channel's speaker to the listening position,
// typed in centimetres (0: not measured), from which delays are proposed.
// "Propose" ends the dialog with result 0, "Cancel" with 1.
class SpeakerDistanceDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit SpeakerDistanceDialog(const QList<int>& centimetres, QWidget* parent = nullptr);

    QSize contentSize() const override;

    QList<int> centimetres() const;
    QSpinBox* distanceBox(int channel) const { return m_boxes.value(channel); }
    QPushButton* proposeButton() const { return m_propose; }

private:
    void retranslate();

    QLabel* m_hint;
    QList<QLabel*> m_names;
    QList<QSpinBox*> m_boxes;
    QPushButton* m_propose;
    QPushButton* m_cancel;
};
