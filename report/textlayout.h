#pragma once

#include "pageitems.h"

#include <QFont>

// Text measurement at one resolution for every output, so that the preview,
// the printer and the PDF break lines alike. Fonts are sized in device dots
// of this resolution; renderers draw in the same unit.
inline constexpr double ReportDpi = 1200.0;

inline double MmToDots(double mm) { return mm / 25.4 * ReportDpi; }
inline double DotsToMm(double dots) { return dots * 25.4 / ReportDpi; }
inline double PtToMm(double pt) { return pt * 25.4 / 72.0; }

// The font of a text box, sized in dots.
QFont ReportFont(const TFontSpec &spec);

// Width of one line of text and the height of a line, in millimetres.
double TextWidth(const QString &text, const TFontSpec &font);
double LineHeight(const TFontSpec &font);

// Inner gap between a text box's edges and its text.
inline constexpr double TextGapX = 0.5;

// Breaks text into lines for a box of the given width (paragraphs end at
// CR, LF or CR LF). Lines are placed horizontally inside [left, left+width]
// and stacked from baseline 0 downwards: Baseline holds the offset from the
// top of the text block (Top likewise). Returns the block's height in *height.
QList<TTextLine> BreakText(const QString &text, const TFontSpec &font, THAlign align, double left, double width,
                           bool wordWrap, double *height, bool *tooWide = nullptr);
