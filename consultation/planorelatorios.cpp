#include "planorelatorios.h"

#include "layoutloader.h"
#include "untFuncoes.h"

#include <QStringList>

namespace {

// One row per plan row, all days, in day, meal and creation order. The name
// is a text blob so that a name of any length prints whole.
const QString SqlRelatorio = QStringList{
    QStringLiteral("SELECT CAST(:PACIENTE AS BLOB SUB_TYPE TEXT) AS PACIENTE, "),
    QStringLiteral("    PLA.PLA_COD__,"),
    QStringLiteral("    PLA.PLA_REF__,"),
    QStringLiteral("    PLA.PLA_ITE__,"),
    QStringLiteral("    (SELECT REF_DES__ FROM REFERENCIAS WHERE REF_COD__ = PLA.PLA_ITE__) AS PLA_ITE_D,"),
    QStringLiteral("    ('PORÇÃO(ÕES)') AS PLA_UNI__,"),
    QStringLiteral("    PLA.PLA_MED__,"),
    QStringLiteral("    (SELECT REF_CAL__ FROM REFERENCIAS WHERE REF_COD__ = PLA.PLA_ITE__) * PLA.PLA_QTD__ AS PLA_CAL__,"),
    QStringLiteral("    PLA.PLA_QTD__,"),
    QStringLiteral("    PLA.PLA_DIA__,"),
    QStringLiteral("    PLA.PLA_QTD_G,"),
    QStringLiteral("    (SELECT FIRST 1 OBS_OBS__ FROM CONSULTAS_PLANO_OBS) AS PLA_OBS__"),
    QStringLiteral("FROM"),
    QStringLiteral("    CONSULTAS_PLANO PLA"),
    QStringLiteral("ORDER BY 10, 3, 2"),
}.join(QLatin1Char('\n'));

// Every food of an existing group, by group code and then food name.
const QString SqlCardapio = QStringList{
    QStringLiteral("SELECT"),
    QStringLiteral("    ITE_REF__,"),
    QStringLiteral("    REF_DES__,"),
    QStringLiteral("    ITE_COD__,"),
    QStringLiteral("    ITE_DES__,"),
    QStringLiteral("    REF_CAL__,"),
    QStringLiteral("    ITE_POR__"),
    QStringLiteral("FROM"),
    QStringLiteral("    REFERENCIAS INNER JOIN REFERENCIAS_ITENS ON (REF_COD__ = ITE_REF__)"),
    QStringLiteral("ORDER BY"),
    QStringLiteral("    1, 4"),
}.join(QLatin1Char('\n'));

} // namespace

TPlanoRelatorios::TPlanoRelatorios(TConnection *connection)
    : qryRelatorio(connection, SqlRelatorio),
      qryCardapio(connection, SqlCardapio),
      datRelatorio{QStringLiteral("qryPlano"), &qryRelatorio},
      datCardapio{QStringLiteral("qryAlimentos"), &qryCardapio},
      RelatorioGrupo(LoadLayout(QStringLiteral(":/forms/consultation/RelatorioGrupo.json"))),
      RelatorioCardapio(LoadLayout(QStringLiteral(":/forms/consultation/RelatorioCardapio.json")))
{
    RelatorioGrupo.RegisterDataSet(datRelatorio);
    RelatorioCardapio.RegisterDataSet(datCardapio);
}

void TPlanoRelatorios::AbreRelatorio(const QString &paciente)
{
    qryRelatorio.Close();
    // Filled to no width, the shared text routine only trims.
    qryRelatorio.SetParam(QStringLiteral("PACIENTE"), FormataTexto(paciente, QString(), 0, QStringLiteral("D")));
    qryRelatorio.Open();
}
