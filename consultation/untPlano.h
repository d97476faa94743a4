#pragma once

#include "kvForm.h"
#include "planoauxiliar.h"
#include "planorelatorios.h"
#include "untPlanoDados.h"

#include <QPointer>
#include <memory>

class QListWidgetItem;
class QShowEvent;
class TkvComboBox;
class TkvDateEdit;
class TkvEdit;
class TkvEditValue;
namespace Ui {
class TfrmPlano;
}

// The meal-plan editor. The consultation window creates it, copies the
// patient into the disabled fields below, opens qryPlano with the day
// filter and shows it modally; the energy windows write vGet. Closing it
// empties the working tables.
class TfrmPlano : public TkvForm
{
    Q_OBJECT

public:
    explicit TfrmPlano(QWidget *parent = nullptr);
    ~TfrmPlano() override;

    // The plan rows, totals and texts without the window.
    TPlanoDados Dados;
    // The plan rows (Dados.qryPlano) and the energy target as whole
    // kilocalories in text (Dados.vGet), under the names other windows use.
    TPlanoQuery &qryPlano;
    QString &vGet;

    // The patient copy, filled by the consultation window.
    TkvEdit *txtDesPaciente = nullptr;
    TkvComboBox *cboSexo = nullptr;
    TkvComboBox *cboEtnia = nullptr;
    TkvEdit *txtIdade = nullptr;
    TkvDateEdit *txtDataC = nullptr;
    TkvEditValue *txtPesoC = nullptr;
    TkvEditValue *txtPesoAlvo = nullptr;
    TkvEditValue *txtEstaturaC = nullptr;
    TkvEditValue *txtIMCC = nullptr;

    std::unique_ptr<Ui::TfrmPlano> ui;

    // The closing statements and the note's first insert (qryAux).
    TPlanoAuxiliar Auxiliar;
    // The plan report and the substitution list with their queries.
    TPlanoRelatorios Relatorios;

    // Handlers.
    void FormShow();
    void ConfiguraAmbiente();
    void AdicionaPorcao(QObject *Sender);
    void RemovePorcao(QObject *Sender);
    void lstGruposItemClick(QListWidgetItem *item);
    void btnTutorialClick();
    void btnImprimirClick();
    void btnCardapioClick();
    void btnExcluirClick();
    void btnAdicionarPlanoFavoritosClick();
    void lblObsClick();
    void FormClose();

    // Rebuilds the plan list from the rows (a header before each meal),
    // selects the current row and shows the footer.
    void AtualizaLista();
    // Calculates the texts again after an energy window may have changed
    // vGet; no row is created or changed.
    void AtualizaTextos();

    // The age that decides the calculator: the consultation's, or this
    // window's copy when no consultation is linked.
    double IdadeConsulta() const;

    // Closing runs FormClose; if emptying the tables fails the window
    // stays open (the error has been shown).
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    // The meal selector's meal, the spin box's increment and the pressed
    // button's group (its Tag) go to the operation; the list follows.
    void AlteraPorcoes(QObject *Sender, void (TPlanoDados::*operacao)(int));
    void lstGruposCurrentRowChanged(int linhaLista);
    void SelecionaRefeicaoDosDados();

    // For each list line, the plan row it shows (-1: a meal header).
    QVector<int> m_linhaDoItem;
    bool m_montandoLista = false;
};

extern QPointer<TfrmPlano> frmPlano;
