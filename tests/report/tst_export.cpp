/*
 * Renders a sample plan report to PDF and to the XML spreadsheet format, writes real files into a
 * temporary directory and reads them back with the pdftotext and pdffonts tools and with
 * QXmlStreamReader. Report builds each test's report from a layout file and two in-memory
 * datasets. m_config holds the one letterhead row that initTestCase adds, and m_plan is refilled
 * with the requested number of rows on every call, so initTestCase has to run before any report is
 * built. The split-box cases parse inline layouts and read the workbook bytes straight from
 * XlsWorkbook, without writing a file.
 */
#include "layoutloader.h"
#include "memorydataset.h"
#include "numberformat.h"
#include "pdfexport.h"
#include "report.h"
#include "testmain.h"
#include "xlsexport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

// Real files out of the renderers, read back with outside tools.
class TestExport : public QObject
{
    Q_OBJECT

    TMemoryDataSet m_config{{QStringLiteral("CON_CAB__"), QStringLiteral("CON_ROD__"), QStringLiteral("CON_LOG__")}};
    // Registered by address, so the report keeps reading this same member object; Report reassigns
    // its contents rather than creating another dataset.
    TMemoryDataSet m_plan{{QStringLiteral("PLA_REF__"), QStringLiteral("PLA_QTD__")}};
    QTemporaryDir m_dir;

    TReport Report(int rows)
    {
        // Starts from an empty dataset on each call, so rows left by an earlier test are not added
        // to the ones this test asks for.
        m_plan = TMemoryDataSet({QStringLiteral("PLA_REF__"), QStringLiteral("PLA_QTD__")});
        // The first half of the rows get one reference and the rest another, each with quantity
        // 1.5; 120 rows give 60 and 60, and 120 × 1.5 = 180 yields the 'Total de 180 porções' that
        // the tests look for.
        for (int i = 0; i < rows; ++i)
            m_plan.AddRow({i < rows / 2 ? QStringLiteral("02 - COLAÇÃO") : QStringLiteral("03 - ALMOÇO"), 1.5});
        // A plan-like layout with the full letterhead.
        TReport report(LoadLayout(QStringLiteral(PRAVIK_SOURCE_DIR "/tests/report/testlayout.json")));
        report.RegisterDataSet({QStringLiteral("qryConfig"), &m_config});
        report.RegisterDataSet({QStringLiteral("qryPlano"), &m_plan});
        report.PrepareReport();
        return report;
    }

    static QString Run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // A timeout or a non-zero exit returns a bracketed message with the tool's error output
        // instead of failing here, so the following contains checks fail and print that message.
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        UseDecimalComma();
        QImage logo(80, 40, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        // The header holds a CR LF pair, so the letterhead header prints on two lines.
        m_config.AddRow({QStringLiteral("Consultório de Nutrição\r\nAtendimento"), QStringLiteral("Rua das Palmeiras, 120"), png});
    }

    void pdfHoldsTextAndEmbeddedFonts()
    {
        const TReport report = Report(120);
        QVERIFY(report.PreparedPages().size() >= 2);
        const QString path = m_dir.filePath(QStringLiteral("relatório.pdf"));
        // An existing file is replaced.
        QFile old(path);
        // A stale file with other content is written first, so passing the later checks shows that
        // the export replaced it.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("antigo");
        old.close();
        QVERIFY(ExportPdf(report.PreparedPages(), path));

        const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        for (const QString &expected : {QStringLiteral("Consultório de Nutrição"), QStringLiteral("02 - COLAÇÃO"),
                                        QStringLiteral("03 - ALMOÇO"), QStringLiteral("PORÇÃO(ÕES)"),
                                        QStringLiteral("Rua das Palmeiras, 120"), QStringLiteral("Total de 180 porções")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text.left(2000)));
        // pdftotext ends each page with a form feed, so their count equals the number of prepared
        // pages.
        QCOMPARE(text.count(QLatin1Char('\f')), report.PreparedPages().size());

        const QStringList fonts = Run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(fonts.size() >= 3, qPrintable(fonts.join(QLatin1Char('\n'))));
        for (const QString &line : fonts.mid(2)) {
            const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The count runs from the end because the font type column may contain spaces: the
            // last five columns are emb, sub, uni and the two-part object ID, so the fifth from
            // the end is the embedded flag.
            QVERIFY2(columns.size() >= 5 && columns[columns.size() - 5] == QLatin1String("yes"), qPrintable(line));
            QVERIFY(line.contains(QLatin1String("Liberation")));
        }
    }

    void unwritablePathFails()
    {
        const TReport report = Report(2);
        // The directory part does not exist inside the temporary directory, so neither exporter
        // can create its file and both must return false.
        const QString path = m_dir.filePath(QStringLiteral("não existe/x"));
        QVERIFY(!ExportPdf(report.PreparedPages(), path + QStringLiteral(".pdf")));
        QVERIFY(!ExportXls(report.PreparedPages(), path + QStringLiteral(".xls")));
    }

    void xlsHoldsCellsInOneSheet()
    {
        const TReport report = Report(120);
        const int pages = int(report.PreparedPages().size());
        const QString path = m_dir.filePath(QStringLiteral("relatório.xls"));
        QVERIFY(ExportXls(report.PreparedPages(), path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>"));

        const QString ns = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
        QXmlStreamReader xml(bytes);
        int worksheets = 0, breaks = 0, rowCells = 0;
        QString rootNs;
        QList<QStringList> rows;
        QStringList numbers;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (rootNs.isNull())
                rootNs = xml.namespaceUri().toString();
            // Only Row elements in the spreadsheet namespace open a new entry in rows; each Data
            // text is appended to the entry the latest Row opened.
            if (xml.name() == QLatin1String("Worksheet"))
                ++worksheets;
            else if (xml.name() == QLatin1String("RowBreak"))
                ++breaks;
            else if (xml.name() == QLatin1String("Row") && xml.namespaceUri() == ns)
                rows << QStringList();
            else if (xml.name() == QLatin1String("Cell")) {
                ++rowCells;
                QVERIFY(!xml.attributes().value(ns, QStringLiteral("StyleID")).isEmpty());
            } else if (xml.name() == QLatin1String("Data")) {
                const QString type = xml.attributes().value(ns, QStringLiteral("Type")).toString();
                const QString value = xml.readElementText();
                rows.last() << value;
                if (type == QLatin1String("Number"))
                    numbers << value;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(rootNs, ns);
        QCOMPARE(worksheets, 1);
        // One sheet holds the whole report, with a row break between consecutive pages: n pages
        // give n − 1 breaks.
        QCOMPARE(breaks, pages - 1);
        QVERIFY(rowCells > 0);
        // A master row: quantity and its word side by side in one row.
        QVERIFY(rows.contains(QStringList({QStringLiteral("1.5"), QStringLiteral("PORÇÃO(ÕES)   ")})));
        // Numbers are written with a dot even though printing uses a decimal comma; there is one
        // 1.5 for each of the 120 plan rows.
        QCOMPARE(numbers.count(QStringLiteral("1.5")), 120);
        QVERIFY(rows.contains(QStringList{QStringLiteral("   02 - COLAÇÃO")}));
        QVERIFY(rows.contains(QStringList{QStringLiteral("Total de 180 porções")}));
        // Letterhead texts on every page.
        int footers = 0;
        for (const QStringList &row : rows)
            footers += row.contains(QStringLiteral("Rua das Palmeiras, 120"));
        QCOMPARE(footers, pages);
    }

    // Boxes at the very bottom of their band, and a box split across pages:
    // every box gets a cell in its own band's rows, and a split box gives
    // each page its own part.
    void xlsCellsOfBoxesAtBandEdgesAndSplitBoxes_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("cells");

        // The second text starts at top 5 in a band 5 high and has zero height, so it lies exactly
        // on the band's lower edge and still needs its own cell: two cells in all.
        QTest::newRow("text on the bottom edge of a summary")
            << QByteArray(R"({"bands": [{"type": "summary", "height": 5, "objects": [
                   {"text": "acima", "width": 50, "height": 5},
                   {"text": "X", "left": 60, "top": 5, "width": 50, "height": 0}]}]})")
            << QStringList{QStringLiteral("acima"), QStringLiteral("X")} << 2;
        // Five grown lines start at 276.9 in a splittable band 290 high; the expected single cell
        // holds all five lines joined by newlines.
        QTest::newRow("split text starting just above the page end")
            << QByteArray(R"({"bands": [{"type": "summary", "height": 290, "allowSplit": true, "objects": [
                   {"text": "a\nb\nc\nd\ne", "top": 276.9, "width": 50, "height": 5, "grow": true}]}]})")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                           QStringLiteral("e")}
            << 1;
        QStringList note;
        for (int i = 1; i <= 100; ++i)
            note << QStringLiteral("linha %1").arg(i);
        const QByteArray escaped = note.join(QStringLiteral("\\n")).toUtf8();
        // One hundred grown lines from a band 10 high cannot fit on one page, so they come out as
        // two cells, one for each page, that together hold every line in order.
        QTest::newRow("text split across two pages")
            << QByteArray(R"({"bands": [{"type": "summary", "height": 10, "allowSplit": true, "objects": [
                   {"text": ")" + escaped + R"(", "width": 100, "height": 10, "grow": true}]}]})")
            << note << 2;
    }

    void xlsCellsOfBoxesAtBandEdgesAndSplitBoxes()
    {
        QFETCH(QByteArray, layout);
        QFETCH(QStringList, lines);
        QFETCH(int, cells);

        TReport report(ParseLayout(layout));
        report.PrepareReport();
        const QString ns = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
        QXmlStreamReader xml(XlsWorkbook(report.PreparedPages()));
        QStringList texts;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Data"))
                texts << xml.readElementText();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Each line once, in order.
        QCOMPARE(texts.join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')));
        // The joined texts must equal the joined lines and the number of Data elements must match
        // cells, so a line duplicated or dropped at a page edge fails the test.
        QCOMPARE(texts.size(), cells);
    }
};

PRAVIK_TEST_MAIN(TestExport)
#include "tst_export.moc"
