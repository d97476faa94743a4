#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// What a report layout states: page, datasets, bands and their objects.
// Every position and size is in millimetres; objects of a band are placed
// from the band's top-left corner (the left page margin), page objects from
// the top-left corner of the printable area.

enum class TBandKind { ReportTitle, PageHeader, GroupHeader, MasterData, GroupFooter, Summary, PageFooter };
enum class THAlign { Left, Center, Right };
enum class TVAlign { Top, Center, Bottom };
enum class TObjectKind { Text, Picture, Line, Chart };

struct TFontSpec
{
    QString Family = QStringLiteral("Arial");
    double Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TFontSpec &) const = default;
};

// Lines along the sides of a text box.
struct TFrameSpec
{
    bool Left = false;
    bool Top = false;
    bool Right = false;
    bool Bottom = false;
    double Width = 0.75; // points
    bool Any() const { return Left || Top || Right || Bottom; }
    bool operator==(const TFrameSpec &) const = default;
};

// A line chart fed by a dataset: one curve per series, each point from one
// row (x from XField, y from the series' field), in the dataset's order.
struct TChartAxis
{
    QString Title;
    // Left out: taken from the data and widened to whole ticks.
    std::optional<double> Min, Max;
    std::optional<double> Step; // between ticks
};

struct TChartSeries
{
    QString Title;
    QString Field;
    QColor Color;           // invalid: the chart's palette, by position
    double LineWidth = 1;   // points
};

enum class TLegendPlace { None, Right, Bottom };

struct TChartSpec
{
    QString XField;
    QString Title;          // empty: no title line
    TFontSpec Font{QStringLiteral("Arial"), 8};                     // numbers, legend, axis titles (bold)
    TFontSpec TitleFont{QStringLiteral("Arial"), 12, true};
    QColor Background;      // invalid: none
    double BorderWidth = 0; // points; 0: no border
    TLegendPlace Legend = TLegendPlace::Right;
    bool Grid = false;      // light lines across the plot at the ticks
    TChartAxis XAxis, YAxis;
    QList<TChartSeries> Series;
};

struct TReportObject
{
    TObjectKind Kind = TObjectKind::Text;
    QString Name;
    // Text box and picture: the box. Line: from the top-left corner to the
    // bottom-right one (a horizontal line has height 0).
    QRectF Rect;

    // Text box.
    QString Text;
    TFontSpec Font;
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Top;
    bool WordWrap = true;
    bool Grow = false;      // grows with its text; otherwise whole lines that fit
    QString DateFormat;     // e.g. "dd/mm/yyyy"
    TFrameSpec Frame;
    QColor Fill;            // invalid: no fill

    // Picture: a binary field holding the bytes of an image file. Chart:
    // the dataset that feeds it.
    QString DataSet;
    QString Field;

    TChartSpec Chart;

    // Line width in points.
    double LineWidth = 0.75;
};

struct TReportBand
{
    TBandKind Kind = TBandKind::MasterData;
    QString Name;
    double Height = 0;
    QString DataSet;        // master data: the dataset it runs over
    QString Condition;      // group header: e.g. qryPlano."PLA_REF__"
    bool AllowSplit = false; // may be split across a page break
    QList<TReportObject> Objects;
};

struct TReportLayout
{
    QString Name;
    QString ReportName;
    bool Landscape = false;
    double MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;
    QStringList DataSets;
    QList<TReportBand> Bands;
    QList<TReportObject> PageObjects;

    QSizeF PaperSize() const;      // A4 in the layout's orientation
    QRectF PrintableRect() const;  // the paper less the margins

    // The first band of that kind, or nullptr.
    const TReportBand *FindBand(TBandKind kind) const;
    TReportBand *FindBand(TBandKind kind);
    QList<const TReportBand *> BandsOf(TBandKind kind) const;
};
