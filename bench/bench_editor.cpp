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
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

class SerieContada : public TSerieBarras
{
public:
    void Clear() override { barras = 0; }
    void Add(double, const QString &, QRgb) override { ++barras; }
    int barras = 0;
};

struct Medida
{
    std::vector<double> tempos;
    void Mede(const std::function<void()> &corpo)
    {
        QElapsedTimer relogio;
        relogio.start();
        corpo();
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    double Mediana() const
    {
        std::vector<double> t = tempos;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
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
    Medida abertura, aberturaSemJanela;
    for (int i = 0; i < vezes; ++i) {
        abertura.Mede([] { AbreEditor(); });
        delete frmPlano; // not closed: the rows stay for the next round
        aberturaSemJanela.Mede([&] {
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
    Medida naJanela, semAJanela;
    for (int i = 0; i < vezes; ++i) {
        naJanela.Mede([&] {
            QTest::mouseClick(adicionar, Qt::LeftButton, {}, centro);
            Redesenha();
        });
        naJanela.Mede([&] {
            QTest::mouseClick(remover, Qt::LeftButton, {}, centro);
            Redesenha();
        });
        semAJanela.Mede([&] { semJanela.AdicionaPorcao(15); });
        semAJanela.Mede([&] { semJanela.RemovePorcao(15); });
    }

    // The reports.
    const QString pasta = QDir::tempPath() + QStringLiteral("/pravik-bench-editor");
    QDir().mkpath(pasta);
    plano->Relatorios.AbreRelatorio(plano->txtDesPaciente->text());
    struct Relatorio
    {
        const char *nome;
        TReport *report;
        Medida motor, nu;
    };
    Relatorio relatorios[] = {{"plan report, 112 rows", &plano->Relatorios.RelatorioGrupo, {}, {}},
                              {"substitution list", &plano->Relatorios.RelatorioCardapio, {}, {}}};
    for (int i = 0; i < vezes; ++i)
        for (Relatorio &r : relatorios) {
            const QString arquivo = pasta + QStringLiteral("/motor.pdf");
            r.motor.Mede([&] {
                r.report->PrepareReport();
                ExportPdf(r.report->PreparedPages(), arquivo);
            });
            r.nu.Mede([&] { PdfNu(r.report->PreparedPages(), pasta + QStringLiteral("/nu.pdf")); });
        }

    std::printf("%d rounds, medians in ms\n", vezes);
    std::printf("  %-58s %8.2f\n", "opening on the 20-row standard plan, window", abertura.Mediana());
    std::printf("  %-58s %8.2f   ratio %.2f\n", "  the same rows opened without the window (baseline)",
                aberturaSemJanela.Mediana(), abertura.Mediana() / aberturaSemJanela.Mediana());
    std::printf("  %-58s %8.2f\n", "press of Adicionar/Remover, 112 rows, window redrawn", naJanela.Mediana());
    std::printf("  %-58s %8.2f   ratio %.2f\n", "  the same operation without the window (baseline)", semAJanela.Mediana(),
                naJanela.Mediana() / semAJanela.Mediana());
    for (const Relatorio &r : relatorios) {
        std::printf("  %-58s %8.2f  (%lld pages)\n", QByteArray(r.nome).append(": prepare + PDF").constData(),
                    r.motor.Mediana(), static_cast<long long>(r.report->PreparedPages().size()));
        std::printf("  %-58s %8.2f   ratio %.2f\n", "  bare QPdfWriter drawing the same text (baseline)", r.nu.Mediana(),
                    r.motor.Mediana() / r.nu.Mediana());
    }
    const bool aberturaOk = abertura.Mediana() <= 100;
    const bool toqueOk = naJanela.Mediana() <= 16 && naJanela.Mediana() <= 2 * semAJanela.Mediana();
    bool relatoriosOk = true;
    for (const Relatorio &r : relatorios)
        relatoriosOk = relatoriosOk && r.motor.Mediana() <= 100;
    std::printf("goals: opening <= 100 ms: %s; press <= 16 ms and <= 2 x without the window: %s; "
                "each report <= 100 ms: %s (ratio goal <= 3)\n",
                aberturaOk ? "met" : "NOT met", toqueOk ? "met" : "NOT met", relatoriosOk ? "met" : "NOT met");

    // Leave the rows of this copy as they are: the copy goes with db.
    delete frmPlano;
    return 0;
}
