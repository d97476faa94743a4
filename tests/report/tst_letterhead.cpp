/*
 * Builds reports whose layout names only a letterhead variant and checks where the logo, header,
 * footer and page number land on the prepared pages. The settings rows come from three sources:
 * TMemoryDataSet rows made by Config, a TQuery on a test database, and the program's data module
 * after WireProgram, which the report finds without any dataset being registered. ItemOf searches
 * a prepared page for the first item of a given kind whose text starts with a given prefix, and
 * most checks compare that item's rectangle with fixed boxes.
 */
#include "connection.h"
#include "layoutloader.h"
#include "memorydataset.h"
#include "numberformat.h"
#include "query.h"
#include "report.h"
#include "testdatabase.h"
#include "testmain.h"
#include "untModulo.h"
#include "wiring.h"

#include <QBuffer>
#include <QImage>

// The letterhead in both variants, from the shipped settings row and from
// rows made in the test.
class TestLetterhead : public QObject
{
    Q_OBJECT

    static QByteArray Png(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Builds one row with code 1, the given header, a fixed footer text and the logo value, which
    // may be bytes, empty or null.
    static TMemoryDataSet Config(const QVariant &logo, const QString &header = QStringLiteral("Cabeçalho"))
    {
        return TMemoryDataSet({QStringLiteral("CON_COD__"), QStringLiteral("CON_CAB__"), QStringLiteral("CON_ROD__"),
                               QStringLiteral("CON_LOG__")},
                              {{1, header, QStringLiteral("Rodapé"), logo}});
    }

    static TReportLayout Layout(const QString &letterhead, const QString &extra = QString())
    {
        // extra is pasted raw after the letterhead entry, so it must start with a comma for the
        // result to stay valid JSON.
        return ParseLayout(QStringLiteral("{\"name\": \"T\", \"letterhead\": \"%1\" %2}").arg(letterhead, extra).toUtf8());
    }

    static const TPageItem *ItemOf(const TPreparedPage &page, TItemKind kind, const QString &startsWith = QString())
    {
        // An empty prefix matches any text; the returned pointer refers into page.Items and is
        // valid only while that page exists.
        for (const TPageItem &item : page.Items)
            if (item.Kind == kind && item.Text.startsWith(startsWith))
                return &item;
        return nullptr;
    }

private slots:
    void initTestCase() { UseDecimalComma(); }

    void logoFitsAtTopLeft_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QVariant>("logo");
        QTest::addColumn<QRectF>("expected");

        // Boxes: 39 x 31 (full), 29 x 21 (first page), at the margin.
        QTest::newRow("wide, full") << "plan" << QVariant(Png(400, 100)) << QRectF(10, 10, 39, 9.75);
        // Logos are scaled by a single factor to fit their box: 400 × 100 into 39 × 31 takes
        // 39/400, giving 39 × 9.75, and 100 × 400 takes 31/400, giving 7.75 × 31.
        QTest::newRow("tall, full") << "consultation" << QVariant(Png(100, 400)) << QRectF(10, 10, 7.75, 31);
        // In the 29 × 21 box, 290 × 10 scales by 0.1 to 29 × 1, and 10 × 210 scales by 0.1 to 1 ×
        // 21.
        QTest::newRow("wide, first page") << "firstPage" << QVariant(Png(290, 10)) << QRectF(10, 10, 29, 1);
        QTest::newRow("tall, first page") << "firstPage" << QVariant(Png(10, 210)) << QRectF(10, 10, 1, 21);
        // Empty bytes, a null value and unreadable bytes each still produce a picture item, placed
        // at the margin with zero size.
        QTest::newRow("empty") << "growth" << QVariant(QByteArray()) << QRectF(10, 10, 0, 0);
        QTest::newRow("no value") << "growth" << QVariant() << QRectF(10, 10, 0, 0);
        QTest::newRow("not an image") << "plan" << QVariant(QByteArray("não é imagem")) << QRectF(10, 10, 0, 0);
    }

    void logoFitsAtTopLeft()
    {
        QFETCH(QString, variant);
        QFETCH(QVariant, logo);
        QFETCH(QRectF, expected);

        TMemoryDataSet config = Config(logo);
        TReport report(Layout(variant));
        report.RegisterDataSet({QStringLiteral("qryConfig"), &config});
        report.PrepareReport();
        const TPageItem *picture = ItemOf(report.PreparedPages().first(), TItemKind::Picture);
        QVERIFY(picture);
        // The top-left corner must match exactly, but width and height only within 0.01, since the
        // scaling leaves fractions.
        QCOMPARE(picture->Rect.topLeft(), expected.topLeft());
        QVERIFY2(qAbs(picture->Rect.width() - expected.width()) < 0.01 && qAbs(picture->Rect.height() - expected.height()) < 0.01,
                 qPrintable(QStringLiteral("%1 x %2").arg(picture->Rect.width()).arg(picture->Rect.height())));
        // The rest prints as usual.
        QVERIFY(ItemOf(report.PreparedPages().first(), TItemKind::Text, QStringLiteral("Cabeçalho")));
    }

    void shippedRowThroughTheDataModule()
    {
        // The data module's settings query, closed, is found under its user
        // name once the program is wired, opened, and left open.
        WireProgram();
        TestDatabase db;
        frmModulo = new TfrmModulo(db.ProgramPath());
        frmModulo->BancoDados.SetParams(db.Params());
        // No dataset is registered here: the report finds qryConfig in the data module by that
        // name and leaves it open afterwards.
        TReport report(Layout(QStringLiteral("consultation")));
        report.PrepareReport();
        QVERIFY(frmModulo->qryConfig.Active());

        const TPreparedPage &page = report.PreparedPages().first();
        const TPageItem *picture = ItemOf(page, TItemKind::Picture);
        QVERIFY(picture && !picture->Image.isNull());
        QCOMPARE(picture->Rect.topLeft(), QPointF(10, 10));
        // The shipped logo's size is not fixed here, so only its fit is checked: it must lie
        // inside 39 × 31 and touch one side of the box.
        QVERIFY(picture->Rect.width() <= 39.001 && picture->Rect.height() <= 31.001);
        QVERIFY(qAbs(picture->Rect.width() - 39) < 0.01 || qAbs(picture->Rect.height() - 31) < 0.01);

        const TPageItem *header = ItemOf(page, TItemKind::Text, QStringLiteral("Consultório de Nutrição"));
        QVERIFY(header);
        // The header box starts to the right of the logo box and has the same height of 31; its CR
        // LF gives two lines.
        QCOMPARE(header->Rect, QRectF(51, 10, 148, 31));
        QCOMPARE(header->Lines.size(), 2);
        QCOMPARE(header->Lines.first().Text, QStringLiteral("Consultório de Nutrição"));
        const TPageItem *footer = ItemOf(page, TItemKind::Text, QStringLiteral("Rua das Palmeiras"));
        QVERIFY(footer);
        // The footer spans the 190 width between the margins and ends 10 above the 297 page
        // bottom, which puts its top at 271.
        QCOMPARE(footer->Rect, QRectF(10, 297 - 10 - 16, 190, 16));
        delete frmModulo;
    }

    void headerTextCutAtItsBox_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<double>("boxHeight");
        QTest::addColumn<QString>("extra");
        QTest::newRow("full") << "consultation" << 31.0 << QString();
        QTest::newRow("first page") << "firstPage" << 21.0 << QString();
    }

    void headerTextCutAtItsBox()
    {
        QFETCH(QString, variant);
        QFETCH(double, boxHeight);

        TestDatabase db;
        QStringList lines;
        for (int i = 1; i <= 12; ++i)
            lines << QStringLiteral("Linha %1").arg(i);
        // The twelve lines are joined in SQL with CR and LF characters, and the last line gets 300
        // x characters after a space, so the text overflows both box heights.
        db.Exec(QStringLiteral("UPDATE CONFIGURACOES SET CON_CAB__ = '%1 %2'")
                    .arg(lines.join(QStringLiteral("' || ASCII_CHAR(13) || ASCII_CHAR(10) || '")), QString(300, QLatin1Char('x'))));
        TConnection connection(QStringLiteral("tst"));
        connection.SetParams(db.Params());
        // A separate connection and query are registered explicitly under the settings name, so
        // the data module takes no part in this test.
        TQuery config(&connection, QStringLiteral("SELECT * FROM CONFIGURACOES"));

        TReport report(Layout(variant));
        report.RegisterDataSet({QStringLiteral("qryConfig"), &config});
        report.PrepareReport();
        const TPreparedPage &page = report.PreparedPages().first();
        const TPageItem *header = ItemOf(page, TItemKind::Text, QStringLiteral("Linha 1"));
        QVERIFY(header);
        // The box keeps its fixed height: lines that do not fit are dropped, fewer than 12 remain,
        // and each kept line lies fully inside the box within 1e-6.
        QCOMPARE(header->Rect.height(), boxHeight);
        QVERIFY(!header->Lines.isEmpty());
        QCOMPARE(header->Lines.first().Text, QStringLiteral("Linha 1"));
        QVERIFY(header->Lines.size() < 12);
        for (const TTextLine &line : header->Lines) {
            QVERIFY(line.Top >= header->Rect.top() - 1e-6);
            QVERIFY(line.Top + line.Height <= header->Rect.bottom() + 1e-6);
        }
        // The band does not grow with it.
        QVERIFY(page.Sections.first().Rect.height() < boxHeight + 4);

        // A long single line wraps at the box width.
        db.Exec(QStringLiteral("UPDATE CONFIGURACOES SET CON_CAB__ = '%1'").arg(QStringLiteral("palavra ").repeated(20)));
        // The query is closed so that the next PrepareReport reads the updated row; twenty copies
        // of 'palavra ' must wrap into several lines, each starting inside the box.
        config.Close();
        report.PrepareReport();
        const TPageItem *wrapped = ItemOf(report.PreparedPages().first(), TItemKind::Text, QStringLiteral("palavra"));
        QVERIFY(wrapped && wrapped->Lines.size() > 1);
        for (const TTextLine &line : wrapped->Lines)
            QVERIFY(line.X >= wrapped->Rect.left() && line.X < wrapped->Rect.right());
    }

    void firstPageLetterheadOverThreePages()
    {
        TMemoryDataSet config = Config(Png(50, 50));
        TMemoryDataSet foods({QStringLiteral("ITE_DES__")});
        for (int i = 0; i < 158; ++i)
            foods.AddRow({QStringLiteral("Alimento %1").arg(i)});
        TReport report(Layout(QStringLiteral("firstPage"),
                              QStringLiteral(", \"datasets\": [\"qryAlimentos\"], \"bands\": [{\"type\": \"masterData\", \"height\": 3.5, "
                                             "\"dataset\": \"qryAlimentos\", \"objects\": [{\"text\": \"[qryAlimentos.\\\"ITE_DES__\\\"]\", "
                                             "\"width\": 100, \"height\": 3.5, \"font\": {\"size\": 8}}]}]")));
        report.RegisterDataSet({QStringLiteral("qryConfig"), &config});
        report.RegisterDataSet({QStringLiteral("qryAlimentos"), &foods});
        report.PrepareReport();
        const QList<TPreparedPage> &pages = report.PreparedPages();
        QCOMPARE(pages.size(), 3);
        for (int p = 0; p < 3; ++p) {
            const bool first = p == 0;
            QCOMPARE(ItemOf(pages[p], TItemKind::Picture) != nullptr, first);
            QCOMPARE(ItemOf(pages[p], TItemKind::Text, QStringLiteral("Cabeçalho")) != nullptr, first);
            QCOMPARE(ItemOf(pages[p], TItemKind::Text, QStringLiteral("Rodapé")), nullptr);
            // The page number is found by its fixed rectangle at the lower right, 12 × 4 with its
            // top at 297 − 10 − 4.5 = 282.5, and on every page it must read p + 1 in italic.
            const TPageItem *number = nullptr;
            for (const TPageItem &item : pages[p].Items)
                if (item.Kind == TItemKind::Text && item.Rect == QRectF(188, 297 - 10 - 4.5, 12, 4))
                    number = &item;
            QVERIFY(number);
            QCOMPARE(number->Text, QString::number(p + 1));
            QVERIFY(number->Font.Italic);
        }
    }
};

PRAVIK_TEST_MAIN(TestLetterhead)
#include "tst_letterhead.moc"
