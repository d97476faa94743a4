// Times one portion change on a full plan (14 meals x 8 groups = 112 rows),
// with every row's texts and the bars recalculated, beside 112 bare group
// lookups on the same connection. Prints the figures; asserts nothing.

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

double Mediana(std::vector<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

double Mede(int vezes, const std::function<void()> &corpo)
{
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        corpo();
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    return Mediana(tempos);
}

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
    std::vector<std::vector<double>> tempos(Medidas);
    const auto mede = [&](int medida, const std::function<void()> &corpo) {
        QElapsedTimer cronometro;
        cronometro.start();
        corpo();
        tempos[medida].push_back(double(cronometro.nsecsElapsed()) / 1e6);
    };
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
    const double buscasNovas = Mede(9, [&] {
        for (const QVariant &codigo : codigos)
            (void)dados.qryAuxiliar.Busca(codigo);
    });

    const double chave = Mede(vezes, [&] { (void)RunSelect(&connection, UpdateSQL::NextValue(GeradorPlano())); });
    std::vector<double> m(Medidas), minimo(Medidas);
    for (int k = 0; k < Medidas; ++k) {
        m[k] = Mediana(tempos[k]);
        minimo[k] = *std::min_element(tempos[k].begin(), tempos[k].end());
    }
    const auto linha = [&](const char *nome, int k, bool razao) {
        std::printf("  %-52s %7.2f %7.2f", nome, m[k], minimo[k]);
        if (razao)
            std::printf("   %5.2f", m[k] / m[Nuas]);
        std::printf("\n");
    };
    std::printf("rows: %d, bars drawn: %d\n", dados.qryPlano.RecordCount(), serie.barras);
    std::printf("%d rounds, in ms:%*s median     min   ratio to bare (medians)\n", vezes, 37, "");
    linha("112 bare lookups (one prepared query re-bound)", Nuas, false);
    linha("112 row lookups as the plan runs them (one pass)", DoPlano, true);
    linha("all texts recalculated (one pass)", Textos, true);
    linha("AdicionaPorcao on an existing row (texts + bars)", Adicao, true);
    linha("RemovePorcao leaving the row (texts + bars)", Remocao, true);
    linha("RemovePorcao deleting the row (texts + bars)", Exclusao, true);
    linha("AdicionaPorcao inserting a row (key drawn, texts + bars)", Insercao, true);
    std::printf("  %-52s %7.2f\n", "112 lookups, a new statement each (9 runs)", buscasNovas);
    std::printf("  %-52s %7.2f\n", "one key drawn from the generator", chave);
    // On a full plan every (meal, group) pair has its row: an addition
    // changes a row, a removal changes or deletes one.
    const double pior = std::max({m[Adicao], m[Remocao], m[Exclusao]});
    std::printf("goal on the full plan: one operation <= 16 ms and <= 1.5 x the bare lookups: %s "
                "(slowest median %.2f ms, ratio %.2f)\n",
                pior <= 16.0 && pior <= 1.5 * m[Nuas] ? "met" : "NOT met", pior, pior / m[Nuas]);
    return 0;
}
