/*
 * Names the note's text field and sets up the note query's name, its statement over every row of
 * CONSULTAS_PLANO_OBS, and its key field.
 */
#include "planoobs.h"

#include "cachedquery.h"

#include <QString>

const QString &CampoTextoObservacao()
{
    static const QString campo = QStringLiteral("OBS_OBS__");
    return campo;
}

void PreparaObservacoes(TCachedQuery &qryObservacoes)
{
    qryObservacoes.SetName(QStringLiteral("qryObservacoes"));
    qryObservacoes.SetSQL(QStringLiteral("SELECT * FROM CONSULTAS_PLANO_OBS"));
    qryObservacoes.SetKeyField(QStringLiteral("OBS_COD__"));
}
