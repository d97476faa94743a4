// Times the growth charts on a copy of the built database: opening the chart
// window with its 2,070 built-in points, beside a window holding an empty
// QChart; preparing the growth report and writing its PDF, beside a bare
// QPdfWriter page with the same nine polylines. Prints the figures with
// their ratios; asserts nothing.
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
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double Mediana(int vezes, const std::function<void()> &corpo)
{
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        corpo();
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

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
    const double janela = Mediana(vezes, [] {
        TfrmGraficos *graficos = CreateWindowIfEmpty(frmGraficos);
        graficos->FormShow();
        Desenha(graficos);
        delete graficos;
    });
    const double vazia = Mediana(vezes, [] {
        QDialog dialogo;
        dialogo.resize(960, 543);
        auto *vista = new QChartView(new QChart, &dialogo);
        vista->setGeometry(15, 35, 930, 450);
        Desenha(&dialogo);
    });
    std::printf("chart window with 2070 points: %.1f ms against a window with an empty QChart %.1f ms (ratio %.1f)\n",
                janela, vazia, janela / vazia);

    const QString pasta = QDir::tempPath() + QStringLiteral("/pravik-bench");
    QDir().mkpath(pasta);

    // The report: the rows stay open, as the window leaves them.
    TGraficosDados dados(&frmModulo->BancoDados);
    dados.AbreReferencia(QStringLiteral("MASCULINO"));
    const QString pdf = pasta + QStringLiteral("/grafico-imc.pdf");
    const double relatorio = Mediana(vezes, [&] {
        dados.RelatorioIMC.PrepareReport();
        ExportPdf(dados.RelatorioIMC.PreparedPages(), pdf);
    });
    QList<QPolygonF> curvas;
    for (const TPageItem &item : dados.RelatorioIMC.PreparedPages().first().Items)
        if (item.Kind == TItemKind::Polyline)
            curvas << item.Points;
    const QString nu = pasta + QStringLiteral("/grafico-imc-polilinhas.pdf");
    const double base = Mediana(vezes, [&] { PolilinhasNuas(curvas, nu); });
    std::printf("growth report, %d curves of %d rows: prepare + PDF %.1f ms against a bare QPdfWriter page with the "
                "same polylines %.1f ms (ratio %.1f; %lld KB)\n",
                int(curvas.size()), dados.qryGraficoP.RecordCount(), relatorio, base, relatorio / base,
                QFileInfo(pdf).size() / 1024);
    std::printf("files in %s\n", qPrintable(pasta));
    delete frmConsulta_LocPaciente;
    delete frmModulo;
    return 0;
}
