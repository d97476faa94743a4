/*
 * Numeric and text helpers. CalculaIMC divides weight by height squared in long double and rounds
 * to hundredths under round-to-nearest, then restores the caller's rounding mode. FormataTexto
 * trims control characters and spaces and pads to a width. FormataNumero splits a comma number and
 * pads each half through FormataTexto.
 */
#include "untFuncoes.h"

#include <cfenv>
#include <cmath>

double CalculaIMC(double peso, double altura)
{
    // The test is negated so that a NaN height also returns 0.
    if (!(altura > 0))
        return 0;
    // Extended precision as the index has always been computed; nearbyintl
    // rounds an exact half to the even neighbour in the default mode.
    const long double quotient = static_cast<long double>(peso)
                                 / (static_cast<long double>(altura) * static_cast<long double>(altura));
    // The caller's mode is saved and restored so the forced nearest mode does not leak. Example:
    // 70 kg and 1.75 m give 22.857..., so 2285.71... becomes 2286, and the result is 22.86.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double hundredths = std::nearbyintl(quotient * 100.0L);
    std::fesetround(mode);
    return static_cast<double>(hundredths * 0.01L);
}

namespace {

QString TrimControl(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString FormataTexto(const QString &texto, const QString &fill, int width, const QString &side)
{
    const QString trimmed = TrimControl(texto);
    // A text already at or past the width gives a count of zero or less, so no filler is added.
    // The fill is repeated count times, so a fill of several characters makes the result longer
    // than width.
    const qsizetype count = width - trimmed.size();
    const QString filler = count > 0 ? fill.repeated(count) : QString();
    return side == QLatin1String("D") ? trimmed + filler : filler + trimmed;
}

QString FormataNumero(const QString &numero, int width, int decimals)
{
    const qsizetype comma = numero.indexOf(QLatin1Char(','));
    QString integerPart;
    QString decimalPart;
    if (comma < 0) {
        integerPart = numero;
        decimalPart = QString(qMax(decimals, 0), QLatin1Char('0'));
    } else {
        integerPart = numero.left(comma);
        // Extra decimals are cut, not rounded: "3,456" with 2 decimals keeps "45".
        decimalPart = numero.mid(comma + 1, qMax(decimals, 0));
    }
    // Example: "12,5" with width 4 and 2 decimals gives "  12" + "," + "50", which is "  12,50".
    if (decimals > 0)
        return FormataTexto(integerPart, QStringLiteral(" "), width, QStringLiteral("E")) + QLatin1Char(',')
               + FormataTexto(decimalPart, QStringLiteral("0"), decimals, QStringLiteral("D"));
    return FormataTexto(integerPart, QStringLiteral(" "), width, QStringLiteral("E"));
}
