#pragma once

#include "planocampos.h"

#include <QHash>
#include <QVector>

#include <memory>

class BusyCursor;
class TConnection;
class QSqlQuery;

// The plan's statements. The rows of CONSULTAS_PLANO are read and written
// by the plan's cached dataset, which builds its writes from these names.
const QString &SelectPlano();
// The generator that gives each new plan row its key.
const QString &GeradorPlano();

// What the plan takes from a food group of REFERENCIAS; null values where
// the group or the column has none.
struct TReferencia
{
    bool Encontrada = false;
    QVariant REF_DES__;
    QVariant REF_CAL__;
    QVariant REF_CAR__;
    QVariant REF_GOR__;
    QVariant REF_PRO__;
};

// The group lookup of the row calculation (qryAuxiliar). The code is always
// a bound parameter. A prepared SELECT kept alive on this driver keeps its
// transaction, and with it an old snapshot of the table, so the statement
// lives only for one pass: a lookup outside a pass prepares, reads and lets
// go; inside a pass the rows of one recalculation share one statement and
// one snapshot, and the next pass reads afresh. Within a pass a group read
// once is remembered: the snapshot would give the same row again, and a
// full plan has 112 rows but only eight groups.
class TReferenciaLookup
{
public:
    explicit TReferenciaLookup(TConnection *connection);
    ~TReferenciaLookup();
    TReferenciaLookup(const TReferenciaLookup &) = delete;
    TReferenciaLookup &operator=(const TReferenciaLookup &) = delete;

    TReferencia Busca(const QVariant &codigo);

    void IniciaPassagem();
    void EncerraPassagem();

private:
    TConnection *m_connection;
    std::unique_ptr<QSqlQuery> m_query;
    std::unique_ptr<BusyCursor> m_busy; // one busy pointer for the whole pass
    int m_passagens = 0;
    QHash<QString, TReferencia> m_lidas; // groups read in the current pass
};

// Holds a lookup pass open for the life of the scope.
class TPassagemReferencias
{
public:
    explicit TPassagemReferencias(TReferenciaLookup &lookup) : m_lookup(lookup) { m_lookup.IniciaPassagem(); }
    ~TPassagemReferencias() { m_lookup.EncerraPassagem(); }
    TPassagemReferencias(const TPassagemReferencias &) = delete;
    TPassagemReferencias &operator=(const TPassagemReferencias &) = delete;

private:
    TReferenciaLookup &m_lookup;
};
