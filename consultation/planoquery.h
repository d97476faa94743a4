#pragma once

#include "dataset.h"
#include "planocampos.h"
#include "planosql.h"

#include <functional>
#include <vector>

class TConnection;

// The rows of the plan being edited: an in-memory copy of CONSULTAS_PLANO
// with cached updates. Changes go to a change log and reach the table only
// when the log is applied. The rows always stand in meal-name order (the
// client index "Refeicao"), within a meal in load and insert order; an
// optional filter on a stored field ("PLA_DIA__ = 1") hides rows, and
// everything a caller sees (record count, current row, totals) is over the
// visible rows. Sums follow every change at once.
class TPlanoQuery : public TDataSet
{
public:
    // Fills the held and display fields of a row; runs when a row is loaded,
    // inserted or changed, before it is posted. An error leaves the row
    // unposted.
    using CalcFields = std::function<void(TPlanoRegistro &)>;

    explicit TPlanoQuery(TConnection *connection);

    void SetOnCalcFields(CalcFields calc) { m_onCalcFields = std::move(calc); }
    // Wraps each batch of row calculations (opening, applying), so that the
    // calculation can share one statement over the batch.
    void SetCalcScope(std::function<void(const std::function<void()> &)> scope) { m_calcScope = std::move(scope); }
    // Runs after Open has loaded every row (the first row is then current).
    void SetAfterOpen(std::function<void()> handler) { m_afterOpen = std::move(handler); }
    // Runs after every apply, with the number of failed rows.
    void SetAfterApplyUpdates(std::function<void(int)> handler) { m_afterApply = std::move(handler); }

    // TDataSet, over the visible rows in index order.
    void Open() override;
    void Close() override;
    bool Active() const override { return m_active; }
    int RecordCount() const override { return int(m_visiveis.size()); }
    int RecNo() const override { return m_corrente; }
    void SetRecNo(int row) override;
    // Stored, held and display fields of the current row, and the totals
    // (PLA_TOT_R is the total of the current row's meal).
    QVariant FieldByName(const QString &field) const override;
    QStringList FieldNames() const override;

    // "FIELD = number" on a stored field; an empty text shows every row.
    void SetFilter(const QString &filter);
    const QString &Filter() const { return m_filtro; }

    const TPlanoRegistro &Registro(int row) const;
    // Visible row of (meal, group), exact match of the whole name; -1 if none.
    int Localiza(const QString &refeicao, int grupo) const;

    // Inserts a row with these stored values; its key is drawn from the
    // generator at once. The new row becomes current.
    void Insere(TPlanoRegistro valores);
    // Changes one stored field of the current row and posts it.
    void AlteraCorrente(TPlanoCampo campo, const QVariant &valor);
    void ExcluiCorrente();

    // Runs the calculation of a visible row again (it is being shown), with
    // no entry in the change log.
    void RecalculaLinha(int row);
    // Sets the display fields of a visible row.
    void DefineTextos(int row, const QString &cabecalho, const QString &detalhe, const QString &rodape);

    const TPlanoTotais &Totais() const;

    // Rows waiting in the change log (inserted, changed or deleted).
    int UpdatesPending() const;
    // Writes the log to the table; returns the number of rows that failed.
    // Written rows are read back. The log itself is left to CommitUpdates.
    int ApplyUpdates();
    // Forgets the log: the rows as they stand become the new base.
    void CommitUpdates();
    // Discards the log: rows return to the last commit, or to the opening.
    void CancelUpdates();

private:
    enum class Estado { Inalterado, Inserido, Alterado, Excluido };
    struct Entrada
    {
        TPlanoRegistro Atual;
        TPlanoRegistro Base; // as at the opening or the last commit
        Estado estado = Estado::Inalterado;
        quint64 Id = 0;  // load or insert order: the second level of the index
        quint64 Seq = 0; // order of entry into the change log
    };

    void ChecaAtivo() const;
    void Calcula(TPlanoRegistro &registro) const;
    void EmLote(const std::function<void()> &corpo) const;
    bool Visivel(const TPlanoRegistro &registro) const;
    Entrada &EntradaCorrente();
    // Sorts by the index, rebuilds the visible rows, finds the current row
    // again and marks the totals for recounting.
    void Reindexa();

    TConnection *m_connection;
    TPlanoSQL m_sql;
    CalcFields m_onCalcFields;
    std::function<void(const std::function<void()> &)> m_calcScope;
    std::function<void()> m_afterOpen;
    std::function<void(int)> m_afterApply;

    bool m_active = false;
    std::vector<Entrada> m_linhas;    // every loaded row, in index order
    std::vector<Entrada> m_excluidas; // deleted rows waiting for the apply
    std::vector<int> m_visiveis;      // positions in m_linhas that pass the filter
    int m_corrente = -1;
    quint64 m_correnteId = 0;
    quint64 m_proximoId = 0;
    quint64 m_proximaSeq = 0;

    QString m_filtro;
    int m_filtroCampo = -1;
    int m_filtroValor = 0;

    mutable TPlanoTotais m_totais;
    mutable bool m_totaisSujos = true;
};
