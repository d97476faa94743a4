#pragma once

#include "reportlayout.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Device-independent pages: plain drawing items in millimetres from the
// paper's top-left corner. Text arrives already broken into lines, so every
// renderer prints the same lines in the same places.

struct TTextLine
{
    QString Text;
    double X = 0;        // left end of the text, from the paper's left edge
    double Top = 0;      // top of the line, from the paper's top edge
    double Baseline = 0; // from the paper's top edge
    double Height = 0;   // line height
};

enum class TItemKind { Text, Line, Rect, Picture };

struct TPageItem
{
    TItemKind Kind = TItemKind::Text;
    QRectF Rect;             // the box (text, rectangle, picture)
    int Section = -1;        // index of the band instance in its page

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

    // Line.
    QLineF Line;
    double PenWidth = 0.75;  // points

    // Picture: the decoded image, drawn into Rect.
    QImage Image;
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
