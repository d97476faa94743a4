/*
 * Keeps one process-wide FormatSettings, taken from the system locale on first use, and converts
 * numbers to and from text with its decimal and thousand separators. UseDecimalComma switches it
 * and QLocale's default to the comma convention, affecting only conversions made after it runs.
 * FloatToStr and FormatFloat print with snprintf, then replace the '.' and group the digits
 * themselves; StrToInt and StrToFloat raise EConvertError for text they cannot read.
 */
#include "numberformat.h"

#include "errors.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>

FormatSettings &GlobalFormatSettings()
{
    // The lambda runs once, on the first call; an empty separator from the system falls back to
    // '.' or ','.
    static FormatSettings settings = [] {
        const QLocale system = QLocale::system();
        QString decimal = system.decimalPoint();
        QString group = system.groupSeparator();
        return FormatSettings{decimal.isEmpty() ? QChar('.') : decimal.at(0),
                              group.isEmpty() ? QChar(',') : group.at(0)};
    }();
    return settings;
}

void UseDecimalComma()
{
    FormatSettings &fs = GlobalFormatSettings();
    fs.DecimalSeparator = QLatin1Char(',');
    // A system that groups thousands with the comma would make numbers
    // ambiguous once the comma is the decimal separator.
    if (fs.ThousandSeparator == QLatin1Char(','))
        fs.ThousandSeparator = QLatin1Char('.');
    // Widgets and charts that format through QLocale follow the same rule.
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // With OmitGroupSeparator, QLocale::toString writes 1234,5 rather than 1.234,5.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
}

QString FloatToStr(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buffer[64];
    // %.15g gives at most 15 significant digits and exponent form for extreme values: 0.1 prints
    // "0.1", becoming "0,1" with a comma separator, and 1e20 prints "1e+20".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    QString text = QString::fromLatin1(buffer);
    text.replace(QLatin1Char('.'), GlobalFormatSettings().DecimalSeparator);
    return text;
}

QString FormatFloat(const QString &format, double value)
{
    // Only the count of '0' after the point sets the decimals, and a ',' anywhere before it turns
    // on grouping: "#,##0.00" with 1234.567 prints "1234.57" and, with '.' grouping and ','
    // decimals, yields "1.234,57".
    const int point = format.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? format : format.left(point);
    const int decimals = point < 0 ? 0 : int(format.mid(point + 1).count(QLatin1Char('0')));
    const bool grouped = integerPart.contains(QLatin1Char(','));

    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    QString digits = QString::fromLatin1(buffer);
    bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    const QString fraction = digits.section(QLatin1Char('.'), 1);
    if (grouped) {
        // Separators go in from the right in steps of 3: "1234567" becomes "1234.567" at i 4, then
        // "1.234.567" at i 1.
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, GlobalFormatSettings().ThousandSeparator);
    }
    QString result = whole;
    if (decimals > 0)
        result += GlobalFormatSettings().DecimalSeparator + fraction;
    // "-0,00" reads as a fault to anyone looking at it.
    if (negative && result.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        result.prepend(QLatin1Char('-'));
    return result;
}

int StrToInt(const QString &text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    const int value = trimmed.toInt(&ok, 10);
    // toInt also fails for text beyond the int range; the message quotes the text as given,
    // untrimmed.
    if (!ok || trimmed.contains(QLatin1Char(' ')))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

double StrToFloat(const QString &text)
{
    QString trimmed = text.trimmed();
    const QChar separator = GlobalFormatSettings().DecimalSeparator;
    // Text holding the other separator is refused: with ',' as decimal, "1.5" and "1.234,5" fail,
    // while "1,5" becomes "1.5" and is read by the C locale as 1.5. Empty text fails too.
    bool ok = !trimmed.isEmpty() && !trimmed.contains(separator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.'));
    double value = 0;
    if (ok) {
        trimmed.replace(separator, QLatin1Char('.'));
        value = QLocale::c().toDouble(trimmed, &ok);
    }
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}
