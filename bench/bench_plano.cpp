// Times one portion change on a full plan (14 meals x 8 groups = 112 rows),
// with every row's texts and the bars recalculated, beside 112 bare group
// lookups on the same connection. Prints the figures; asserts nothing.

#include "benchmark.h"
#include "connection.h"
#include "numberformat.h"
#include "testdatabase.h"
#include "planosql.h"
#include "query.h"
#include "untPlanoDados.h"
#include "updatesql.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

class SerieContada : public TSerieBarras
{
public:
    void Clear() override { barras = 0; }
    void Add(double, const QString &, QRgb) override { ++barras; }
    int barras = 0;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseDecimalComma();
    const int vezes = 41;

    TestDatabase db(QStringLiteral("bench"));
    TConnection connection(QStringLiteral("bench"));
    connection.SetParams(db.Params());
    SerieContada serie;
    TPlanoDados dados(&connection);
    dados.Series1 = &serie;
    dados.MontaRefeicoes();
    dados.AbrePlano();

    QElapsedTimer relogio;
    relogio.start();
    for (int r = 0; r < dados.Refeicoes.size(); ++r) {
        dados.RefeicaoIndex = r;
        for (int grupo = 11; grupo <= 18; ++grupo)
            dados.AdicionaPorcao(grupo);
    }
    const double montagem = double(relogio.nsecsElapsed()) / 1e6;
    std::printf("plan built: %d rows in %.1f ms (112 additions)\n", dados.qryPlano.RecordCount(), montagem);

    std::vector<QVariant> codigos;
    for (int i = 0; i < dados.qryPlano.RecordCount(); ++i)
        codigos.push_back(dados.qryPlano.Registro(i)[PLA_ITE__]);

    // 112 bare lookups: one prepared statement kept and re-bound for each
    // row, as fast as the driver allows (the form that may read stale data).
    QSqlQuery nua(connection.Database());
    nua.setForwardOnly(true);
    nua.prepare(QStringLiteral(
        "SELECT REF_DES__, REF_CAL__, REF_CAR__, REF_GOR__, REF_PRO__ FROM REFERENCIAS WHERE REF_COD__ = :CODIGO"));
    const auto buscasNuas = [&] {
        for (const QVariant &codigo : codigos) {
            nua.bindValue(QStringLiteral(":CODIGO"), codigo);
            nua.exec();
            nua.next();
            for (int c = 0; c < 5; ++c)
                (void)nua.value(c);
            nua.finish();
        }
    };
    // The 112 row lookups as the plan runs them: one statement and one
    // snapshot per pass, each group read once within it.
    const auto buscasDoPlano = [&] {
        TPassagemReferencias passagem(dados.qryAuxiliar);
        for (const QVariant &codigo : codigos)
            (void)dados.qryAuxiliar.Busca(codigo);
    };

    // The machine may be busy with other work: every figure is taken in
    // the same rounds, so they all meet the same load.
    enum { Nuas, DoPlano, Adicao, Remocao, Exclusao, Insercao, Textos, Medidas };
    std::vector<TTimings> tempos(Medidas);
    const auto mede = [&](int medida, const std::function<void()> &corpo) { tempos[medida].Measure(corpo); };
    dados.RefeicaoIndex = 6;
    for (int i = 0; i < vezes; ++i) {
        mede(Nuas, buscasNuas);
        mede(DoPlano, buscasDoPlano);
        mede(Textos, [&] { dados.AtualizaTextos(); });
        // One addition and one removal on an existing row: the plan stays
        // at 112 rows.
        dados.Incremento = 0.5;
        mede(Adicao, [&] { dados.AdicionaPorcao(15); });
        mede(Remocao, [&] { dados.RemovePorcao(15); });
        // A removal that deletes the row and an addition that inserts it.
        dados.Incremento = 10;
        mede(Exclusao, [&] { dados.RemovePorcao(13); });
        dados.Incremento = 1;
        mede(Insercao, [&] { dados.AdicionaPorcao(13); });
    }
    nua = QSqlQuery(); // lets its transaction go
    const double buscasNovas = MedianOf(9, [&] {
        for (const QVariant &codigo : codigos)
            (void)dados.qryAuxiliar.Busca(codigo);
    });

    const double chave = MedianOf(vezes, [&] { (void)RunSelect(&connection, UpdateSQL::NextValue(GeradorPlano())); });
    // Result lines name the baseline after the slash.
    const char *const nomes[Medidas] = {"112 bare lookups (one prepared query re-bound)",
                                        "112 row lookups as the plan runs them (one pass)",
                                        "AdicionaPorcao on an existing row (texts + bars)",
                                        "RemovePorcao leaving the row (texts + bars)",
                                        "RemovePorcao deleting the row (texts + bars)",
                                        "AdicionaPorcao inserting a row (key drawn, texts + bars)",
                                        "all texts recalculated (one pass)"};
    std::printf("rows: %d, bars drawn: %d; %d rounds, medians; best of the rounds in ms:\n",
                dados.qryPlano.RecordCount(), serie.barras, vezes);
    for (int k = 0; k < Medidas; ++k)
        std::printf("  %-58s %7.2f\n", nomes[k], tempos[k].Best());
    // On a full plan every (meal, group) pair has its row: an addition
    // changes a row, a removal changes or deletes one; each of these is held
    // to the goal.
    const TGoal operacao{16, 1.5};
    for (int k : {DoPlano, Textos, Adicao, Remocao, Exclusao, Insercao})
        PrintResult(std::string(nomes[k]) + " / 112 bare lookups", tempos[k].Median(), tempos[Nuas].Median(),
                    k == Adicao || k == Remocao || k == Exclusao ? operacao : TGoal{});
    PrintResult("112 lookups, a new statement each (9 runs)", buscasNovas);
    PrintResult("one key drawn from the generator", chave);
    return 0;
}
