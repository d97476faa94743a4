/*
 * Lays out reports from JSON with ParseLayout, each holding a chart object bound to the dataset
 * "mem", prepares them over TMemoryDataSet rows, and checks the page items the chart produces. The
 * plot rectangle is recovered from the longest axis lines, and curve points are checked against it
 * by proportion. The same prepared pages are also drawn with DrawPage into an image, exported with
 * ExportPdf and inspected with pdftotext, pdfimages and pdfinfo, and given to XlsWorkbook.
 * ChartScale is tested on its own for the ranges and steps it picks, and ParseLayout and
 * PrepareReport for the layouts and fields they refuse.
 */
#include "chartbuilder.h"
#include "errors.h"
#include "layoutloader.h"
#include "memorydataset.h"
#include "numberformat.h"
#include "pagepainter.h"
#include "pdfexport.h"
#include "report.h"
#include "testmain.h"
#include "xlsexport.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

// The chart object: a dataset's rows drawn as curves, axes, numbers, titles
// and a legend, all as plain vector page items.
class TestChart : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A4 landscape; a summary band at the top of the printable area holds
    // the chart at 20 / 50 mm, so its box on the paper is (30, 60) 242 x 117.
    static TReportLayout SmallChart(const QString &axes)
    {
        // %1 is the axis part of the chart. Series B has no colour or line width, so the test
        // checks that it gets a colour different from A's red.
        return ParseLayout(QString::fromUtf8(R"j({"page": {"orientation": "landscape"}, "datasets": ["mem"],)j"
            R"j("bands": [{"type": "summary", "height": 170, "objects": [)j"
              R"j({"type": "chart", "left": 20, "top": 50, "width": 242, "height": 117, "dataset": "mem", "xField": "X",)j"
               R"j("borderWidth": 1.5, "background": "#FFFFFF", %1,)j"
               R"j("series": [{"title": "Série A", "field": "A", "color": "#FF0000", "lineWidth": 1},)j"
                          R"j({"title": "Série B", "field": "B"}]}]}]})j")
                               .arg(axes)
                               .toUtf8());
    }

    // x runs from 0 to 4 in steps of 1 and y from 0 to 10 in steps of 2.5, giving the tick labels
    // "0", "4", "2,5" and "10" that are checked later.
    static const QString FixedAxes;

    static TMemoryDataSet SmallData()
    {
        // The x repeats at 2 (a step); B leaves the fixed range at x = 1 and
        // has no value in the fourth row.
        return TMemoryDataSet({QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("B")},
                              {{0, 0.0, 5.0}, {1, 2.0, 12.0}, {2, 4.0, 5.0}, {2, 6.0, QVariant()}, {3, 8.0, 5.0}, {4, 10.0, 6.0}});
    }

    // Each call builds its own report and registers the data under "mem", the name the layouts
    // use; value(0) gives an empty page if nothing was prepared.
    static TPreparedPage Prepare(const TReportLayout &layout, TMemoryDataSet &data)
    {
        TReport report(layout);
        report.RegisterDataSet({QStringLiteral("mem"), &data});
        report.PrepareReport();
        return report.PreparedPages().value(0);
    }

    // Keeps only items marked as chart parts, so nothing else on the page can pass for an axis or
    // a curve.
    static QList<const TPageItem *> ItemsOf(const TPreparedPage &page, TItemKind kind)
    {
        QList<const TPageItem *> items;
        for (const TPageItem &item : page.Items)
            if (item.Kind == kind && item.ChartPart)
                items << &item;
        return items;
    }

    // The plot rectangle as the axis lines show it: the longest vertical
    // and the longest horizontal chart line.
    static QRectF PlotFromAxes(const TPreparedPage &page)
    {
        // A default QLineF has zero length, so the first vertical or horizontal line found
        // replaces it.
        QLineF vertical, horizontal;
        for (const TPageItem *item : ItemsOf(page, TItemKind::Line)) {
            const QLineF line = item->Line;
            if (qAbs(line.dx()) < 1e-9 && qAbs(line.dy()) > qAbs(vertical.dy()))
                vertical = line;
            if (qAbs(line.dy()) < 1e-9 && qAbs(line.dx()) > qAbs(horizontal.dx()))
                horizontal = line;
        }
        // Top-left from the vertical line's x and its upper end; bottom-right from the horizontal
        // line's right end and its y.
        return QRectF(QPointF(vertical.x1(), qMin(vertical.y1(), vertical.y2())),
                      QPointF(qMax(horizontal.x1(), horizontal.x2()), horizontal.y1()));
    }

    // A failed or slow run returns "<program failed>" instead of output, so the contains checks
    // fail and show the text rather than the test stopping here.
    static QString Run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QStringLiteral("<%1 failed>").arg(program);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private slots:
    void initTestCase() { UseDecimalComma(); }

    void preparedItemsOfASmallChart()
    {
        TMemoryDataSet data = SmallData();
        const TPreparedPage page = Prepare(SmallChart(FixedAxes), data);
        const QRectF box(30, 60, 242, 117);
        // The layout holds nothing but the chart, so every item must be a chart part inside the
        // box, within 1e-6 for rounding.
        for (const TPageItem &item : page.Items) {
            QVERIFY(item.ChartPart);
            const QRectF outer = box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
            QVERIFY2(outer.contains(item.Rect.topLeft()) && outer.contains(item.Rect.bottomRight()),
                     qPrintable(QStringLiteral("%1 %2,%3 %4x%5").arg(item.Text).arg(item.Rect.x()).arg(item.Rect.y()).arg(item.Rect.width()).arg(item.Rect.height())));
        }

        // A: one curve through every row, in the rows' order. B: cut where
        // it leaves the range and where a value is missing.
        const QList<const TPageItem *> curves = ItemsOf(page, TItemKind::Polyline);
        // Four curves, one for A and three pieces of B. B rises from 5 to 12 between x = 0 and x =
        // 1, so the first piece ends where it crosses y = 10. The second comes back down from
        // there to 5 at x = 2. The missing value in row four ends it, and the third piece runs
        // from x = 3 to x = 4.
        QCOMPARE(curves.size(), 4);
        const TPageItem &a = *curves[0];
        QCOMPARE(a.Color, QColor(0xFF, 0, 0));
        QCOMPARE(a.Points.size(), 6);
        for (qsizetype i = 1; i < curves.size(); ++i)
            QVERIFY(curves[i]->Color != a.Color);

        // The axes span the fixed ranges: x 0..4 and y 0..10 map onto the
        // plot's edges, every point in between proportionally.
        const QRectF plot = PlotFromAxes(page);
        QVERIFY(box.contains(plot) && plot.width() > 150 && plot.height() > 80);
        // Row (3, 8), for example, maps to left + 3/4 of the width and bottom - 8/10 of the
        // height.
        const QList<QPointF> values = {{0, 0}, {1, 2}, {2, 4}, {2, 6}, {3, 8}, {4, 10}};
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QPointF expected(plot.left() + values[i].x() / 4 * plot.width(),
                                   plot.bottom() - values[i].y() / 10 * plot.height());
            QVERIFY2(QLineF(a.Points[i], expected).length() < 1e-6,
                     qPrintable(QStringLiteral("point %1 at %2,%3").arg(i).arg(a.Points[i].x()).arg(a.Points[i].y())));
        }
        for (qsizetype i = 1; i < curves.size(); ++i)
            for (const QPointF &point : curves[i]->Points)
                QVERIFY(plot.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(point));
        // B's pieces end and start on the plot's top edge.
        QVERIFY(qAbs(curves[1]->Points.last().y() - plot.top()) < 1e-6);
        QVERIFY(qAbs(curves[2]->Points.first().y() - plot.top()) < 1e-6);

        const QStringList texts = PageTexts(page);
        // "2,5" is the y step written with the decimal comma set in initTestCase.
        for (const QString &text : {QStringLiteral("IDADE (MESES)"), QStringLiteral("IMC"), QStringLiteral("Série A"),
                                    QStringLiteral("Série B"), QStringLiteral("0"), QStringLiteral("4"),
                                    QStringLiteral("2,5"), QStringLiteral("10")})
            QVERIFY2(texts.contains(text), qPrintable(text));

        // The spreadsheet leaves the chart out.
        QVERIFY(!XlsWorkbook({page}).contains("IMC"));
    }

    void emptyDatasetDrawsAxesTitlesAndLegend_data()
    {
        QTest::addColumn<QString>("axes");
        QTest::addColumn<QStringList>("numbers");
        // With no rows and no fixed ends, the axis falls back to 0..1, so "0" and "1" must be
        // labelled.
        QTest::newRow("automatic ranges") << QString::fromUtf8(R"j("xAxis": {"title": "IDADE (MESES)"}, "yAxis": {"title": "IMC"})j")
                                          << QStringList{QStringLiteral("0"), QStringLiteral("1")};
        QTest::newRow("fixed ranges") << FixedAxes << QStringList{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("10")};
    }

    void emptyDatasetDrawsAxesTitlesAndLegend()
    {
        QFETCH(QString, axes);
        QFETCH(QStringList, numbers);
        TMemoryDataSet data({QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("B")});
        const TPreparedPage page = Prepare(SmallChart(axes), data);
        QVERIFY(ItemsOf(page, TItemKind::Polyline).isEmpty());
        const QRectF plot = PlotFromAxes(page);
        QVERIFY(plot.width() > 150 && plot.height() > 80);
        const QStringList texts = PageTexts(page);
        for (const QString &text : QStringList{QStringLiteral("IDADE (MESES)"), QStringLiteral("IMC"),
                                               QStringLiteral("Série A"), QStringLiteral("Série B")} + numbers)
            QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" not in ") + texts.join(QLatin1Char('|'))));
        // A legend line for each series.
        int swatches = 0;
        // A legend swatch is a horizontal chart line exactly 8 long; the axis lines are over 150
        // long, so they do not count.
        for (const TPageItem *line : ItemsOf(page, TItemKind::Line))
            swatches += qAbs(line->Line.dy()) < 1e-9 && qAbs(line->Line.length() - 8) < 1e-6;
        QCOMPARE(swatches, 2);
    }

    void curvesAreDrawnWhereTheirPointsAre()
    {
        // The preview and the printer draw through the same painter; a
        // picture of the page shows the red curve halfway between two of
        // its points.
        TMemoryDataSet data = SmallData();
        const TPreparedPage page = Prepare(SmallChart(FixedAxes), data);
        const TPageItem &a = *ItemsOf(page, TItemKind::Polyline).first();
        // The page is A4 landscape in millimetres; at 150 dpi that is 297 / 25.4 * 150 ≈ 1754 by
        // 210 / 25.4 * 150 ≈ 1240 pixels.
        const double dpi = 150;
        QImage image(qRound(297 / 25.4 * dpi), qRound(210 / 25.4 * dpi), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawPage(painter, page, dpi);
        painter.end();
        // The midpoint of A's first two points, converted from millimetres to pixels like the
        // page.
        const QPointF middle = (a.Points[0] + a.Points[1]) / 2 / 25.4 * dpi;
        const QColor pixel = image.pixelColor(middle.toPoint());
        // The bounds on the colour leave room for antialiased edges.
        QVERIFY2(pixel.red() > 200 && pixel.green() < 120 && pixel.blue() < 120, qPrintable(pixel.name()));
        // The white background lies inside the border, away from the curves.
        QCOMPARE(image.pixelColor(QPointF(QPointF(268, 64) / 25.4 * dpi).toPoint()), QColor(Qt::white));
    }

    void pdfKeepsTheChartAsTextAndLines()
    {
        // The growth chart's shape: nine percentile curves over 0..228 months.
        const QStringList titles = {QStringLiteral("0,10%"), QStringLiteral("3%"),  QStringLiteral("5%"),
                                    QStringLiteral("10%"),   QStringLiteral("15%"), QStringLiteral("50%"),
                                    QStringLiteral("85%"),   QStringLiteral("97%"), QStringLiteral("99,9%")};
        QStringList fields{QStringLiteral("MES")};
        QString series;
        for (int s = 0; s < titles.size(); ++s) {
            fields << QStringLiteral("P%1").arg(s + 1);
            // Only the first series goes in without a leading comma, so the JSON list stays valid.
            series += QString::fromUtf8(R"j(%1{"title": "%2", "field": "P%3"})j").arg(s ? QStringLiteral(",") : QString(), titles[s]).arg(s + 1);
        }
        TMemoryDataSet data(fields);
        // 229 rows, months 0 to 228; curve s is 12 + s + month / 30, so the nine curves run
        // parallel, one apart.
        for (int month = 0; month <= 228; ++month) {
            QVariantList row{month};
            for (int s = 0; s < titles.size(); ++s)
                row << 12.0 + s + month / 30.0;
            data.AddRow(row);
        }
        // Here the chart is a page object rather than sitting in a band.
        const TReportLayout layout = ParseLayout(QString::fromUtf8(R"j({"page": {"orientation": "landscape"}, "datasets": ["mem"],)j"
            R"j("pageObjects": [{"type": "chart", "left": 20, "top": 50, "width": 242, "height": 117, "dataset": "mem",)j"
              R"j("xField": "MES", "title": "Percentis", "borderWidth": 1.5, "background": "#FFFFFF",)j"
              R"j("xAxis": {"title": "IDADE (MESES)", "min": 0, "max": 228, "step": 12},)j"
              R"j("yAxis": {"title": "IMC"}, "series": [%1]}]})j")
                                                     .arg(series)
                                                     .toUtf8());
        TReport report(layout);
        report.RegisterDataSet({QStringLiteral("mem"), &data});
        report.PrepareReport();
        QCOMPARE(ItemsOf(report.PreparedPages().first(), TItemKind::Polyline).size(), 9);
        const QString path = m_dir.filePath(QStringLiteral("gráfico.pdf"));
        QVERIFY(ExportPdf(report.PreparedPages(), path));

        // -layout keeps the text in its positions on the page.
        const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        for (const QString &expected : QStringList{QStringLiteral("Percentis"), QStringLiteral("IDADE (MESES)"),
                                                   QStringLiteral("IMC"), QStringLiteral("228")} + titles)
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        // Lines stay lines: the page holds no picture.
        const QStringList images = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // pdfimages -list prints two heading lines; any picture on the page would add a row.
        QCOMPARE(images.size(), 2); // the list's two heading lines
        // 842 x 595 points is A4 landscape.
        QVERIFY(Run(QStringLiteral("pdfinfo"), {path}).contains(QLatin1String("842 x 595 pts")));
    }

    void chartScale_data()
    {
        QTest::addColumn<QVariantList>("axis"); // min, max, step (null: automatic)
        QTest::addColumn<double>("dataMin");
        QTest::addColumn<double>("dataMax");
        QTest::addColumn<bool>("hasData");
        QTest::addColumn<QList<double>>("expected"); // min, max, step

        const QVariant none;
        // 13.4 and 22.2 widen outward to 12 and 24, the whole multiples of the step 2 below and
        // above them.
        QTest::newRow("automatic, widened to whole steps") << QVariantList{none, none, none} << 13.4 << 22.2 << true
                                                           << QList<double>{12, 24, 2};
        // Fixed ends win even where the data goes past them, to 300; only the step is chosen, 50
        // over 0..228.
        QTest::newRow("fixed ends") << QVariantList{0, 228, none} << 0.0 << 300.0 << true << QList<double>{0, 228, 50};
        QTest::newRow("fixed ends and step") << QVariantList{0, 228, 12} << 0.0 << 228.0 << true << QList<double>{0, 228, 12};
        QTest::newRow("fixed low end") << QVariantList{10, none, none} << 13.4 << 22.2 << true << QList<double>{10, 24, 2};
        // A single value still gets a range: 5 to 5.5 in steps of 0.1.
        QTest::newRow("one value") << QVariantList{none, none, none} << 5.0 << 5.0 << true << QList<double>{5, 5.5, 0.1};
        QTest::newRow("no data") << QVariantList{none, none, none} << 0.0 << 0.0 << false << QList<double>{0, 1, 0.2};
        QTest::newRow("no data, fixed high end") << QVariantList{none, 40, none} << 0.0 << 0.0 << false
                                                 << QList<double>{0, 40, 10};
        // A step of 0.001 over 0..1000 would give a million intervals; the expected result is 200
        // instead, five intervals.
        QTest::newRow("a step far too small") << QVariantList{0, 1000, 0.001} << 0.0 << 1.0 << true
                                              << QList<double>{0, 1000, 200};
    }

    void chartScale()
    {
        QFETCH(QVariantList, axis);
        QFETCH(double, dataMin);
        QFETCH(double, dataMax);
        QFETCH(bool, hasData);
        QFETCH(QList<double>, expected);

        TChartAxis spec;
        if (axis[0].isValid())
            spec.Min = axis[0].toDouble();
        if (axis[1].isValid())
            spec.Max = axis[1].toDouble();
        if (axis[2].isValid())
            spec.Step = axis[2].toDouble();
        // 5 is passed as the last argument in every row.
        const TChartScale scale = ChartScale(spec, dataMin, dataMax, hasData, 5);
        // QCOMPARE on doubles allows for rounding in the last digits.
        QCOMPARE(scale.Min, expected[0]);
        QCOMPARE(scale.Max, expected[1]);
        QCOMPARE(scale.Step, expected[2]);
    }

    void badChartLayoutsAreRefused_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("error");
        QTest::newRow("no x field") << R"j("dataset": "mem", "series": [{"field": "A"}])j" << "xField";
        QTest::newRow("no dataset") << R"j("xField": "X", "series": [{"field": "A"}])j" << "dataset";
        QTest::newRow("series without field") << R"j("dataset": "mem", "xField": "X", "series": [{"title": "A"}])j" << "field";
        QTest::newRow("ends the wrong way round")
            << R"j("dataset": "mem", "xField": "X", "yAxis": {"min": 10, "max": 0}, "series": [])j" << "mínimo 10 e máximo 0";
        QTest::newRow("step of zero") << R"j("dataset": "mem", "xField": "X", "xAxis": {"step": 0}, "series": [])j" << "passo 0";
        QTest::newRow("unknown colour")
            << R"j("dataset": "mem", "xField": "X", "series": [{"field": "A", "color": "azulado"}])j" << "azulado";
        QTest::newRow("unknown legend place") << R"j("dataset": "mem", "xField": "X", "legend": "acima", "series": [])j" << "acima";
    }

    void badChartLayoutsAreRefused()
    {
        QFETCH(QString, chart);
        QFETCH(QString, error);
        // Width and height are always given, so each error comes from the key a row leaves out or
        // gets wrong.
        const QByteArray json = QString::fromUtf8(R"j({"pageObjects": [{"type": "chart", "width": 100, "height": 50, %1}]})j")
                                    .arg(chart)
                                    .toUtf8();
        try {
            ParseLayout(json, QStringLiteral("teste.json"));
            QFAIL("the layout was read");
        } catch (const EInOutError &e) {
            // The file name given to ParseLayout appears in the fixed prefix of the message.
            QVERIFY2(e.Message().startsWith(QStringLiteral("Layout de relatório inválido (teste.json): ")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
        }
    }

    void unknownChartFieldIsAnError()
    {
        TMemoryDataSet data({QStringLiteral("X"), QStringLiteral("A")}, {{0, 1.0}});
        // Field "B" named by the layout is not in this dataset; parsing accepts it and preparing
        // the report throws.
        QVERIFY_THROWS_EXCEPTION(Exception, Prepare(SmallChart(FixedAxes), data));
    }
};

// Shared by the small-chart tests and one row of emptyDatasetDrawsAxesTitlesAndLegend; spliced
// into SmallChart's %1.
const QString TestChart::FixedAxes = QString::fromUtf8(
    R"j("xAxis": {"title": "IDADE (MESES)", "min": 0, "max": 4, "step": 1}, "yAxis": {"title": "IMC", "min": 0, "max": 10, "step": 2.5})j");

PRAVIK_TEST_MAIN(TestChart)
#include "tst_chart.moc"
