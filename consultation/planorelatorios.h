#pragma once

#include "dataset.h"
#include "query.h"
#include "report.h"

class TConnection;

// The two documents of the meal-plan editor, with their queries and report
// datasets: the plan report (RelatorioGrupo, dataset "qryPlano" over
// qryRelatorio) and the substitution list (RelatorioCardapio, dataset
// "qryAlimentos" over qryCardapio). Both print the letterhead of the
// data module's "qryConfig".
class TPlanoRelatorios
{
public:
    explicit TPlanoRelatorios(TConnection *connection);
    TPlanoRelatorios(const TPlanoRelatorios &) = delete;
    TPlanoRelatorios &operator=(const TPlanoRelatorios &) = delete;

    // Reads the plan as the table holds it now, every row carrying the
    // patient's name: trimmed of blanks and control characters at both
    // ends, and bound as a parameter, never pasted into the statement.
    void AbreRelatorio(const QString &paciente);

    TQuery qryRelatorio;
    TQuery qryCardapio;
    TReportDataSet datRelatorio;
    TReportDataSet datCardapio;
    TReport RelatorioGrupo;
    TReport RelatorioCardapio;
};
