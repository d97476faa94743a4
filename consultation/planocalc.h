#pragma once

#include "planocampos.h"

class TReferenciaLookup;

// The general number form of the plan's texts: at most 15 significant
// digits, the decimal comma, no trailing zeros; empty for a null value.
QString TextoNumero(const QVariant &valor);

// The row calculation of the plan: what a row takes from its food group and
// the fixed-width texts of the plan list, the meal headers and the footer.
class TPlanoCalc
{
public:
    explicit TPlanoCalc(TReferenciaLookup &lookup) : m_lookup(lookup) {}

    // Looks the row's group up afresh and fills the held fields and
    // DETALHE. A row without a group gets nothing; a group code that
    // REFERENCIAS does not know gives an empty name and no values, and
    // products of 0.
    void CalculaValores(TPlanoRegistro &registro) const;

    // The list line of a row from its held fields.
    static QString Detalhe(const TPlanoRegistro &registro);
    // The header line of the row's meal, with the meal's total.
    static QString Cabecalho(const TPlanoRegistro &registro, const TPlanoTotais &totais);
    // The footer line: the plan's kilocalories "de" the energy target.
    static QString Rodape(const TPlanoTotais &totais, const QString &vGet);

private:
    TReferenciaLookup &m_lookup;
};
