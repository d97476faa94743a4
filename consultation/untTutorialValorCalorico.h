#pragma once

#include "kvForm.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class TkvEditValue;
namespace Ui {
class TfrmTutorialValorCalorico;
}

// The adult energy-requirement calculator: three pages (the patient's
// measures and activity, the weight goal, the result) that end in the
// plan's energy target. It copies the patient from the plan editor
// frmPlano when it is created; the editor then writes vPesoAlvo and shows
// it modally. Only "Finalizar" writes into the editor.
//
// Whatever turns the page (the buttons, a dot of the page indicator, the
// keyboard), moving forward runs the checks of every page it passes and
// stops on the page whose check failed, so page 3 never computes from
// entries that were not checked.
class TfrmTutorialValorCalorico : public TkvForm
{
    Q_OBJECT

public:
    explicit TfrmTutorialValorCalorico(QWidget *parent = nullptr);
    ~TfrmTutorialValorCalorico() override;

    // The patient's target weight in kilograms, set by the editor before
    // the window is shown.
    double vPesoAlvo = 0;
    // The last result in whole kilocalories per day; 0 until page 3 shows.
    double vGet = 0;

    // Handlers.
    void FormCreate();
    void TabControl1Change();
    void btnAvancarClick();
    void btnVoltarClick();
    void btnReiniciarClick();
    void btnCancelarClick();
    void btnFinalizarClick();
    void chkManterChange();
    void chkGanharChange();
    void chkPerderChange();
    void DefineOperacao();
    // The result of the current entries, in whole kilocalories per day.
    // Raises ECalculoGet when they give none (see CalculaGetAdulto).
    double CalculaGet() const;

    std::unique_ptr<Ui::TfrmTutorialValorCalorico> ui;

private:
    // Goes to a page by whatever means: forward through the checks of
    // each page passed, back at once.
    void MudaPagina(int destino);
    // Shows a page and runs the page-change handling.
    void MostraPagina(int pagina);
    // The next (1) or the previous (-1) page, if there is one.
    void PaginaVizinha(int passo);
    // The checks of a page before leaving it forward; on the first failure
    // shows its message, moves the focus and answers false.
    bool ConfereEntradas(int pagina);
    // Shows "Impossível Continuar. " and the reason, moves the focus;
    // answers false, the outcome of the check.
    bool Recusa(const QString &motivo, QWidget *foco);
    void MarcacaoMudou(QCheckBox *caixa);
    void ZeraObjetivo();
    static void Seleciona(TkvEditValue *campo);
};

extern QPointer<TfrmTutorialValorCalorico> frmTutorialValorCalorico;

// Opens the calculator for the patient of frmPlano, as the editor's
// calculator button does for an adult: creates it when its reference is
// empty, hands it the target weight and shows it modally.
void AbreTutorialValorCalorico(double pesoAlvo);
