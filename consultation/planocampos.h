#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>

// The fields of a meal-plan row, in the order the plan query lists them.
// Stored fields are the columns of CONSULTAS_PLANO; held fields come from the
// row's food group and stay with the row in memory; display fields are the
// texts of the plan list and footer.
enum TPlanoCampo : int {
    PLA_COD__,
    PLA_REF__,
    PLA_ITE__,
    PLA_QTD__,
    CABECALHO,
    DETALHE,
    RODAPE,
    PLA_ITE_D,
    PLA_CAL__,
    PLA_CAR__,
    PLA_GOR__,
    PLA_PRO__,
    PLA_CAL_I,
    PLA_CAR_I,
    PLA_GOR_I,
    PLA_PRO_I,
    PLA_DIA__,
    PLA_MED__,
    PLA_QTD_G,
    PlanoCampoCount
};

// Name of a field as the plan's users ask for it ("PLA_COD__", "DETALHE"...).
QString PlanoCampoNome(TPlanoCampo campo);
// The field of that name (any letter case), or -1.
int PlanoCampoPorNome(const QString &nome);
bool PlanoCampoGravado(TPlanoCampo campo);
// The stored fields, in the order of the table's columns.
const std::array<TPlanoCampo, 7> &PlanoCamposGravados();

// One row of the plan: every field by its position in TPlanoCampo, null
// where it has no value. Copies share the values until one is changed.
struct TPlanoRegistro
{
    TPlanoRegistro() : Valores(PlanoCampoCount) {}
    explicit TPlanoRegistro(QVector<QVariant> valores) : Valores(std::move(valores)) {}

    QVector<QVariant> Valores;

    QVariant &operator[](TPlanoCampo campo) { return Valores[campo]; }
    const QVariant &operator[](TPlanoCampo campo) const { return Valores[campo]; }
};

// Sums over the visible rows; a sum over no values has no value.
struct TPlanoTotais
{
    QVariant PLA_TOT_P; // kilocalories of the plan
    QVariant PLA_CAR_T; // grams of carbohydrate
    QVariant PLA_GOR_T; // grams of fat
    QVariant PLA_PRO_T; // grams of protein
    QHash<QString, QVariant> PLA_TOT_R; // kilocalories of each meal, by meal name

    QVariant TotalRefeicao(const QString &refeicao) const { return PLA_TOT_R.value(refeicao); }
    bool operator==(const TPlanoTotais &outro) const = default;
};

// Names of the totals, asked for through the dataset like fields.
inline const QStringList &PlanoTotaisNomes()
{
    static const QStringList nomes{QStringLiteral("PLA_TOT_R"), QStringLiteral("PLA_TOT_P"),
                                   QStringLiteral("PLA_CAR_T"), QStringLiteral("PLA_GOR_T"),
                                   QStringLiteral("PLA_PRO_T")};
    return nomes;
}
