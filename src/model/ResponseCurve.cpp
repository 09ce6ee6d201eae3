/*
 * Reads and writes "frequency dB" text, interpolates levels on a log frequency axis and gives the
 * built-in targets. parse keeps the valid pairs sorted by frequency and records one problem per
 * bad line, with its line number counted from 1. levelAt and targetAt both build on logPosition.
 */
#include "model/ResponseCurve.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCarBassDb = 6.0;
constexpr double kCarBassFullHz = 60.0;
constexpr double kCarBassEndHz = 200.0;
constexpr double kCarTrebleStartHz = 1000.0;
constexpr double kCarTrebleEndHz = 20000.0;
constexpr double kCarTrebleDb = -6.0;

// Cuts at the earlier of '*' and '#', so "20 -3 # left" becomes "20 -3".
QString withoutComment(const QString& line)
{
    qsizetype cut = line.size();
    for (const QChar mark : {QChar('*'), QChar('#')}) {
        const qsizetype at = line.indexOf(mark);
        if (at >= 0)
            cut = std::min(cut, at);
    }
    return line.left(cut).trimmed();
}

} // namespace

double ResponseCurve::logPosition(double freqHz, double fromHz, double toHz)
{
    // Example: 100 Hz between 20 Hz and 20 kHz gives ln 5 / ln 1000, about 0.233.
    return std::clamp(std::log(freqHz / fromHz) / std::log(toHz / fromHz), 0.0, 1.0);
}

ResponseCurve::Content ResponseCurve::parse(const QString& text)
{
    static const QRegularExpression separator(QStringLiteral("[\\s,;]+"));
    Content content;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = withoutComment(lines[n]);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(separator, Qt::SkipEmptyParts);
        bool freqOk = false;
        bool dbOk = false;
        const double freq = fields.value(0).toDouble(&freqOk);
        const double db = fields.value(1).toDouble(&dbOk);
        if (fields.size() < 2 || !freqOk || !dbOk || !std::isfinite(freq) || !std::isfinite(db)) {
            content.problems.append({n + 1, tr("not a pair of numbers \"frequency dB\"")});
            continue;
        }
        if (!(freq > 0.0)) {
            content.problems.append({n + 1, tr("the frequency is not above 0 Hz")});
            continue;
        }
        content.points.append({freq, db});
    }
    // stable_sort keeps pairs with equal frequencies in file order.
    std::stable_sort(content.points.begin(), content.points.end(),
                     [](const Point& a, const Point& b) { return a.freqHz < b.freqHz; });
    if (content.points.isEmpty() && content.problems.isEmpty())
        content.problems.append({0, tr("The file holds no \"frequency dB\" pairs.")});
    return content;
}

QString ResponseCurve::write(const QString& comment, const QList<Point>& points)
{
    QString text = QStringLiteral("* %1\n").arg(comment);
    for (const Point& p : points)
        text += QStringLiteral("%1 %2\n")
                    .arg(p.freqHz, 0, 'f', 2)
                    .arg(p.db, 0, 'f', 2);
    return text;
}

double ResponseCurve::levelAt(const QList<Point>& points, double freqHz)
{
    if (points.isEmpty())
        return 0.0;
    if (freqHz <= points.first().freqHz)
        return points.first().db;
    if (freqHz >= points.last().freqHz)
        return points.last().db;
    // freqHz lies strictly between the end points here, so upper is neither begin nor end and both
    // neighbours exist.
    const auto upper =
        std::upper_bound(points.cbegin(), points.cend(), freqHz,
                         [](double f, const Point& p) { return f < p.freqHz; });
    const Point& b = *upper;
    const Point& a = *(upper - 1);
    if (b.freqHz == a.freqHz)
        return b.db;
    // Between (100 Hz, 0 dB) and (1 kHz, 10 dB), 316 Hz lies at 0.5 and gives 5 dB.
    return a.db + (b.db - a.db) * logPosition(freqHz, a.freqHz, b.freqHz);
}

double ResponseCurve::targetAt(Target target, double freqHz)
{
    switch (target) {
    case Target::Flat:
        return 0.0;
    case Target::Car:
        if (freqHz < kCarTrebleStartHz) {
            const double t = logPosition(freqHz, kCarBassFullHz, kCarBassEndHz);
            // Half a cosine from +6 dB at t = 0 to 0 dB at t = 1. At about 110 Hz, the log
            // midpoint, t = 0.5 gives 3 dB. Below 60 Hz t is held at 0, and from 200 Hz to 1 kHz
            // it is held at 1.
            return kCarBassDb * (1.0 + std::cos(M_PI * t)) / 2.0;
        }
        return kCarTrebleDb * logPosition(freqHz, kCarTrebleStartHz, kCarTrebleEndHz);
    }
    return 0.0;
}
