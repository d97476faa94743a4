/*
 * Fills a plan row's held fields from its food group's reference and builds the fixed-width texts
 * of the plan list, the meal headers and the footer. CalculaValores takes the reference through
 * the lookup and multiplies each per-portion value by the row's quantity. It builds DETALHE last,
 * from the fields it has just set. Header and footer read totals that the caller passes in.
 */
#include "planocalc.h"

#include "numberformat.h"
#include "planosql.h"
#include "untFuncoes.h"

namespace {

const QString Espacos4 = QStringLiteral("    ");

QVariant Produto(const QVariant &porPorcao, const QVariant &porcoes)
{
    // A null operand counts as 0, so 120 per portion with a null quantity gives 0 rather than a
    // null product.
    const double a = porPorcao.isNull() ? 0.0 : porPorcao.toDouble();
    const double b = porcoes.isNull() ? 0.0 : porcoes.toDouble();
    return QVariant(a * b);
}

} // namespace

QString TextoNumero(const QVariant &valor)
{
    // Null or invalid values give an empty text rather than "0".
    if (valor.isNull() || !valor.isValid())
        return QString();
    return FloatToStr(valor.toDouble());
}

void TPlanoCalc::CalculaValores(TPlanoRegistro &registro) const
{
    // Without a group code the row is left as it is, DETALHE included.
    if (registro[PLA_ITE__].isNull())
        return;
    const TReferencia ref = m_lookup.Busca(registro[PLA_ITE__]);
    registro[PLA_ITE_D] = ref.REF_DES__;
    registro[PLA_CAL__] = ref.REF_CAL__;
    registro[PLA_CAR__] = ref.REF_CAR__;
    registro[PLA_GOR__] = ref.REF_GOR__;
    registro[PLA_PRO__] = ref.REF_PRO__;
    registro[PLA_CAL_I] = Produto(registro[PLA_CAL__], registro[PLA_QTD__]);
    registro[PLA_CAR_I] = Produto(registro[PLA_CAR__], registro[PLA_QTD__]);
    registro[PLA_GOR_I] = Produto(registro[PLA_GOR__], registro[PLA_QTD__]);
    registro[PLA_PRO_I] = Produto(registro[PLA_PRO__], registro[PLA_QTD__]);
    // Must follow the assignments above, since Detalhe reads PLA_ITE_D, PLA_CAL__ and PLA_CAL_I.
    registro[DETALHE] = Detalhe(registro);
}

QString TPlanoCalc::Detalhe(const TPlanoRegistro &registro)
{
    return FormataTexto(registro[PLA_ITE_D].toString(), QStringLiteral(" "), 50, QStringLiteral("D")) + Espacos4
           + FormataNumero(TextoNumero(registro[PLA_CAL__]), 5, 2) + Espacos4
           + FormataNumero(TextoNumero(registro[PLA_QTD__]), 3, 2) + Espacos4
           + FormataNumero(TextoNumero(registro[PLA_CAL_I]), 6, 2);
}

QString TPlanoCalc::Cabecalho(const TPlanoRegistro &registro, const TPlanoTotais &totais)
{
    const QString refeicao = registro[PLA_REF__].toString();
    return refeicao
           + FormataTexto(QStringLiteral("TOTAL DE CALORIAS : "), QStringLiteral(" "), 57 - int(refeicao.size()),
                          QStringLiteral("E"))
           + FormataNumero(TextoNumero(totais.TotalRefeicao(refeicao)), 7, 2);
}

QString TPlanoCalc::Rodape(const TPlanoTotais &totais, const QString &vGet)
{
    return FormataTexto(QStringLiteral("TOTAL DE CALORIAS DO PLANO : "), QStringLiteral(" "), 56, QStringLiteral("E"))
           + FormataNumero(TextoNumero(totais.PLA_TOT_P), 5, 0) + QStringLiteral(" de ") + FormataNumero(vGet, 5, 0);
}
