#include "graficosdados.h"
#include "graficosfixture.h"
#include "pdfexport.h"
#include "testmain.h"

#include <QProcess>
#include <QTemporaryDir>

// The growth report over the database's reference rows, prepared as the
// print-options window prepares it and written as PDF, read back with
// poppler's tools.
class TestRelatorioIMC : public TesteDeGraficos
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QString PaginaDoPdf(const QString &caminho)
    {
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {caminho});
        pdfinfo.waitForFinished(60000);
        return QString::fromUtf8(pdfinfo.readAllStandardOutput());
    }

    static QList<const TPageItem *> Curvas(const TPreparedPage &page)
    {
        QList<const TPageItem *> curvas;
        for (const TPageItem &item : page.Items)
            if (item.Kind == TItemKind::Polyline && item.ChartPart)
                curvas << &item;
        return curvas;
    }

    // Prepares the report for one sex, writes it as PDF and returns the
    // PDF's text; pages and curves stay in `dados`.
    QString ImprimePdf(TGraficosDados &dados, const QString &sexo, const QString &arquivo)
    {
        dados.AbreReferencia(sexo);
        dados.RelatorioIMC.PrepareReport();
        const QString path = m_dir.filePath(arquivo);
        if (!ExportPdf(dados.RelatorioIMC.PreparedPages(), path))
            return QStringLiteral("<export failed>");
        return TextoDoPdf(path);
    }

private slots:
    void onePageLandscapeWithLetterheadTitleAxesAndLegend_data()
    {
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<double>("medianaAoNascer");
        QTest::newRow("boys") << "MASCULINO" << 13.4;
        QTest::newRow("girls") << "FEMININO" << 13.3;
    }
    void onePageLandscapeWithLetterheadTitleAxesAndLegend()
    {
        QFETCH(QString, sexo);
        QFETCH(double, medianaAoNascer);
        TGraficosDados dados(&frmModulo->BancoDados);
        const QString texto = ImprimePdf(dados, sexo, QStringLiteral("imc.pdf"));

        QCOMPARE(dados.RelatorioIMC.ReportName(), QStringLiteral("Gráfico IMC"));
        QCOMPARE(dados.qryGraficoP.FieldByName(QStringLiteral("OMS_P06__")).toDouble(), medianaAoNascer);
        const QList<TPreparedPage> &pages = dados.RelatorioIMC.PreparedPages();
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().Landscape);
        QVERIFY(PaginaDoPdf(m_dir.filePath(QStringLiteral("imc.pdf"))).contains(QLatin1String("842 x 595 pts")));

        // Nine curves, one point per row of the sex, in distinct colours.
        const QList<const TPageItem *> curvas = Curvas(pages.first());
        QCOMPARE(curvas.size(), 9);
        QSet<QRgb> cores;
        for (const TPageItem *curva : curvas) {
            QCOMPARE(curva->Points.size(), dados.qryGraficoP.RecordCount());
            cores << curva->Color.rgb();
        }
        QCOMPARE(cores.size(), 9);

        // The title on one line, the letterhead of the settings row, the
        // axis titles and the nine legend entries, all as text.
        const QStringList esperados = QStringList{QStringLiteral("ACOMPANHAMENTO GRÁFICO - IMC x IDADE (OMS)"),
                                                  QStringLiteral("Consultório de Nutrição"),
                                                  QStringLiteral("Rua das Palmeiras, 120 - Centro"),
                                                  QStringLiteral("IDADE (MESES)"), QStringLiteral("IMC")}
            + Legendas();
        for (const QString &esperado : esperados)
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" not in:\n") + texto));
        QCOMPARE(texto.count(QLatin1Char('\f')), 1);
    }

    // Each point stands at its row's age in months, not at its row's
    // position: without the rows of months 1 to 11 the curve jumps from
    // birth to the first birthday.
    void pointsStandAtTheirMonths()
    {
        m_db->Exec(QStringLiteral("DELETE FROM OMS WHERE OMS_SEX__ = 'F' AND OMS_IDA__ BETWEEN 1 AND 11"));
        TGraficosDados dados(&frmModulo->BancoDados);
        ImprimePdf(dados, QStringLiteral("FEMININO"), QStringLiteral("meses.pdf"));
        QCOMPARE(dados.qryGraficoP.RecordCount(), 229 - 11);
        const QList<const TPageItem *> curvas = Curvas(dados.RelatorioIMC.PreparedPages().first());
        QCOMPARE(curvas.size(), 9);
        const QPolygonF &pontos = curvas[5]->Points;
        QCOMPARE(pontos.size(), 218);
        // The axis runs from 0 to 228 months.
        const double inicio = pontos.first().x();
        const double largura = pontos.last().x() - inicio;
        QVERIFY(largura > 150);
        dados.qryGraficoP.First();
        for (const QPointF &ponto : pontos) {
            const int mes = dados.qryGraficoP.FieldByName(QStringLiteral("OMS_IDA__")).toInt();
            QVERIFY2(qAbs(ponto.x() - (inicio + largura * mes / 228)) < 1e-6, qPrintable(QString::number(mes)));
            dados.qryGraficoP.Next();
        }
        QCOMPARE(pontos[1].x() - inicio, largura * 12 / 228);
    }

    // Without reference rows the chart still prints: axes, titles and
    // legend, no curve.
    void emptyTablePrintsTheChartWithoutCurves()
    {
        m_db->Exec(QStringLiteral("DELETE FROM OMS"));
        TGraficosDados dados(&frmModulo->BancoDados);
        const QString texto = ImprimePdf(dados, QStringLiteral("MASCULINO"), QStringLiteral("vazio.pdf"));
        QCOMPARE(dados.qryGraficoP.RecordCount(), 0);
        const QList<TPreparedPage> &pages = dados.RelatorioIMC.PreparedPages();
        QCOMPARE(pages.size(), 1);
        QVERIFY(Curvas(pages.first()).isEmpty());
        for (const QString &esperado : QStringList{QStringLiteral("ACOMPANHAMENTO GRÁFICO - IMC x IDADE (OMS)"),
                                                   QStringLiteral("IDADE (MESES)"), QStringLiteral("IMC")}
                 + Legendas())
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" not in:\n") + texto));
    }
};

PRAVIK_TEST_MAIN(TestRelatorioIMC)
#include "tst_relatorioimc.moc"
