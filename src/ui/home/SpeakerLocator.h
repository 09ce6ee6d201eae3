#pragma once

#include <QFrame>
#include <QList>

class QButtonGroup;
class Speaker;
class SpeakerGroup;

// A small car plan: eighteen speaker positions and one numbered button per
// output channel placed beside the position its speaker type names. Clicking a
// button selects that channel.
class SpeakerLocator : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kPositionCount = 18;

    explicit SpeakerLocator(QWidget* parent = nullptr);

    // The position a speaker-type code names, -1 for none.
    static int positionOf(int speakerType);

    const QList<Speaker*>& speakers() const { return m_speakers; }
    SpeakerGroup* group(int position) const { return m_groups.value(position); }

    void rescale();
    // Draws the plan this many times its size (1 on the home page): the car
    // plan dialog shows it large enough to read.
    void setZoom(double zoom);

public slots:
    void doSelectedChnChanged();
    void updateSpeakerState();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeGroups();
    // Window-scaled and zoomed sizes.
    int x(double v) const;
    int y(double v) const;

    QButtonGroup* m_buttonGroup;
    QList<Speaker*> m_speakers;
    QList<SpeakerGroup*> m_groups;
    double m_zoom = 1.0;
};
