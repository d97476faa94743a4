#include "planosql.h"

#include "connection.h"
#include "errors.h"
#include "query.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>

namespace {

const QString SelectReferencia = QStringLiteral(
    "SELECT REF_DES__, REF_CAL__, REF_CAR__, REF_GOR__, REF_PRO__ FROM REFERENCIAS WHERE REF_COD__ = :CODIGO");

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

const QString &SelectPlano()
{
    static const QString sql = QStringLiteral(
        "SELECT PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__, PLA_MED__, PLA_QTD__, PLA_QTD_G "
        "FROM CONSULTAS_PLANO ORDER BY PLA_REF__, PLA_COD__;");
    return sql;
}

const QString &GeradorPlano()
{
    static const QString nome = QStringLiteral("GEN_CONSULTAS_PLANO_ID");
    return nome;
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
                m_connection->RaiseError(query->lastError());
            m_query = std::move(query);
        }
        static const QString parametro = QStringLiteral(":CODIGO");
        m_query->bindValue(parametro, codigo);
        if (!m_query->exec())
            m_connection->RaiseError(m_query->lastError());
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
            m_connection->RaiseError(m_query->lastError());
        }
        m_query->finish();
        if (dentroDePassagem)
            m_lidas.insert(chave, referencia);
        return referencia;
    } catch (...) {
        // A failed statement is prepared again next time, on a new
        // attachment when this one was lost.
        m_query.reset();
        throw;
    }
}
