#pragma once

#include "planocalc.h"
#include "planoquery.h"
#include "planosql.h"

#include <QRgb>
#include <QStringList>

class TConnection;

// Where the macronutrient bars go: the editor feeds a chart series from it.
class TSerieBarras
{
public:
    virtual ~TSerieBarras() = default;
    virtual void Clear() = 0;
    virtual void Add(double valor, const QString &rotulo, QRgb cor) = 0;
};

// The fourteen meals of a plan, in list order. A meal is known by its name.
const QStringList &RefeicoesPlano();

// The filter that shows the plan's day 1.
inline const QString FiltroDia1 = QStringLiteral("PLA_DIA__ = 1");

// The meal-plan editor without its window: the plan rows with their
// calculations and totals, the meal selector, the portion increment, the
// energy target and the macronutrient bars. The window moves values between
// its controls and these members and calls the operations.
class TPlanoDados
{
public:
    explicit TPlanoDados(TConnection *connection);
    TPlanoDados(const TPlanoDados &) = delete;
    TPlanoDados &operator=(const TPlanoDados &) = delete;

    // The plan rows; opening them runs qryPlanoAfterOpen.
    TPlanoQuery qryPlano;
    // The group lookup of the row calculation.
    TReferenciaLookup qryAuxiliar;

    // The meal selector: its items and the selected index (-1: none).
    QStringList Refeicoes;
    int RefeicaoIndex = -1;
    // Portions added or removed per press; held within 0,5 and 10 as the
    // editor's spin box holds it.
    double Incremento = 1;
    // The plan's energy target in kilocalories, as whole-number text.
    QString vGet = QStringLiteral("0");
    // Receives the macronutrient bars; none means they are not drawn.
    TSerieBarras *Series1 = nullptr;

    // Fills the meal selector with the fourteen meals and selects the first.
    void MontaRefeicoes();

    // Opens the rows (every row loaded, the first current, texts and bars
    // drawn) and shows day 1 only.
    void AbrePlano();
    // Shows only the rows that pass the filter; texts and bars follow.
    void Filtra(const QString &filtro);

    // Adds the increment to the (selected meal, group) row, or inserts it.
    void AdicionaPorcao(int grupo);
    // Takes the increment from the (selected meal, group) row, deleting the
    // row when nothing would be left; a missing row is only reported.
    void RemovePorcao(int grupo);
    // Draws the three macronutrient bars from the plan's totals.
    void AtualizaDados();
    // A click on a list item: a row's line selects the current row's meal;
    // a meal header (its text begins with "0") does nothing.
    void lstGruposItemClick(const QString &texto);
    // Calculates every visible row again, so the texts show the current
    // totals and energy target; no stored value changes.
    void AtualizaTextos();

    // Writes the change log to the table; returns the rows that failed.
    // The log is cleared either way.
    int AplicaAlteracoes();
    // Discards the changes not yet written.
    void CancelaAlteracoes();

    // The selected meal's name; empty when no meal is selected.
    QString RefeicaoSelecionada() const;

    // Handlers of qryPlano.
    void qryPlanoCalcFields(TPlanoRegistro &registro);
    void qryPlanoAfterOpen();
    void qryPlanoAfterApplyUpdates(int falhas);

private:
    double IncrementoValido() const;
    double TotalComoNumero(const QVariant &total) const;

    TPlanoCalc m_calc;
    bool m_emPassagemTextos = false;
};
