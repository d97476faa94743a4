// Times the growth charts on a copy of the built database: opening the chart
// window with its 2,070 built-in points, beside a window holding an empty
// QChart; preparing the growth report and writing its PDF, beside a bare
// QPdfWriter page with the same nine polylines. Prints the figures with
// their ratios; asserts nothing.
#include "benchmark.h"
#include "graficosdados.h"
#include "numberformat.h"
#include "pdfexport.h"
#include "testdatabase.h"
#include "untConsulta_LocPaciente.h"
#include "untGraficos.h"
#include "untModulo.h"
#include "windowref.h"
#include "wiring.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTransform>

#include <cstdio>

namespace {

// The baseline: the report's curves alone, straight on a landscape page,
// saved the same safe way as the export.
void PolilinhasNuas(const QList<QPolygonF> &curvas, const QString &arquivo)
{
    QSaveFile file(arquivo);
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&writer);
        const QTransform mm = QTransform::fromScale(1200 / 25.4, 1200 / 25.4);
        for (const QPolygonF &curva : curvas)
            painter.drawPolyline(mm.map(curva));
    }
    file.commit();
}

// Shown and drawn once: grab() paints the whole window, chart included,
// as the first paint on screen does.
void Desenha(QWidget *janela)
{
    janela->show();
    QCoreApplication::processEvents();
    janela->grab();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's note on size hints, once per window shown.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &texto) {
        if (!texto.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(texto));
    });
    QApplication app(argc, argv);
    UseDecimalComma();
    WireProgram();
    const int vezes = 21;

    TestDatabase db(QStringLiteral("bench"));
    frmModulo = new TfrmModulo(db.ProgramPath());
    frmModulo->BancoDados.SetParams(db.Params());
    frmModulo->qryConfig.Open();

    // The chart window as the chart action opens it: the reference rows
    // read, 2,070 built-in points drawn, shown and painted.
    CreateWindowIfEmpty(frmConsulta_LocPaciente)->show();
    const double janela = MedianOf(vezes, [] {
        TfrmGraficos *graficos = CreateWindowIfEmpty(frmGraficos);
        graficos->FormShow();
        Desenha(graficos);
        delete graficos;
    });
    const double vazia = MedianOf(vezes, [] {
        QDialog dialogo;
        dialogo.resize(960, 543);
        auto *vista = new QChartView(new QChart, &dialogo);
        vista->setGeometry(15, 35, 930, 450);
        Desenha(&dialogo);
    });
    std::printf("%d runs each, medians\n", vezes);
    PrintResult("chart window with 2070 points / a window with an empty QChart", janela, vazia, {100, 0});

    const QString pasta = QDir::tempPath() + QStringLiteral("/pravik-bench");
    QDir().mkpath(pasta);

    // The report: the rows stay open, as the window leaves them.
    TGraficosDados dados(&frmModulo->BancoDados);
    dados.AbreReferencia(QStringLiteral("MASCULINO"));
    const QString pdf = pasta + QStringLiteral("/grafico-imc.pdf");
    const double relatorio = MedianOf(vezes, [&] {
        dados.RelatorioIMC.PrepareReport();
        ExportPdf(dados.RelatorioIMC.PreparedPages(), pdf);
    });
    QList<QPolygonF> curvas;
    for (const TPageItem &item : dados.RelatorioIMC.PreparedPages().first().Items)
        if (item.Kind == TItemKind::Polyline)
            curvas << item.Points;
    const QString nu = pasta + QStringLiteral("/grafico-imc-polilinhas.pdf");
    const double base = MedianOf(vezes, [&] { PolilinhasNuas(curvas, nu); });
    std::printf("growth report: %d curves of %d rows, %lld KB\n", int(curvas.size()), dados.qryGraficoP.RecordCount(),
                QFileInfo(pdf).size() / 1024);
    PrintResult("growth report: prepare + PDF / a bare page with the same polylines", relatorio, base, {150, 0});
    std::printf("files in %s\n", qPrintable(pasta));
    delete frmConsulta_LocPaciente;
    delete frmModulo;
    return 0;
}
