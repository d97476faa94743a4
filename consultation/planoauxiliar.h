#pragma once

#include "query.h"

class TConnection;

// The editor's statement runner (qryAux) on the two working tables: the
// statements take effect at once, outside any change log.
class TPlanoAuxiliar
{
public:
    explicit TPlanoAuxiliar(TConnection *connection);

    // Empties CONSULTAS_PLANO and then CONSULTAS_PLANO_OBS, also of rows an
    // earlier print wrote.
    void EsvaziaTabelas();

    // Creates the plan's note row (key 1) holding `texto`.
    void SemeiaObservacao(const QString &texto);

    TQuery qryAux;

private:
    void Executa(const QString &sql);
};
