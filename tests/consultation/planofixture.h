#pragma once

#include "connection.h"
#include "numberformat.h"
#include "testdatabase.h"
#include "untPlanoDados.h"

#include <QList>
#include <QStringList>

// Keeps what the plan drew as bars.
class SerieGravada : public TSerieBarras
{
public:
    struct Barra
    {
        double valor;
        QString rotulo;
        QRgb cor;
    };
    void Clear() override
    {
        ++Limpezas;
        Barras.clear();
    }
    void Add(double valor, const QString &rotulo, QRgb cor) override { Barras << Barra{valor, rotulo, cor}; }

    QList<Barra> Barras;
    int Limpezas = 0;
};

// A plan editor without its window on a fresh copy of the shipped database.
class PlanoDeTeste
{
public:
    PlanoDeTeste() : connection(NomeUnico()), dados(&connection)
    {
        connection.SetParams(db.Params());
        dados.Series1 = &serie;
        dados.MontaRefeicoes();
    }

    // Another editor on the same database, as a later plan window would be.
    explicit PlanoDeTeste(const PlanoDeTeste &outro) = delete;

    // Runs "A|meal|group|increment" (add) and "R|meal|group|increment"
    // (remove) in order.
    void Executa(const QStringList &operacoes)
    {
        for (const QString &operacao : operacoes) {
            const QStringList partes = operacao.split(QLatin1Char('|'));
            dados.RefeicaoIndex = int(dados.Refeicoes.indexOf(partes.at(1)));
            dados.Incremento = StrToFloat(partes.at(3));
            if (partes.at(0) == QLatin1String("A"))
                dados.AdicionaPorcao(partes.at(2).toInt());
            else
                dados.RemovePorcao(partes.at(2).toInt());
        }
    }

    // The visible rows as "meal|group|portions", in list order.
    QStringList Linhas() const
    {
        QStringList linhas;
        for (int i = 0; i < dados.qryPlano.RecordCount(); ++i) {
            const TPlanoRegistro &r = dados.qryPlano.Registro(i);
            linhas << r[PLA_REF__].toString() + QLatin1Char('|') + r[PLA_ITE__].toString() + QLatin1Char('|')
                          + FloatToStr(r[PLA_QTD__].toDouble());
        }
        return linhas;
    }

    // A food group of our own, for texts with chosen values.
    void CriaGrupo(int codigo, const QString &nome, const QString &cal, const QString &car = QStringLiteral("0"),
                   const QString &gor = QStringLiteral("0"), const QString &pro = QStringLiteral("0")) const
    {
        db.Exec(QStringLiteral("INSERT INTO REFERENCIAS (REF_COD__, REF_DES__, REF_CAL__, REF_CAR__, REF_GOR__, "
                               "REF_PRO__) VALUES (%1, '%2', %3, %4, %5, %6)")
                    .arg(codigo)
                    .arg(nome, cal, car, gor, pro));
    }

    TestDatabase db;
    TConnection connection;
    TPlanoDados dados;
    SerieGravada serie;

private:
    static QString NomeUnico()
    {
        static int contador = 0;
        return QStringLiteral("plano-%1").arg(++contador);
    }
};
