/*
 * Checks the built-in reference tables and the routine that fills a chart from them. The tables
 * must have 230 rows, with months 0 to 24 and then 24 to 228, and rising percentiles.
 * MontaGraficoIMC must put each percentile into its own series of the first nine and colour them.
 * It picks the boys' set only for the exact text "MASCULINO", appends without clearing, and leaves
 * other series, the title and the axes alone. It throws before touching anything when the chart
 * lacks nine line series.
 */
#include "testmain.h"
#include "errors.h"
#include "graficoimc.h"
#include "referenciaoms.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>

namespace {

// A chart as the growth-chart window holds it: nine empty line series.
struct GraficoDeTeste
{
    QChart chart;
    QList<QLineSeries *> series;

    // The chart takes ownership of each series it is given; the list only keeps pointers in the
    // order added, so index s is the chart's s-th series.
    explicit GraficoDeTeste(int quantas = PercentisOMS)
    {
        for (int s = 0; s < quantas; ++s) {
            series.append(new QLineSeries);
            chart.addSeries(series.last());
        }
    }
};

const TTabelaOMS &Tabela(const QString &sexo)
{
    // Any text other than "M" selects the girls' table.
    return sexo == "M" ? ReferenciaOMSMasculino : ReferenciaOMSFeminino;
}

} // namespace

class TestGraficoIMC : public QObject
{
    Q_OBJECT

private slots:
    // The rows of the table that show its shape: first and last months, both
    // rows of month 24, the change of source at 60/61, and month 120.
    void linhasConhecidas_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("valores");
        // Rows are numbered from 1: row n is month n-1 up to row 25, and rows 25 and 26 are both
        // month 24. After that, row n is month n-2, so row 230 is month 228.
        QTest::newRow("M 1") << "M" << 1 << 0 << "10.1 11.3 11.5 11.9 12.2 13.4 14.8 16.1 18.3";
        QTest::newRow("M 25") << "M" << 25 << 24 << "12.6 13.7 13.9 14.3 14.5 15.7 17.1 18.3 20.4";
        QTest::newRow("M 26") << "M" << 26 << 24 << "12.8 13.9 14.2 14.5 14.8 16.0 17.4 18.7 20.8";
        QTest::newRow("M 62") << "M" << 62 << 60 << "11.9 13.0 13.3 13.6 13.9 15.2 16.7 18.1 20.5";
        QTest::newRow("M 63") << "M" << 63 << 61 << "12.0 13.1 13.4 13.8 14.0 15.3 16.7 18.1 20.4";
        QTest::newRow("M 122") << "M" << 122 << 120 << "12.7 13.9 14.1 14.6 14.9 16.4 18.6 21.0 26.6";
        QTest::newRow("M 230") << "M" << 230 << 228 << "15.7 17.8 18.2 19.0 19.5 22.2 25.6 29.1 36.1";
        QTest::newRow("F 1") << "F" << 1 << 0 << "10.0 11.2 11.5 11.8 12.1 13.3 14.7 15.9 17.8";
        QTest::newRow("F 25") << "F" << 25 << 24 << "12.1 13.2 13.5 13.9 14.1 15.4 16.9 18.2 20.5";
        QTest::newRow("F 26") << "F" << 26 << 24 << "12.3 13.5 13.7 14.1 14.4 15.7 17.2 18.5 20.8";
        QTest::newRow("F 62") << "F" << 62 << 60 << "11.6 12.8 13.1 13.5 13.8 15.3 17.0 18.6 21.3";
        QTest::newRow("F 63") << "F" << 63 << 61 << "11.7 12.9 13.1 13.5 13.8 15.2 16.9 18.6 21.6";
        QTest::newRow("F 122") << "F" << 122 << 120 << "12.3 13.6 13.9 14.4 14.8 16.6 19.1 22.1 29.1";
        QTest::newRow("F 230") << "F" << 230 << 228 << "14.6 16.7 17.2 18.0 18.6 21.4 25.1 29.0 36.9";
    }
    void linhasConhecidas()
    {
        QFETCH(QString, sexo);
        QFETCH(int, linha);
        QFETCH(int, mes);
        QFETCH(QString, valores);
        // linha - 1 turns the 1-based row number into the table's index.
        const TLinhaOMS &l = Tabela(sexo)[linha - 1];
        QCOMPARE(l.Mes, mes);
        QList<double> esperados;
        for (const QString &v : valores.split(' '))
            esperados.append(v.toDouble());
        QCOMPARE(QList<double>(l.Percentis.begin(), l.Percentis.end()), esperados);
    }

    void formaDaTabela_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::newRow("boys") << "M";
        QTest::newRow("girls") << "F";
    }
    void formaDaTabela()
    {
        QFETCH(QString, sexo);
        const TTabelaOMS &tabela = Tabela(sexo);

        QList<int> mesesEsperados;
        // Months 0 to 24 give 25 rows and months 24 to 228 give 205 more, 230 in all, with 24
        // listed twice.
        for (int m = 0; m <= 24; ++m)
            mesesEsperados.append(m);
        for (int m = 24; m <= 228; ++m)
            mesesEsperados.append(m);
        QList<int> meses;
        for (const TLinhaOMS &l : tabela)
            meses.append(l.Mes);
        QCOMPARE(meses, mesesEsperados);

        // Each row's nine percentiles must rise strictly from first to last.
        for (int r = 0; r < LinhasOMS; ++r)
            for (int p = 1; p < PercentisOMS; ++p)
                QVERIFY2(tabela[r].Percentis[p - 1] < tabela[r].Percentis[p],
                         qPrintable(QString("row %1 percentile %2").arg(r + 1).arg(p)));

        // The curves step up at 24 months: the height-based row lies above
        // the length-based one in every percentile.
        for (int p = 0; p < PercentisOMS; ++p)
            QVERIFY(tabela[25].Percentis[p] > tabela[24].Percentis[p]);
    }

    void escolheOSexo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<QPointF>("primeiraMediana");
        QTest::addColumn<QPointF>("ultimaMediana");
        QTest::newRow("MASCULINO") << "MASCULINO" << "M" << QPointF(0, 13.4) << QPointF(228, 22.2);
        QTest::newRow("FEMININO") << "FEMININO" << "F" << QPointF(0, 13.3) << QPointF(228, 21.4);
        // Only the exact word "MASCULINO" chooses boys: "M", lower case, empty and a trailing
        // blank all fall back to the girls' curves.
        QTest::newRow("M") << "M" << "F" << QPointF(0, 13.3) << QPointF(228, 21.4);
        QTest::newRow("lower case") << "masculino" << "F" << QPointF(0, 13.3) << QPointF(228, 21.4);
        QTest::newRow("empty") << "" << "F" << QPointF(0, 13.3) << QPointF(228, 21.4);
        QTest::newRow("blank after") << "MASCULINO " << "F" << QPointF(0, 13.3) << QPointF(228, 21.4);
    }
    void escolheOSexo()
    {
        QFETCH(QString, texto);
        QFETCH(QString, sexo);
        QFETCH(QPointF, primeiraMediana);
        QFETCH(QPointF, ultimaMediana);
        GraficoDeTeste g;
        MontaGraficoIMC(texto, &g.chart);

        // Series 5 is the sixth curve, the "50%" one in the legend order.
        const QList<QPointF> mediana = g.series[5]->points();
        QCOMPARE(mediana.first(), primeiraMediana);
        QCOMPARE(mediana.last(), ultimaMediana);
        // Every series carries its own percentile of the chosen set, row by row.
        const TTabelaOMS &tabela = Tabela(sexo);
        for (int s = 0; s < PercentisOMS; ++s) {
            const QList<QPointF> pontos = g.series[s]->points();
            // Each series gets one point per table row, at that row's month and its own
            // percentile.
            QCOMPARE(pontos.size(), LinhasOMS);
            for (int r = 0; r < LinhasOMS; ++r)
                QCOMPARE(pontos[r], QPointF(tabela[r].Mes, tabela[r].Percentis[s]));
        }
    }

    void pontosECores()
    {
        GraficoDeTeste g;
        MontaGraficoIMC("MASCULINO", &g.chart);
        // Expected colour of each series by index, as ARGB values.
        const QList<QRgb> cores = {0xFFFF0000, 0xFF0000FF, 0xFF008000, 0xFF000000, 0xFFFFFF00,
                                   0xFF00FF00, 0xFFFF00FF, 0xFF008080, 0xFF00FFFF};
        for (int s = 0; s < PercentisOMS; ++s) {
            const QList<QPointF> pontos = g.series[s]->points();
            // 230 points, one per table row.
            QCOMPARE(pontos.size(), 230);
            // Kept in the order added: two points at 24 months, the step.
            QCOMPARE(pontos[24].x(), 24.0);
            QCOMPARE(pontos[25].x(), 24.0);
            QVERIFY(pontos[25].y() > pontos[24].y());
            QCOMPARE(g.series[s]->color().rgba(), cores[s]);
        }
    }

    void nuncaLimpa()
    {
        GraficoDeTeste g;
        MontaGraficoIMC("FEMININO", &g.chart);
        // A second call on the same chart appends the same 230 points again.
        MontaGraficoIMC("FEMININO", &g.chart);
        for (QLineSeries *serie : g.series) {
            const QList<QPointF> pontos = serie->points();
            QCOMPARE(pontos.size(), 460);
            // The second half repeats the first exactly, so nothing was cleared in between.
            QCOMPARE(pontos.mid(230), pontos.mid(0, 230));
        }
    }

    void naoTocaNoResto()
    {
        // Eleven series: the routine should touch only the first nine, leaving series 9's point
        // and colour, series 10, the title and the axes as set.
        GraficoDeTeste g(11);
        g.series[9]->append(1, 1);
        g.series[9]->setColor(Qt::darkGray);
        g.chart.setTitle("OMS - IMC x IDADE");
        MontaGraficoIMC("MASCULINO", &g.chart);
        QCOMPARE(g.series[9]->points(), QList<QPointF>({QPointF(1, 1)}));
        QCOMPARE(g.series[9]->color(), QColor(Qt::darkGray));
        QVERIFY(g.series[10]->points().isEmpty());
        QCOMPARE(g.chart.title(), "OMS - IMC x IDADE");
        QVERIFY(g.chart.axes().isEmpty());
        QCOMPARE(g.series[0]->points().size(), 230);
    }

    // Nine series are the routine's contract; a chart without them is left
    // as it was and the error says why.
    void graficoSemAsNoveSeries_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("dispersao");
        // Eight line series, none at all, and eight lines followed by a scatter series as the
        // ninth.
        QTest::newRow("eight series") << 8 << false;
        QTest::newRow("no series") << 0 << false;
        QTest::newRow("ninth is not a line") << 8 << true;
    }
    void graficoSemAsNoveSeries()
    {
        QFETCH(int, linhas);
        QFETCH(bool, dispersao);
        GraficoDeTeste g(linhas);
        if (dispersao)
            g.chart.addSeries(new QScatterSeries); // an XY series, but not a line
        // The error is raised before any series is filled, so even the eight line series stay
        // empty.
        QVERIFY_THROWS_EXCEPTION(Exception, MontaGraficoIMC("MASCULINO", &g.chart));
        for (QLineSeries *serie : g.series)
            QVERIFY(serie->points().isEmpty());
    }
};

PRAVIK_TEST_MAIN(TestGraficoIMC)
#include "tst_graficoimc.moc"
