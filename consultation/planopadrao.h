#pragma once

#include <QList>
#include <QString>

class TConnection;

// One row of a standard plan: so many portions of a food group in a meal.
// The meal is named exactly as the editor names its meal slots.
struct TLinhaPlanoPadrao
{
    QString Refeicao;
    int Grupo = 0;
    double Porcoes = 0;
};

// The two standard plans, in the order their rows are written: 20 rows for
// adults, 16 for children and adolescents.
const QList<TLinhaPlanoPadrao> &PlanoPadraoAdulto();
const QList<TLinhaPlanoPadrao> &PlanoPadraoInfantil();
// The plan of the age group: below 18 years the children's plan.
const QList<TLinhaPlanoPadrao> &PlanoPadraoDaIdade(double idade);

// Writes a standard plan into the working table CONSULTAS_PLANO, for day 1,
// with keys from the plan generator, after whatever rows the table holds.
// One prepared statement, its values bound row by row; each row is
// committed on its own as it is written, so a failure (raised as
// EDatabaseError with the data layer's text) leaves the rows before it in
// the table and writes none after it.
class TPlanoPadraoSQL
{
public:
    explicit TPlanoPadraoSQL(TConnection *connection) : m_connection(connection) {}

    void Insere(const QList<TLinhaPlanoPadrao> &linhas) const;

private:
    TConnection *m_connection;
};
