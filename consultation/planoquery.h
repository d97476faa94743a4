#pragma once

#include "cachedquery.h"
#include "planocampos.h"

#include <functional>

class TConnection;

// The rows of the plan being edited: the program's cached dataset over
// CONSULTAS_PLANO, keys drawn from GEN_CONSULTAS_PLANO_ID as rows are
// inserted, with what is the plan's own: its fields in their fixed order,
// the held and display fields its calculation fills, the client index
// "Refeicao" (meal-name order, within a meal load and insert order), the
// day filter ("PLA_DIA__ = 1") and the five sums, which follow every change
// at once. Everything a caller sees (record count, current row, totals) is
// over the visible rows.
class TPlanoQuery : public TCachedQuery
{
public:
    // Fills the held and display fields of a row; runs when a row is loaded,
    // inserted or changed, before it is posted. An error leaves the row
    // unposted.
    using CalcFields = std::function<void(TPlanoRegistro &)>;

    explicit TPlanoQuery(TConnection *connection);

    void SetOnCalcFields(CalcFields calc);

    // Stored, held and display fields of the current row, and the totals
    // (PLA_TOT_R is the total of the current row's meal).
    QVariant FieldByName(const QString &field) const override;
    QStringList FieldNames() const override;

    // "FIELD = number" on a stored field; an empty text shows every row.
    void SetFilter(const QString &filter);
    const QString &Filter() const { return m_filtro; }

    TPlanoRegistro Registro(int row) const;
    // Visible row of (meal, group), exact match of the whole name; -1 if none.
    int Localiza(const QString &refeicao, int grupo) const;

    // Inserts a row with these stored values; its key is drawn from the
    // generator at once. The new row becomes current.
    void Insere(const TPlanoRegistro &valores);
    // Changes one stored field of the current row and posts it.
    void AlteraCorrente(TPlanoCampo campo, const QVariant &valor);
    void ExcluiCorrente();

    // Runs the calculation of a visible row again (it is being shown), with
    // no entry in the change log.
    void RecalculaLinha(int row) { RecalculateRow(row); }
    // Sets the display fields of a visible row.
    void DefineTextos(int row, const QString &cabecalho, const QString &detalhe, const QString &rodape);

    const TPlanoTotais &Totais() const;

private:
    void ChecaCorrente() const;

    QString m_filtro;
    mutable TPlanoTotais m_totais;
    mutable quint64 m_totaisDe = ~quint64(0); // the change stamp the totals were summed at
};
