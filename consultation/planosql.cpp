#include "planosql.h"

#include "connection.h"
#include "errors.h"
#include "query.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>

namespace {

const QString SelectPlano = QStringLiteral(
    "SELECT PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_MED__, PLA_QTD__, PLA_QTD_G "
    "FROM CONSULTAS_PLANO ORDER BY PLA_REF__, PLA_COD__;");

const QString SelectChave = QStringLiteral(
    "SELECT PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_MED__, PLA_QTD__, PLA_QTD_G "
    "FROM CONSULTAS_PLANO WHERE PLA_COD__ = :CHAVE");

const QString SelectGerador = QStringLiteral("SELECT GEN_ID(GEN_CONSULTAS_PLANO_ID, 1) AS CHAVE FROM RDB$DATABASE");

const QString InsertPlano = QStringLiteral(
    "INSERT INTO CONSULTAS_PLANO (PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_MED__, PLA_QTD__, PLA_QTD_G) "
    "VALUES (:PLA_COD__, :PLA_DIA__, :PLA_REF__, :PLA_ITE__, :PLA_MED__, :PLA_QTD__, :PLA_QTD_G)");

const QString UpdatePlano = QStringLiteral(
    "UPDATE CONSULTAS_PLANO SET PLA_COD__ = :PLA_COD__, PLA_DIA__ = :PLA_DIA__, PLA_REF__ = :PLA_REF__, "
    "PLA_ITE__ = :PLA_ITE__, PLA_MED__ = :PLA_MED__, PLA_QTD__ = :PLA_QTD__, PLA_QTD_G = :PLA_QTD_G "
    "WHERE PLA_COD__ = :CHAVE_ANTIGA");

const QString DeletePlano = QStringLiteral("DELETE FROM CONSULTAS_PLANO WHERE PLA_COD__ = :CHAVE");

const QString SelectReferencia = QStringLiteral(
    "SELECT REF_DES__, REF_CAL__, REF_CAR__, REF_GOR__, REF_PRO__ FROM REFERENCIAS WHERE REF_COD__ = :CODIGO");

// The stored fields in the types the plan works with, whatever integer or
// text type the driver hands over.
QVariant Normaliza(TPlanoCampo campo, const QVariant &valor)
{
    if (valor.isNull())
        return QVariant();
    switch (campo) {
    case PLA_COD__:
    case PLA_DIA__:
    case PLA_ITE__:
        return QVariant(valor.toInt());
    case PLA_QTD__:
    case PLA_QTD_G:
        return QVariant(valor.toDouble());
    default:
        return QVariant(valor.toString());
    }
}

TPlanoRegistro RegistroCorrente(const TQuery &query)
{
    TPlanoRegistro registro;
    for (TPlanoCampo campo : PlanoCamposGravados())
        registro[campo] = Normaliza(campo, query.FieldByName(PlanoCampoNome(campo)));
    return registro;
}

void BindGravados(TQuery &query, const TPlanoRegistro &registro)
{
    for (TPlanoCampo campo : PlanoCamposGravados())
        query.SetParam(PlanoCampoNome(campo), registro[campo]);
}

// A group value goes through number text (15 significant digits) and back,
// so values of scaled number columns lose the driver's binary noise
// (1.4000000000000001 becomes 1.4). Done with the C routines: this runs
// four times for every row of every recalculation.
QVariant NumeroDoTexto(const QVariant &valor)
{
    if (valor.isNull())
        return QVariant();
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.15g", valor.toDouble());
    return QVariant(std::strtod(texto, nullptr));
}

} // namespace

QVector<TPlanoRegistro> TPlanoSQL::Carrega() const
{
    TQuery query(m_connection, SelectPlano);
    query.Open();
    QVector<TPlanoRegistro> registros;
    registros.reserve(query.RecordCount());
    for (query.First(); !query.Eof(); query.Next())
        registros << RegistroCorrente(query);
    return registros;
}

int TPlanoSQL::NovaChave() const
{
    TQuery query(m_connection, SelectGerador);
    query.Open();
    bool ok = false;
    const qlonglong chave = query.FieldByName(QStringLiteral("CHAVE")).toLongLong(&ok);
    if (!ok || chave > std::numeric_limits<int>::max())
        throw EDatabaseError(QStringLiteral("O gerador GEN_CONSULTAS_PLANO_ID devolveu um valor inválido."));
    return int(chave);
}

void TPlanoSQL::Conecta() const { m_connection->Open(); }

bool TPlanoSQL::Insere(const TPlanoRegistro &registro) const
{
    TQuery query(m_connection, InsertPlano);
    BindGravados(query, registro);
    return query.ExecSQL() == 1;
}

bool TPlanoSQL::Altera(const TPlanoRegistro &registro, const QVariant &chaveAntiga) const
{
    TQuery query(m_connection, UpdatePlano);
    BindGravados(query, registro);
    query.SetParam(QStringLiteral("CHAVE_ANTIGA"), chaveAntiga);
    return query.ExecSQL() == 1;
}

bool TPlanoSQL::Exclui(const QVariant &chave) const
{
    TQuery query(m_connection, DeletePlano);
    query.SetParam(QStringLiteral("CHAVE"), chave);
    return query.ExecSQL() == 1;
}

std::optional<TPlanoRegistro> TPlanoSQL::Le(const QVariant &chave) const
{
    TQuery query(m_connection, SelectChave);
    query.SetParam(QStringLiteral("CHAVE"), chave);
    query.Open();
    if (query.RecordCount() == 0)
        return std::nullopt;
    return RegistroCorrente(query);
}

TReferenciaLookup::TReferenciaLookup(TConnection *connection) : m_connection(connection) {}

TReferenciaLookup::~TReferenciaLookup() = default;

void TReferenciaLookup::IniciaPassagem()
{
    if (m_passagens++ == 0)
        m_busy = std::make_unique<BusyCursor>();
}

void TReferenciaLookup::EncerraPassagem()
{
    if (m_passagens > 0 && --m_passagens == 0) {
        m_query.reset(); // ends the statement's transaction: the next pass sees the table as it is then
        m_lidas.clear();
        m_busy.reset();
    }
}

TReferencia TReferenciaLookup::Busca(const QVariant &codigo)
{
    TPassagemReferencias passagem(*this);
    // Inside an outer pass (this lookup's own pass makes two) the snapshot
    // is fixed, so a group already read there reads the same.
    const bool dentroDePassagem = m_passagens > 1;
    const QString chave = codigo.isNull() ? QStringLiteral("<null>") : codigo.toString();
    if (dentroDePassagem) {
        const auto lida = m_lidas.constFind(chave);
        if (lida != m_lidas.cend())
            return *lida;
    }
    try {
        if (!m_query) {
            QSqlDatabase db = m_connection->Database();
            auto query = std::make_unique<QSqlQuery>(db);
            query->setForwardOnly(true);
            if (!query->prepare(SelectReferencia))
                throw EDatabaseError(query->lastError().text());
            m_query = std::move(query);
        }
        static const QString parametro = QStringLiteral(":CODIGO");
        m_query->bindValue(parametro, codigo);
        if (!m_query->exec())
            throw EDatabaseError(m_query->lastError().text());
        TReferencia referencia;
        if (m_query->next()) {
            referencia.Encontrada = true;
            const QVariant des = m_query->value(0);
            referencia.REF_DES__ = des.isNull() ? QVariant() : QVariant(des.toString());
            referencia.REF_CAL__ = NumeroDoTexto(m_query->value(1));
            referencia.REF_CAR__ = NumeroDoTexto(m_query->value(2));
            referencia.REF_GOR__ = NumeroDoTexto(m_query->value(3));
            referencia.REF_PRO__ = NumeroDoTexto(m_query->value(4));
        } else if (m_query->lastError().isValid()) {
            throw EDatabaseError(m_query->lastError().text());
        }
        m_query->finish();
        if (dentroDePassagem)
            m_lidas.insert(chave, referencia);
        return referencia;
    } catch (...) {
        m_query.reset(); // a failed statement is prepared again next time
        throw;
    }
}
