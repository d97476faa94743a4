/*
 * Wires the prescription-type dialog's three image buttons, each under Guarded, to handlers that
 * either end the dialog with a Resultado value or call Atualizacao and leave it open.
 */
#include "untEscolhaTipoPlano.h"
#include "ui_untEscolhaTipoPlano.h"

#include "application.h"
#include "dialogs.h"
#include "imagebutton.h"

QPointer<TfrmEscolhaTipoPlano> frmEscolhaTipoPlano;

TfrmEscolhaTipoPlano::TfrmEscolhaTipoPlano(QWidget *parent)
    : TkvForm(parent), ui(std::make_unique<Ui::TfrmEscolhaTipoPlano>())
{
    ui->setupUi(this);
    connect(ui->btnCP, &TImageButton::clicked, this, Guarded(this, &TfrmEscolhaTipoPlano::btnCPClick));
    connect(ui->btnCR, &TImageButton::clicked, this, Guarded(this, &TfrmEscolhaTipoPlano::btnCRClick));
    connect(ui->Image1, &TImageButton::clicked, this, Guarded(this, &TfrmEscolhaTipoPlano::Image1Click));
}

TfrmEscolhaTipoPlano::~TfrmEscolhaTipoPlano() = default;

// The dialog's result is Grupos, the only type the caller can receive besides Cancelar.
void TfrmEscolhaTipoPlano::btnCPClick() { done(Grupos); }

// No result is set here, so the user can still pick food groups or cancel afterwards.
void TfrmEscolhaTipoPlano::btnCRClick() { Atualizacao(); }

void TfrmEscolhaTipoPlano::Image1Click() { done(Cancelar); }
