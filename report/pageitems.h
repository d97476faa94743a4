#pragma once

#include "reportlayout.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Device-independent pages: plain drawing items in millimetres from the
// paper's top-left corner. Text arrives already broken into lines, so every
// renderer prints the same lines in the same places. Everything is drawn as
// vectors (text stays text, lines and curves stay paths), so a PDF stays
// sharp at any zoom; only pictures are bitmaps.

struct TTextLine
{
    QString Text;
    double X = 0;        // left end of the text, from the paper's left edge
    double Top = 0;      // top of the line, from the paper's top edge
    double Baseline = 0; // from the paper's top edge
    double Height = 0;   // line height
    // Where the line's text lies in the item's whole text, so that a text
    // box split across pages can tell each part its own text.
    qsizetype Start = 0;
    qsizetype Length = 0;
};

enum class TItemKind { Text, Line, Polyline, Rect, Picture };

struct TPageItem
{
    TItemKind Kind = TItemKind::Text;
    QRectF Rect;             // the box (text, rectangle, picture); the bounds of a line or polyline
    int Section = -1;        // index of the band instance in its page
    bool ChartPart = false;  // drawn as part of a chart: no spreadsheet cell

    // Text: the whole printed text (for the spreadsheet) and its lines.
    QString Text;
    TFontSpec Font;
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Top;
    bool WordWrap = true;
    bool ClipX = false;      // some line is wider than the box
    QList<TTextLine> Lines;
    TFrameSpec Frame;
    QColor Fill;

    // Line and polyline, and the border of a rectangle (none at width 0).
    QLineF Line;
    QPolygonF Points;
    double PenWidth = 0.75;  // points
    QColor Color = Qt::black;

    // Picture: the decoded image, drawn into Rect.
    QImage Image;

    // Moves the item down the page (a band placed on it, or pushed down by
    // a growing box above).
    void MoveDown(double dy)
    {
        Rect.translate(0, dy);
        Line.translate(0, dy);
        Points.translate(0, dy);
        for (TTextLine &line : Lines) {
            line.Top += dy;
            line.Baseline += dy;
        }
    }
};

// One printed band on a page.
struct TPageSection
{
    TBandKind Kind = TBandKind::MasterData;
    QString BandName;
    QRectF Rect;
};

struct TPreparedPage
{
    QSizeF PaperSize;        // millimetres
    bool Landscape = false;
    QList<TPageItem> Items;
    QList<TPageSection> Sections;
};
