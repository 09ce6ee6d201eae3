/*
 * Tests EqFilterText as plain text functions with no device. parse turns filter text into Content,
 * which holds bands, an optional preamp and problems, each with a line number and a reason; write
 * turns bands back into text. Parsed bands are compared as one-line descriptions, so each data row
 * gives its expected bands as strings. Problem lines are compared in order, and only the first
 * problem's reason is checked, by substring. The write test also parses its own output to show
 * every band reads back the same.
 */
#include "model/EqFilterText.h"

#include <QTest>

namespace {

// A band in one comparable line: state, type code, frequency, gain, Q.
QString describe(const EqBand& band)
{
    // The type is printed as its enum's integer, which the rows below expect as 0 for peaking, 8
    // for AP and APF2 and 9 for APF1. Numbers use arg's default formatting, so Q 2.00 reads as
    // "2".
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(band.on ? "ON" : "OFF")
        .arg(band.type)
        .arg(band.freqHz)
        .arg(band.gainDb)
        .arg(band.q);
}

// One description per band, in the order the bands come.
QStringList describe(const QVector<EqBand>& bands)
{
    QStringList lines;
    for (const EqBand& band : bands)
        lines.append(describe(band));
    return lines;
}

// Builds count numbered peaking lines at 20*i Hz, so 31 lines span 20 to 620 Hz and 32 reach 640
// Hz. All of these are inside the frequency range, so only the count can make them fail.
QString filterLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("Filter %1: ON PK Fc %2 Hz Gain -1.0 dB Q 2.00\n").arg(i).arg(20 * i);
    return text;
}

// How filterLines(count) reads.
QStringList filterDescriptions(int count)
{
    // Descriptions matching filterLines: ON, type 0, 20*i Hz, gain -1 and Q 2, with trailing zeros
    // gone.
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("ON 0 %1 -1 2").arg(20 * i));
    return lines;
}

// Default limits. The messages expected below name 20..20000 Hz, -18..12 dB gain, Q 0.7..9 and
// preamp -40..0 dB, and 31 bands per channel.
const EqFilterText::Limits kLimits;

} // namespace

// Data-driven parse rows, plus fixed cases for problem text, a measurement program's export and
// writing.
class TestEqFilterText : public QObject
{
    Q_OBJECT

private slots:
    // What a text gives: its bands, its preamp (NaN when none) and the lines
    // that cannot be used with a piece of the first reason (line 0 = file).
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("bands");
        QTest::addColumn<double>("preamp");
        QTest::addColumn<QList<int>>("problemLines");
        QTest::addColumn<QString>("reason");
        // NaN stands for no preamp, because a double column cannot hold an empty optional.
        const double none = qQNaN();
        // An empty problem list marks a usable text, and an empty reason skips the reason check.
        const QList<int> fine;

        QTest::newRow("numbered peaking filter")
            << "Filter 1: ON PK Fc 125 Hz Gain -3.5 dB Q 2.00" << QStringList{"ON 0 125 -3.5 2"}
            << none << fine << "";
        QTest::newRow("short form, PEQ")
            << "Filter: ON PEQ Fc 1000 Hz Gain 2 dB Q 1.41" << QStringList{"ON 0 1000 2 1.41"}
            << none << fine << "";
        // 20000.4 Hz rounds to 20000 and passes; keys may come in any order and case, with extra
        // spaces between them.
        QTest::newRow("spaced columns, any order, lower case")
            << "filter  12:  on  pk  Q 0.7  Gain 12 dB  Fc 20000.4 Hz"
            << QStringList{"ON 0 20000 12 0.7"} << none << fine << "";
        QTest::newRow("OFF filter keeps its band switched off")
            << "Filter 1: ON PK Fc 60 Hz Gain -6 dB Q 5\nFilter 2: OFF PK Fc 200 Hz Gain 1 dB Q 1"
            << QStringList{"ON 0 60 -6 5", "OFF 0 200 1 1"} << none << fine << "";
        // Filters of type None give no band and no problem, whether they are ON or OFF.
        QTest::newRow("unused filters skipped")
            << "Filter 1: ON PK Fc 60 Hz Gain -6 dB Q 5\nFilter 2: OFF None\nFilter 3: ON None"
            << QStringList{"ON 0 60 -6 5"} << none << fine << "";
        // Lines that are not filter or preamp lines are skipped without a problem, even one that
        // starts with "Filter" but has no filter form.
        QTest::newRow("comments, blank lines and header text")
            << "Filter Settings file\n\nRoom EQ V5.31\n# comment\n; comment\nNotes: living room\n"
               "Filter 1: ON PK Fc 80 Hz Gain -2 dB Q 3\n\n"
            << QStringList{"ON 0 80 -2 3"} << none << fine << "";
        // A leading byte order mark and CR LF line ends do not disturb the preamp or filter lines.
        QTest::newRow("windows line ends and byte order mark")
            << QString(QChar(0xFEFF)) + "Preamp: -1 dB\r\nFilter 1: ON PK Fc 80 Hz Gain -2 dB Q 3\r\n"
            << QStringList{"ON 0 80 -2 3"} << -1.0 << fine << "";
        QTest::newRow("preamp")
            << "Preamp: -4.2 dB\nFilter 1: ON PK Fc 125 Hz Gain -3.5 dB Q 2"
            << QStringList{"ON 0 125 -3.5 2"} << -4.2 << fine << "";
        // AP and APF2 both read as type 8 and APF1 as 9. An all-pass filter without a gain gets 0
        // dB, whereas a peaking filter without one is a problem.
        QTest::newRow("all-pass filters")
            << "Filter: ON AP Fc 500 Hz Q 0.7\nFilter: ON APF1 Fc 900 Hz Gain 0 dB Q 1\n"
               "Filter: ON APF2 Fc 90 Hz Q 2"
            << QStringList{"ON 8 500 0 0.7", "ON 9 900 0 1", "ON 8 90 0 2"} << none << fine << "";

        QTest::newRow("low shelf refused")
            << "Filter 1: ON LS Fc 100 Hz Gain 3 dB Q 0.7" << QStringList{} << none
            << QList<int>{1} << "shelf filter \"LS\"";
        QTest::newRow("high shelf refused")
            << "Filter 1: ON HSC Fc 8000 Hz Gain 3 dB" << QStringList{} << none << QList<int>{1}
            << "shelf filter \"HSC\"";
        QTest::newRow("high pass refused") << "Filter 1: ON HP Fc 30 Hz" << QStringList{} << none
                                           << QList<int>{1} << "pass filter \"HP\"";
        QTest::newRow("band pass refused") << "Filter 1: ON BP Fc 300 Hz Q 2" << QStringList{}
                                           << none << QList<int>{1} << "pass filter \"BP\"";
        QTest::newRow("notch refused") << "Filter 1: ON NO Fc 50 Hz" << QStringList{} << none
                                       << QList<int>{1} << "notch filter \"NO\"";
        // Switching a filter OFF does not excuse a refused type.
        QTest::newRow("OFF filter of a refused type")
            << "Filter 1: OFF LP Fc 3000 Hz" << QStringList{} << none << QList<int>{1}
            << "pass filter";
        QTest::newRow("unknown type") << "Filter 1: ON Modal Fc 40 Hz Gain -3 dB Q 9"
                                      << QStringList{} << none << QList<int>{1}
                                      << "unknown filter type \"Modal\"";
        QTest::newRow("neither ON nor OFF") << "Filter 1: PK Fc 40 Hz Gain -3 dB Q 9"
                                            << QStringList{} << none << QList<int>{1}
                                            << "expected ON or OFF, found \"PK\"";
        QTest::newRow("decimal comma")
            << "Filter 1: ON PK Fc 125 Hz Gain -3,5 dB Q 2" << QStringList{} << none
            << QList<int>{1} << "\"-3,5\" has a decimal comma; write it with a decimal point: -3.5";
        QTest::newRow("not a number") << "Filter 1: ON PK Fc 1k Hz Gain -3 dB Q 2"
                                      << QStringList{} << none << QList<int>{1}
                                      << "\"1k\" is not a number";
        QTest::newRow("bandwidth instead of Q")
            << "Filter 1: ON PK Fc 100 Hz Gain -3 dB BW Oct 0.5" << QStringList{} << none
            << QList<int>{1} << "unexpected \"BW\"";
        QTest::newRow("gain missing") << "Filter 1: ON PK Fc 100 Hz Q 1" << QStringList{} << none
                                      << QList<int>{1} << "no gain";
        QTest::newRow("Q missing") << "Filter 1: ON PK Fc 100 Hz Gain 1 dB" << QStringList{}
                                   << none << QList<int>{1} << "no Q";
        QTest::newRow("value twice") << "Filter 1: ON PK Fc 100 Hz Fc 200 Hz Gain 1 dB Q 1"
                                     << QStringList{} << none << QList<int>{1} << "twice";

        QTest::newRow("frequency below") << "Filter 1: ON PK Fc 15 Hz Gain -3 dB Q 2"
                                         << QStringList{} << none << QList<int>{1}
                                         << "frequency 15 Hz is outside 20..20000 Hz";
        // The range is met within half a hertz: 19.6 passes and becomes 20, 20000.4 passes, and
        // 20000.6 fails. The message shows the value as written.
        QTest::newRow("frequency above") << "Filter 1: ON PK Fc 20000.6 Hz Gain -3 dB Q 2"
                                         << QStringList{} << none << QList<int>{1}
                                         << "frequency 20000.6 Hz is outside";
        QTest::newRow("frequency rounded to whole hertz")
            << "Filter 1: ON PK Fc 19.6 Hz Gain -3 dB Q 2" << QStringList{"ON 0 20 -3 2"} << none
            << fine << "";
        QTest::newRow("gain above") << "Filter 1: ON PK Fc 100 Hz Gain 12.5 dB Q 2"
                                    << QStringList{} << none << QList<int>{1}
                                    << "gain 12.5 dB is outside -18..12 dB";
        QTest::newRow("gain below") << "Filter 1: ON PK Fc 100 Hz Gain -19 dB Q 2"
                                    << QStringList{} << none << QList<int>{1} << "gain -19 dB";
        QTest::newRow("Q below") << "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 0.5" << QStringList{}
                                 << none << QList<int>{1} << "Q 0.5 is outside 0.7..9";
        QTest::newRow("Q above") << "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 12" << QStringList{}
                                 << none << QList<int>{1} << "Q 12 is outside";
        // An out-of-range preamp is a problem on its own line and is not kept, while the filter on
        // the next line is still read.
        QTest::newRow("preamp above the channel gain")
            << "Preamp: 3 dB\nFilter 1: ON PK Fc 100 Hz Gain -3 dB Q 2" << QStringList{"ON 0 100 -3 2"}
            << none << QList<int>{1} << "preamp 3 dB is outside -40..0 dB";
        QTest::newRow("second preamp") << "Preamp: -3 dB\nPreamp: -1 dB\nFilter: ON PK Fc 100 Hz Gain -3 dB Q 2"
                                       << QStringList{"ON 0 100 -3 2"} << -3.0 << QList<int>{2}
                                       << "second preamp";
        QTest::newRow("every bad line reported")
            << "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 2\nFilter 2: ON LS Fc 100 Hz Gain 3 dB\n"
               "Filter 3: ON PK Fc 200 Hz Gain -3 dB Q 2\nFilter 4: ON PK Fc 9 Hz Gain 1 dB Q 1"
            << QStringList{"ON 0 100 -3 2", "ON 0 200 -3 2"} << none << QList<int>{2, 4}
            << "shelf";

        QTest::newRow("31 filters fit") << filterLines(31) << filterDescriptions(31)
                                        << none << fine << "";
        QTest::newRow("too many filters") << filterLines(32) << QStringList{} << none
                                          << QList<int>{0}
                                          << "The file holds 32 filters, but a channel has only 31 bands.";
        QTest::newRow("empty file") << "" << QStringList{} << none << QList<int>{0}
                                    << "The file holds no filters.";
        // A preamp is read even when no filter follows, and the result is still refused as holding
        // no filters.
        QTest::newRow("only comments and unused filters")
            << "# nothing\nPreamp: -2 dB\nFilter 1: OFF None\n" << QStringList{} << -2.0
            << QList<int>{0} << "no filters";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, bands);
        QFETCH(double, preamp);
        QFETCH(QList<int>, problemLines);
        QFETCH(QString, reason);

        const EqFilterText::Content content = EqFilterText::parse(text, kLimits);
        QList<int> lines;
        // Collects the problem lines in the order parse reports them.
        for (const EqFilterText::Problem& problem : content.problems)
            lines.append(problem.line);
        QCOMPARE(lines, problemLines);
        // Content counts as usable exactly when no problem was found.
        QCOMPARE(content.isUsable(), problemLines.isEmpty());
        // Only the first problem's reason is checked, by substring, and the actual reason is
        // printed on failure.
        if (!reason.isEmpty())
            QVERIFY2(content.problems.first().reason.contains(reason),
                     qPrintable(content.problems.first().reason));
        // Skipped when more filters than bands were parsed, as in the 32-filter row.
        if (content.filters.size() <= kLimits.bands)
            QCOMPARE(describe(content.filters), bands);
        // Whether a preamp was found must match whether the row gave a number instead of NaN.
        QCOMPARE(content.preampDb.has_value(), !qIsNaN(preamp));
        if (content.preampDb)
            QCOMPARE(*content.preampDb, preamp);
    }

    // A problem names its line; a problem of the whole file stands alone.
    void describeProblems()
    {
        QCOMPARE(EqFilterText::describe({7, "unknown filter type \"X\""}),
                 QStringLiteral("Line 7: unknown filter type \"X\""));
        QCOMPARE(EqFilterText::describe({0, "The file holds no filters."}),
                 QStringLiteral("The file holds no filters."));
    }

    // A measurement program's export of 20 filters: header, 14 used filters
    // and the unused rest.
    void measurementProgramExport()
    {
        const QString text = QStringLiteral(
            "Filter Settings file\n"
            "\n"
            "Room EQ V5.31\n"
            "Dated: 14 Dec 2026 21:40:12\n"
            "\n"
            "Notes:Driver side, 48 kHz\n"
            "\n"
            "Equaliser: Generic\n"
            "Average 1\n"
            "Filter  1: ON  PK       Fc   31.50 Hz  Gain  -7.80 dB  Q  4.210\n"
            "Filter  2: ON  PK       Fc   44.20 Hz  Gain  -4.20 dB  Q  6.000\n"
            "Filter  3: ON  PK       Fc   58.70 Hz  Gain  -9.90 dB  Q  5.320\n"
            "Filter  4: ON  PK       Fc   77.00 Hz  Gain   3.10 dB  Q  2.400\n"
            "Filter  5: ON  PK       Fc   96.40 Hz  Gain  -6.00 dB  Q  8.870\n"
            "Filter  6: ON  PK       Fc  131.0 Hz   Gain  -3.50 dB  Q  3.100\n"
            "Filter  7: ON  PK       Fc  178.0 Hz   Gain   2.20 dB  Q  1.500\n"
            "Filter  8: ON  PK       Fc  246.0 Hz   Gain  -5.10 dB  Q  4.900\n"
            "Filter  9: ON  PK       Fc  402.0 Hz   Gain  -2.30 dB  Q  2.000\n"
            "Filter 10: ON  PK       Fc  815.0 Hz   Gain   1.80 dB  Q  0.900\n"
            "Filter 11: ON  PK       Fc  1620 Hz    Gain  -4.40 dB  Q  3.600\n"
            "Filter 12: ON  PK       Fc  3150 Hz    Gain  -2.00 dB  Q  5.000\n"
            "Filter 13: ON  PK       Fc  6020 Hz    Gain   2.50 dB  Q  1.200\n"
            "Filter 14: OFF PK       Fc  9800 Hz    Gain  -1.20 dB  Q  2.000\n"
            "Filter 15: OFF None\n"
            "Filter 16: OFF None\n"
            "Filter 17: OFF None\n"
            "Filter 18: OFF None\n"
            "Filter 19: OFF None\n"
            "Filter 20: OFF None\n");
        // Twenty filter lines after the header lines, of which 14 are usable.
        const EqFilterText::Content content = EqFilterText::parse(text, kLimits);
        QVERIFY(content.isUsable());
        QVERIFY(!content.preampDb);
        QCOMPARE(content.filters.size(), 14);
        // 31.50 Hz rounds to 32, and gain -7.80 and Q 4.210 lose their trailing zeros in the
        // description.
        QCOMPARE(describe(content.filters.first()), QStringLiteral("ON 0 32 -7.8 4.21"));
        QCOMPARE(describe(content.filters.at(5)), QStringLiteral("ON 0 131 -3.5 3.1"));
        // Filter 14, which is OFF, stays as a disabled band, and the six None filters after it
        // give nothing, leaving 14.
        QCOMPARE(describe(content.filters.last()), QStringLiteral("OFF 0 9800 -1.2 2"));
    }

    // The written text: one numbered line per band, each type by its token,
    // values as short as they can be while reading back to the stored value.
    void write()
    {
        // Four bands covering both written types and both switch states; values given as float
        // literals such as 4.321f must still be written so they read back equal.
        QVector<EqBand> bands(4);
        bands[0] = {125, -3.5, 2.0, EqBand::Peak, true};
        bands[1] = {2000, 1.5f, 4.321f, EqBand::Peak, false};
        bands[2] = {500, 0.0, 0.7f, EqBand::AllPass2, true};
        bands[3] = {900, 0.1f, 1.0, EqBand::AllPass1, true};
        // Q keeps at least two decimals, so 2.0 becomes 2.00 while 4.321 stays in full, and gain
        // keeps at least one, as in 0.0 and -3.5. AllPass2 is written as AP and AllPass1 as APF1,
        // and lines are numbered from 1 with ON or OFF taken from the band's switch.
        QCOMPARE(EqFilterText::write(bands),
                 QStringLiteral("Filter 1: ON PK Fc 125 Hz Gain -3.5 dB Q 2.00\n"
                                "Filter 2: OFF PK Fc 2000 Hz Gain 1.5 dB Q 4.321\n"
                                "Filter 3: ON AP Fc 500 Hz Gain 0.0 dB Q 0.70\n"
                                "Filter 4: ON APF1 Fc 900 Hz Gain 0.1 dB Q 1.00\n"));

        // Read back, every band is the same as stored.
        const EqFilterText::Content back = EqFilterText::parse(EqFilterText::write(bands), kLimits);
        QVERIFY(back.isUsable());
        // The round trip keeps every band, none merged or skipped, including the OFF one.
        QCOMPARE(back.filters.size(), bands.size());
        for (int i = 0; i < bands.size(); ++i)
            QVERIFY2(back.filters.at(i).sameAs(bands.at(i)), qPrintable(describe(back.filters.at(i))));
    }
};

// Generates main with a non-GUI application object that runs every private slot of this class.
QTEST_GUILESS_MAIN(TestEqFilterText)
#include "tst_eqfiltertext.moc"
