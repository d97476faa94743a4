#pragma once

#include "dataset.h"
#include "query.h"
#include "report.h"

class TConnection;

// What the growth-chart window reads from the database and prints: the
// reference rows of one sex from the table OMS and the growth report over
// them. The curves on the screen do not come from here but from the table
// built into the program (graficoimc.h); the report prints the database's.
class TGraficosDados
{
public:
    explicit TGraficosDados(TConnection *connection);
    TGraficosDados(const TGraficosDados &) = delete;
    TGraficosDados &operator=(const TGraficosDados &) = delete;

    // Reads the rows of the sex named by the consultation's sex item: its
    // first letter, "M" or "F", is the code that OMS_SEX__ holds. The rows
    // stay open, in the table's own order, until the next call; every
    // preparation of the report reads them again from the first.
    void AbreReferencia(const QString &sexo);

    TQuery qryGraficoP;
    // The rows as the report names them: "qryOMS".
    TReportDataSet datGraficoP;
    // "Gráfico IMC": A4 landscape, full letterhead, the nine percentile
    // curves of qryOMS placed by OMS_IDA__.
    TReport RelatorioIMC;
};
