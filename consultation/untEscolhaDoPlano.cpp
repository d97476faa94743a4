#include "untEscolhaDoPlano.h"
#include "ui_untEscolhaDoPlano.h"

#include "application.h"
#include "dialogs.h"
#include "imagebutton.h"
#include "kvEditValue.h"
#include "untConsulta_LocPaciente.h"

#include <QEvent>

QPointer<TfrmEscolhaDoPlano> frmEscolhaDoPlano;

TfrmEscolhaDoPlano::TfrmEscolhaDoPlano(QWidget *parent)
    : TkvForm(parent), ui(std::make_unique<Ui::TfrmEscolhaDoPlano>())
{
    ui->setupUi(this);
    connect(ui->btnBranco, &TImageButton::clicked, this, Guarded(this, &TfrmEscolhaDoPlano::btnBrancoClick));
    connect(ui->btnPadrao, &TImageButton::clicked, this, Guarded(this, &TfrmEscolhaDoPlano::btnPadraoClick));
    connect(ui->btnProntos, &TImageButton::clicked, this, Guarded(this, &TfrmEscolhaDoPlano::btnProntosClick));
    connect(ui->btnUltima, &TImageButton::clicked, this, Guarded(this, &TfrmEscolhaDoPlano::btnUltimaClick));
    connect(ui->btnCancelar, &TImageButton::clicked, this, Guarded(this, &TfrmEscolhaDoPlano::btnCancelarClick));
}

TfrmEscolhaDoPlano::~TfrmEscolhaDoPlano() = default;

void TfrmEscolhaDoPlano::btnBrancoClick() { done(EmBranco); }

void TfrmEscolhaDoPlano::btnPadraoClick() { done(Padrao); }

void TfrmEscolhaDoPlano::btnProntosClick() { Atualizacao(); }

void TfrmEscolhaDoPlano::btnUltimaClick() { Atualizacao(); }

void TfrmEscolhaDoPlano::btnCancelarClick() { done(Cancelar); }

// The energy under "Plano Padrão" names the plan of the consultation's age
// group; the figures are the plans' usual energy, not a calculation.
void TfrmEscolhaDoPlano::FormActivate()
{
    const double idade = frmConsulta_LocPaciente ? frmConsulta_LocPaciente->txtIdadeC->GetValue() : 0;
    ui->btnPadrao->SetCaption(idade < 18.0 ? QStringLiteral("Plano Padrão\n1100 cal")
                                           : QStringLiteral("Plano Padrão\n2000 cal"));
}

bool TfrmEscolhaDoPlano::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Guard([this] { FormActivate(); });
    return TkvForm::event(event);
}

// Also when shown, so the caption is right even before the window manager
// activates the window.
void TfrmEscolhaDoPlano::showEvent(QShowEvent *event)
{
    Guard([this] { FormActivate(); });
    TkvForm::showEvent(event);
}
