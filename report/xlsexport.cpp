/*
 * Turns prepared pages into XML Spreadsheet 2003 bytes by laying the report's text boxes onto one
 * shared grid. Column edges are gathered once from every page. Each section of each page then gets
 * rows cut at its own box tops, and each box becomes a cell at the row and column its top-left
 * corner snaps to, merged across and down to cover its extent. Styles are collected without
 * duplicates. Rows, styles and each page's last row are then written in one pass, and ExportXls
 * saves the bytes through QSaveFile.
 */
#include "xlsexport.h"

#include "textlayout.h"

#include <QCoreApplication>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace {

const QString SpreadsheetNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
// Every position passes through Snap, so 12.26 and 12.4 both become 12.5 and share one edge.
constexpr double Grid = 0.5; // millimetres: edges closer than this share a row or column

double Snap(double mm) { return std::round(mm / Grid) * Grid; }
double MmToPt(double mm) { return mm / 25.4 * 72.0; }

// The attributes that decide a cell's look. Boxes with equal Style share one ss:ID, which indexOf
// finds through operator==.
struct Style
{
    TFontSpec Font;
    THAlign HAlign;
    TVAlign VAlign;
    bool Wrap;
    TFrameSpec Frame;
    QColor Fill;
    bool operator==(const Style &o) const
    {
        return Font == o.Font && HAlign == o.HAlign && VAlign == o.VAlign && Wrap == o.Wrap && Frame == o.Frame
            && Fill == o.Fill;
    }
};

// Column is a 0-based index into the edges. MergeAcross and MergeDown count the extra columns and
// rows beyond the first, as the format's attributes do.
struct Cell
{
    int Column = 0;
    int MergeAcross = 0;
    int MergeDown = 0;
    QString Text;
    int StyleIndex = 0;
};

struct Row
{
    double Height = 0; // points
    QList<Cell> Cells;
};

// The index of the last edge at or before the value's grid place, so every
// value has one: a box whose top lies on (or below) its band's last edge
// shares the band's last row instead of falling after it. Edges are sorted
// and not empty.
int IndexOf(const QList<double> &edges, double value)
{
    // The quarter-grid nudge makes a value lying on an edge count as that edge. With edges {10,
    // 20, 30}, the value 20 searches for 20.125, upper_bound lands after 20, and the index is 1.
    // The value 5 gives -1, which qMax raises to 0.
    const auto it = std::upper_bound(edges.begin(), edges.end(), Snap(value) + Grid / 4);
    return qMax(0, int(it - edges.begin()) - 1);
}

void WriteStyle(QXmlStreamWriter &xml, const QString &id, const Style *style)
{
    xml.writeStartElement(QStringLiteral("Style"));
    xml.writeAttribute(QStringLiteral("ss:ID"), id);
    // A null style writes only the ID, which gives the empty Default style.
    if (style) {
        xml.writeEmptyElement(QStringLiteral("Alignment"));
        xml.writeAttribute(QStringLiteral("ss:Horizontal"), style->HAlign == THAlign::Center ? QStringLiteral("Center")
                                                           : style->HAlign == THAlign::Right ? QStringLiteral("Right")
                                                                                             : QStringLiteral("Left"));
        xml.writeAttribute(QStringLiteral("ss:Vertical"), style->VAlign == TVAlign::Center   ? QStringLiteral("Center")
                                                         : style->VAlign == TVAlign::Bottom ? QStringLiteral("Bottom")
                                                                                            : QStringLiteral("Top"));
        if (style->Wrap)
            xml.writeAttribute(QStringLiteral("ss:WrapText"), QStringLiteral("1"));
        if (style->Frame.Any()) {
            xml.writeStartElement(QStringLiteral("Borders"));
            // Frames wider than 1.2 pt get weight 2 and all others weight 1, so the default 0.75
            // pt gives weight 1.
            const int weight = style->Frame.Width > 1.2 ? 2 : 1;
            const std::pair<bool, const char *> sides[] = {{style->Frame.Left, "Left"},
                                                           {style->Frame.Top, "Top"},
                                                           {style->Frame.Right, "Right"},
                                                           {style->Frame.Bottom, "Bottom"}};
            for (const auto &[on, name] : sides) {
                if (!on)
                    continue;
                xml.writeEmptyElement(QStringLiteral("Border"));
                xml.writeAttribute(QStringLiteral("ss:Position"), QLatin1String(name));
                xml.writeAttribute(QStringLiteral("ss:LineStyle"), QStringLiteral("Continuous"));
                xml.writeAttribute(QStringLiteral("ss:Weight"), QString::number(weight));
            }
            xml.writeEndElement();
        }
        xml.writeEmptyElement(QStringLiteral("Font"));
        xml.writeAttribute(QStringLiteral("ss:FontName"), style->Font.Family);
        xml.writeAttribute(QStringLiteral("ss:Size"), QString::number(style->Font.Size));
        if (style->Font.Bold)
            xml.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
        if (style->Font.Italic)
            xml.writeAttribute(QStringLiteral("ss:Italic"), QStringLiteral("1"));
        if (style->Font.Underline)
            xml.writeAttribute(QStringLiteral("ss:Underline"), QStringLiteral("Single"));
        if (style->Fill.isValid()) {
            xml.writeEmptyElement(QStringLiteral("Interior"));
            xml.writeAttribute(QStringLiteral("ss:Color"), style->Fill.name().toUpper());
            xml.writeAttribute(QStringLiteral("ss:Pattern"), QStringLiteral("Solid"));
        }
    }
    xml.writeEndElement();
}

} // namespace

QByteArray XlsWorkbook(const QList<TPreparedPage> &pages)
{
    // Columns: every left and right edge of every text box in the report.
    QList<double> edges;
    // Only text boxes placed in a section and not part of a chart count. This is the same filter
    // the rows use, so every cell finds its edges. Sorting and removing duplicates give the
    // ordered list that IndexOf needs.
    for (const TPreparedPage &page : pages)
        for (const TPageItem &item : page.Items)
            if (item.Kind == TItemKind::Text && !item.ChartPart && item.Section >= 0)
                edges << Snap(item.Rect.left()) << Snap(item.Rect.right());
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    QList<Style> styles;
    QList<Row> rows;
    QList<int> pageEnds; // index of each page's last row
    for (const TPreparedPage &page : pages) {
        for (int section = 0; section < page.Sections.size(); ++section) {
            const QRectF band = page.Sections[section].Rect;
            QList<const TPageItem *> items;
            // Rows are cut at the band top and at every distinct box top. The band top gives a
            // section with no boxes a row of its own.
            QList<double> tops{Snap(band.top())};
            for (const TPageItem &item : page.Items)
                if (item.Section == section && item.Kind == TItemKind::Text && !item.ChartPart) {
                    items << &item;
                    tops << Snap(item.Rect.top());
                }
            std::sort(tops.begin(), tops.end());
            tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
            // Tops at or below the band bottom would give rows of no height, so they are dropped,
            // but one row remains. A box that starts there falls into the last row through
            // IndexOf.
            while (!tops.isEmpty() && tops.last() >= Snap(band.bottom()) && tops.size() > 1)
                tops.removeLast();

            // The index of this section's first row in the sheet-wide list, where the rows of all
            // sections and pages follow each other.
            const qsizetype first = rows.size();
            for (qsizetype r = 0; r < tops.size(); ++r) {
                // The last row runs to the band bottom and is at least one grid step tall. Tops
                // {0, 5} in a band from 0 to 12 give rows of 5 mm and 7 mm, which are 14.17 pt and
                // 19.84 pt.
                const double bottom = r + 1 < tops.size() ? tops[r + 1] : qMax(Snap(band.bottom()), tops[r] + Grid);
                rows << Row{MmToPt(bottom - tops[r]), {}};
            }
            // Boxes in the order of the page, left to right; a box whose
            // place is taken by an earlier one joins its text.
            std::sort(items.begin(), items.end(), [](const TPageItem *a, const TPageItem *b) {
                return std::pair(Snap(a->Rect.top()), a->Rect.left()) < std::pair(Snap(b->Rect.top()), b->Rect.left());
            });
            QList<QRect> taken;
            for (const TPageItem *item : items) {
                const int row = int(first) + IndexOf(tops, item->Rect.top());
                const int column = IndexOf(edges, item->Rect.left());
                // A box from edge 2 to edge 5 spans columns 2, 3 and 4, so across is 5 − 2 − 1 =
                // 2. A right edge that snaps onto the left one gives 0.
                const int across = qMax(0, IndexOf(edges, item->Rect.right()) - column - 1);
                int down = 0;
                // down grows while the next row's top lies inside the box, less a quarter grid. A
                // box ending exactly on a row edge therefore does not reach into the next row.
                while (row - first + down + 1 < tops.size() && tops[row - first + down + 1] < Snap(item->Rect.bottom()) - Grid / 4)
                    ++down;
                QRect area(column, row, across + 1, down + 1);
                // A box that overlaps an earlier area first loses its downward merge. If its
                // single row still overlaps, the box gets no cell.
                bool clash = false;
                for (const QRect &other : taken)
                    clash = clash || other.intersects(area);
                if (clash) {
                    area.setHeight(1);
                    down = 0;
                    for (const QRect &other : taken)
                        if (other.intersects(area)) {
                            area = QRect();
                            break;
                        }
                    if (area.isNull())
                        continue;
                }
                taken << area;
                const Style style{item->Font, item->HAlign, item->VAlign, item->WordWrap, item->Frame, item->Fill};
                // An equal style is stored once, and its position is later written as s<index+1>.
                qsizetype index = styles.indexOf(style);
                if (index < 0) {
                    styles << style;
                    index = styles.size() - 1;
                }
                QString text = item->Text;
                // CR LF is replaced before lone CR, so that the pair becomes one LF rather than
                // two.
                text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
                rows[row].Cells << Cell{column, across, down, text, int(index)};
            }
        }
        pageEnds << int(rows.size()) - 1;
    }

    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    xml.writeAttribute(QStringLiteral("xmlns"), SpreadsheetNs);
    xml.writeAttribute(QStringLiteral("xmlns:o"), QStringLiteral("urn:schemas-microsoft-com:office:office"));
    xml.writeAttribute(QStringLiteral("xmlns:x"), QStringLiteral("urn:schemas-microsoft-com:office:excel"));
    // The default namespace and ss share one URI, so unprefixed names and ss: names alike belong
    // to the spreadsheet schema.
    xml.writeAttribute(QStringLiteral("xmlns:ss"), SpreadsheetNs);

    xml.writeStartElement(QStringLiteral("DocumentProperties"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("urn:schemas-microsoft-com:office:office"));
    xml.writeTextElement(QStringLiteral("Author"), QCoreApplication::applicationName());
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Styles"));
    WriteStyle(xml, QStringLiteral("Default"), nullptr);
    for (qsizetype i = 0; i < styles.size(); ++i)
        WriteStyle(xml, QStringLiteral("s%1").arg(i + 1), &styles[i]);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Worksheet"));
    xml.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Relatório"));
    xml.writeStartElement(QStringLiteral("Table"));
    // n edges give n − 1 columns, each as wide as the gap between neighbouring edges, in points.
    for (qsizetype c = 0; c + 1 < edges.size(); ++c) {
        xml.writeEmptyElement(QStringLiteral("Column"));
        xml.writeAttribute(QStringLiteral("ss:Width"), QString::number(MmToPt(edges[c + 1] - edges[c]), 'f', 2));
    }
    // Only an integer of up to 15 digits, with an optional comma fraction, is typed as a number.
    // Values such as 12.5 or 1.234,5 stay strings.
    static const QRegularExpression number(QStringLiteral("^-?\\d{1,15}(,\\d+)?$"));
    for (const Row &row : rows) {
        xml.writeStartElement(QStringLiteral("Row"));
        // Turning off AutoFitHeight keeps the heights taken from the report.
        xml.writeAttribute(QStringLiteral("ss:AutoFitHeight"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("ss:Height"), QString::number(row.Height, 'f', 2));
        QList<Cell> cells = row.Cells;
        // Cells were added by snapped top and then left, so they are sorted here to make the
        // indices rise along the row.
        std::sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) { return a.Column < b.Column; });
        for (const Cell &cell : cells) {
            xml.writeStartElement(QStringLiteral("Cell"));
            // Indices are 1-based; always written, so cells after a merge or
            // a gap land in their own column.
            xml.writeAttribute(QStringLiteral("ss:Index"), QString::number(cell.Column + 1));
            if (cell.MergeAcross > 0)
                xml.writeAttribute(QStringLiteral("ss:MergeAcross"), QString::number(cell.MergeAcross));
            if (cell.MergeDown > 0)
                xml.writeAttribute(QStringLiteral("ss:MergeDown"), QString::number(cell.MergeDown));
            xml.writeAttribute(QStringLiteral("ss:StyleID"), QStringLiteral("s%1").arg(cell.StyleIndex + 1));
            if (!cell.Text.isEmpty()) {
                xml.writeStartElement(QStringLiteral("Data"));
                // Numbers go out with a decimal point: the format reads
                // "135,5" as 135.
                if (number.match(cell.Text).hasMatch()) {
                    xml.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("Number"));
                    xml.writeCharacters(QString(cell.Text).replace(QLatin1Char(','), QLatin1Char('.')));
                } else {
                    xml.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("String"));
                    xml.writeCharacters(cell.Text);
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement(); // Table

    xml.writeStartElement(QStringLiteral("WorksheetOptions"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("urn:schemas-microsoft-com:office:excel"));
    if (!pages.isEmpty()) {
        xml.writeStartElement(QStringLiteral("PageSetup"));
        xml.writeEmptyElement(QStringLiteral("Layout"));
        xml.writeAttribute(QStringLiteral("x:Orientation"), pages.first().Landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
        xml.writeEndElement();
    }
    if (pageEnds.size() > 1) {
        xml.writeStartElement(QStringLiteral("PageBreaks"));
        xml.writeStartElement(QStringLiteral("RowBreaks"));
        // There is one break per page boundary. For pages whose last rows are 4, 9 and 14, the
        // breaks go at rows 5 and 10.
        for (qsizetype i = 0; i + 1 < pageEnds.size(); ++i) {
            xml.writeStartElement(QStringLiteral("RowBreak"));
            // The 0-based index of the first row of the next page.
            xml.writeTextElement(QStringLiteral("Row"), QString::number(pageEnds[i] + 1));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement(); // WorksheetOptions
    xml.writeEndElement(); // Worksheet
    xml.writeEndElement(); // Workbook
    xml.writeEndDocument();
    return out;
}

bool ExportXls(const QList<TPreparedPage> &pages, const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = XlsWorkbook(pages);
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
