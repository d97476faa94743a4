/*
 * Reads and evaluates the bracketed expressions of printed texts. A recursive-descent Parser walks
 * one expression, asks a TExpressionContext for field values, the page number and sums, and
 * records each SUM it meets when given a list. ForEachBracket finds each bracketed part, ignoring
 * closing brackets inside double quotes. ExpandText parses each part twice: first with no context,
 * only to learn whether it is an expression at all, then with the context to print its value.
 * FindSums runs only the first pass, to collect the sums. Nesting beyond MaxDepth escapes both as
 * ETooDeep, while other syntax errors leave the bracket as plain text.
 */
#include "expressions.h"

#include "errors.h"
#include "numberformat.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace {

// Expressions of the layouts nest two or three levels; the reader recurses
// once per level, so a limit keeps a runaway text from exhausting the stack.
constexpr int MaxDepth = 100;

// Nesting beyond the limit: an error even where a bracket that does not read
// as an expression would print as it stands.
class ETooDeep : public Exception
{
public:
    using Exception::Exception;
};

// A small recursive-descent reader over one expression.
class Parser
{
public:
    Parser(const QString &text, const TExpressionContext *context, QList<TSumRef> *sums)
        : m_text(text), m_context(context), m_sums(sums)
    {
    }

    // The whole text must be used up: "Page# 2" reads Page#, stops at the 2 and fails.
    QVariant Parse()
    {
        const QVariant value = Expression();
        SkipBlanks();
        if (m_pos != m_text.size())
            Fail();
        return value;
    }

private:
    [[noreturn]] void Fail() const
    {
        throw Exception(QStringLiteral("Expressão inválida: [%1]").arg(m_text));
    }

    void SkipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // Blanks before the character are skipped even when it is absent, so a failed Take still moves
    // past spaces.
    bool Take(QChar c)
    {
        SkipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void Expect(QChar c)
    {
        if (!Take(c))
            Fail();
    }

    // Letters, digits and underscores, then at most one '#', so "Page#" reads as a single name; a
    // name of no characters fails.
    QString Identifier()
    {
        SkipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')))
            ++m_pos;
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('#'))
            ++m_pos;
        if (start == m_pos)
            Fail();
        return m_text.mid(start, m_pos - start);
    }

    QString Quoted()
    {
        SkipBlanks();
        if (m_pos >= m_text.size() || m_text.at(m_pos) != QLatin1Char('"'))
            Fail();
        // The field runs to the next double quote, with no escape, so a field name cannot hold a
        // quote; an unclosed quote fails.
        const qsizetype end = m_text.indexOf(QLatin1Char('"'), m_pos + 1);
        if (end < 0)
            Fail();
        const QString value = m_text.mid(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        return value;
    }

    // dataset."FIELD"
    std::pair<QString, QString> Reference()
    {
        const QString dataSet = Identifier();
        Expect(QLatin1Char('.'));
        return {dataSet, Quoted()};
    }

    QVariant Expression()
    {
        // The k-th nested call sees m_depth equal to k, so 100 nested levels read and the 101st
        // throws; the message shows at most the first 60 characters.
        if (m_depth > MaxDepth) {
            const QString shown = m_text.size() > 60 ? m_text.left(60) + QStringLiteral("...") : m_text;
            throw ETooDeep(QStringLiteral("Expressão aninhada demais (mais de %1 níveis): [%2]").arg(MaxDepth).arg(shown));
        }
        ++m_depth;
        const QVariant value = Term();
        --m_depth;
        return value;
    }

    QVariant Term()
    {
        SkipBlanks();
        if (m_pos >= m_text.size())
            Fail();
        // Angle brackets only group: "<Page#>" gives the same value as "Page#".
        if (Take(QLatin1Char('<'))) {
            const QVariant value = Expression();
            Expect(QLatin1Char('>'));
            return value;
        }
        const QChar first = m_text.at(m_pos);
        if (first.isDigit()) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            return m_text.mid(start, m_pos - start).toDouble();
        }
        const qsizetype start = m_pos;
        const QString name = Identifier();
        // Matched in any case; with no context, as in the syntax-only pass, it gives 0.
        if (name.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0)
            return m_context ? m_context->PageNumber() : 0;
        // A dot after the name makes it a field reference; the position goes back to the name so
        // Reference reads the dataset, the dot and the quoted field together.
        if (Take(QLatin1Char('.'))) {
            m_pos = start;
            const auto [dataSet, field] = Reference();
            return m_context ? m_context->FieldValue(dataSet, field) : QVariant();
        }
        // Any other name must open a call; only Int and SUM are known, and every other name
        // reaches the Fail at the end.
        if (!Take(QLatin1Char('(')))
            Fail();
        if (name.compare(QLatin1String("Int"), Qt::CaseInsensitive) == 0) {
            const QVariant value = Expression();
            Expect(QLatin1Char(')'));
            // Truncates toward zero: 7.9 gives 7 and -7.9 gives -7, as a whole number that prints
            // without decimals.
            return qint64(std::trunc(value.toDouble()));
        }
        if (name.compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0) {
            // The angle brackets around SUM's reference are optional. The sum is appended before
            // it is evaluated, in the order met, so repeats stay in the list.
            const bool marked = Take(QLatin1Char('<'));
            const auto [dataSet, field] = Reference();
            if (marked)
                Expect(QLatin1Char('>'));
            Expect(QLatin1Char(','));
            const QString band = Identifier();
            Expect(QLatin1Char(')'));
            const TSumRef sum{dataSet, field, band};
            if (m_sums)
                *m_sums << sum;
            return m_context ? m_context->Sum(sum) : 0.0;
        }
        Fail();
    }

    QString m_text;
    const TExpressionContext *m_context;
    QList<TSumRef> *m_sums;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

// Calls visit(expression, start, end) for every bracketed part.
template <class Visit>
void ForEachBracket(const QString &text, Visit visit)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        // Quotes inside a field reference may hold brackets of their own.
        qsizetype close = -1;
        bool quoted = false;
        for (qsizetype i = open + 1; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(']') && !quoted) {
                close = i;
                break;
            }
        }
        // An unmatched '[' ends the scan; ExpandText then copies the rest of the text as it
        // stands.
        if (close < 0)
            break;
        visit(text.mid(open + 1, close - open - 1), open, close);
        pos = close + 1;
    }
}

QString DelphiToQtDateFormat(QString format)
{
    // Day and year read alike; month and minute differ (mm is the month in a
    // date format, nn the minute).
    format.replace(QLatin1String("mm"), QLatin1String("MM"));
    // The order matters: "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy hh:mm"; swapping the two replaces
    // would turn the minutes into months.
    format.replace(QLatin1String("nn"), QLatin1String("mm"));
    return format;
}

} // namespace

QVariant EvaluateExpression(const QString &expression, const TExpressionContext &context)
{
    return Parser(expression, &context, nullptr).Parse();
}

QString ValueToText(const QVariant &value, const QString &dateFormat)
{
    // Both an invalid and a null value print as nothing, before any format is looked at.
    if (!value.isValid() || value.isNull())
        return QString();
    const QString format = DelphiToQtDateFormat(dateFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : dateFormat);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(format);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(format);
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QString ExpandText(const QString &text, const TExpressionContext &context, const QString &dateFormat)
{
    QString out;
    qsizetype copied = 0;
    // copied marks where the text not yet copied begins; each replaced bracket adds the gap before
    // it and then its value.
    ForEachBracket(text, [&](const QString &expression, qsizetype open, qsizetype close) {
        QList<TSumRef> none;
        // Only texts that read as our expressions are replaced; anything
        // else in brackets is the author's own text.
        try {
            // With no context nothing is looked up here, so an unknown field passes this check and
            // raises from FieldValue in the evaluating pass below.
            Parser(expression, nullptr, &none).Parse();
        } catch (const ETooDeep &) {
            throw;
        } catch (const Exception &) {
            return;
        }
        out += text.mid(copied, open - copied);
        out += ValueToText(Parser(expression, &context, nullptr).Parse(), dateFormat);
        copied = close + 1;
    });
    out += text.mid(copied);
    return out;
}

QList<TSumRef> FindSums(const QString &text)
{
    QList<TSumRef> sums;
    ForEachBracket(text, [&](const QString &expression, qsizetype, qsizetype) {
        try {
            // Sums are appended while parsing, so a bracket that fails after its SUM was read
            // still leaves that sum in the list.
            Parser(expression, nullptr, &sums).Parse();
        } catch (const ETooDeep &) {
            throw;
        } catch (const Exception &) {
        }
    });
    return sums;
}
