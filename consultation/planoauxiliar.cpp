/*
 * Runs the editor's fixed statements on the working tables through the one query qryAux, each time
 * closing it and clearing its parameters before setting the new SQL.
 */
#include "planoauxiliar.h"

TPlanoAuxiliar::TPlanoAuxiliar(TConnection *connection) : qryAux(connection) {}

void TPlanoAuxiliar::Executa(const QString &sql)
{
    qryAux.Close();
    qryAux.ClearParams();
    qryAux.SetSQL(sql);
    qryAux.ExecSQL();
}

void TPlanoAuxiliar::EsvaziaTabelas()
{
    Executa(QStringLiteral("DELETE FROM CONSULTAS_PLANO"));
    Executa(QStringLiteral("DELETE FROM CONSULTAS_PLANO_OBS"));
}

void TPlanoAuxiliar::SemeiaObservacao(const QString &texto)
{
    qryAux.Close();
    qryAux.ClearParams();
    // The key is always 1; the note's text goes in as a bound parameter.
    qryAux.SetSQL(QStringLiteral("INSERT INTO CONSULTAS_PLANO_OBS (OBS_COD__, OBS_OBS__) VALUES (1, :OBS_OBS__)"));
    qryAux.SetParam(QStringLiteral("OBS_OBS__"), texto);
    qryAux.ExecSQL();
}
