/*
 * Drives DSPDevice's measurement features against the simulated amplifier in CoreRig: microphone
 * spectrum polling, frequency sweeps, the simulated cabin's crossover response and the speaker
 * delay and phase test. Each test connects a rig, replaces or silences the simulator's handler for
 * one command code, and calls a device start method that returns only after the measurement has
 * ended. It then checks the returned flag, the ScriptedPrompt notices, the Measurement results and
 * the packets the simulator received. sweepHandler builds scripted sweep answers around a shared
 * answer counter, and polledIndexes reads back which first indexes the device asked for.
 */
#include "device/Measurement.h"
#include "device/MeasurementConversions.h"
#include "model/FilterResponse.h"
#include "sim/SimCabin.h"
#include "support/CoreRig.h"
#include "support/ScriptedPrompt.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Sweep answers: the first badAnswers answers carry badValue in all ten
// values, later ones a valid level; firstOverride replaces the first index.
struct SweepScript
{
    // Written into every value word of the first badAnswers answers; the default 1.0f with a count
    // of zero leaves every answer valid.
    float badValue = 1.0f;
    // Counted across every handler that shares the same counter, not per polled index.
    int badAnswers = 0;
    qint64 firstOverride = -1; // answer with this first index instead
};

// The counter is held by shared_ptr so that the returned handler, which is copied into the
// simulator, still advances the caller's count; two handlers made from one counter therefore
// continue one sequence of answers.
SimAmplifier::Handler sweepHandler(const SweepScript& script, std::shared_ptr<int> answers)
{
    return [script, answers](SimState&, const CmdPacket& r, SimAmplifier::Answers& out) {
        CmdPacket answer = SimAmplifier::reply(r);
        // Without an override the answer echoes the first index of the request, so each batch
        // lands where the device asked for it.
        const quint32 first =
            script.firstOverride >= 0 ? quint32(script.firstOverride) : r.payloadWord(0);
        answer.setPayloadWord(0, first);
        // Post-increment compares the count before this answer, so answers 0 .. badAnswers-1 are
        // bad. The valid level 0.01f is what the rows below expect as -20 dB.
        const float value = (*answers)++ < script.badAnswers ? script.badValue : 0.01f;
        // The float's bit pattern is copied into a word through memcpy because payload words are
        // unsigned integers.
        quint32 raw;
        std::memcpy(&raw, &value, sizeof raw);
        // Ten values fill payload words 2 to 11, one batch of ten curve points.
        for (int i = 0; i < 10; ++i)
            answer.setPayloadWord(2 + i, raw);
        out.append(answer);
    };
}

// Lists the first payload word of every sweep-result read the simulator received, in order,
// keeping any repeats from resent packets.
QList<quint32> polledIndexes(const CoreRig& rig)
{
    QList<quint32> indexes;
    for (const CmdPacket& packet : rig.receivedOf(CmdReadSweepResult))
        indexes.append(packet.payloadWord(0));
    return indexes;
}

} // namespace

class TestMeasurement : public QObject
{
    Q_OBJECT

private slots:
    // A sweep poll gives up after three unanswered sends of 100 ms each; at
    // the usual test scale that is a few milliseconds, less than a busy
    // machine may take to answer.
    void initTestCase() { Timing::setScale(0.25); }

    // Polling must produce a spectrum, and stopping it must leave neither the poll timer running
    // nor a spectrum request pending.
    void micSpectrumArrivesWhilePolling()
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        rig.amplifier.setHandler(CmdReadMicSpectrum,
                                 [](SimState&, const CmdPacket& r, SimAmplifier::Answers& out) {
                                     CmdPacket answer = SimAmplifier::reply(r);
                                     // The conversion maps 255 to 100, and odd point 1 becomes the
                                     // mean of points 0 and 2, which gives the 50 checked below.
                                     answer.payload[8] = 255; // level 0: point 0
                                     answer.payload[9] = 0;   // level 1: point 2
                                     out.append(answer);
                                 });
        QSignalSpy changed(rig.device, &DSPDevice::micSpectrumChanged);
        rig.device->startMicPolling();
        QVERIFY(changed.wait(CoreRig::kWaitMs));
        rig.device->stopMicPolling();
        QVERIFY(!rig.device->micPollTimer()->isActive());
        QVERIFY(!rig.device->transfer()->isPending(CmdReadMicSpectrum));

        const QList<double>& spectrum = rig.device->measurement().spectrum();
        // 32 received levels become 64 points: one on each even index plus an interpolated point
        // between them.
        QCOMPARE(spectrum.size(), 64);
        QCOMPARE(spectrum[0], 100.0);
        QCOMPARE(spectrum[1], 50.0);
        QCOMPARE(spectrum[2], 0.0);
    }

    // Each row sets how many answers are bad and with which value, an optional fixed first index,
    // the expected level of point 0 (NaN means read it from the simulated cabin) and whether the
    // simulator's alternative answer codes are used instead of the scripted handler.
    void sweepFillsTheCurve_data()
    {
        QTest::addColumn<float>("badValue");
        QTest::addColumn<int>("badAnswers");
        QTest::addColumn<qint64>("firstIndex");
        QTest::addColumn<double>("firstPointDb");
        QTest::addColumn<bool>("altReplies");

        // Every answer 1.0: a sweep that rejected 0 dB would never fill.
        QTest::newRow("1.0 accepted") << 1.0f << (1 << 30) << qint64(-1) << 0.0 << false;
        // One bad answer for index 0 makes the device ask for that batch again; the valid retry
        // gives -20 dB.
        QTest::newRow("1e-11 repeats the batch") << 1e-11f << 1 << qint64(-1) << -20.0 << false;
        QTest::newRow("2.0 repeats the batch") << 2.0f << 2 << qint64(-1) << -20.0 << false;
        // Every answer claims index 395, so the first answer already reaches the curve end: only
        // index 0 is polled, and point 0, which no answer wrote, is expected to read 50.0.
        QTest::newRow("first index 395 ends") << 1.0f << 0 << qint64(395) << 50.0 << false;
        // The simulated cabin's own level (looked up below).
        QTest::newRow("alternative answer codes") << 1.0f << 0 << qint64(-1) << qQNaN() << true;
    }
    void sweepFillsTheCurve()
    {
        QFETCH(float, badValue);
        QFETCH(int, badAnswers);
        QFETCH(qint64, firstIndex);
        QFETCH(double, firstPointDb);
        QFETCH(bool, altReplies);
        ScriptedPrompt prompt;
        CoreRig rig;
        QVERIFY(rig.startConnected());
        if (altReplies)
            rig.amplifier.withState([](SimState& s) { s.altReplies = true; });
        else
            rig.amplifier.setHandler(
                CmdReadSweepResult,
                sweepHandler({badValue, badAnswers, firstIndex}, std::make_shared<int>(0)));
        // Clearing the received packets and the notices leaves only the sweep's own traffic and
        // texts for the checks below.
        rig.backend.clearReceived(rig.port);
        prompt.messages.clear();

        // startFreqSweep returns after the sweep has ended, so its notices and results can be
        // checked straight away.
        QVERIFY(rig.device->startFreqSweep(3));
        QCOMPARE(prompt.texts().first(), QStringLiteral("Frequency sweep in progress ..."));
        QCOMPARE(prompt.lastText(), QStringLiteral("Frequency sweep is complete!"));
        // The completion notice closes itself after 1000 ms.
        QCOMPARE(prompt.lastAutoCloseMs, 1000);
        QVERIFY(!rig.device->measurement().isMeasuring());
        QCOMPARE(rig.device->measurement().sweepRow(), 3);
        // The notice shows the share of the points received, rising to 100 %.
        static const QRegularExpression progress(
            QStringLiteral("^Frequency sweep in progress \\.\\.\\. (\\d+)%$"));
        QList<int> percents;
        for (const QString& text : prompt.texts()) {
            const QRegularExpressionMatch match = progress.match(text);
            if (match.hasMatch())
                percents.append(match.captured(1).toInt());
        }
        QVERIFY(!percents.isEmpty());
        // is_sorted accepts repeated percentages, so the progress notices must never go down but
        // may stay level.
        QVERIFY(std::is_sorted(percents.cbegin(), percents.cend()));
        QCOMPARE(percents.last(), 100);

        const Measurement::SweepCurve* curve = rig.device->measurement().sweepCurve(3);
        // Every sweep curve has 400 points and is expected filled to the end, even in the row
        // whose answers start at 395.
        QCOMPARE(curve->filled, 400);
        QVERIFY(curve->complete);
        // NaN marks the alternative-codes row: its expected level is computed by the simulated
        // cabin for channel 3 at the first sweep frequency.
        if (std::isnan(firstPointDb)) {
            rig.amplifier.withState([&](SimState& s) {
                firstPointDb = SimCabin::sweepLevelDb(s.area.block.channels[3], 3, sweepPointHz(0),
                                                      rig.data->sampleRateHz(), s.sweeps);
            });
            // A tolerance is used because the device receives the level as a float, while the
            // cabin computes it as a double.
            QVERIFY(std::abs(curve->points[0] - firstPointDb) < 1e-4);
        } else {
            QCOMPARE(curve->points[0], firstPointDb);
        }
        // Packets lost to the short test time-outs may be sent twice; what
        // counts is which points were asked for.
        const QList<quint32> polls = polledIndexes(rig);
        // A set drops the repeats of packets resent after a time-out, leaving only the indexes
        // asked for.
        const QSet<quint32> asked(polls.cbegin(), polls.cend());
        if (firstIndex == 395) {
            QCOMPARE(asked, QSet<quint32>{0});
            QCOMPARE(curve->points[395], -20.0);
            QCOMPARE(curve->points[399], -20.0);
        } else {
            // 400 points in batches of ten need 40 distinct polls at 0, 10, ..., 390, and 390 is
            // the last of them.
            QCOMPARE(asked.size(), 40);
            QVERIFY(asked.contains(390));
        }
        // Each bad answer makes the device poll index 0 again, so it is polled more than
        // badAnswers times; the 1.0 row is left out because 1.0 is not a bad value.
        if (badAnswers > 0 && badValue != 1.0f)
            QVERIFY(polls.count(0u) > badAnswers);
        const CmdPacket start = rig.receivedOf(CmdStartFreqSweep).first();
        // The start command carries float bits: word 1 is the swept row, 3, as a float.
        QCOMPARE(std::bit_cast<float>(start.payloadWord(0)), 50.0f);
        QCOMPARE(std::bit_cast<float>(start.payloadWord(1)), 3.0f);
    }

    // The simulated microphone hears a crossover in the family its Q carries:
    // at the corner a Butterworth or Bessel low-pass is 3 dB down, a
    // Linkwitz-Riley one 6 dB.
    void simulatedCrossoverFollowsItsFamily_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<double>("cornerDb");
        QTest::newRow("Butterworth") << int(FilterResponse::Butterworth) << -3.01;
        QTest::newRow("Bessel") << int(FilterResponse::Bessel) << -3.01;
        QTest::newRow("Linkwitz-Riley") << int(FilterResponse::LinkwitzRiley) << -6.02;
    }
    // Measuring the level with no filter and again with the low-pass in place isolates the
    // filter's effect at the corner frequency; QVERIFY2 prints the measured difference when the
    // 0.05 dB tolerance is missed.
    void simulatedCrossoverFollowsItsFamily()
    {
        QFETCH(int, family);
        QFETCH(double, cornerDb);
        constexpr double kCornerHz = 1000.0;
        constexpr double kRateHz = 48000.0;
        ChannelParams channel{};
        const double open = SimCabin::sweepLevelDb(channel, 0, kCornerHz, kRateHz, 1);
        // The slot after the last EQ band is configured with the corner frequency and the Q that
        // qOfFamily gives for the row's family.
        FilterParams& lowPass = channel.filters[kEqBands + 1];
        lowPass.enable = 4.0f;
        lowPass.freqHz = float(kCornerHz);
        lowPass.q = float(FilterResponse::qOfFamily(family));
        const double filtered = SimCabin::sweepLevelDb(channel, 0, kCornerHz, kRateHz, 1);
        QVERIFY2(std::abs(filtered - open - cornerDb) < 0.05,
                 qPrintable(QString::number(filtered - open)));
    }

    // The display reveals the measured points one step at a time: shown climbs to 399 with one
    // freqSweepChanged per step, and the sweep timer stops afterwards.
    void sweepDisplayRevealsThePointsOneByOne()
    {
        ScriptedPrompt prompt;
        CoreRig rig;
        QVERIFY(rig.startConnected());
        QSignalSpy shown(rig.device, &DSPDevice::freqSweepChanged);
        QVERIFY(rig.device->startFreqSweep(0));
        const Measurement::SweepCurve* curve = rig.device->measurement().sweepCurve(0);
        QTRY_COMPARE_WITH_TIMEOUT(curve->shown, 399, CoreRig::kWaitMs);
        QVERIFY(!rig.device->sweepTimer()->isActive());
        QCOMPARE(shown.count(), 399);
    }

    // A sweep that ends before every point was measured, because its answers
    // stop bringing points or its poll goes unanswered, is a failure: its own
    // text, false, and a curve marked incomplete.
    void sweepEndingEarlyFails_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("no valid answers") << true;
        QTest::newRow("poll unanswered") << false;
    }
    // Index 0 gets ten valid points from one handler; every later poll gets bad values from a
    // second handler on the same counter, or no answer when answered is false.
    void sweepEndingEarlyFails()
    {
        QFETCH(bool, answered);
        ScriptedPrompt prompt;
        CoreRig rig;
        QVERIFY(rig.startConnected());
        // Ten points arrive, then every answer is invalid or missing.
        auto answers = std::make_shared<int>(0);
        const auto valid = sweepHandler({}, answers);
        // A bad count of 1 << 30 makes every answer of this handler bad.
        const auto invalid = sweepHandler({2.0f, 1 << 30, -1}, answers);
        rig.amplifier.setHandler(
            CmdReadSweepResult, [=](SimState& s, const CmdPacket& r, SimAmplifier::Answers& out) {
                if (r.payloadWord(0) == 0)
                    valid(s, r, out);
                else if (answered)
                    invalid(s, r, out);
            });
        rig.backend.clearReceived(rig.port);

        QVERIFY(!rig.device->startFreqSweep(1));
        const Measurement::SweepCurve* curve = rig.device->measurement().sweepCurve(1);
        // Only the first batch of ten points was stored before the sweep gave up.
        QCOMPARE(curve->filled, 10);
        QVERIFY(!curve->complete);
        QCOMPARE(prompt.lastText(), QStringLiteral("Frequency sweep failed!"));
        QVERIFY(!rig.device->measurement().isMeasuring());
        if (answered)
            QVERIFY(polledIndexes(rig).size() >= Measurement::kMaxUnproductiveBatches);
        // A new sweep can start, and a whole one is complete.
        rig.amplifier.setHandler(CmdReadSweepResult, sweepHandler({}, std::make_shared<int>(0)));
        QVERIFY(rig.device->startFreqSweep(1));
        QCOMPARE(curve->filled, 400);
        QVERIFY(curve->complete);
        QCOMPARE(prompt.lastText(), QStringLiteral("Frequency sweep is complete!"));
    }

    void sweepNotStartedKeepsIdle()
    {
        ScriptedPrompt prompt;
        CoreRig rig;
        QVERIFY(rig.startConnected());
        // An empty handler leaves the sweep start unanswered, so the sweep must fail before any
        // progress notice appears.
        rig.amplifier.setHandler(CmdStartFreqSweep, {});
        QVERIFY(!rig.device->startFreqSweep(2));
        QVERIFY(!rig.device->measurement().isMeasuring());
        QVERIFY(!prompt.texts().contains(QStringLiteral("Frequency sweep in progress ...")));
        // Row 12 is refused as well.
        QVERIFY(!rig.device->startFreqSweep(12));
    }

    // The simulator supplies distances and phases for three speakers; the expected delays scale as
    // 3.4 m to 10 ms and 1.7 m to 5 ms, and the tiny phase of speaker 2 is treated as no signal,
    // so all of its results are zero.
    void speakerTestConvertsTheResults()
    {
        ScriptedPrompt prompt;
        CoreRig rig;
        QVERIFY(rig.startConnected());
        rig.amplifier.withState([](SimState& s) {
            s.speakerDistances[0] = 3.4f;
            s.speakerPhases[0] = 0.5f;
            s.speakerDistances[1] = 1.7f;
            s.speakerPhases[1] = -0.3f;
            s.speakerDistances[2] = 2.0f;
            s.speakerPhases[2] = 0.01f;
            s.altReplies = true;
        });
        QSignalSpy changed(rig.device, &DSPDevice::speakerStateChanged);

        QVERIFY(rig.device->startSpeakerTest(-20.0));
        // One completed test emits speakerStateChanged exactly once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("Delay and phase testing is complete!"));
        const Measurement& m = rig.device->measurement();
        QVERIFY(qAbs(m.speakerResult(0).delayMs - 10.0) < 1e-4);
        QCOMPARE(m.speakerResult(0).phaseDeg, 180.0);
        QCOMPARE(m.speakerResult(1).phaseDeg, 0.0);
        QVERIFY(qAbs(m.speakerResult(1).delayMs - 5.0) < 1e-4);
        QCOMPARE(m.speakerResult(2).delayMs, 0.0);
        QCOMPARE(m.speakerResult(2).distanceM, 0.0);
        const CmdPacket start = rig.receivedOf(CmdStartSpeakerTest).first();
        // Word 0 of the start command carries the requested level, -20, as float bits.
        QCOMPARE(std::bit_cast<float>(start.payloadWord(0)), -20.0f);
        QCOMPARE(std::bit_cast<float>(start.payloadWord(2)), 1000.0f);
    }

    // After a successful test the simulated distance changes and phase reads go unanswered; the
    // failed second test must emit no change and keep the 10 ms delay from the first run.
    void speakerTestWithAFailedReadKeepsTheEarlierResults()
    {
        ScriptedPrompt prompt;
        CoreRig rig;
        QVERIFY(rig.startConnected());
        rig.amplifier.withState([](SimState& s) {
            s.speakerDistances[0] = 3.4f;
            s.speakerPhases[0] = 0.5f;
        });
        QVERIFY(rig.device->startSpeakerTest(0.0));
        rig.amplifier.withState([](SimState& s) { s.speakerDistances[0] = 1.0f; });
        rig.amplifier.setHandler(CmdReadSpeakerPhases, {});
        QSignalSpy changed(rig.device, &DSPDevice::speakerStateChanged);
        prompt.messages.clear();

        // The notices were cleared just before, so the failure text cannot come from the first
        // run.
        QVERIFY(!rig.device->startSpeakerTest(0.0));
        QCOMPARE(prompt.lastText(), QStringLiteral("Delay and phase testing failed!"));
        QVERIFY(!prompt.texts().contains(QStringLiteral("Delay and phase testing is complete!")));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!rig.device->measurement().isMeasuring());
        QVERIFY(qAbs(rig.device->measurement().speakerResult(0).delayMs - 10.0) < 1e-4);
    }

    // Microphone polling runs while a sweep is started and must send no spectrum request during
    // the sweep.
    void micPollPausesWhileMeasuring()
    {
        ScriptedPrompt prompt;
        CoreRig rig;
        QVERIFY(rig.startConnected());
        rig.device->startMicPolling();
        rig.amplifier.setHandler(CmdReadSweepResult, sweepHandler({}, std::make_shared<int>(0)));
        rig.backend.clearReceived(rig.port);
        QVERIFY(rig.device->startFreqSweep(0));
        rig.device->stopMicPolling();
        // Between the sweep start and its end no spectrum was asked for.
        const QList<CmdCode> codes = rig.receivedCodes();
        const qsizetype started = codes.indexOf(CmdStartFreqSweep);
        const qsizetype lastPoll = codes.lastIndexOf(CmdReadSweepResult);
        // mid starting at started + 1 with length lastPoll - started covers every packet after the
        // sweep start up to and including the last sweep poll.
        QVERIFY(!codes.mid(started + 1, lastPoll - started).contains(CmdReadMicSpectrum));
    }
};

QTEST_GUILESS_MAIN(TestMeasurement)
#include "tst_measurement.moc"
