/*
 * Tests how report layouts made of bands over an in-memory dataset become prepared pages. The
 * cases cover rows per page between page header and footer, the title and summary, group headers
 * and footers with per-group and grand sums, growing text boxes, and summaries that split across
 * pages. They also cover opening and rewinding the dataset, and errors when the top of a page
 * cannot fit or a text names an unknown dataset or field. Each test builds a TReportLayout,
 * registers a TMemoryDataSet under the name its bands use, calls PrepareReport and checks the
 * sections, items and texts of PreparedPages. RowsLayout and Numbered are the shared fixture.
 */
#include "errors.h"
#include "memorydataset.h"
#include "numberformat.h"
#include "report.h"
#include "testmain.h"

// Layout in, pages out: page breaks, groups and their sums, growing and
// splitting bands, and what the engine does with its datasets.
class TestPreparation : public QObject
{
    Q_OBJECT

    // A4 upright, printable height 277: a 20 mm page header and a 15 mm
    // page footer leave 242 mm, room for 24 rows of 10 mm.
    static TReportLayout RowsLayout(double titleHeight, double summaryHeight)
    {
        TReportLayout layout;
        // This name is the one the master band and its field references use, and the one each test
        // passes to RegisterDataSet.
        layout.DataSets << QStringLiteral("mem");
        if (titleHeight > 0)
            layout.Bands << Band(TBandKind::ReportTitle, titleHeight, {TextObject(0, 0, 190, 5, QStringLiteral("TITULO"))});
        layout.Bands << Band(TBandKind::PageHeader, 20, {TextObject(0, 0, 190, 5, QStringLiteral("CABECALHO"))});
        // Each row prints as L followed by N, so pageBreaks can check the order as L1, L2 and
        // onwards across pages.
        TReportBand master = Band(TBandKind::MasterData, 10, {TextObject(0, 0, 50, 5, QStringLiteral("L[mem.\"N\"]"))},
                                  QStringLiteral("MasterData1"));
        master.DataSet = QStringLiteral("mem");
        layout.Bands << master;
        if (summaryHeight > 0)
            layout.Bands << Band(TBandKind::Summary, summaryHeight, {TextObject(0, 0, 190, 5, QStringLiteral("RESUMO"))});
        // The footer prints P with the page number, and pageBreaks expects P1 on the first page,
        // P2 on the second, and so on.
        layout.Bands << Band(TBandKind::PageFooter, 15, {TextObject(0, 0, 190, 5, QStringLiteral("P[Page#]"))});
        return layout;
    }

    // Builds a one-column dataset whose column N holds 1 through rows; with rows 0 it has no rows
    // at all.
    static TMemoryDataSet Numbered(int rows)
    {
        TMemoryDataSet data({QStringLiteral("N")});
        for (int i = 1; i <= rows; ++i)
            data.AddRow({i});
        return data;
    }

private slots:
    // Expected texts such as 100,7 depend on this decimal comma being in force before any report
    // is prepared.
    void initTestCase() { UseDecimalComma(); }

    void pageBreaks_data()
    {
        // The size of rowsPerPage is the expected page count, and each entry is that page's number
        // of master sections; summaryPage is the index of the page holding the summary, or -1 for
        // none.
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("summary");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::addColumn<int>("summaryPage");

        // With no rows there is still one page, with its page header and footer and no master
        // sections.
        QTest::newRow("no rows") << 0 << 0.0 << 0.0 << QList<int>{0} << -1;
        // 24 rows of 10 mm take 240 mm, which fits in the 242 mm between header and footer.
        QTest::newRow("one full page") << 24 << 0.0 << 0.0 << QList<int>{24} << -1;
        QTest::newRow("one row over") << 25 << 0.0 << 0.0 << QList<int>{24, 1} << -1;
        // The 30 mm title leaves 242 - 30 = 212 mm on page 1, room for 21 rows; page 2 takes 24
        // and page 3 the last 50 - 45 = 5.
        QTest::newRow("title takes room on page 1 only") << 50 << 30.0 << 0.0 << QList<int>{21, 24, 5} << -1;
        // 23 rows take 230 mm, and the summary brings that to 240 mm, still under 242, so it stays
        // on page 0.
        QTest::newRow("summary that fits") << 23 << 0.0 << 10.0 << QList<int>{23} << 0;
        // 24 rows leave 2 mm, so the 10 mm summary goes to page 1, which has no rows but still
        // gets a page header and footer.
        QTest::newRow("summary moves to a new page") << 24 << 0.0 << 10.0 << QList<int>{24, 0} << 1;
    }

    void pageBreaks()
    {
        QFETCH(int, rows);
        QFETCH(double, title);
        QFETCH(double, summary);
        QFETCH(QList<int>, rowsPerPage);
        QFETCH(int, summaryPage);

        TMemoryDataSet data = Numbered(rows);
        TReport report(RowsLayout(title, summary));
        report.RegisterDataSet({QStringLiteral("mem"), &data});
        report.PrepareReport();
        const QList<TPreparedPage> &pages = report.PreparedPages();
        QCOMPARE(pages.size(), rowsPerPage.size());

        int next = 1;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const TPreparedPage &page = pages[p];
            QCOMPARE(SectionCount(page, TBandKind::MasterData), rowsPerPage[p]);
            QCOMPARE(SectionCount(page, TBandKind::PageHeader), 1);
            QCOMPARE(SectionCount(page, TBandKind::PageFooter), 1);
            // The title appears on the first page only, and only when the layout has one.
            QCOMPARE(SectionCount(page, TBandKind::ReportTitle), p == 0 && title > 0 ? 1 : 0);
            QCOMPARE(SectionCount(page, TBandKind::Summary), p == summaryPage ? 1 : 0);
            QVERIFY(PageTexts(page).contains(QStringLiteral("P%1").arg(p + 1)));

            // Rows follow each other across pages, and nothing reaches
            // into the page footer.
            double footerTop = 0;
            for (const TPageSection &section : page.Sections)
                if (section.Kind == TBandKind::PageFooter)
                    footerTop = section.Rect.top();
            // The footer is pinned to the bottom of the printable area: 297 minus the 10 mm margin
            // minus its own 15 mm gives 272.
            QCOMPARE(footerTop, 297.0 - 10 - 15);
            for (const TPageSection &section : page.Sections)
                if (section.Kind != TBandKind::PageFooter)
                    QVERIFY2(section.Rect.bottom() <= footerTop + 1e-6, qPrintable(section.BandName));
            // next runs across all pages, so a row that is repeated or skipped at a page break
            // makes this comparison fail.
            for (const QString &text : PageTexts(page))
                if (text.startsWith(QLatin1Char('L')))
                    QCOMPARE(text, QStringLiteral("L%1").arg(next++));
        }
        // Ending at rows + 1 proves each row was printed exactly once.
        QCOMPARE(next, rows + 1);
    }

    void groupSumsPerGroupAndInSummary()
    {
        // Meals of several rows; a page break falls inside the second meal.
        TMemoryDataSet plan({QStringLiteral("REF"), QStringLiteral("CAL")});
        const QList<std::pair<QString, QVariant>> rows = {
            {QStringLiteral("01 - DESJEJUM"), 100.7}, {QStringLiteral("01 - DESJEJUM"), 200.6},
            {QStringLiteral("02 - COLAÇÃO"), 55.5},   {QStringLiteral("02 - COLAÇÃO"), QVariant()},
            {QStringLiteral("02 - COLAÇÃO"), 1.9},    {QStringLiteral("03 - ALMOÇO"), 1093.5},
        };
        for (const auto &[ref, cal] : rows)
            plan.AddRow({ref, cal});

        TReportLayout layout;
        layout.DataSets << QStringLiteral("qryPlano");
        // The three leading blanks are kept in the output, as the expected list shows.
        TReportBand header = Band(TBandKind::GroupHeader, 5, {TextObject(0, 0, 190, 5, QStringLiteral("   [qryPlano.\"REF\"]"))});
        // A new group starts whenever REF changes from one row to the next.
        header.Condition = QStringLiteral("qryPlano.\"REF\"");
        // Rows are 60 mm tall against 247 mm of free space (10 to 257), so page 1 holds group 1 (5
        // + 60 + 60 + 9 = 134), group 2's header (139) and one of its rows (199); the next row
        // would reach 259 and breaks the page.
        TReportBand master = Band(TBandKind::MasterData, 60, {TextObject(0, 0, 190, 4, QStringLiteral("[qryPlano.\"CAL\"]"))},
                                  QStringLiteral("MasterData1"));
        master.DataSet = QStringLiteral("qryPlano");
        // Int truncates rather than rounds. Meal 1 gives 100.7 + 200.6 = 301.3, printed 301. Meal
        // 2 gives 55.5 + 1.9 = 57.4, printed 57, with the empty value adding nothing. Meal 3 gives
        // 1093.5, printed 1093. The summary gives 1452.2, printed 1452.
        const QString total = QStringLiteral("Total de [Int(SUM(<qryPlano.\"CAL\">,MasterData1))] calorias");
        layout.Bands << header << master
                     << Band(TBandKind::GroupFooter, 9, {TextObject(0, 0, 187, 9, QStringLiteral("[qryPlano.\"REF\"]: ") + total)})
                     << Band(TBandKind::Summary, 6, {TextObject(0, 0, 190, 6, total)})
                     << Band(TBandKind::PageFooter, 30, {TextObject(0, 0, 190, 5, QStringLiteral("P[Page#]"))});

        TReport report(layout);
        report.RegisterDataSet({QStringLiteral("qryPlano"), &plan});
        report.PrepareReport();
        // Without a page break this test would not show that group sums survive one.
        QVERIFY(report.PreparedPages().size() > 1);
        QStringList texts;
        for (const TPreparedPage &page : report.PreparedPages()) {
            // Group bands keep clear of the page footer too.
            for (const TPageSection &section : page.Sections)
                QVERIFY(section.Kind == TBandKind::PageFooter || section.Rect.bottom() <= 297 - 10 - 30 + 1e-6);
            for (const QString &text : PageTexts(page))
                if (!text.startsWith(QLatin1Char('P')))
                    texts << text;
        }
        // The row without a CAL value prints as an empty string.
        const QStringList expected = {
            QStringLiteral("   01 - DESJEJUM"), QStringLiteral("100,7"), QStringLiteral("200,6"),
            QStringLiteral("01 - DESJEJUM: Total de 301 calorias"),
            QStringLiteral("   02 - COLAÇÃO"), QStringLiteral("55,5"), QString(), QStringLiteral("1,9"),
            QStringLiteral("02 - COLAÇÃO: Total de 57 calorias"),
            QStringLiteral("   03 - ALMOÇO"), QStringLiteral("1093,5"),
            QStringLiteral("03 - ALMOÇO: Total de 1093 calorias"),
            QStringLiteral("Total de 1452 calorias"),
        };
        QCOMPARE(texts, expected);
    }

    void growingSummarySplitsAcrossPages()
    {
        QStringList note;
        for (int i = 1; i <= 80; ++i)
            note << QStringLiteral("linha %1").arg(i);
        TMemoryDataSet data = Numbered(20);
        TReportLayout layout = RowsLayout(0, 0);
        TReportObject head = TextObject(0, 0, 190, 6, QStringLiteral("OBSERVAÇÕES"));
        // Eighty lines of 8 pt text cannot fit in 11 mm, so with Grow the box becomes far taller
        // than the band.
        TReportObject box = TextObject(0, 7, 190, 11, note.join(QLatin1Char('\n')), 8);
        box.Grow = true;
        box.Frame = TFrameSpec{true, true, true, true, 0.75};
        TReportObject after = TextObject(0, 18, 190, 5, QStringLiteral("FIM"));
        TReportBand summary = Band(TBandKind::Summary, 19, {head, box, after});
        // AllowSplit lets the summary start in the space left on page 1 and continue on page 2,
        // instead of moving whole to a new page.
        summary.AllowSplit = true;
        // Inserting before the last band, the page footer, keeps the order page header, rows,
        // summary, footer. The 20 rows end at 10 + 20 + 200 = 230, which leaves 42 mm above the
        // footer at 272.
        layout.Bands.insert(layout.Bands.size() - 1, summary);

        TReport report(layout);
        report.RegisterDataSet({QStringLiteral("mem"), &data});
        report.PrepareReport();
        const QList<TPreparedPage> &pages = report.PreparedPages();
        QCOMPARE(pages.size(), 2);

        // The note starts on page 1 below the rows, goes on at the top of
        // page 2, each line once and in order, none in a page footer; the
        // text below the note follows its end.
        QStringList printed;
        // Holds, for each page, the bottom of the last note line printed there.
        double lastBottom[2] = {0, 0};
        for (int p = 0; p < 2; ++p) {
            int pieces = 0;
            for (const TPageItem &item : pages[p].Items) {
                if (item.Kind != TItemKind::Text || !item.Text.startsWith(QLatin1String("linha ")))
                    continue;
                ++pieces;
                QVERIFY(!item.Lines.isEmpty());
                // Each part carries its own text only (what the spreadsheet
                // writes on that page).
                QStringList own;
                for (const TTextLine &line : item.Lines)
                    own << line.Text;
                // Each piece's Text is only its own lines joined, not the whole note.
                QCOMPARE(item.Text, own.join(QLatin1Char('\n')));
                for (const TTextLine &line : item.Lines) {
                    printed << line.Text;
                    QVERIFY(line.Top + line.Height <= 297 - 10 - 15 + 1e-6);
                    QVERIFY(line.Top >= item.Rect.top() - 1e-6);
                    lastBottom[p] = line.Top + line.Height;
                }
            }
            // Each page carries exactly one piece of the note.
            QCOMPARE(pieces, 1);
        }
        // Together the pieces give the whole note in order, with no line lost or printed twice.
        QCOMPARE(printed, note);
        // Page 1 is filled to within 5 mm of the footer top, so the note really started there
        // rather than moving whole to page 2.
        QVERIFY(lastBottom[0] > 297 - 10 - 15 - 5);
        const QStringList page2 = PageTexts(pages[1]);
        QVERIFY(page2.contains(QStringLiteral("FIM")));
        QVERIFY(!PageTexts(pages[0]).contains(QStringLiteral("FIM")));
        // FIM belongs below the note, so on page 2 it must start at or after the note's last line.
        for (const TPageItem &item : pages[1].Items)
            if (item.Text == QLatin1String("FIM"))
                QVERIFY(item.Rect.top() >= lastBottom[1] - 1e-6);
    }

    void textBoxClipsWholeLinesOrGrows_data()
    {
        QTest::addColumn<bool>("grow");
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("height");

        // Arial 10 pt lines are about 3.94 mm high: a 10 mm box holds 2.
        QTest::newRow("fits") << false << 2 << 2 << 10.0;
        // Five paragraphs in a 10 mm box that does not grow show only the two whole lines that
        // fit, never part of a third.
        QTest::newRow("cut at the box") << false << 5 << 2 << 10.0;
        // Growing to five lines gives about 5 × 3.94 = 19.7 mm, matched within the 0.2 mm
        // tolerance checked below.
        QTest::newRow("grows") << true << 5 << 5 << 5 * 3.94;
    }

    void textBoxClipsWholeLinesOrGrows()
    {
        QFETCH(bool, grow);
        QFETCH(int, paragraphs);
        QFETCH(int, lines);
        QFETCH(double, height);

        QStringList text;
        for (int i = 0; i < paragraphs; ++i)
            text << QStringLiteral("texto %1").arg(i);
        // The CR LF pair separates paragraphs, so five paragraphs give five lines when all are
        // shown.
        TReportObject box = TextObject(0, 0, 50, 10, text.join(QStringLiteral("\r\n")));
        box.Grow = grow;
        // Even with vertical centring, every line must lie inside the item's rectangle, as the
        // loop below checks.
        box.VAlign = TVAlign::Center;
        TReportLayout layout;
        layout.Bands << Band(TBandKind::ReportTitle, 10, {box, TextObject(0, 10, 50, 5, QStringLiteral("ABAIXO"))});
        TReport report(layout);
        report.PrepareReport();
        // The box is the first object of the only band, and the test relies on it being the first
        // item on the page.
        const TPageItem &item = report.PreparedPages().first().Items.first();
        QCOMPARE(item.Lines.size(), lines);
        QVERIFY(qAbs(item.Rect.height() - height) < 0.2);
        for (const TTextLine &line : item.Lines) {
            QVERIFY(line.Top >= item.Rect.top() - 1e-6);
            QVERIFY(line.Top + line.Height <= item.Rect.bottom() + 1e-6);
        }
        // What lies below a growing box moves down with it.
        const TPageItem &below = report.PreparedPages().first().Items.at(1);
        QVERIFY(below.Rect.top() >= item.Rect.bottom() - 1e-6);
    }

    void datasetsOpenedReadFromStartAndLeftOpen()
    {
        TMemoryDataSet data = Numbered(3);
        TReport report(RowsLayout(0, 0));
        report.RegisterDataSet({QStringLiteral("mem"), &data});
        // Registering alone leaves the dataset closed; PrepareReport opens it.
        QVERIFY(!data.Active());
        report.PrepareReport();
        QVERIFY(data.Active());
        const QStringList first = PageTexts(report.PreparedPages().first());
        QVERIFY(first.contains(QStringLiteral("L1")));

        // The next run starts again from the first row, without reopening.
        report.PrepareReport();
        // OpenCount still being 1 shows the second run went back to the first row instead of
        // opening the dataset again.
        QCOMPARE(data.OpenCount, 1);
        QCOMPARE(report.PreparedPages().size(), 1);
        QCOMPARE(PageTexts(report.PreparedPages().first()), first);
    }

    void topOfPageThatCannotFitIsAnError_data()
    {
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("header");
        QTest::addColumn<bool>("headerSplits");
        QTest::addColumn<int>("headerLines"); // a growing text in the header
        QTest::addColumn<double>("footer");
        QTest::addColumn<QString>("error");

        // Printable height 277.
        QTest::newRow("page header over the footer")
            << 0.0 << 270.0 << false << 0 << 15.0
            << "o cabeçalho de página (270 mm) não cabe na página acima do rodapé (262 mm livres)";
        QTest::newRow("page header that may split") << 0.0 << 270.0 << true << 0 << 15.0
                                                    << "o cabeçalho de página (270 mm) não cabe";
        QTest::newRow("page header grown by its text") << 0.0 << 20.0 << false << 80 << 15.0
                                                       << "o cabeçalho de página (";
        QTest::newRow("title and page header together")
            << 150.0 << 120.0 << false << 0 << 15.0
            << "o título do relatório e o cabeçalho de página (270 mm) não cabem na página acima do rodapé (262 mm livres)";
        QTest::newRow("title alone") << 270.0 << 0.0 << false << 0 << 15.0 << "o título do relatório (270 mm) não cabe";
        QTest::newRow("page footer over the page") << 0.0 << 20.0 << false << 0 << 280.0
                                                   << "o rodapé de página (280 mm) é mais alto que a página (277 mm)";
        // Title and header fill page 1 exactly: the rows start on page 2.
        QTest::newRow("title and header fill page 1") << 100.0 << 162.0 << false << 0 << 15.0 << QString();
    }

    void topOfPageThatCannotFitIsAnError()
    {
        QFETCH(double, title);
        QFETCH(double, header);
        QFETCH(bool, headerSplits);
        QFETCH(int, headerLines);
        QFETCH(double, footer);
        QFETCH(QString, error);

        TMemoryDataSet data = Numbered(12);
        TReportLayout layout;
        layout.DataSets << QStringLiteral("mem");
        if (title > 0)
            layout.Bands << Band(TBandKind::ReportTitle, title, {TextObject(0, 0, 190, 5, QStringLiteral("TITULO"))});
        if (header > 0) {
            // With headerLines 0 the header still gets one line, and Grow stays off below.
            QStringList lines(qMax(1, headerLines), QStringLiteral("CABECALHO"));
            TReportObject text = TextObject(0, 0, 190, 5, lines.join(QLatin1Char('\n')));
            text.Grow = headerLines > 0;
            TReportBand band = Band(TBandKind::PageHeader, header, {text});
            band.AllowSplit = headerSplits;
            layout.Bands << band;
        }
        TReportBand master = Band(TBandKind::MasterData, 10, {TextObject(0, 0, 50, 5, QStringLiteral("L[mem.\"N\"]"))});
        master.DataSet = QStringLiteral("mem");
        layout.Bands << master << Band(TBandKind::PageFooter, footer, {TextObject(0, 0, 190, 5, QStringLiteral("P[Page#]"))});

        TReport report(layout);
        report.RegisterDataSet({QStringLiteral("mem"), &data});
        // An empty expected error marks the case that must prepare without failing.
        if (error.isEmpty()) {
            report.PrepareReport();
            const QList<TPreparedPage> &pages = report.PreparedPages();
            QCOMPARE(pages.size(), 3);
            QCOMPARE(SectionCount(pages[0], TBandKind::MasterData), 0);
            QCOMPARE(SectionCount(pages[1], TBandKind::MasterData), 10);
            for (const TPreparedPage &page : pages)
                for (const TPageSection &section : page.Sections)
                    QVERIFY(section.Kind == TBandKind::PageFooter || section.Rect.bottom() <= 297 - 10 - 15 + 1e-6);
            return;
        }
        try {
            report.PrepareReport();
            QFAIL("the report was prepared");
        } catch (const Exception &e) {
            // Every failure message starts with the common prefix and then gives the case's
            // detail, checked next.
            QVERIFY2(e.Message().startsWith(QStringLiteral("O relatório não pode ser preparado: ")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
        }
    }

    void unknownDatasetOrFieldIsAnError_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("dataset") << QStringLiteral("[outro.\"N\"]");
        QTest::newRow("field") << QStringLiteral("[mem.\"NAO_EXISTE\"]");
    }

    void unknownDatasetOrFieldIsAnError()
    {
        QFETCH(QString, text);
        TMemoryDataSet data = Numbered(1);
        TReportLayout layout;
        // The only text references either a dataset that was never registered or a field that mem
        // lacks.
        layout.Bands << Band(TBandKind::ReportTitle, 10, {TextObject(0, 0, 50, 5, text)});
        TReport report(layout);
        report.RegisterDataSet({QStringLiteral("mem"), &data});
        QVERIFY_THROWS_EXCEPTION(Exception, report.PrepareReport());
    }
};

PRAVIK_TEST_MAIN(TestPreparation)
#include "tst_preparation.moc"
