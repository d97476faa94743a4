#pragma once

#include <QChar>
#include <QString>

// Process-wide number format. The control panel switches the decimal
// separator to the comma when it is created; every conversion between
// numbers and text that does not pass its own settings goes through here.
struct FormatSettings
{
    QChar DecimalSeparator;
    QChar ThousandSeparator;
};

FormatSettings &GlobalFormatSettings();

// Makes the comma the decimal separator of the whole process.
void UseDecimalComma();

// General decimal form: at most 15 significant digits, no thousands
// separator, no trailing zeros, no separator when no decimals follow.
QString FloatToStr(double value);

// Fixed forms such as "0.00" and "#,##0.00": a ',' in the integer part asks
// for thousands grouping, the zeros after '.' give the decimals.
QString FormatFloat(const QString &format, double value);

// Whole number in the 32-bit range; anything else raises EConvertError
// "'text' is not a valid integer value".
int StrToInt(const QString &text);

// Decimal number written with the current decimal separator; anything else
// raises EConvertError "'text' is not a valid floating point value".
double StrToFloat(const QString &text);
