/*
 * Holds the two standard meal plans as static lists of meal, food group and portions, picks one by
 * age, and writes a chosen list into CONSULTAS_PLANO. PlanoPadraoDaIdade selects the list.
 * TPlanoPadraoSQL::Insere prepares one INSERT and runs it once per row, in list order. It throws
 * EDatabaseError at the first prepare or execute failure.
 */
#include "planopadrao.h"

#include "connection.h"
#include "errors.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The numeric prefixes make these names sort in their listed order when compared as text, as the
// plan query's meal index compares them.
const QString Cafe = QStringLiteral("01 - CAFÉ");
const QString Colacao = QStringLiteral("02 - COLAÇÃO");
const QString Almoco = QStringLiteral("03 - ALMOÇO");
const QString Lanche = QStringLiteral("04 - LANCHE");
const QString Jantar = QStringLiteral("05 - JANTAR");
const QString Ceia = QStringLiteral("06 - CEIA");

// PLA_MED__ stays empty and PLA_QTD_G takes the column's default.
const QString InsertPadrao = QStringLiteral(
    "INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_REF__, PLA_ITE__, PLA_QTD__, PLA_DIA__) "
    "VALUES (GEN_ID(GEN_CONSULTAS_PLANO_ID, 1), :PLA_REF__, :PLA_ITE__, :PLA_QTD__, 1)");

} // namespace

const QList<TLinhaPlanoPadrao> &PlanoPadraoAdulto()
{
    static const QList<TLinhaPlanoPadrao> linhas{
        {Cafe, 11, 2},    {Cafe, 13, 2},    {Cafe, 15, 1},    {Cafe, 17, 2},    {Colacao, 13, 2},
        {Almoco, 11, 2},  {Almoco, 12, 4},  {Almoco, 14, 6},  {Almoco, 16, 4},  {Almoco, 18, 1},
        {Almoco, 17, 1},  {Lanche, 11, 1},  {Lanche, 13, 2},  {Lanche, 17, 1},  {Jantar, 11, 2},
        {Jantar, 12, 4},  {Jantar, 14, 6},  {Jantar, 16, 3},  {Jantar, 17, 1},  {Ceia, 15, 1},
    };
    return linhas;
}

const QList<TLinhaPlanoPadrao> &PlanoPadraoInfantil()
{
    static const QList<TLinhaPlanoPadrao> linhas{
        {Cafe, 11, 1},   {Cafe, 15, 1},   {Cafe, 17, 2},   {Colacao, 13, 2},
        {Almoco, 11, 1}, {Almoco, 12, 1}, {Almoco, 14, 6}, {Almoco, 16, 1},
        {Lanche, 11, 1}, {Lanche, 13, 2}, {Lanche, 17, 2}, {Jantar, 11, 1},
        {Jantar, 12, 1}, {Jantar, 14, 6}, {Jantar, 16, 1}, {Ceia, 15, 1},
    };
    return linhas;
}

const QList<TLinhaPlanoPadrao> &PlanoPadraoDaIdade(double idade)
{
    // Example: 17.9 gives the children's list, while 18.0 and above give the adult list. So does a
    // NaN, because the comparison fails for it.
    return idade < 18.0 ? PlanoPadraoInfantil() : PlanoPadraoAdulto();
}

void TPlanoPadraoSQL::Insere(const QList<TLinhaPlanoPadrao> &linhas) const
{
    BusyCursor busy;
    QSqlQuery query(m_connection->Database());
    // The statement is prepared once, and each pass only rebinds the three values. PLA_COD__ is
    // drawn from the generator inside the statement, so no key is read back.
    if (!query.prepare(InsertPadrao))
        throw EDatabaseError(query.lastError().text());
    // Outside an explicit transaction the driver commits every execution,
    // so each row is in the table before the next one is tried.
    for (const TLinhaPlanoPadrao &linha : linhas) {
        query.bindValue(QStringLiteral(":PLA_REF__"), linha.Refeicao);
        query.bindValue(QStringLiteral(":PLA_ITE__"), linha.Grupo);
        query.bindValue(QStringLiteral(":PLA_QTD__"), linha.Porcoes);
        if (!query.exec())
            throw EDatabaseError(query.lastError().text());
    }
}
