#pragma once

#include <QString>

// The routines shared by every subsystem that need no window. The edition
// notice, which shows a box, is in dialogs.h.

// Body mass index from weight (kg) and height (m), rounded to two decimals
// with an exact half going to the even hundredth; 0 when the height is not
// above 0.
double CalculaIMC(double peso, double altura);

// Trims the text (every character up to code 32 at both ends) and fills it
// with repetitions of `fill` up to `width` characters: on the right when
// `side` is exactly "D", on the left otherwise. Never cuts.
QString FormataTexto(const QString &texto, const QString &fill, int width, const QString &side);

// Lays out a number written with the decimal comma: integer part
// right-aligned in `width`, then the comma and exactly `decimals` decimals,
// truncated and filled with zeros. With no decimals only the integer part.
QString FormataNumero(const QString &numero, int width, int decimals);
