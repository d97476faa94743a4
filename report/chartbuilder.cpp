/*
 * Lays out a line chart inside a box as page items: frame, title, legend, axis titles, grid,
 * clipped curves, axes, ticks and numbers. BuildChart takes room for the surrounding texts from
 * the outside in and collects one numeric point per row for each series (column 0 is x, column s+1
 * is series s). It then sets each axis scale with ChartScale, sizes the plot from the width of the
 * tick numbers, and maps data to the page with one linear transform. Items are appended in the
 * order they are drawn, so the grid lies under the curves and the texts and legend come last.
 * Distances are in millimetres and pen widths in points.
 */
#include "chartbuilder.h"

#include "numberformat.h"
#include "textlayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Millimetres, and line widths in points.
constexpr double Padding = 3;      // inside the border
constexpr double Gap = 1;          // between a text and what it names
constexpr double TickLength = 1.2;
constexpr double SwatchLength = 8; // the line before a legend title
constexpr double LegendSpacing = 4;
constexpr double AxisPen = 0.75;
constexpr double GridPen = 0.25;
// At most this many intervals per axis; ChartScale replaces a given step that would exceed it with
// the automatic one.
constexpr int MaxTicks = 500;

// Distinct colours for series that bring none of their own.
const QColor Palette[] = {QColor(0x1F, 0x77, 0xB4), QColor(0xFF, 0x7F, 0x0E), QColor(0x2C, 0xA0, 0x2C),
                          QColor(0xD6, 0x27, 0x28), QColor(0x94, 0x67, 0xBD), QColor(0x8C, 0x56, 0x4B),
                          QColor(0xE3, 0x77, 0xC2), QColor(0x7F, 0x7F, 0x7F), QColor(0xBC, 0xBD, 0x22),
                          QColor(0x17, 0xBE, 0xCF)};

QColor SeriesColor(const TChartSeries &series, qsizetype index)
{
    // Series without a valid colour take palette colours by index, so series 10 reuses the first
    // colour.
    return series.Color.isValid() ? series.Color : Palette[index % std::size(Palette)];
}

std::optional<double> Number(const QVariant &value)
{
    // Null, non-numeric, infinite and NaN values count as missing, which breaks the curve at that
    // row.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The step of 1, 2 or 5 times a power of ten nearest to `raw`.
double RoundStep(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    // For example, raw 37 gives power 10 and fraction 3.7, so the step is 5 × 10 = 50; raw 0.12
    // gives power 0.1 and fraction 1.2, so the step is 0.1.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    return (fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10) * power;
}

// Every whole multiple of the step from Min to Max.
QList<double> Ticks(const TChartScale &scale)
{
    QList<double> ticks;
    // The 1e-9 tolerance stops a Min that lies on a multiple, give or take rounding, from being
    // pushed one step up.
    const double first = std::ceil(scale.Min / scale.Step - 1e-9);
    // The count cap limits the list to MaxTicks + 1 values even when the step is tiny relative to
    // the span.
    for (int i = 0; i <= MaxTicks; ++i) {
        const double value = (first + i) * scale.Step;
        if (value > scale.Max + scale.Step * 1e-9)
            break;
        ticks << value;
    }
    return ticks;
}

// Decimals enough to write every multiple of the step exactly.
int Decimals(double step)
{
    for (int decimals = 0; decimals < 10; ++decimals) {
        // For example, a step of 0.25 gives 2.5 with one decimal and 25 with two, so the result is
        // 2.
        const double scaled = step * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return decimals;
    }
    return 10;
}

QString TickText(double value, int decimals)
{
    const double power = std::pow(10.0, decimals);
    const double rounded = std::round(value * power) / power;
    // For example, -0.0001 with two decimals rounds to -0, which is written as 0.
    return FloatToStr(rounded == 0 ? 0.0 : rounded); // never "-0"
}

// The label box width: the text, plus TextGapX on each side, plus 0.1 mm spare.
double LabelWidth(const QString &text, const TFontSpec &font) { return TextWidth(text, font) + 2 * TextGapX + 0.1; }

// One line of text centred vertically in its box.
TPageItem Label(const QString &text, const TFontSpec &font, const QRectF &box, THAlign align)
{
    TPageItem item;
    item.Kind = TItemKind::Text;
    item.ChartPart = true;
    item.Text = text;
    item.Font = font;
    item.HAlign = align;
    item.WordWrap = false;
    item.Rect = box;
    double height = 0;
    // No wrapping. Afterwards the lines are moved so that the text block is centred in the box's
    // height.
    item.Lines = BreakText(text, font, align, box.left(), box.width(), false, &height, &item.ClipX);
    const double offset = box.top() + (box.height() - height) / 2;
    for (TTextLine &line : item.Lines) {
        line.Top += offset;
        line.Baseline += offset;
    }
    return item;
}

// A curve through the points.
TPageItem Curve(const QPolygonF &points, double width, const QColor &color)
{
    TPageItem item;
    item.Kind = TItemKind::Polyline;
    item.ChartPart = true;
    item.Points = points;
    item.Rect = points.boundingRect();
    item.PenWidth = width;
    item.Color = color;
    return item;
}

// A straight line: an axis, a tick, a grid line or a legend swatch.
TPageItem Stroke(const QLineF &line, double width, const QColor &color)
{
    TPageItem item = Curve(QPolygonF{line.p1(), line.p2()}, width, color);
    // Curve fills the shared fields; the item then becomes a Line and its points are dropped.
    item.Kind = TItemKind::Line;
    item.Line = line;
    item.Points.clear();
    return item;
}

// Cuts the segment to the rectangle (Liang-Barsky); false when nothing of
// it lies inside.
bool ClipSegment(QPointF &a, QPointF &b, const QRectF &area)
{
    // The area is widened by 1e-6 so that points lying exactly on the plot edge, such as axis
    // ends, are not lost to rounding.
    const QRectF r = area.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
    const QPointF start = a, delta = b - a;
    double t0 = 0, t1 = 1;
    // p and q pair up for the left, right, top and bottom edges. t0 rises at edges where the
    // segment enters, and t1 falls where it leaves. For example, x from -5 to 5 against left edge
    // 0 gives t = -5 / -10 = 0.5, so the start moves to x 0.
    const double p[4] = {-delta.x(), delta.x(), -delta.y(), delta.y()};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge is wholly outside when q is negative; otherwise the edge
        // sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    a = start + t0 * delta;
    b = start + t1 * delta;
    return true;
}

// The pieces of one curve inside the plot: a missing point or a stretch
// outside the plot breaks it.
QList<QPolygonF> CurvePieces(const QList<std::optional<QPointF>> &points, const QRectF &plot)
{
    QList<QPolygonF> pieces;
    QPolygonF piece;
    auto flush = [&] {
        // A piece with a single point draws nothing and is dropped.
        if (piece.size() >= 2)
            pieces << piece;
        piece.clear();
    };
    // Each pair of neighbouring rows gives one segment, so a point whose neighbours are both
    // missing draws nothing.
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        if (!points[i] || !points[i + 1]) {
            flush();
            continue;
        }
        QPointF a = *points[i], b = *points[i + 1];
        if (!ClipSegment(a, b, plot)) {
            flush();
            continue;
        }
        // A new piece starts when the clipped start no longer meets the previous end, which
        // happens where clipping moved it.
        if (piece.isEmpty() || QLineF(piece.last(), a).length() > 1e-6) {
            flush();
            piece << a;
        }
        piece << b;
    }
    flush();
    return pieces;
}

// The legend entries, placed in `area` (right: one column centred in its
// height; bottom: rows centred across its width). Returns its items.
QList<TPageItem> Legend(const TChartSpec &chart, const QRectF &area)
{
    const double lineHeight = LineHeight(chart.Font);
    const double entryHeight = lineHeight * 1.2;
    QList<TPageItem> items;
    auto entry = [&](qsizetype index, double x, double centreY) {
        const TChartSeries &series = chart.Series[index];
        items << Stroke(QLineF(x, centreY, x + SwatchLength, centreY), series.LineWidth, SeriesColor(series, index));
        const double width = LabelWidth(series.Title, chart.Font);
        items << Label(series.Title, chart.Font, QRectF(x + SwatchLength + Gap, centreY - lineHeight / 2, width, lineHeight),
                       THAlign::Left);
    };
    if (chart.Legend == TLegendPlace::Right) {
        // The column starts half its total height above the centre; for example, three entries of
        // 6 mm start 9 mm above it.
        double y = area.center().y() - entryHeight * double(chart.Series.size()) / 2;
        for (qsizetype i = 0; i < chart.Series.size(); ++i, y += entryHeight)
            entry(i, area.left(), y + entryHeight / 2);
        return items;
    }
    // Along the bottom: as many entries to a row as fit.
    QList<QList<qsizetype>> rows{{}};
    QList<double> widths{0};
    for (qsizetype i = 0; i < chart.Series.size(); ++i) {
        const double width = SwatchLength + Gap + LabelWidth(chart.Series[i].Title, chart.Font);
        // A row always takes its first entry, even one wider than the area, so an overlong title
        // never leaves an empty row.
        const double spaced = rows.last().isEmpty() ? width : widths.last() + LegendSpacing + width;
        if (!rows.last().isEmpty() && spaced > area.width()) {
            rows << QList<qsizetype>{};
            widths << 0;
        }
        widths.last() = rows.last().isEmpty() ? width : widths.last() + LegendSpacing + width;
        rows.last() << i;
    }
    double y = area.top();
    for (qsizetype r = 0; r < rows.size(); ++r, y += entryHeight) {
        double x = area.center().x() - widths[r] / 2;
        for (const qsizetype i : rows[r]) {
            entry(i, x, y + entryHeight / 2);
            // The step matches the widths summed above, so each row stays centred as measured.
            x += SwatchLength + Gap + LabelWidth(chart.Series[i].Title, chart.Font) + LegendSpacing;
        }
    }
    return items;
}

// The height a bottom legend takes in a given width.
double BottomLegendHeight(const TChartSpec &chart, double width)
{
    int rows = 1;
    double used = 0;
    for (const TChartSeries &series : chart.Series) {
        const double entry = SwatchLength + Gap + LabelWidth(series.Title, chart.Font);
        // The same packing rule as Legend's bottom rows, so the height reserved here matches the
        // rows that Legend draws.
        if (used > 0 && used + LegendSpacing + entry > width) {
            ++rows;
            used = 0;
        }
        used = used > 0 ? used + LegendSpacing + entry : entry;
    }
    return rows * LineHeight(chart.Font) * 1.2;
}

} // namespace

TChartScale ChartScale(const TChartAxis &axis, double dataMin, double dataMax, bool hasData, int intervals)
{
    // Each end takes the axis value if set, otherwise the data, otherwise a default. For example,
    // no data and Max 5 give 0 to 5; no data and no ends give 0 to 1.
    double low = axis.Min ? *axis.Min : hasData ? dataMin : axis.Max ? std::min(0.0, *axis.Max - 1) : 0;
    double high = axis.Max ? *axis.Max : hasData ? std::max(dataMax, low) : low + 1;
    if (!(high > low)) {
        // One value, or ends set the wrong way round: open a span on the
        // side the layout left free.
        const double span = low != 0 ? std::abs(low) / 10 : 1;
        if (!axis.Max || axis.Min)
            high = low + span;
        else
            low = high - span;
    }
    // For example, data from 3 to 47 with 5 intervals gives raw 8.8 and a step of 10, and the free
    // ends then widen to 0 and 50.
    const double automatic = RoundStep((high - low) / std::max(1, intervals));
    double step = axis.Step && *axis.Step > 0 ? *axis.Step : automatic;
    // A given step that would make more than MaxTicks intervals is replaced by the automatic one.
    if ((high - low) / step > MaxTicks)
        step = automatic;
    // Only free ends are widened to multiples of the step; a set end stays exact and may fall
    // between ticks.
    if (!axis.Min)
        low = std::floor(low / step + 1e-9) * step;
    if (!axis.Max)
        high = std::ceil(high / step - 1e-9) * step;
    return {low, high, step};
}

TBuiltChart BuildChart(const TChartSpec &chart, const QRectF &box, const QList<QVariantList> &rows)
{
    TBuiltChart out;
    TPageItem frame;
    frame.Kind = TItemKind::Rect;
    frame.ChartPart = true;
    frame.Rect = box;
    frame.Fill = chart.Background;
    frame.PenWidth = chart.BorderWidth;
    out.Items << frame;

    TFontSpec axisFont = chart.Font;
    axisFont.Bold = true;
    const double lineHeight = LineHeight(chart.Font);
    const double axisTitleHeight = LineHeight(axisFont);
    const double border = PtToMm(chart.BorderWidth);
    // The border width is in points and is converted to millimetres, so the padding is measured
    // from the inside of the drawn border.
    QRectF inner = box.adjusted(Padding + border, Padding + border, -Padding - border, -Padding - border);

    // Room for what surrounds the plot, from the outside in.
    QList<TPageItem> texts;
    if (!chart.Title.isEmpty()) {
        const double height = LineHeight(chart.TitleFont);
        texts << Label(chart.Title, chart.TitleFont, QRectF(inner.left(), inner.top(), inner.width(), height), THAlign::Center);
        inner.setTop(inner.top() + height + Gap);
    }
    QList<TPageItem> legend;
    if (chart.Legend != TLegendPlace::None && !chart.Series.isEmpty()) {
        if (chart.Legend == TLegendPlace::Right) {
            double width = 0;
            for (const TChartSeries &series : chart.Series)
                width = std::max(width, SwatchLength + Gap + LabelWidth(series.Title, chart.Font));
            legend = Legend(chart, QRectF(inner.right() - width, inner.top(), width, inner.height()));
            inner.setRight(inner.right() - width - 2 * Gap);
        } else {
            const double height = BottomLegendHeight(chart, inner.width());
            legend = Legend(chart, QRectF(inner.left(), inner.bottom() - height, inner.width(), height));
            inner.setBottom(inner.bottom() - height - Gap);
        }
    }
    // The x title's box is fixed at the bottom now, but its label is built at the end, centred on
    // the plot.
    const QRectF xTitleBox(inner.left(), inner.bottom() - axisTitleHeight, inner.width(), axisTitleHeight);
    if (!chart.XAxis.Title.isEmpty())
        inner.setBottom(xTitleBox.top() - Gap);
    if (!chart.YAxis.Title.isEmpty()) {
        texts << Label(chart.YAxis.Title, axisFont,
                       QRectF(inner.left(), inner.top(), LabelWidth(chart.YAxis.Title, axisFont), axisTitleHeight), THAlign::Left);
        inner.setTop(inner.top() + axisTitleHeight + Gap);
    }

    // The points, in data units, and the ranges they cover.
    const qsizetype seriesCount = chart.Series.size();
    QList<QList<std::optional<QPointF>>> curves(seriesCount);
    double xMin = std::numeric_limits<double>::max(), xMax = std::numeric_limits<double>::lowest();
    double yMin = xMin, yMax = xMax;
    bool hasData = false;
    for (const QVariantList &row : rows) {
        // QList::value gives an invalid QVariant for a missing column, and Number treats that as
        // missing.
        const std::optional<double> x = Number(row.value(0));
        for (qsizetype s = 0; s < seriesCount; ++s) {
            const std::optional<double> y = Number(row.value(s + 1));
            // Every series gets one entry per row, missing or not, so the curves stay aligned by
            // row and a gap breaks the line.
            if (!x || !y) {
                curves[s] << std::nullopt;
                continue;
            }
            curves[s] << QPointF(*x, *y);
            hasData = true;
            xMin = std::min(xMin, *x);
            xMax = std::max(xMax, *x);
            yMin = std::min(yMin, *y);
            yMax = std::max(yMax, *y);
        }
    }
    // About one x interval per 20 mm and one y interval per 12 mm, held to 2 to 12 and 2 to 10;
    // for example, a 100 mm wide area asks for 5.
    out.X = ChartScale(chart.XAxis, xMin, xMax, hasData, std::clamp(int(std::lround(inner.width() / 20)), 2, 12));
    out.Y = ChartScale(chart.YAxis, yMin, yMax, hasData, std::clamp(int(std::lround(inner.height() / 12)), 2, 10));

    // The numbers along the axes decide how much of the room the plot gets.
    const QList<double> xTicks = Ticks(out.X), yTicks = Ticks(out.Y);
    const int xDecimals = Decimals(out.X.Step), yDecimals = Decimals(out.Y.Step);
    QStringList xTexts, yTexts;
    double yLabelWidth = 0;
    for (const double tick : xTicks)
        xTexts << TickText(tick, xDecimals);
    for (const double tick : yTicks) {
        yTexts << TickText(tick, yDecimals);
        yLabelWidth = std::max(yLabelWidth, LabelWidth(yTexts.last(), chart.Font));
    }
    const double firstHalf = xTexts.isEmpty() ? 0 : LabelWidth(xTexts.first(), chart.Font) / 2;
    const double lastHalf = xTexts.isEmpty() ? 0 : LabelWidth(xTexts.last(), chart.Font) / 2;
    // The plot's left edge clears the widest y number plus the tick, and at least half of the
    // first x number, which is centred on that edge.
    const double plotLeft = std::max(inner.left() + yLabelWidth + TickLength + Gap / 2, inner.left() + firstHalf);
    // The top leaves half a line for the highest y number and the bottom leaves a line plus a tick
    // for the x numbers. The max calls stop the rectangle from inverting in a cramped box.
    const QRectF plot(QPointF(plotLeft, inner.top() + lineHeight / 2),
                      QPointF(std::max(plotLeft, inner.right() - lastHalf),
                              std::max(inner.top() + lineHeight / 2, inner.bottom() - lineHeight - TickLength - Gap / 2)));
    out.Plot = plot;
    // A linear map: Min goes to the plot's left or bottom edge and Max to its right or top edge. y
    // is inverted because page y grows downwards.
    auto toPage = [&](QPointF value) {
        return QPointF(plot.left() + (value.x() - out.X.Min) / (out.X.Max - out.X.Min) * plot.width(),
                       plot.bottom() - (value.y() - out.Y.Min) / (out.Y.Max - out.Y.Min) * plot.height());
    };

    if (chart.Grid) {
        const QColor grid(0xC8, 0xC8, 0xC8);
        for (const double tick : xTicks) {
            const double x = toPage(QPointF(tick, out.Y.Min)).x();
            out.Items << Stroke(QLineF(x, plot.top(), x, plot.bottom()), GridPen, grid);
        }
        for (const double tick : yTicks) {
            const double y = toPage(QPointF(out.X.Min, tick)).y();
            out.Items << Stroke(QLineF(plot.left(), y, plot.right(), y), GridPen, grid);
        }
    }
    for (qsizetype s = 0; s < seriesCount; ++s) {
        QList<std::optional<QPointF>> points;
        // Points are mapped to the page before clipping, so CurvePieces cuts them at the plot's
        // page edges.
        for (const std::optional<QPointF> &point : curves[s])
            points << (point ? std::optional<QPointF>(toPage(*point)) : std::nullopt);
        for (const QPolygonF &piece : CurvePieces(points, plot))
            out.Items << Curve(piece, chart.Series[s].LineWidth, SeriesColor(chart.Series[s], s));
    }

    // Axes over the curves, then their ticks and numbers.
    out.Items << Stroke(QLineF(plot.bottomLeft(), plot.topLeft()), AxisPen, Qt::black);
    out.Items << Stroke(QLineF(plot.bottomLeft(), plot.bottomRight()), AxisPen, Qt::black);
    for (qsizetype i = 0; i < xTicks.size(); ++i) {
        const double x = toPage(QPointF(xTicks[i], out.Y.Min)).x();
        out.Items << Stroke(QLineF(x, plot.bottom(), x, plot.bottom() + TickLength), AxisPen, Qt::black);
        const double width = LabelWidth(xTexts[i], chart.Font);
        out.Items << Label(xTexts[i], chart.Font, QRectF(x - width / 2, plot.bottom() + TickLength + Gap / 2, width, lineHeight),
                           THAlign::Center);
    }
    for (qsizetype i = 0; i < yTicks.size(); ++i) {
        const double y = toPage(QPointF(out.X.Min, yTicks[i])).y();
        out.Items << Stroke(QLineF(plot.left() - TickLength, y, plot.left(), y), AxisPen, Qt::black);
        const double width = LabelWidth(yTexts[i], chart.Font);
        out.Items << Label(yTexts[i], chart.Font,
                           QRectF(plot.left() - TickLength - Gap / 2 - width, y - lineHeight / 2, width, lineHeight), THAlign::Right);
    }
    if (!chart.XAxis.Title.isEmpty()) {
        // The x title is at most as wide as its box and is centred on the plot, not on the whole
        // inner area.
        const double width = std::min(LabelWidth(chart.XAxis.Title, axisFont), xTitleBox.width());
        out.Items << Label(chart.XAxis.Title, axisFont,
                           QRectF(plot.center().x() - width / 2, xTitleBox.top(), width, xTitleBox.height()), THAlign::Center);
    }
    // The chart title, the y title and the legend go last.
    out.Items << texts << legend;
    return out;
}
