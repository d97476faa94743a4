#include "fichaconsulta.h"

#include "layoutloader.h"

namespace {

// A text column of the row and the value it shows.
struct TColuna
{
    const char *nome;
    int largura;
    const QString &valor;
};

// The row's statement. Each short text is first taken as a text far wider
// than its column: the driver silently cuts a bound text at the byte room
// of its parameter (four bytes a character), so a name of 101 four-byte
// characters for a column of 100 would arrive cut to 100 instead of
// failing. Given room, the server itself refuses every value longer than
// its column, with its own error. RDB$DATABASE has exactly one row: it only
// gives the values a row to stand in.
QString SelectFicha(const QList<TColuna> &colunas)
{
    QStringList campos;
    for (const TColuna &c : colunas)
        campos << QStringLiteral("CAST(CAST(:%1 AS VARCHAR(8191)) AS VARCHAR(%2)) AS %1")
                      .arg(QLatin1String(c.nome))
                      .arg(c.largura);
    campos << QStringLiteral("CAST(:PRONTUARIO AS BLOB SUB_TYPE TEXT) AS PRONTUARIO");
    return QStringLiteral("SELECT\n") + campos.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM RDB$DATABASE");
}

} // namespace

TFichaConsulta::TFichaConsulta(TConnection *connection)
    : qryConsulta(connection),
      datConsulta{QStringLiteral("qryConsulta"), &qryConsulta},
      Relatorio01(LoadLayout(QStringLiteral(":/forms/consultation/Relatorio01.json")))
{
    Relatorio01.RegisterDataSet(datConsulta);
}

void TFichaConsulta::Prepara(const TValoresFicha &valores)
{
    const QList<TColuna> colunas{
        {"DATA", 10, valores.Data},         {"PACIENTE", 100, valores.Paciente}, {"IDADE", 10, valores.Idade},
        {"PESO", 10, valores.Peso},         {"ESTATURA", 10, valores.Estatura},  {"IMC", 10, valores.IMC},
        {"PESO_ALVO", 10, valores.PesoAlvo},
    };
    qryConsulta.Close();
    qryConsulta.SetSQL(SelectFicha(colunas));
    qryConsulta.ClearParams();
    for (const TColuna &c : colunas)
        qryConsulta.SetParam(QLatin1String(c.nome), c.valor);
    qryConsulta.SetParam(QStringLiteral("PRONTUARIO"), valores.Prontuario);
    qryConsulta.Open();
}
