/*
 * Paints a prepared page's items with a QPainter, turning millimetres into dots of ReportDpi and
 * scaling those to the device's resolution. DrawPage sets the scale and render hints once, then
 * draws the items in list order, so later items cover earlier ones. Text boxes go through
 * DrawText, and every line width goes through LinePen.
 */
#include "pagepainter.h"

#include "textlayout.h"

#include <QPainter>

namespace {

// Converts a width in points. A cosmetic pen is in screen pixels at 96 per inch, so 0.75 pt gives
// 1 pixel. Otherwise the width is in report dots (points / 72 × ReportDpi). Either way it is at
// least 1.
QPen LinePen(double widthPt, const TPaintOptions &options, const QColor &color = Qt::black)
{
    QPen pen(color);
    if (options.CosmeticLines) {
        pen.setCosmetic(true);
        pen.setWidthF(qMax(1.0, widthPt * 96.0 / 72.0));
    } else {
        pen.setWidthF(qMax(1.0, widthPt / 72.0 * ReportDpi));
    }
    // Flat caps stop a line at its end point instead of reaching past it.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPointF Dots(QPointF mm) { return QPointF(MmToDots(mm.x()), MmToDots(mm.y())); }
// Both corners are converted, so the size scales with them.
QRectF Dots(const QRectF &mm) { return QRectF(Dots(mm.topLeft()), Dots(mm.bottomRight())); }

void DrawText(QPainter &painter, const TPageItem &item, const TPaintOptions &options)
{
    // Fill comes first, then text, then the frame, so the frame lies on top of both.
    const QRectF box = Dots(item.Rect);
    if (item.Fill.isValid())
        painter.fillRect(box, item.Fill);
    if (!item.Lines.isEmpty()) {
        painter.save();
        // Only a box with a line wider than itself is clipped; otherwise nothing is clipped.
        if (item.ClipX)
            painter.setClipRect(box, Qt::IntersectClip);
        painter.setFont(ReportFont(item.Font));
        painter.setPen(Qt::black);
        // Each line is drawn at its baseline exactly as laid out, and empty lines are skipped.
        for (const TTextLine &line : item.Lines)
            if (!line.Text.isEmpty())
                painter.drawText(Dots(QPointF(line.X, line.Baseline)), line.Text);
        painter.restore();
    }
    if (item.Frame.Any()) {
        painter.setPen(LinePen(item.Frame.Width, options));
        if (item.Frame.Left)
            painter.drawLine(box.topLeft(), box.bottomLeft());
        if (item.Frame.Top)
            painter.drawLine(box.topLeft(), box.topRight());
        if (item.Frame.Right)
            painter.drawLine(box.topRight(), box.bottomRight());
        if (item.Frame.Bottom)
            painter.drawLine(box.bottomLeft(), box.bottomRight());
    }
}

} // namespace

void DrawPage(QPainter &painter, const TPreparedPage &page, double deviceDpi, const TPaintOptions &options)
{
    painter.save();
    // After this scale one unit is one report dot, so a device of twice ReportDpi draws each dot
    // as two device pixels.
    painter.scale(deviceDpi / ReportDpi, deviceDpi / ReportDpi);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TPageItem &item : page.Items) {
        switch (item.Kind) {
        case TItemKind::Text:
            DrawText(painter, item, options);
            break;
        case TItemKind::Line:
            painter.setPen(LinePen(item.PenWidth, options, item.Color));
            painter.drawLine(QLineF(Dots(item.Line.p1()), Dots(item.Line.p2())));
            break;
        case TItemKind::Polyline: {
            QPen pen = LinePen(item.PenWidth, options, item.Color);
            // Curves turn smoothly at their points.
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            QPolygonF points;
            for (const QPointF &point : item.Points)
                points << Dots(point);
            painter.drawPolyline(points);
            break;
        }
        case TItemKind::Rect:
            // A rectangle of pen width 0 gets no border, only its fill when Fill is valid.
            painter.setPen(item.PenWidth > 0 ? LinePen(item.PenWidth, options, item.Color) : QPen(Qt::NoPen));
            painter.setBrush(item.Fill.isValid() ? QBrush(item.Fill) : QBrush());
            painter.drawRect(Dots(item.Rect));
            painter.setBrush(QBrush());
            break;
        case TItemKind::Picture:
            // A picture without an image, or with an empty box, is skipped.
            if (!item.Image.isNull() && !item.Rect.isEmpty())
                painter.drawImage(Dots(item.Rect), item.Image);
            break;
        }
    }
    painter.restore();
}
