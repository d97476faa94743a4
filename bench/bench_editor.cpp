// Times the meal-plan editor window (offscreen) on its own copy of the
// built database, each figure beside a bare baseline measured in the same
// rounds:
//  - one press of "Adicionar" or "Remover" on a 112-row plan, list, footer
//    and chart redrawn, against the same operation without the window;
//  - opening the editor on the 20-row standard plan, against opening the
//    same rows without the window;
//  - the plan report at 112 rows and the substitution list (every food):
//    prepare + PDF, against a bare QPdfWriter drawing the same text.
// Prints the figures; asserts nothing.

#include "benchmark.h"
#include "connection.h"
#include "numberformat.h"
#include "pdfexport.h"
#include "report.h"
#include "testdatabase.h"
#include "ui_untPlano.h"
#include "untModulo.h"
#include "untPlano.h"
#include "windowref.h"
#include "wiring.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <cstdio>

namespace {

class SerieContada : public TSerieBarras
{
public:
    void Clear() override { barras = 0; }
    void Add(double, const QString &, QRgb) override { ++barras; }
    int barras = 0;
};

// Lets the window paint what the last change asked for.
void Redesenha()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

const QStringList PlanoPadraoAdulto{
    "01 - CAFÉ|11|2",   "01 - CAFÉ|13|2",   "01 - CAFÉ|15|1",   "01 - CAFÉ|17|2",   "02 - COLAÇÃO|13|2",
    "03 - ALMOÇO|11|2", "03 - ALMOÇO|12|4", "03 - ALMOÇO|14|6", "03 - ALMOÇO|16|4", "03 - ALMOÇO|18|1",
    "03 - ALMOÇO|17|1", "04 - LANCHE|11|1", "04 - LANCHE|13|2", "04 - LANCHE|17|1", "05 - JANTAR|11|2",
    "05 - JANTAR|12|4", "05 - JANTAR|14|6", "05 - JANTAR|16|3", "05 - JANTAR|17|1", "06 - CEIA|15|1"};

TfrmPlano *AbreEditor()
{
    TfrmPlano *plano = CreateWindowIfEmpty(frmPlano);
    plano->vGet = QStringLiteral("0");
    plano->txtDesPaciente->setText(QStringLiteral("MARIA DA SILVA"));
    plano->cboSexo->setCurrentIndex(1);
    plano->txtIdade->setText(QStringLiteral("35"));
    plano->txtPesoAlvo->setText(QStringLiteral("60,00"));
    plano->qryPlano.Open();
    plano->qryPlano.SetFilter(FiltroDia1);
    plano->show();
    Redesenha();
    return plano;
}

// The bare baseline of a report: every text line of its pages drawn where
// the report puts it, straight onto a QPdfWriter, with no layout work.
void PdfNu(const QList<TPreparedPage> &paginas, const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF());
    QPainter painter(&pdf);
    const double dots = 1200 / 25.4;
    for (qsizetype p = 0; p < paginas.size(); ++p) {
        if (p > 0)
            pdf.newPage();
        for (const TPageItem &item : paginas[p].Items) {
            if (item.Kind != TItemKind::Text)
                continue;
            QFont fonte(item.Font.Family);
            fonte.setPixelSize(qRound(item.Font.Size / 72.0 * 1200));
            fonte.setBold(item.Font.Bold);
            fonte.setItalic(item.Font.Italic);
            painter.setFont(fonte);
            for (const TTextLine &linha : item.Lines)
                if (!linha.Text.isEmpty())
                    painter.drawText(QPointF(linha.X * dots, linha.Baseline * dots), linha.Text);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseDecimalComma();
    WireProgram();
    const int vezes = 31;

    TestDatabase db(QStringLiteral("bench-editor"));
    frmModulo = new TfrmModulo(db.ProgramPath(), &app);
    frmModulo->BancoDados.SetParams(db.Params());
    frmModulo->qryConfig.Open();
    for (const QString &linha : PlanoPadraoAdulto) {
        const QStringList p = linha.split(QLatin1Char('|'));
        db.Exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_QTD__, PLA_QTD_G) "
                               "VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 1), 1, '%1', %2, %3, 0)")
                    .arg(p[0], p[1], p[2]));
    }

    // Opening on the standard plan: the window against the rows alone.
    TConnection conexao(QStringLiteral("bench-sem-janela"));
    conexao.SetParams(db.Params());
    TTimings abertura, aberturaSemJanela;
    for (int i = 0; i < vezes; ++i) {
        abertura.Measure([] { AbreEditor(); });
        delete frmPlano; // not closed: the rows stay for the next round
        aberturaSemJanela.Measure([&] {
            SerieContada serie;
            TPlanoDados dados(&conexao);
            dados.Series1 = &serie;
            dados.MontaRefeicoes();
            dados.AbrePlano();
        });
    }

    // A full plan: every meal has every group.
    TfrmPlano *plano = AbreEditor();
    for (int r = 0; r < plano->Dados.Refeicoes.size(); ++r) {
        plano->Dados.RefeicaoIndex = r;
        for (int grupo = 11; grupo <= 18; ++grupo)
            plano->Dados.AdicionaPorcao(grupo);
    }
    plano->Dados.AplicaAlteracoes();
    plano->AtualizaLista();
    Redesenha();
    SerieContada serie;
    TPlanoDados semJanela(&conexao);
    semJanela.Series1 = &serie;
    semJanela.MontaRefeicoes();
    semJanela.AbrePlano();
    semJanela.RefeicaoIndex = 6;
    semJanela.Incremento = 0.5;
    plano->ui->txtRefeicao->setCurrentIndex(6);
    plano->ui->txtIncremento->setValue(0.5);
    QPushButton *adicionar = plano->ui->layGrupos->findChild<QPushButton *>(QStringLiteral("btnAdicionaGrupo05"));
    QPushButton *remover = plano->ui->layGrupos->findChild<QPushButton *>(QStringLiteral("btnRemoveGrupo05"));
    const QPoint centro = adicionar->rect().center();
    TTimings naJanela, semAJanela;
    for (int i = 0; i < vezes; ++i) {
        naJanela.Measure([&] {
            QTest::mouseClick(adicionar, Qt::LeftButton, {}, centro);
            Redesenha();
        });
        naJanela.Measure([&] {
            QTest::mouseClick(remover, Qt::LeftButton, {}, centro);
            Redesenha();
        });
        semAJanela.Measure([&] { semJanela.AdicionaPorcao(15); });
        semAJanela.Measure([&] { semJanela.RemovePorcao(15); });
    }

    // The reports.
    const QString pasta = QDir::tempPath() + QStringLiteral("/pravik-bench-editor");
    QDir().mkpath(pasta);
    plano->Relatorios.AbreRelatorio(plano->txtDesPaciente->text());
    struct Relatorio
    {
        const char *nome;
        TReport *report;
        TTimings motor, nu;
    };
    Relatorio relatorios[] = {{"plan report, 112 rows", &plano->Relatorios.RelatorioGrupo, {}, {}},
                              {"substitution list", &plano->Relatorios.RelatorioCardapio, {}, {}}};
    for (int i = 0; i < vezes; ++i)
        for (Relatorio &r : relatorios) {
            const QString arquivo = pasta + QStringLiteral("/motor.pdf");
            r.motor.Measure([&] {
                r.report->PrepareReport();
                ExportPdf(r.report->PreparedPages(), arquivo);
            });
            r.nu.Measure([&] { PdfNu(r.report->PreparedPages(), pasta + QStringLiteral("/nu.pdf")); });
        }

    std::printf("%d rounds, medians\n", vezes);
    PrintResult("opening on the 20-row standard plan / the rows without the window", abertura.Median(),
                aberturaSemJanela.Median(), {100, 0});
    PrintResult("press of Adicionar/Remover, 112 rows, redrawn / without the window", naJanela.Median(),
                semAJanela.Median(), {16, 2});
    for (const Relatorio &r : relatorios)
        PrintResult(QStringLiteral("%1 (%2 pages): prepare + PDF / bare QPdfWriter")
                        .arg(QLatin1String(r.nome))
                        .arg(r.report->PreparedPages().size())
                        .toStdString(),
                    r.motor.Median(), r.nu.Median(), {100, 3});

    // Leave the rows of this copy as they are: the copy goes with db.
    delete frmPlano;
    return 0;
}
