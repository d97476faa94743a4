/*
 * Binds the OMS query to the report under the name qryOMS; AbreReferencia closes it and reopens it
 * with the new SEXO parameter.
 */
#include "graficosdados.h"

#include "layoutloader.h"

TGraficosDados::TGraficosDados(TConnection *connection)
    : qryGraficoP(connection, QStringLiteral("SELECT * FROM OMS WHERE OMS_SEX__ = :SEXO;")),
      datGraficoP{QStringLiteral("qryOMS"), &qryGraficoP},
      RelatorioIMC(LoadLayout(QStringLiteral(":/forms/charts/RelatorioIMC.json")))
{
    RelatorioIMC.RegisterDataSet(datGraficoP);
}

void TGraficosDados::AbreReferencia(const QString &sexo)
{
    qryGraficoP.Close();
    qryGraficoP.SetParam(QStringLiteral("SEXO"), sexo.left(1));
    qryGraficoP.Open();
}
