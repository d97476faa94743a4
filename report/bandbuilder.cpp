/*
 * Turns a report band's objects into page items filled with current values, and splits a built
 * band at a page break. BuildObject sends each object, by kind, to the text, picture, line or
 * chart builder. BuildBand measures how far each text box grew, moves the objects below it down,
 * and takes the band height from its lowest item. SplitBand picks a cut that no item except
 * multi-line text crosses, divides those text boxes line by line, and moves the remainder up so
 * that it starts at zero.
 */
#include "bandbuilder.h"

#include "chartbuilder.h"
#include "expressions.h"
#include "textlayout.h"

#include <QImage>

namespace {

// Tolerance for comparing edges, so rounding in summed heights does not put a line or item across
// a boundary.
constexpr double Eps = 0.01;

TPageItem TextItem(const TReportObject &object, QRectF box, const TBuildContext &context)
{
    TPageItem item;
    item.Kind = TItemKind::Text;
    item.Text = ExpandText(object.Text, context, object.DateFormat);
    item.Font = object.Font;
    item.HAlign = object.HAlign;
    item.VAlign = object.VAlign;
    item.WordWrap = object.WordWrap;
    item.Frame = object.Frame;
    item.Fill = object.Fill;

    double textHeight = 0;
    // BreakText returns lines placed from the text's start; they are moved into the box below,
    // once the vertical offset is known.
    QList<TTextLine> lines = BreakText(item.Text, object.Font, object.HAlign, box.left(), box.width(),
                                       object.WordWrap, &textHeight, &item.ClipX);
    if (object.Grow) {
        box.setHeight(qMax(box.height(), textHeight));
    } else {
        // Only whole lines that fit are printed; the box never grows.
        double used = 0;
        qsizetype fit = 0;
        // For example, a 10 mm box with 4 mm lines keeps two lines (8 mm), because a third would
        // reach 12 mm.
        while (fit < lines.size() && used + lines[fit].Height <= box.height() + Eps)
            used += lines[fit++].Height;
        lines = lines.mid(0, fit);
        textHeight = used;
    }
    // The offset is the free space above the text: half of it for Center, all of it for Bottom.
    double offset = 0;
    if (object.VAlign == TVAlign::Center)
        offset = (box.height() - textHeight) / 2;
    else if (object.VAlign == TVAlign::Bottom)
        offset = box.height() - textHeight;
    for (TTextLine &line : lines) {
        line.Top += box.top() + offset;
        line.Baseline += box.top() + offset;
    }
    item.Lines = lines;
    item.Rect = box;
    return item;
}

TPageItem PictureItem(const TReportObject &object, const QRectF &box, const TBuildContext &context)
{
    TPageItem item;
    item.Kind = TItemKind::Picture;
    const QVariant value = context.FieldValue(object.DataSet, object.Field);
    // An empty value or bytes that are no image leave the box blank.
    QImage image;
    if (value.isValid() && !value.isNull())
        image = QImage::fromData(value.toByteArray());
    item.Image = image;
    // A null image gives a zero-size rectangle at the box's top-left corner.
    item.Rect = FitPicture(box, image.size());
    return item;
}

TPageItem LineItem(const TReportObject &object, const QRectF &box)
{
    TPageItem item;
    item.Kind = TItemKind::Line;
    // The line runs from corner to corner, so a box with zero height draws a horizontal line. Rect
    // is normalized because the box may have a negative width or height.
    item.Line = QLineF(box.topLeft(), box.bottomRight());
    item.Rect = QRectF(box.topLeft(), box.bottomRight()).normalized();
    item.PenWidth = object.LineWidth;
    return item;
}

QList<TPageItem> ChartItems(const TReportObject &object, const QRectF &box, const TBuildContext &context)
{
    // The order matters: BuildChart reads column 0 as x and column s+1 as series s.
    QStringList fields{object.Chart.XField};
    for (const TChartSeries &series : object.Chart.Series)
        fields << series.Field;
    return BuildChart(object.Chart, box, context.Rows(object.DataSet, fields)).Items;
}

// The items of one object: one each, but a chart is drawn with many.
QList<TPageItem> BuildObject(const TReportObject &object, const QRectF &box, const TBuildContext &context)
{
    switch (object.Kind) {
    case TObjectKind::Text:
        return {TextItem(object, box, context)};
    case TObjectKind::Picture:
        return {PictureItem(object, box, context)};
    case TObjectKind::Chart:
        return ChartItems(object, box, context);
    case TObjectKind::Line:
        break;
    }
    return {LineItem(object, box)};
}

// One part of a text box split across pages keeps its own lines and only
// their text (the spreadsheet writes each page's part), with the lines'
// places in the text counted from the part's start.
void KeepLines(TPageItem &part, const QList<TTextLine> &lines)
{
    part.Lines = lines;
    if (lines.isEmpty()) {
        part.Text.clear();
        return;
    }
    // For example, lines starting at 12 and 20, the last one 5 characters long, keep the text from
    // 12 to 25 (13 characters), and the lines then start at 0 and 8.
    const qsizetype start = lines.first().Start;
    part.Text = part.Text.mid(start, lines.last().Start + lines.last().Length - start);
    for (TTextLine &line : part.Lines)
        line.Start -= start;
}

// Only text with two or more lines may be divided; every other item moves whole.
bool Splittable(const TPageItem &item) { return item.Kind == TItemKind::Text && item.Lines.size() > 1; }

} // namespace

QRectF FitPicture(const QRectF &box, QSize imageSize)
{
    if (imageSize.isEmpty())
        return QRectF(box.topLeft(), QSizeF(0, 0));
    const double scale = qMin(box.width() / imageSize.width(), box.height() / imageSize.height());
    return QRectF(box.topLeft(), QSizeF(imageSize.width() * scale, imageSize.height() * scale));
}

TPreparedBand BuildBand(const TReportBand &band, double left, const TBuildContext &context)
{
    TPreparedBand out;
    out.Kind = band.Kind;
    out.Name = band.Name;
    QList<QList<TPageItem>> built;
    QList<double> growth;
    for (const TReportObject &object : band.Objects) {
        built << BuildObject(object, object.Rect.translated(left, 0), context);
        // Growth is measured only for text boxes, from their single item; all other kinds count as
        // not grown.
        growth << (object.Kind == TObjectKind::Text ? built.last().first().Rect.height() - object.Rect.height() : 0.0);
    }
    // What lies below a grown box moves down with it.
    for (qsizetype i = 0; i < built.size(); ++i) {
        double shift = 0;
        for (qsizetype g = 0; g < built.size(); ++g)
            if (g != i && growth[g] > Eps && band.Objects[i].Rect.top() >= band.Objects[g].Rect.bottom() - Eps)
                shift = qMax(shift, growth[g]);
        for (TPageItem &item : built[i]) {
            if (shift > 0)
                item.MoveDown(shift);
            out.Items << item;
        }
    }
    out.Height = band.Height;
    // The band keeps at least its designed height and stretches down to its lowest item.
    for (const TPageItem &item : out.Items)
        out.Height = qMax(out.Height, item.Rect.bottom());
    return out;
}

QList<TPageItem> BuildObjects(const QList<TReportObject> &objects, QPointF origin, const TBuildContext &context)
{
    QList<TPageItem> items;
    for (const TReportObject &object : objects)
        items << BuildObject(object, object.Rect.translated(origin), context);
    return items;
}

std::pair<TPreparedBand, TPreparedBand> SplitBand(const TPreparedBand &band, double available)
{
    // The cut rises above every item that cannot be cut; raising it may put
    // another such item across it, so go on until none is.
    double cut = available;
    // For example, with 50 mm available, a picture from 45 to 60 raises the cut to 45; if a line
    // item runs from 40 to 47, the next pass raises the cut to 40.
    for (bool raised = true; raised;) {
        raised = false;
        for (const TPageItem &item : band.Items)
            if (!Splittable(item) && item.Rect.top() < cut - Eps && item.Rect.bottom() > cut + Eps) {
                cut = item.Rect.top();
                raised = true;
            }
    }

    // Where the rest starts: at the cut, or higher where a split text box
    // carries a line that straddles it.
    double restStart = cut;
    for (const TPageItem &item : band.Items) {
        if (!Splittable(item) || item.Rect.top() >= cut - Eps || item.Rect.bottom() <= cut + Eps)
            continue;
        for (const TTextLine &line : item.Lines)
            if (line.Top + line.Height > cut + Eps) {
                restStart = qMin(restStart, line.Top);
                break;
            }
    }

    TPreparedBand head{band.Kind, band.Name, cut, {}};
    // The rest's height is measured from restStart, because every item in the rest is moved up by
    // restStart.
    TPreparedBand rest{band.Kind, band.Name, band.Height - restStart, {}};
    for (const TPageItem &item : band.Items) {
        // After the raising loop only splittable text can still straddle the cut, so the last
        // branch handles text boxes only.
        if (item.Rect.bottom() <= cut + Eps) {
            head.Items << item;
        } else if (item.Rect.top() >= cut - Eps) {
            TPageItem moved = item;
            moved.MoveDown(-restStart);
            rest.Items << moved;
        } else {
            TPageItem top = item, bottom = item;
            QList<TTextLine> above, below;
            for (const TTextLine &line : item.Lines)
                (line.Top + line.Height <= cut + Eps ? above : below) << line;
            KeepLines(top, above);
            KeepLines(bottom, below);
            top.Rect.setBottom(cut);
            // A bottom part with no lines sits at the cut, which becomes cut minus restStart after
            // the move.
            bottom.Rect.setTop(bottom.Lines.isEmpty() ? cut : bottom.Lines.first().Top);
            bottom.MoveDown(-restStart);
            // Clamped at 0 so that a bottom part never starts above the top of the rest band.
            bottom.Rect.setTop(qMax(0.0, bottom.Rect.top()));
            head.Items << top;
            rest.Items << bottom;
        }
    }
    return {head, rest};
}
