/*
 * Checks `TimeAlignment::propose`, which turns each channel's distance, polarity, delay and phase
 * into a proposed new delay and phase. It also checks `delayForMs` and `splitGroups`, which work
 * on the proposal. Rows give channels built by `at()`, an optional `included` mask, and the
 * expected delays, phases and unusable channel indices. An empty mask counts every channel in.
 * `splitGroups` then reports each group whose counted members got different delays.
 */
#include "model/TimeAlignment.h"

#include <QtTest>

#include <limits>

using namespace TimeAlignment;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A channel at a distance, in phase, with no delay.
ChannelState at(double metres, bool reversed = false, double phaseDeg = 0.0, double delayMs = 0.0)
{
    // `ChannelState` takes delay before phase, while `at()` takes phase before delay.
    return {metres, reversed, delayMs, phaseDeg};
}

} // namespace

Q_DECLARE_METATYPE(QList<TimeAlignment::ChannelState>)

// The proposal: delays from the distance differences at 343 m/s, rounded to
// the delay step and limited to the delay range; flipped phases for reversed
// channels; channels without a usable distance or left out stay as they are.
class TestTimeAlignment : public QObject
{
    Q_OBJECT
private slots:
    void proposal_data()
    {
        QTest::addColumn<QList<ChannelState>>("channels");
        QTest::addColumn<QList<bool>>("included");
        QTest::addColumn<QList<double>>("delays");
        QTest::addColumn<QList<double>>("phases");
        QTest::addColumn<QList<int>>("unusable");

        // The farthest channel, 2.0 m, gets 0. The channel at 1.0 m is 1.0 m closer: 1.0/343 s is
        // 2.915 ms, which rounds to 2.92 on the 0.01 ms step. The channel at 1.5 m is 0.5 m
        // closer, 1.458 ms, which rounds to 1.46.
        QTest::newRow("1.0, 1.5 and 2.0 m")
            << QList{at(1.0), at(1.5), at(2.0)} << QList<bool>{} << QList{2.92, 1.46, 0.0}
            << QList{0.0, 0.0, 0.0} << QList<int>{};
        // Reversed adds 180 degrees, so 0 becomes 180 and 180 wraps to 0. A channel that is not
        // reversed keeps its 180.
        QTest::newRow("reversed at 0 and at 180 flip, in phase stays")
            << QList{at(1.0, true, 0.0), at(1.0, true, 180.0), at(1.0, false, 180.0)}
            << QList<bool>{} << QList{0.0, 0.0, 0.0} << QList{180.0, 0.0, 180.0} << QList<int>{};
        // Distances of 0, NaN, infinity, negative and 11 m are unusable. Those channels keep their
        // delays of 1.5 and 2.5 ms and their phase although reversed. They also do not count as
        // farthest, so 2.0 m stays the reference.
        QTest::newRow("unusable distances are left alone")
            << QList{at(0.0, true, 0.0, 1.5),
                     at(kNaN, true, 0.0, 2.5),
                     at(kInf, true),
                     at(-1.0, true),
                     at(11.0, true),
                     at(1.0),
                     at(2.0)}
            << QList<bool>{} << QList{1.5, 2.5, 0.0, 0.0, 0.0, 2.92, 0.0}
            << QList{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0} << QList<int>{0, 1, 2, 3, 4};
        // The 10 m channel is farthest. The 9.5 m difference is 27.7 ms, clamped to 10 ms, and 3 m
        // is 8.746 ms, rounded to 8.75.
        QTest::newRow("10 m is usable, a difference beyond 10 ms is clamped")
            << QList{at(10.0), at(0.5), at(7.0)} << QList<bool>{} << QList{0.0, 10.0, 8.75}
            << QList{0.0, 0.0, 0.0} << QList<int>{};
        // The reference is 1.017 m. The channel at 1.0 m is 1.7 cm closer, which gives 0.05 ms.
        // The channel at 1.0155 m is 1.5 mm closer, which gives 0.
        QTest::newRow("rounded to the step: 1.7 cm is 0.0496 ms, 1.5 mm is 0.0044 ms")
            << QList{at(1.0), at(1.0155), at(1.017)} << QList<bool>{} << QList{0.05, 0.0, 0.0}
            << QList{0.0, 0.0, 0.0} << QList<int>{};
        // With channel 2 left out, 1.5 m becomes the reference, so 1.0 m gets 1.46 ms. Channel 2
        // keeps 4.0 ms and phase 0 although reversed.
        QTest::newRow("a left-out channel is not the farthest and keeps its values")
            << QList{at(1.0), at(1.5), at(3.0, true, 0.0, 4.0)} << QList{true, true, false}
            << QList{1.46, 0.0, 4.0} << QList{0.0, 0.0, 0.0} << QList<int>{};
        // Present delays are not added to: the new values come from the distances alone.
        QTest::newRow("present delays are replaced")
            << QList{at(1.0, false, 0.0, 7.0), at(2.0, false, 0.0, 3.0)} << QList<bool>{}
            << QList{2.92, 0.0} << QList{0.0, 0.0} << QList<int>{};
    }
    void proposal()
    {
        QFETCH(QList<ChannelState>, channels);
        QFETCH(QList<bool>, included);
        QFETCH(QList<double>, delays);
        QFETCH(QList<double>, phases);
        QFETCH(QList<int>, unusable);

        const QList<ChannelProposal> proposal = propose(channels, included);
        // There is one entry per input channel, in input order, and each keeps its present delay
        // and phase alongside the new ones.
        QCOMPARE(proposal.size(), channels.size());
        for (int chn = 0; chn < proposal.size(); ++chn) {
            const ChannelProposal& entry = proposal.at(chn);
            QCOMPARE(entry.channel, chn);
            QCOMPARE(entry.presentDelayMs, channels.at(chn).delayMs);
            QCOMPARE(entry.presentPhaseDeg, channels.at(chn).phaseDeg);
            QCOMPARE(entry.newDelayMs, delays.at(chn));
            QCOMPARE(entry.newPhaseDeg, phases.at(chn));
        }
        QCOMPARE(channelsWith(proposal, Outcome::Unusable), unusable);
        QList<int> leftOut;
        // The expected left-out channels are those marked false in `included`, so an empty mask
        // expects none.
        for (int chn = 0; chn < included.size(); ++chn)
            if (!included.at(chn))
                leftOut.append(chn);
        QCOMPARE(channelsWith(proposal, Outcome::LeftOut), leftOut);
    }

    void delayIsOnTheStep_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<double>("ms");
        // At 343 m/s, 0.343 m is 1 ms. Half of the 0.01 ms step is 1.715 mm, so 1.71 mm rounds
        // down and 1.72 mm rounds up.
        QTest::newRow("343 mm is 1 ms") << 0.343 << 1.0;
        QTest::newRow("1.71 mm: just below half a step") << 0.00171 << 0.0;
        QTest::newRow("1.72 mm: just above half a step") << 0.00172 << 0.01;
        QTest::newRow("3.43 m is 10 ms") << 3.43 << 10.0;
    }
    void delayIsOnTheStep()
    {
        QFETCH(double, metres);
        QFETCH(double, ms);
        QCOMPARE(delayForMs(metres), ms);
    }

    void splitGroupsAreNamed_data()
    {
        // `groupOfChannel` maps a channel index to its group, with -1 for none. With no channel
        // left out, distances 1.0, 1.0, 1.5 and 2.0 m give 2.92, 2.92, 1.46 and 0 ms, and channel
        // 4 at 0 m is unusable.
        QTest::addColumn<QList<int>>("groupOfChannel");
        QTest::addColumn<QList<bool>>("included");
        QTest::addColumn<QList<int>>("splitGroup");
        QTest::addColumn<QList<QList<int>>>("splitMembers");

        // Channels at 1.0, 1.0, 1.5, 2.0 m and one without a distance.
        QTest::newRow("equal delays keep the group whole")
            << QList{0, 0, -1, -1, -1} << QList<bool>{} << QList<int>{} << QList<QList<int>>{};
        // Group 2 holds channels 0, 2 and 3 with 2.92, 1.46 and 0 ms, so the group is reported
        // with all three.
        QTest::newRow("different delays split it")
            << QList{2, -1, 2, 2, -1} << QList<bool>{} << QList{2} << QList<QList<int>>{{0, 2, 3}};
        // Group 1 holds channels 0 and 2. Channel 2 is left out, which leaves one counted member
        // and nothing to split.
        QTest::newRow("a left-out member does not count")
            << QList{1, -1, 1, -1, -1} << QList{true, true, false, true, true} << QList<int>{}
            << QList<QList<int>>{};
        // Group 3 holds channels 0, 1 and 4. Channel 4 is unusable, and 0 and 1 share 2.92 ms, so
        // the group stays whole.
        QTest::newRow("an unusable member does not count")
            << QList{3, 3, -1, -1, 3} << QList<bool>{} << QList<int>{} << QList<QList<int>>{};
        // Group 0 (channels 1 and 3: 2.92 and 0 ms) and group 3 (channels 0 and 2: 2.92 and 1.46
        // ms) both split. They come in group number order, not in the order of their first
        // channel.
        QTest::newRow("two groups, in group order")
            << QList{3, 0, 3, 0, -1} << QList<bool>{} << QList{0, 3}
            << QList<QList<int>>{{1, 3}, {0, 2}};
    }
    void splitGroupsAreNamed()
    {
        QFETCH(QList<int>, groupOfChannel);
        QFETCH(QList<bool>, included);
        QFETCH(QList<int>, splitGroup);
        QFETCH(QList<QList<int>>, splitMembers);

        const QList<ChannelProposal> proposal =
            propose({at(1.0), at(1.0), at(1.5), at(2.0), at(0.0)}, included);
        const QList<SplitGroup> split =
            splitGroups(proposal, [&](int chn) { return groupOfChannel.at(chn); });
        QCOMPARE(split.size(), splitGroup.size());
        for (int i = 0; i < split.size(); ++i) {
            QCOMPARE(split.at(i).group, splitGroup.at(i));
            QCOMPARE(split.at(i).channels, splitMembers.at(i));
        }
    }
};

QTEST_GUILESS_MAIN(TestTimeAlignment)
#include "tst_timealignment.moc"
