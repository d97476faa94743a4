/*
 * Checks the Get energy tables for boys and girls in three layers: the table rows themselves, the
 * cell list CelulasTabelaGet builds from a table and a rectangle, and the image DesenhaTabelaGet
 * paints into that rectangle. Helpers in the anonymous namespace pick a table by sex letter, find
 * a cell by row and column, and count the pixels inside a cell's frame that pass a test. The
 * drawing test builds the cells for the same rectangle it paints into, so each cell's area points
 * at the pixels painted for it.
 */
#include "testmain.h"
#include "desenhotabelaget.h"

#include <QImage>
#include <QPainter>

namespace {

// Only "M" selects the male table; "F" and any other text give the female one.
const TTabelaGet &Tabela(const QString &sexo)
{
    return sexo == "M" ? TabelaGetMasculino : TabelaGetFeminino;
}

// Linear search by row and column; a cell that isn't there stops the whole run through qFatal
// instead of failing one case, so the function never returns without a cell.
const TCelulaGet &Celula(const QList<TCelulaGet> &celulas, int linha, int coluna)
{
    for (const TCelulaGet &c : celulas)
        if (c.Linha == linha && c.Coluna == coluna)
            return c;
    qFatal("no cell at row %d, column %d", linha, coluna);
}

// Pixels inside a cell, one unit clear of its frame, that pass `teste`.
template <class Teste>
int Pixels(const QImage &imagem, const QRectF &area, Teste teste)
{
    int n = 0;
    // The rectangle shrinks by one on the top and left and by two on the bottom and right, since
    // QRect's right() is left + width - 1. For example, a cell 10 wide at x 10 gives columns 11 to
    // 17, which keeps the count off the frame lines.
    const QRect r = area.toRect().adjusted(1, 1, -2, -2);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += teste(imagem.pixelColor(x, y));
    return n;
}

int PixelsDaCor(const QImage &imagem, const QRectF &area, const QColor &cor)
{
    // Exact colour match, so glyph edges blended with the background by antialiasing are not
    // counted.
    return Pixels(imagem, area, [&](const QColor &p) { return p == cor; });
}

} // namespace

class TestTabelaGet : public QObject
{
    Q_OBJECT

private slots:
    void sexos_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::newRow("boys") << "M";
        QTest::newRow("girls") << "F";
    }

    // A mistyped figure shows as a row out of order.
    void tabela_data() { sexos_data(); }
    // Row i must be age i + 3, so the tables start at 3 years with one row per year. Energy must
    // rise strictly across the activity levels, weight must rise strictly from one age to the
    // next, and height must never fall.
    void tabela()
    {
        QFETCH(QString, sexo);
        const TTabelaGet &t = Tabela(sexo);
        for (size_t i = 0; i < t.size(); ++i) {
            QCOMPARE(t[i].Idade, int(i) + 3);
            for (int n = 1; n < NiveisAtividade; ++n)
                QVERIFY(t[i].Energia[n - 1] < t[i].Energia[n]);
            if (i > 0) {
                QVERIFY(t[i].Peso > t[i - 1].Peso);
                // Height may repeat between two ages, hence >= and not >.
                QVERIFY(t[i].Altura >= t[i - 1].Altura);
            }
        }
    }

    void textos_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QStringList>("textos");
        // The row number is the table index plus the two header rows, so row 2 is age 3 and row 17
        // is age 18. Figures use a decimal comma, weight keeps one decimal even when it ends in 0
        // ("51,0"), and height keeps two ("1,60").
        QTest::newRow("boys, 3 years") << "M" << 2 << QStringList{"3", "14,3", "0,95", "1162", "1324", "1485", "1683"};
        QTest::newRow("boys, a weight ending in 0") << "M" << 13 << QStringList{"14", "51,0", "1,64", "2090", "2459", "2829", "3283"};
        QTest::newRow("boys, 18 years") << "M" << 17 << QStringList{"18", "67,2", "1,76", "2383", "2823", "3263", "3804"};
        QTest::newRow("girls, 3 years") << "F" << 2 << QStringList{"3", "13,9", "0,94", "1080", "1243", "1395", "1649"};
        QTest::newRow("girls, a height ending in 0") << "F" << 13 << QStringList{"14", "49,4", "1,60", "1718", "2036", "2334", "2831"};
        QTest::newRow("girls, 18 years") << "F" << 17 << QStringList{"18", "56,2", "1,63", "1690", "2024", "2336", "2858"};
    }
    void textos()
    {
        QFETCH(QString, sexo);
        QFETCH(int, linha);
        QFETCH(QStringList, textos);
        const QList<TCelulaGet> celulas = CelulasTabelaGet(Tabela(sexo), QRectF(0, 0, 630, 370));
        // Seven columns: age, weight, height and the four activity levels.
        for (int c = 0; c < 7; ++c)
            QCOMPARE(Celula(celulas, linha, c).Texto, textos[c]);
    }

    // The header: the title over the four energy columns, grey and empty
    // above the others, the heads in two lines of capitals.
    void cabecalho()
    {
        const QList<TCelulaGet> celulas = CelulasTabelaGet(TabelaGetMasculino, QRectF(0, 0, 630, 370));
        const TCelulaGet &vazio = Celula(celulas, 0, 0);
        // Header row 0 holds a grey, empty cell spanning columns 0 to 2 and the title spanning
        // columns 3 to 6.
        QCOMPARE(vazio.Colunas, 3);
        QVERIFY(vazio.Texto.isEmpty());
        QCOMPARE(vazio.Fundo, CoresTabelaGet::Vazio);
        const TCelulaGet &titulo = Celula(celulas, 0, 3);
        QCOMPARE(titulo.Colunas, 4);
        QCOMPARE(titulo.Texto, "NECESSIDADE ENERGÉTICA ESTIMADA (KCAL/DIA)");
        // The title's left and right edges must line up with the heads of columns 3 and 6 below
        // it.
        QCOMPARE(titulo.Area.left(), Celula(celulas, 1, 3).Area.left());
        QCOMPARE(titulo.Area.right(), Celula(celulas, 1, 6).Area.right());
        const QStringList cabecas{"IDADE\n(ANOS)", "PESO\n(KG)",  "ALTURA\n(M)",     "NAF\nSEDENTÁRIO",
                                  "NAF\nPOUCO ATIVO", "NAF\nATIVO", "NAF\nMUITO ATIVO"};
        for (int c = 0; c < 7; ++c) {
            const TCelulaGet &cabeca = Celula(celulas, 1, c);
            QCOMPARE(cabeca.Texto, cabecas[c]);
            QVERIFY(cabeca.Fonte.bold());
            QCOMPARE(cabeca.Cor, QColor(Qt::white));
        }
    }

    // Rendered as the windows show it: every pixel covered, the header dark
    // blue, the red cell at 3 years sedentary with white figures and only
    // there, dark figures on light blue elsewhere.
    void desenho_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<QSize>("tamanho");
        QTest::newRow("boys") << "M" << QSize(630, 370);
        // The girls' table is drawn one pixel wider and one shorter than the boys', so the no-hole
        // check also runs on odd dimensions.
        QTest::newRow("girls") << "F" << QSize(631, 369);
    }
    void desenho()
    {
        QFETCH(QString, sexo);
        QFETCH(QSize, tamanho);
        QImage imagem(tamanho, QImage::Format_ARGB32);
        // Starting fully transparent means any pixel the painter leaves untouched keeps alpha 0,
        // which the loop below catches.
        imagem.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it ends before the image's pixels are
            // read.
            QPainter painter(&imagem);
            DesenhaTabelaGet(painter, Tabela(sexo), imagem.rect());
        }
        // The cells are built for the same rectangle that was painted, so their areas match the
        // pixels.
        const QList<TCelulaGet> celulas = CelulasTabelaGet(Tabela(sexo), imagem.rect());

        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                QVERIFY2(qAlpha(imagem.pixel(x, y)) == 255, qPrintable(QString("hole at %1,%2").arg(x).arg(y)));

        const QRectF titulo = Celula(celulas, 0, 3).Area;
        // Sampled 3 units in from the title's left edge at mid-height, off the frame line.
        const QColor cabecalho = imagem.pixelColor(int(titulo.left()) + 3, int(titulo.center().y()));
        QCOMPARE(cabecalho, CoresTabelaGet::Cabecalho);
        // "Dark blue" here means blue more than twice red and lightness under 80.
        QVERIFY(cabecalho.blue() > 2 * cabecalho.red() && cabecalho.lightness() < 80);
        QVERIFY(PixelsDaCor(imagem, titulo, Qt::white) > 50); // the title's letters

        // Row 2, column 3 is 3 years, sedentary.
        const QRectF vermelho = Celula(celulas, 2, 3).Area;
        QCOMPARE(imagem.pixelColor(int(vermelho.left()) + 3, int(vermelho.center().y())), QColor(Qt::red));
        QVERIFY(PixelsDaCor(imagem, vermelho, Qt::white) > 10);
        for (int c = 0; c < 7; ++c) {
            if (c == 3)
                continue;
            const QRectF area = Celula(celulas, 2, c).Area;
            // Sampled 2 units in from the cell's top-left corner, past the frame.
            QCOMPARE(imagem.pixelColor(int(area.left()) + 2, int(area.top()) + 2), CoresTabelaGet::Celula);
            QCOMPARE(PixelsDaCor(imagem, area, Qt::red), 0);
        }
        // Row 17, column 3 is the last age, 18 years, sedentary.
        const QRectF ultima = Celula(celulas, 17, 3).Area;
        QCOMPARE(imagem.pixelColor(int(ultima.left()) + 3, int(ultima.center().y())), CoresTabelaGet::Celula);
        // Dark figures: the strokes of antialiased text are dark, not all of
        // them exactly the text colour.
        QVERIFY(Pixels(imagem, ultima, [](const QColor &p) { return p.lightness() < 100; }) > 10);
        // The frame between two figure cells, one unit wide.
        QCOMPARE(imagem.pixelColor(int(ultima.left()) - 1, int(ultima.center().y())), CoresTabelaGet::Moldura);
        // Frame colour one unit left of the cell and cell colour two units left proves the frame
        // is exactly one unit wide.
        QCOMPARE(imagem.pixelColor(int(ultima.left()) - 2, int(ultima.center().y())), CoresTabelaGet::Celula);
    }
};

PRAVIK_TEST_MAIN(TestTabelaGet)
#include "tst_tabelaget.moc"
