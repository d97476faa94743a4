#pragma once

#include "pageitems.h"

#include <QList>
#include <QVariantList>

// A line chart turned into plain page items, so the preview, the printer and
// the PDF draw it like everything else: curves as polylines, axes, ticks and
// legend swatches as lines, numbers and titles as text (the PDF keeps them
// as text). Every item is marked ChartPart; the spreadsheet leaves them out.
//
// Inside the box, top to bottom: the title (when there is one), the left
// axis title (level, above the axis, so it reads without turning the page),
// the plot with its numbers, and the bottom axis title; the legend stands at
// the right or along the bottom. An empty dataset still draws the axes,
// titles and legend.

// The axis scale of a chart: its ends and the step between ticks. Ends the
// layout leaves out come from the data, widened to whole steps; a step it
// leaves out is a round one (1, 2 or 5 times a power of ten) giving about
// `intervals` steps between the ends.
struct TChartScale
{
    double Min = 0;
    double Max = 1;
    double Step = 1;
};
TChartScale ChartScale(const TChartAxis &axis, double dataMin, double dataMax, bool hasData, int intervals);

struct TBuiltChart
{
    QList<TPageItem> Items;
    QRectF Plot;            // the rectangle of the axes
    TChartScale X, Y;
};

// Rows as the dataset holds them, in its order: the x value, then one value
// per series. A point whose x or y is not a number is left out and breaks
// its curve there; points keep the rows' order (a step where x repeats
// shows), and curves are cut at the plot's edges.
TBuiltChart BuildChart(const TChartSpec &chart, const QRectF &box, const QList<QVariantList> &rows);
