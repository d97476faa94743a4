// Times the report engine: preparing a report and writing it as PDF and as
// a spreadsheet, for a plan report of three pages, one of 200 master rows
// and a one-page chart of nine curves of 230 points. Each figure stands
// beside a bare baseline of the same run, as a ratio: the same drawing
// straight on a QPdfWriter, and the same texts saved as bare XML cells.
// Each figure is the best of its runs.
#include "benchmark.h"
#include "layoutloader.h"
#include "numberformat.h"
#include "pdfexport.h"
#include "report.h"
#include "textlayout.h"
#include "xlsexport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextStream>
#include <QTransform>
#include <QXmlStreamWriter>

namespace {

// An in-memory dataset of named columns and rows of values. Open and Close only flip the active
// flag; the current row is -1 until SetRecNo is called.
class Rows : public TDataSet
{
public:
    Rows(QStringList fields, QList<QVariantList> rows) : m_fields(std::move(fields)), m_rows(std::move(rows)) {}
    void Open() override { m_active = true; }
    void Close() override { m_active = false; }
    bool Active() const override { return m_active; }
    int RecordCount() const override { return int(m_rows.size()); }
    int RecNo() const override { return m_current; }
    void SetRecNo(int row) override { m_current = row; }
    // The column is found by name; before a row is chosen or for an unknown field the result is a
    // null QVariant, and a row shorter than the column index also yields an empty QVariant.
    QVariant FieldByName(const QString &field) const override
    {
        const qsizetype column = m_fields.indexOf(field);
        return m_current < 0 || column < 0 ? QVariant() : m_rows[m_current].value(column);
    }
    QStringList FieldNames() const override { return m_fields; }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_current = -1;
    bool m_active = false;
};

// Converts each coordinate from millimetres to dots with the engine's own conversion.
QPointF Dots(QPointF mm) { return QPointF(MmToDots(mm.x()), MmToDots(mm.y())); }

// The baseline PDF: every text line, line, curve and picture of the pages
// drawn with plain QPainter calls, without the engine, saved the same safe
// way.
void BarePdfPages(const QList<TPreparedPage> &pages, QIODevice &file)
{
    // Writes at the engine's resolution, so dot positions match those of the export.
    QPdfWriter writer(&file);
    writer.setResolution(int(ReportDpi));
    // A4 with no margins, so the coordinates start at the paper's edge; the orientation comes from
    // each page.
    const auto layout = [](const TPreparedPage &page) {
        return QPageLayout(QPageSize(QPageSize::A4), page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF());
    };
    // Set before the painter begins, because beginning the painter opens the first page.
    writer.setPageLayout(layout(pages.first()));
    QPainter painter(&writer);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            // The layout must be set before newPage, so that the new page takes its own
            // orientation.
            writer.setPageLayout(layout(pages[p]));
            writer.newPage();
        }
        for (const TPageItem &item : pages[p].Items) {
            // Pen widths are converted from points to dots: width / 72 * ReportDpi.
            painter.setPen(QPen(item.Color, item.PenWidth / 72 * ReportDpi));
            switch (item.Kind) {
            case TItemKind::Text:
                painter.setFont(ReportFont(item.Font));
                for (const TTextLine &line : item.Lines)
                    painter.drawText(Dots(QPointF(line.X, line.Baseline)), line.Text);
                break;
            case TItemKind::Line:
                painter.drawLine(Dots(item.Line.p1()), Dots(item.Line.p2()));
                break;
            case TItemKind::Polyline:
                // The points are in millimetres and are scaled to dots on both axes.
                painter.drawPolyline(QTransform::fromScale(MmToDots(1), MmToDots(1)).map(item.Points));
                break;
            case TItemKind::Rect:
                painter.drawRect(QRectF(Dots(item.Rect.topLeft()), Dots(item.Rect.bottomRight())));
                break;
            case TItemKind::Picture:
                // The image is stretched to fill the item's rectangle.
                painter.drawImage(QRectF(Dots(item.Rect.topLeft()), Dots(item.Rect.bottomRight())), item.Image);
                break;
            }
        }
    }
}

void BarePdf(const QList<TPreparedPage> &pages, const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(fileName);
    file.open(QIODevice::WriteOnly);
    BarePdfPages(pages, file);
    file.commit();
}

// The baseline spreadsheet: one bare cell per text, one row per page,
// saved the same safe way.
void BareXml(const QList<TPreparedPage> &pages, const QString &fileName)
{
    QSaveFile file(fileName);
    file.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Table"));
    for (const TPreparedPage &page : pages) {
        xml.writeStartElement(QStringLiteral("Row"));
        // Only text items become cells; lines, curves and pictures are left out.
        for (const TPageItem &item : page.Items)
            if (item.Kind == TItemKind::Text)
                xml.writeTextElement(QStringLiteral("Cell"), item.Text);
        xml.writeEndElement();
    }
    // Closing the document also closes the open Table element.
    xml.writeEndDocument();
    file.commit();
}

void Measure(QTextStream &out, const QString &name, TReport &report, const QString &folder)
{
    // Prepared first, because every export below reads the prepared pages; preparation is the best
    // of 10 runs and each export the best of 5.
    const double prepare = BestOf(10, [&] { report.PrepareReport(); });
    const QString pdf = QStringLiteral("%1/%2.pdf").arg(folder, name);
    const QString barePdf = QStringLiteral("%1/%2-bare.pdf").arg(folder, name);
    const QString xls = QStringLiteral("%1/%2.xls").arg(folder, name);
    const double writePdf = BestOf(5, [&] { ExportPdf(report.PreparedPages(), pdf); });
    const double bare = BestOf(5, [&] { BarePdf(report.PreparedPages(), barePdf); });
    const double writeXls = BestOf(5, [&] { ExportXls(report.PreparedPages(), xls); });
    // The bare XML is written beside the spreadsheet, with ".bare" added to its name.
    const double bareXml = BestOf(5, [&] { BareXml(report.PreparedPages(), xls + QStringLiteral(".bare")); });
    out << name << ", " << report.PreparedPages().size() << " page(s), " << QFileInfo(pdf).size() / 1024
        << " KB: prepare " << prepare << " ms + PDF " << writePdf << " ms\n";
    out.flush();
    const std::string measure = name.toStdString();
    // The engine's figure includes preparation; the bare PDF only draws the already prepared
    // pages.
    PrintResult(measure + ": prepare + PDF / bare PDF of the same drawing", prepare + writePdf, bare);
    PrintResult(measure + ": XLS / bare XML cells", writeXls, bareXml);
}

} // namespace

int main(int argc, char **argv)
{
    // No platform is forced here, unlike the other benches.
    QApplication app(argc, argv);
    UseDecimalComma();
    QTextStream out(stdout);

    // A solid 240 x 190 image is encoded to PNG bytes in memory and used as the logo value of the
    // configuration row.
    QImage logo(240, 190, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The \r\n in the header and the footer gives two lines each.
    Rows config({QStringLiteral("CON_CAB__"), QStringLiteral("CON_ROD__"), QStringLiteral("CON_LOG__")},
                {{QStringLiteral("Consultório de Nutrição\r\nAtendimento Nutricional Individualizado"),
                  QStringLiteral("Rua das Palmeiras, 120 - Centro\r\ncontato@consultorionutricao.com.br"), png}});

    const QString folder = QDir::tempPath() + QStringLiteral("/pravik-bench");
    QDir().mkpath(folder);
    const TReportLayout layout = LoadLayout(QStringLiteral(":/bench/plano.json"));
    // One report for each size, named plano-110 and plano-200.
    for (const int rows : {110, 200}) {
        QList<QVariantList> data;
        const QStringList meals = {QStringLiteral("01 - DESJEJUM"), QStringLiteral("02 - COLAÇÃO"), QStringLiteral("03 - ALMOÇO"),
                                   QStringLiteral("04 - LANCHE"), QStringLiteral("05 - JANTAR")};
        for (int i = 0; i < rows; ++i)
            data << QVariantList{meals[i * meals.size() / rows], 1.5 + i % 3};
        Rows plan({QStringLiteral("PLA_REF__"), QStringLiteral("PLA_QTD__")}, data);
        TReport report(layout);
        report.RegisterDataSet({QStringLiteral("qryConfig"), &config});
        report.RegisterDataSet({QStringLiteral("qryPlano"), &plan});
        Measure(out, QStringLiteral("plano-%1").arg(rows), report, folder);
    }

    // The growth chart's shape: months 0..24 and 24..228 (230 rows, 24 twice),
    // nine curves, landscape, with the letterhead.
    QStringList fields{QStringLiteral("OMS_IDA__")};
    QString series;
    for (int s = 1; s <= 9; ++s) {
        fields << QStringLiteral("OMS_P0%1__").arg(s);
        // Builds the series list: a leading comma for each series after the first; for s = 2 this
        // gives ,{"title": "P2", "field": "OMS_P02__"}.
        series += QStringLiteral("%1{\"title\": \"P%2\", \"field\": \"OMS_P0%2__\"}").arg(s > 1 ? QStringLiteral(",") : QString()).arg(s);
    }
    QList<QVariantList> curves;
    for (int row = 0; row < 230; ++row) {
        // Rows 0..24 are months 0..24, and row 25 repeats month 24; row 229 is month 228.
        const int month = row <= 24 ? row : row - 1;
        QVariantList values{month};
        for (int s = 1; s <= 9; ++s)
            values << 13.0 + s + month / 25.0 + (row > 24 ? 0.3 : 0.0);
        curves << values;
    }
    Rows oms(fields, curves);
    TReport growth(ParseLayout(QString::fromUtf8(
        R"json({"page": {"orientation": "landscape"}, "letterhead": "growth", "datasets": ["qryOMS"],
            "pageObjects": [{"type": "chart", "left": 20, "top": 50, "width": 242, "height": 117, "dataset": "qryOMS",
              "xField": "OMS_IDA__", "borderWidth": 1.5, "background": "#FFFFFF",
              "xAxis": {"title": "IDADE (MESES)"}, "yAxis": {"title": "IMC"}, "series": [%1]}]})json")
                                   .arg(series)
                                   .toUtf8()));
    // The configuration row is registered as well, for the letterhead named in the layout.
    growth.RegisterDataSet({QStringLiteral("qryConfig"), &config});
    growth.RegisterDataSet({QStringLiteral("qryOMS"), &oms});
    Measure(out, QStringLiteral("grafico-imc"), growth, folder);
    out << "files in " << folder << "\n";
    return 0;
}
