/*
 * Maps the plan fields to their names and back, and lists the fields stored in the table. Nomes
 * must follow TPlanoCampo's order exactly, because a field's enum value indexes it.
 */
#include "planocampos.h"

namespace {

const std::array<const char *, PlanoCampoCount> Nomes{
    "PLA_COD__", "PLA_REF__", "PLA_ITE__", "PLA_QTD__", "CABECALHO", "DETALHE",   "RODAPE",
    "PLA_ITE_D", "PLA_CAL__", "PLA_CAR__", "PLA_GOR__", "PLA_PRO__", "PLA_CAL_I", "PLA_CAR_I",
    "PLA_GOR_I", "PLA_PRO_I", "PLA_DIA__", "PLA_MED__", "PLA_QTD_G"};

} // namespace

QString PlanoCampoNome(TPlanoCampo campo) { return QString::fromLatin1(Nomes[campo]); }

int PlanoCampoPorNome(const QString &nome)
{
    // Linear search ignoring letter case; an unknown name gives -1.
    for (int i = 0; i < PlanoCampoCount; ++i)
        if (nome.compare(QLatin1String(Nomes[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const std::array<TPlanoCampo, 7> &PlanoCamposGravados()
{
    // Follows the table's column order, which differs from the enum's order.
    static const std::array<TPlanoCampo, 7> campos{PLA_COD__, PLA_DIA__, PLA_REF__, PLA_ITE__,
                                                   PLA_MED__, PLA_QTD__, PLA_QTD_G};
    return campos;
}

bool PlanoCampoGravado(TPlanoCampo campo)
{
    for (TPlanoCampo c : PlanoCamposGravados())
        if (c == campo)
            return true;
    return false;
}
