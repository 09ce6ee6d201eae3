#pragma once

#include <QList>
#include <QVector>

// The sweeps of one output channel taken at several microphone positions. One
// position in a car hears a comb of reflections that belongs to that seat
// alone; the power average of a few positions close together shows what the
// speaker and the cabin do. Free of widgets.
class SweepPositions
{
public:
    static constexpr int kMaxPositions = 6;

    int channel() const { return m_channel; }
    int count() const { return int(m_sweeps.size()); }
    bool isFull() const { return count() >= kMaxPositions; }
    const QList<QVector<double>>& sweeps() const { return m_sweeps; }

    // Starts over with the first sweep of a channel.
    void restart(int channel, const QVector<double>& sweepDb);
    // Adds a sweep of the same channel at another position; false when the
    // positions are full or the sweep has another length.
    bool add(const QVector<double>& sweepDb);
    void clear();

    // Mean of 10^(dB/10) over the positions, back in dB, at every point; a
    // point that a sweep did not measure (not finite) is averaged over the
    // others, and stays not finite when none measured it.
    QVector<double> average() const;

private:
    int m_channel = -1;
    QList<QVector<double>> m_sweeps;
};
