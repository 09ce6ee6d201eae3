/*
 * Reads and writes the line-per-filter EQ text. parse splits the text into lines and sends each
 * Filter line through readFilter, which tokenises it with LineReader, maps its type token through
 * kTypeTokens and checks each value against the Limits. Preamp lines use the same number reader.
 * Each bad line adds a numbered problem and reading goes on, so one pass reports every bad line.
 * write goes the other way, turning each band into a filter line with the first token of its type
 * and the shortest decimals that read back exactly; describe formats one problem for display.
 */
#include "model/EqFilterText.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// How a filter type token of the text maps to the bands.
enum class Kind
{
    Band,
    // Shelf, Pass and Notch are recognised only so that their lines get a refusal naming the kind,
    // not "unknown filter type"; no band can hold them.
    Shelf,
    Pass,
    Notch
};

struct TypeToken
{
    const char* token;
    Kind kind;
    int code; // stored band type for Kind::Band
};

// Several tokens share a kind and code. Order matters for writing, since tokenOfType takes the
// first Band entry of a code: Peak is written PK, AllPass2 AP and AllPass1 APF1.
constexpr TypeToken kTypeTokens[] = {
    {"PK", Kind::Band, EqBand::Peak},       {"PEQ", Kind::Band, EqBand::Peak},
    {"AP", Kind::Band, EqBand::AllPass2},   {"APF2", Kind::Band, EqBand::AllPass2},
    {"APF1", Kind::Band, EqBand::AllPass1}, {"LS", Kind::Shelf, 0},
    {"HS", Kind::Shelf, 0},                 {"LSC", Kind::Shelf, 0},
    {"HSC", Kind::Shelf, 0},                {"LSQ", Kind::Shelf, 0},
    {"HSQ", Kind::Shelf, 0},                {"LP", Kind::Pass, 0},
    {"HP", Kind::Pass, 0},                  {"LPQ", Kind::Pass, 0},
    {"HPQ", Kind::Pass, 0},                 {"LP1", Kind::Pass, 0},
    {"HP1", Kind::Pass, 0},                 {"BP", Kind::Pass, 0},
    {"NO", Kind::Notch, 0},
};

// Written type token of each band type: the first table entry of its code.
QString tokenOfType(int type)
{
    for (const TypeToken& t : kTypeTokens) {
        if (t.kind == Kind::Band && t.code == type)
            return QLatin1String(t.token);
    }
    // A type with no Band entry in the table is written as PK.
    return QStringLiteral("PK");
}

const TypeToken* findType(const QString& token)
{
    for (const TypeToken& t : kTypeTokens) {
        if (token.compare(QLatin1String(t.token), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// The shortest text with at least `minDecimals` decimals that reads back to
// the same single-precision value.
QString exactText(double value, int minDecimals)
{
    // Example: a gain of -3.5 with minDecimals 1 gives "-3.5" on the first try, and a Q of 2 with
    // minDecimals 2 gives "2.00". Comparing as float accepts text that differs from the double
    // only below single precision.
    for (int decimals = minDecimals; decimals < 7; ++decimals) {
        const QString text = QString::number(value, 'f', decimals);
        if (float(text.toDouble()) == float(value))
            return text;
    }
    return QString::number(value, 'f', 7);
}

// Reads one filter or preamp line, token by token; the first problem ends it.
class LineReader
{
public:
    // Splitting on any run of whitespace with empty parts skipped means leading, trailing or
    // repeated spaces and tabs give no empty tokens.
    explicit LineReader(const QString& rest)
        : m_tokens(rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    {
    }

    bool atEnd() const { return m_next >= m_tokens.size(); }
    // take and peek return an empty string past the end rather than failing, so callers can treat
    // a missing token like any unmatched one.
    QString take() { return atEnd() ? QString() : m_tokens.at(m_next++); }
    QString peek() const { return atEnd() ? QString() : m_tokens.at(m_next); }
    // Skips the unit when it follows.
    void skipUnit(const QString& unit)
    {
        // Only the expected unit, in any case, is skipped; any other token stays for the caller,
        // which then reports it as unexpected.
        if (peek().compare(unit, Qt::CaseInsensitive) == 0)
            ++m_next;
    }

    // The next token as a number; on failure `problem` says why.
    std::optional<double> number(const QString& name, QString& problem)
    {
        if (atEnd()) {
            problem = EqFilterText::tr("\"%1\" has no value").arg(name);
            return std::nullopt;
        }
        const QString text = take();
        bool ok = false;
        // The C locale makes the decimal point the separator whatever the user's locale is.
        const double value = QLocale::c().toDouble(text, &ok);
        if (ok)
            return value;
        // The second read, with commas turned to points, only chooses the message: the token still
        // counts as a failure and nullopt is returned.
        QString pointed = text;
        pointed.replace(QLatin1Char(','), QLatin1Char('.'));
        QLocale::c().toDouble(pointed, &ok);
        problem = ok ? EqFilterText::tr("\"%1\" has a decimal comma; write it with a decimal "
                                        "point: %2")
                           .arg(text, pointed)
                     : EqFilterText::tr("\"%1\" is not a number").arg(text);
        return std::nullopt;
    }

private:
    QStringList m_tokens;
    int m_next = 0;
};

// The unit carries its own leading space when it has one, so Q passes an empty unit. Example:
// ("gain", 14, -18, 12, " dB") gives "gain 14 dB is outside -18..12 dB".
QString rangeProblem(const QString& what, double value, double low, double high,
                     const QString& unit)
{
    return EqFilterText::tr("%1 %2%3 is outside %4..%5%3")
        .arg(what, QString::number(value), unit, QString::number(low), QString::number(high));
}

// Reads the part after "Filter n:"; a filter, nothing (unused), or a problem.
struct FilterLine
{
    // No band and no problem means an unused filter; when problem is set, band stays empty.
    std::optional<EqBand> band;
    QString problem;
};

FilterLine readFilter(const QString& rest, const EqFilterText::Limits& limits)
{
    FilterLine result;
    LineReader reader(rest);
    // The first token must be ON or OFF; an empty rest gives an empty state and so the "expected
    // ON or OFF" problem.
    const QString state = reader.take();
    const bool on = state.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
    if (!on && state.compare(QLatin1String("OFF"), Qt::CaseInsensitive) != 0) {
        result.problem = EqFilterText::tr("expected ON or OFF, found \"%1\"").arg(state);
        return result;
    }
    const QString typeToken = reader.take();
    // A missing type after the state counts as unused, just like None, and any tokens after None
    // are not read.
    if (typeToken.isEmpty() || typeToken.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
        return result; // an unused filter
    const TypeToken* type = findType(typeToken);
    if (!type) {
        result.problem = EqFilterText::tr("unknown filter type \"%1\"").arg(typeToken);
        return result;
    }
    // Only peaking and all-pass tokens go on; the other kinds end the line with a refusal that
    // names the token as written.
    switch (type->kind) {
    case Kind::Shelf:
        result.problem = EqFilterText::tr("shelf filter \"%1\": the bands are peaking or "
                                          "all-pass filters and cannot shelve")
                             .arg(typeToken);
        return result;
    case Kind::Pass:
        result.problem = EqFilterText::tr("pass filter \"%1\": the bands are peaking or "
                                          "all-pass filters; high- and low-pass belong to the "
                                          "crossover")
                             .arg(typeToken);
        return result;
    case Kind::Notch:
        result.problem = EqFilterText::tr("notch filter \"%1\": the bands are peaking or "
                                          "all-pass filters")
                             .arg(typeToken);
        return result;
    case Kind::Band:
        break;
    }

    // Keys may come in any order, each at most once, each followed by its number and optionally
    // its unit. The first unknown key, repeated key or bad number ends the line.
    std::optional<double> freq, gain, q;
    while (!reader.atEnd()) {
        const QString key = reader.take();
        std::optional<double>* field = nullptr;
        QString unit;
        if (key.compare(QLatin1String("Fc"), Qt::CaseInsensitive) == 0) {
            field = &freq;
            unit = QStringLiteral("Hz");
        } else if (key.compare(QLatin1String("Gain"), Qt::CaseInsensitive) == 0) {
            field = &gain;
            unit = QStringLiteral("dB");
        } else if (key.compare(QLatin1String("Q"), Qt::CaseInsensitive) == 0) {
            field = &q;
        } else {
            result.problem = EqFilterText::tr("unexpected \"%1\"").arg(key);
            return result;
        }
        if (field->has_value()) {
            result.problem = EqFilterText::tr("\"%1\" is given twice").arg(key);
            return result;
        }
        *field = reader.number(key, result.problem);
        if (!field->has_value())
            return result;
        if (!unit.isEmpty())
            reader.skipUnit(unit);
    }
    // All-pass filters have no gain; a peaking filter needs one.
    if (!freq)
        result.problem = EqFilterText::tr("the filter has no frequency (Fc)");
    else if (!gain && type->code == EqBand::Peak)
        result.problem = EqFilterText::tr("the filter has no gain");
    else if (!q)
        result.problem = EqFilterText::tr("the filter has no Q");
    // The missing-value checks run in the order frequency, gain, Q, so only the first missing
    // value is reported.
    if (!result.problem.isEmpty())
        return result;

    // Bands hold whole hertz.
    const int freqHz = qRound(*freq);
    // An all-pass filter without Gain gets 0 dB, which still has to fall inside the gain range.
    const double gainDb = gain.value_or(0.0);
    if (freqHz < limits.freqMin || freqHz > limits.freqMax)
        result.problem = rangeProblem(EqFilterText::tr("frequency"), *freq, limits.freqMin,
                                      limits.freqMax, QStringLiteral(" Hz"));
    else if (gainDb < limits.gainMin || gainDb > limits.gainMax)
        result.problem = rangeProblem(EqFilterText::tr("gain"), gainDb, limits.gainMin,
                                      limits.gainMax, QStringLiteral(" dB"));
    else if (*q < limits.qMin || *q > limits.qMax)
        result.problem =
            rangeProblem(EqFilterText::tr("Q"), *q, limits.qMin, limits.qMax, QString());
    if (!result.problem.isEmpty())
        return result;

    // The ON/OFF state is kept: an OFF filter still becomes a band, switched off.
    EqBand band;
    band.freqHz = freqHz;
    band.gainDb = gainDb;
    band.q = *q;
    band.type = type->code;
    band.on = on;
    result.band = band;
    return result;
}

} // namespace

EqFilterText::Content EqFilterText::parse(const QString& text, const Limits& limits)
{
    // The number after Filter is optional and never read; filters keep the order of their lines,
    // not their numbers. The patterns are static, so each is built once.
    static const QRegularExpression filterLine(QStringLiteral("^Filter\\s*(\\d+\\s*)?:(.*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression preampLine(QStringLiteral("^Preamp\\s*:(.*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    Content content;
    QString body = text;
    // A leading byte-order mark would otherwise keep the first line from matching either pattern.
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    // The text is split on newline only; trimmed then also removes the carriage return of a CR LF
    // line end.
    const QStringList lines = body.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const int lineNumber = i + 1;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        if (const QRegularExpressionMatch m = filterLine.match(line); m.hasMatch()) {
            const FilterLine filter = readFilter(m.captured(2), limits);
            if (!filter.problem.isEmpty())
                content.problems.append({lineNumber, filter.problem});
            else if (filter.band)
                content.filters.append(*filter.band);
        } else if (const QRegularExpressionMatch p = preampLine.match(line); p.hasMatch()) {
            // The preamp value must be the only token apart from an optional dB unit.
            LineReader reader(p.captured(1));
            QString problem;
            const std::optional<double> value = reader.number(tr("Preamp"), problem);
            if (value)
                reader.skipUnit(QStringLiteral("dB"));
            // The checks are ordered: trailing text first, then a second preamp, then the range.
            // When the number itself failed, the problem that number wrote stands.
            if (value && !reader.atEnd())
                problem = tr("unexpected \"%1\"").arg(reader.take());
            else if (value && content.preampDb)
                problem = tr("a second preamp line");
            else if (value && (*value < limits.preampMin || *value > limits.preampMax))
                problem = rangeProblem(tr("preamp"), *value, limits.preampMin, limits.preampMax,
                                       QStringLiteral(" dB"));
            // A preamp line with a problem is not stored, so a bad first preamp does not make a
            // later good one count as a second.
            if (problem.isEmpty())
                content.preampDb = value;
            else
                content.problems.append({lineNumber, problem});
        }
    }
    if (content.filters.size() > limits.bands)
        content.problems.append(
            {0, tr("The file holds %1 filters, but a channel has only %2 bands.")
                    .arg(content.filters.size())
                    .arg(limits.bands)});
    else if (content.filters.isEmpty() && content.problems.isEmpty())
        content.problems.append({0, tr("The file holds no filters.")});
    return content;
}

QString EqFilterText::write(const QVector<EqBand>& bands)
{
    QString text;
    for (int i = 0; i < bands.size(); ++i) {
        const EqBand& band = bands.at(i);
        // Filters are numbered from 1, and every band is written with ON or OFF and all three
        // values, gain included for all-pass types, so parse can read the text back.
        text += QStringLiteral("Filter %1: %2 %3 Fc %4 Hz Gain %5 dB Q %6\n")
                    .arg(i + 1)
                    .arg(band.on ? QStringLiteral("ON") : QStringLiteral("OFF"),
                         tokenOfType(band.type))
                    .arg(band.freqHz)
                    .arg(exactText(band.gainDb, 1), exactText(band.q, 2));
    }
    return text;
}

QString EqFilterText::describe(const Problem& problem)
{
    return problem.line > 0 ? tr("Line %1: %2").arg(problem.line).arg(problem.reason)
                            : problem.reason;
}
