#pragma once

#include "dataset.h"
#include "query.h"
#include "report.h"

#include <QString>

class TConnection;

// The consultation as the screen shows it: every value is the text of its
// field, exactly as it stands there (nothing trimmed or reformatted).
struct TValoresFicha
{
    QString Data;
    QString Paciente;
    QString Idade;
    QString Peso;
    QString Estatura;
    QString IMC;
    QString PesoAlvo;
    QString Prontuario; // the clinical text, its lines joined by line breaks
};

// The consultation sheet "Medidas Atuais": the one-row dataset qryConsulta
// that the layout Relatorio01 prints, offered to the report engine as
// "qryConsulta".
//
// The row is made by the server from bound values, so every text arrives
// as typed, whatever characters it holds, and nothing typed can change the
// statement. The columns keep their widths (100 characters for the name, 10
// for the other short texts): a value that does not fit fails with the data
// layer's error and the dataset stays closed.
class TFichaConsulta
{
public:
    explicit TFichaConsulta(TConnection *connection);
    TFichaConsulta(const TFichaConsulta &) = delete;
    TFichaConsulta &operator=(const TFichaConsulta &) = delete;

    TQuery qryConsulta;
    TReportDataSet datConsulta;
    TReport Relatorio01;

    // Closes qryConsulta and opens it again on these values.
    void Prepara(const TValoresFicha &valores);
};
