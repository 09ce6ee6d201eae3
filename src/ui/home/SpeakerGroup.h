#pragma once

#include <QList>
#include <QWidget>

class Speaker;

// One speaker position of the car plan, drawn as a speaker symbol, with the
// channel buttons whose speaker type names it placed beside it. Hidden while it
// has no members.
class SpeakerGroup : public QWidget
{
    Q_OBJECT
public:
    enum Kind
    {
        Left = 0,
        Right = 1,
        Down = 2
    };

    SpeakerGroup(int position, QWidget* parent = nullptr);

    int position() const { return m_position; }
    Kind kind() const { return m_kind; }
    const QList<Speaker*>& members() const { return m_members; }

    // Appends a button unless it is already a member.
    void addMember(Speaker* speaker);
    void removeMember(Speaker* speaker);
    // Places the member buttons beside the position (in parent coordinates),
    // their size times `zoom`.
    void layoutMembers(double zoom = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_position;
    Kind m_kind;
    QList<Speaker*> m_members;
};
