/*
 * Checks the tweeter guard's pure functions without a device: which speaker-type codes count as
 * tweeters, when a high-pass leaves a tweeter unprotected against a guard frequency, when an edit
 * from one high-pass state to another must ask first, which channels of a bulk change are at risk,
 * and how the question is worded. Inputs are built as ChannelParams records by channel(), reduced
 * to a HighPass with highPassOf, or packed into a raw channel section by sectionOf. The crossover
 * cases run once per filter-family Q, so a verdict that changed with the Q would fail.
 */
#include "model/TweeterGuard.h"

#include <QTest>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

using TweeterGuard::HighPass;
// Registering HighPass lets consent_data use it as a column type and lets consent fetch it with
// QFETCH.
Q_DECLARE_METATYPE(TweeterGuard::HighPass)

namespace {

// Guard frequency in hertz for the table tests; questionNamesTheChannels shows 1000 worded as 1
// kHz.
constexpr int kGuard = 1000;
// A NaN frequency must count as unprotected, and as a new value it must ask.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Family Q values of the crossover filters: Butterworth, Bessel, Linkwitz.
constexpr std::array<double, 3> kFamilyQ = {0.70710677, 0.72010678, 0.73310679};

// A channel as the parameter block holds it: type, both crossovers (slope
// order 0 = off), both with the Q of one filter family.
ChannelParams channel(int type, double hpOrder, double hpHz, double lpOrder = 0.0,
                      double lpHz = 20000.0, double q = kFamilyQ[0])
{
    ChannelParams params{};
    params.speakerType = type;
    // The slope order goes into the enable field, so 0 switches the filter off and any other order
    // switches it on.
    params.filters[kHighPassFilter].enable = float(hpOrder);
    params.filters[kHighPassFilter].freqHz = float(hpHz);
    params.filters[kHighPassFilter].q = float(q);
    params.filters[kLowPassFilter].enable = float(lpOrder);
    params.filters[kLowPassFilter].freqHz = float(lpHz);
    params.filters[kLowPassFilter].q = float(q);
    return params;
}

// The copy writes sizeof channels bytes, so kChannelSectionSize must be at least that large; any
// tail beyond the channels stays zero.
QByteArray sectionOf(const std::array<ChannelParams, kMaxOutputChannels>& channels)
{
    QByteArray section(kChannelSectionSize, '\0');
    std::memcpy(section.data(), channels.data(), sizeof channels);
    return section;
}

} // namespace

class TestTweeterGuard : public QObject
{
    Q_OBJECT

private slots:
    void tweeterPositions()
    {
        QList<int> tweeters;
        // The scan runs past both ends of the tweeter codes, including -1, so those codes must be
        // rejected too.
        for (int code = -1; code <= 25; ++code) {
            if (TweeterGuard::isTweeterType(code))
                tweeters.append(code);
        }
        QCOMPARE(tweeters, (QList<int>{3, 4, 11, 12}));
    }

    // Every crossover mode (HP, LP, BP, OFF) in every family, at the guard's edges.
    void belowTheGuard_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("hpOrder");
        QTest::addColumn<double>("hpHz");
        QTest::addColumn<double>("lpOrder");
        QTest::addColumn<double>("q");
        QTest::addColumn<bool>("unprotected");

        struct Row
        {
            const char* name;
            int type;
            double hpOrder;
            double hpHz;
            double lpOrder;
            bool unprotected;
        };
        // The rows pin these rules: only tweeter codes can be unprotected; a high-pass exactly at
        // the guard is protected but 999 Hz is not; infinity counts as above and NaN as below; a
        // switched-off high-pass exposes a tweeter whatever the low-pass does; woofer, mid-range,
        // unused and unknown codes are never flagged, even at 20 Hz.
        const Row rows[] = {
            {"HP at the guard", 3, 4, 1000, 0, false},
            {"HP far above", 4, 1, 5000, 0, false},
            {"HP just below", 11, 4, 999, 0, true},
            {"HP far below", 12, 8, 20, 0, true},
            {"BP above", 3, 2, 2000, 3, false},
            {"BP below", 3, 2, 900, 3, true},
            {"LP only: high-pass off", 4, 0, 5000, 4, true},
            {"OFF: both off", 11, 0, 5000, 0, true},
            {"HP frequency not a number", 12, 4, kNaN, 0, true},
            {"HP frequency infinite", 3, 4, std::numeric_limits<double>::infinity(), 0, false},
            {"woofer with HP off", 7, 0, 60, 4, false},
            {"mid-range below the guard", 5, 4, 500, 0, false},
            {"not used, HP off", 0, 0, 20, 0, false},
            {"unknown code", 33, 0, 20, 0, false},
        };
        for (const Row& row : rows) {
            for (size_t family = 0; family < kFamilyQ.size(); ++family) {
                // Each of the 14 rows runs once per family, giving 42 rows named like HP just
                // below, family 2.
                QTest::addRow("%s, family %d", row.name, int(family))
                    << row.type << row.hpOrder << row.hpHz << row.lpOrder << kFamilyQ[family]
                    << row.unprotected;
            }
        }
    }

    void belowTheGuard()
    {
        QFETCH(int, type);
        QFETCH(double, hpOrder);
        QFETCH(double, hpHz);
        QFETCH(double, lpOrder);
        QFETCH(double, q);
        QFETCH(bool, unprotected);
        // The low-pass frequency is fixed at 3000 Hz, and the rows vary only its order, which must
        // not change the verdict.
        const ChannelParams params = channel(type, hpOrder, hpHz, lpOrder, 3000.0, q);
        QCOMPARE(TweeterGuard::isUnprotected(TweeterGuard::highPassOf(params), kGuard),
                 unprotected);
    }

    void guardFrequencyIsASetting()
    {
        // The fields are type, slope order and frequency: 1500 Hz is safe for guards of 1000 and
        // exactly 1500, and exposed only at 2000.
        const HighPass tweeter{3, 4, 1500};
        QVERIFY(!TweeterGuard::isUnprotected(tweeter, 1000));
        QVERIFY(!TweeterGuard::isUnprotected(tweeter, 1500));
        QVERIFY(TweeterGuard::isUnprotected(tweeter, 2000));
    }

    // Which edits of one channel ask first.
    void consent_data()
    {
        // Asks when an edit newly exposes a tweeter or pushes an exposed one lower. Stays quiet
        // when the result is safe, when the channel stops being a tweeter, or when an exposed
        // tweeter moves up, is switched on, or changes tweeter position at the same frequency.
        QTest::addColumn<HighPass>("before");
        QTest::addColumn<HighPass>("after");
        QTest::addColumn<bool>("asks");

        QTest::newRow("switched off") << HighPass{3, 4, 5000} << HighPass{3, 0, 5000} << true;
        QTest::newRow("moved below") << HighPass{4, 4, 5000} << HighPass{4, 4, 800} << true;
        QTest::newRow("moved within the safe range")
            << HighPass{4, 4, 5000} << HighPass{4, 4, 1000} << false;
        QTest::newRow("slope changed, frequency safe")
            << HighPass{11, 4, 2000} << HighPass{11, 1, 2000} << false;
        QTest::newRow("type to tweeter while the high-pass is lower")
            << HighPass{5, 4, 500} << HighPass{3, 4, 500} << true;
        QTest::newRow("type to tweeter while the high-pass is off")
            << HighPass{1, 0, 20} << HighPass{12, 0, 20} << true;
        QTest::newRow("type to tweeter with its preset")
            << HighPass{1, 0, 20} << HighPass{12, 4, 5000} << false;
        QTest::newRow("tweeter becomes a full-range speaker")
            << HighPass{3, 4, 5000} << HighPass{1, 0, 20} << false;
        QTest::newRow("one tweeter position to another, still low")
            << HighPass{3, 4, 500} << HighPass{4, 4, 500} << false;
        QTest::newRow("exposed tweeter moved lower still")
            << HighPass{3, 4, 800} << HighPass{3, 4, 500} << true;
        QTest::newRow("exposed tweeter moved up, still below")
            << HighPass{3, 4, 500} << HighPass{3, 4, 800} << false;
        QTest::newRow("high-pass switched on below the guard")
            << HighPass{3, 0, 500} << HighPass{3, 1, 500} << false;
        QTest::newRow("off tweeter moved lower") << HighPass{3, 0, 500} << HighPass{3, 0, 400}
                                                 << true;
        QTest::newRow("nothing changes") << HighPass{3, 0, 20} << HighPass{3, 0, 20} << false;
        // A NaN target asks even when the filter starts from a safe 5000 Hz.
        QTest::newRow("frequency becomes not a number")
            << HighPass{3, 4, 5000} << HighPass{3, 4, kNaN} << true;
    }

    void consent()
    {
        QFETCH(HighPass, before);
        QFETCH(HighPass, after);
        QFETCH(bool, asks);
        QCOMPARE(TweeterGuard::needsConsent(before, after, kGuard), asks);
    }

    // A bulk change: only the channels it exposes, in channel order, within
    // the model's channel count; a section too short gives nothing.
    void bulkChangeListsTheChannels()
    {
        // Every channel starts as type 1, which is not a tweeter code, with its high-pass off, so
        // only the channels changed below can be listed.
        std::array<ChannelParams, kMaxOutputChannels> before{};
        for (ChannelParams& params : before)
            params = channel(1, 0, 20);
        before[2] = channel(3, 4, 5000);  // CH3 tweeter, protected
        before[3] = channel(4, 4, 5000);  // CH4 tweeter, protected
        before[7] = channel(11, 0, 20);   // CH8 tweeter already off
        before[10] = channel(7, 4, 60);   // CH11 woofer
        std::array<ChannelParams, kMaxOutputChannels> after = before;
        after[3] = channel(4, 4, 700);    // lowered below the guard
        after[2] = channel(3, 4, 4000);   // still safe
        after[7] = channel(11, 0, 20);    // unchanged: no question
        after[10] = channel(3, 4, 60);    // woofer made a tweeter
        after[11] = channel(12, 0, 20);   // beyond an eleven-channel section

        // With 12 channels the list holds CH4 lowered to 700 Hz, the woofer made a tweeter at 60
        // Hz, and index 11 made a tweeter with its filter off. CH3 at 4000 Hz and CH8, unchanged
        // though already off, are not listed.
        QCOMPARE(TweeterGuard::channelsAtRisk(before.data(), after.data(), 12, kGuard),
                 (QList<int>{3, 10, 11}));
        // With a count of 11, the byte-section form stops before index 11.
        QCOMPARE(TweeterGuard::channelsAtRisk(sectionOf(before), sectionOf(after), 11, kGuard),
                 (QList<int>{3, 10}));
        // A 100-byte after section is too short, so the result is empty even though the before
        // section is complete.
        QCOMPARE(TweeterGuard::channelsAtRisk(sectionOf(before), QByteArray(100, '\0'), 10,
                                              kGuard),
                 QList<int>{});
    }

    void questionNamesTheChannels()
    {
        // Indices are zero-based and printed as CH plus one. One channel gets the singular wording
        // and several get the plural; 1000 is printed as 1 kHz, 1500 as 1.5 kHz and 800 as 800 Hz.
        QCOMPARE(TweeterGuard::question({2}, 1000),
                 QStringLiteral("CH3 drives a tweeter. A high-pass below 1 kHz can destroy it. "
                                "Continue?"));
        QCOMPARE(TweeterGuard::question({2, 3, 11}, 1500),
                 QStringLiteral("CH3, CH4, CH12 drive tweeters. A high-pass below 1.5 kHz can "
                                "destroy them. Continue?"));
        QCOMPARE(TweeterGuard::question({0}, 800),
                 QStringLiteral("CH1 drives a tweeter. A high-pass below 800 Hz can destroy it. "
                                "Continue?"));
    }
};

QTEST_GUILESS_MAIN(TestTweeterGuard)
#include "tst_tweeterguard.moc"
