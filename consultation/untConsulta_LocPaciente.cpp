/*
 * Runs the consultation window. It wires buttons and the weight and height fields to handlers and
 * checks the patient fields before a plan starts. Starting a plan asks for the kind of plan. The
 * standard kind writes the age group's rows through qryAux, and the blank kind asks a second
 * question. The editor then receives the field texts, clears its filter and opens its plan. If
 * that fails, the editor is deleted and the error propagates. Printing fills the sheet from the
 * fields and hands its report to the print window.
 */
#include "untConsulta_LocPaciente.h"
#include "ui_untConsulta_LocPaciente.h"

#include "activecontrol.h"
#include "application.h"
#include "dialogs.h"
#include "openers.h"
#include "report.h"
#include "untEscolhaDoPlano.h"
#include "untEscolhaTipoPlano.h"
#include "untFuncoes.h"
#include "untImprimir.h"
#include "untModulo.h"
#include "untPlano.h"
#include "windowref.h"

// A guarded pointer: it reads null once the window is destroyed.
QPointer<TfrmConsulta_LocPaciente> frmConsulta_LocPaciente;

TfrmConsulta_LocPaciente::TfrmConsulta_LocPaciente(QWidget *parent)
    : TkvForm(parent),
      Ficha(&frmModulo->BancoDados),
      qryAux(&frmModulo->BancoDados),
      ui(std::make_unique<Ui::TfrmConsulta_LocPaciente>())
{
    ui->setupUi(this);
    txtDesPaciente = ui->txtDesPaciente;
    cboSexo = ui->cboSexo;
    cboEtnia = ui->cboEtnia;
    txtDataC = ui->txtDataC;
    txtIdadeC = ui->txtIdadeC;
    txtPesoC = ui->txtPesoC;
    txtEstaturaC = ui->txtEstaturaC;
    txtIMCC = ui->txtIMCC;
    txtPesoAlvo = ui->txtPesoAlvo;
    memProntuario = ui->memProntuario;

    // All six buttons run the same handler, which only calls Atualizacao.
    for (QPushButton *button : {ui->btnAddImpressos, ui->btnAddMedidas, ui->btnAddExames, ui->btnAddInquerito,
                                ui->btnAddGestante, ui->btnProntuario})
        connect(button, &QPushButton::clicked, this, Guarded(this, &TfrmConsulta_LocPaciente::btnAddImpressosClick));
    // Leaving either the weight field or the height field recomputes the BMI from both.
    connect(ui->txtPesoC, &TkvEditValue::exited, this, Guarded(this, &TfrmConsulta_LocPaciente::txtPesoCExit));
    connect(ui->txtEstaturaC, &TkvEditValue::exited, this, Guarded(this, &TfrmConsulta_LocPaciente::txtPesoCExit));
    connect(ui->btnAddPlanos, &QPushButton::clicked, this, Guarded(this, &TfrmConsulta_LocPaciente::btnAddPlanosClick));
    connect(ui->btnImprimir, &QPushButton::clicked, this, Guarded(this, &TfrmConsulta_LocPaciente::btnImprimirClick));
    connect(ui->btnFechar, &QPushButton::clicked, this, Guarded(this, &TfrmConsulta_LocPaciente::btnFecharClick));
    connect(ui->btnGrafico, &QPushButton::clicked, this, Guarded(this, &TfrmConsulta_LocPaciente::Image8Click));

    // Focus is set after setupUi and the connections, once the widgets exist.
    FormCreate();
}

TfrmConsulta_LocPaciente::~TfrmConsulta_LocPaciente() = default;

void TfrmConsulta_LocPaciente::FormCreate()
{
    // The name field is the window's first active control: the user types
    // the name as soon as the window is up, and Enter moves on from it.
    ui->txtDesPaciente->setFocus();
    SetActiveControl(this, ui->txtDesPaciente);
}

void TfrmConsulta_LocPaciente::btnAddImpressosClick() { Atualizacao(); }

void TfrmConsulta_LocPaciente::txtPesoCExit()
{
    ui->txtIMCC->SetValue(CalculaIMC(ui->txtPesoC->GetValue(), ui->txtEstaturaC->GetValue()));
}

namespace {

// A plan cannot start: the message, then the field to mend, its whole text
// selected so that typing replaces it.
bool Recusa(const QString &mensagem, QLineEdit *campo)
{
    ShowMessage(mensagem);
    campo->setFocus();
    campo->selectAll();
    return false;
}

} // namespace

bool TfrmConsulta_LocPaciente::ValidaPaciente()
{
    if (ui->txtDesPaciente->text().trimmed().isEmpty())
        return Recusa(QStringLiteral("Impossível Continuar. Paciente inválido ou não informado."), ui->txtDesPaciente);
    // Written as !(x > 0), so zero, negatives and any value for which the comparison fails are all
    // refused.
    if (!(ui->txtIdadeC->GetValue() > 0))
        return Recusa(QStringLiteral("Impossível Continuar. Idade inválida ou não informada."), ui->txtIdadeC);
    if (!(ui->txtPesoC->GetValue() > 0))
        return Recusa(QStringLiteral("Impossível Continuar. Peso inválido ou não informado."), ui->txtPesoC);
    if (!(ui->txtEstaturaC->GetValue() > 0))
        return Recusa(QStringLiteral("Impossível Continuar. Estatura inválida ou não informada."), ui->txtEstaturaC);
    return true;
}

void TfrmConsulta_LocPaciente::btnAddPlanosClick()
{
    if (!ValidaPaciente())
        return;
    QString codigo;
    switch (CreateWindowIfEmpty(frmEscolhaDoPlano, this)->exec()) {
    case TfrmEscolhaDoPlano::Cancelar:
        return;
    case TfrmEscolhaDoPlano::EmBranco:
        codigo = InserePlanoBranco();
        break;
    case TfrmEscolhaDoPlano::Padrao:
        codigo = InserePlanoPadrao();
        break;
    default:
        break;
    }
    // Only the ERRO code stops here. Both "G" and an empty code, including one left by an
    // unmatched dialog result, go on to the editor.
    if (codigo == PlanoErro)
        return;
    AbreEditor();
}

QString TfrmConsulta_LocPaciente::InserePlanoBranco()
{
    switch (CreateWindowIfEmpty(frmEscolhaTipoPlano, this)->exec()) {
    case TfrmEscolhaTipoPlano::Grupos:
        return PlanoGrupos;
    case TfrmEscolhaTipoPlano::Cancelar:
        return PlanoErro;
    default:
        // Any other result of the type dialog returns an empty code, which the caller treats as
        // going on.
        return QString();
    }
}

QString TfrmConsulta_LocPaciente::InserePlanoPadrao()
{
    // The rows are written and committed before the editor opens. A database error here propagates
    // out of btnAddPlanosClick, so the editor is not opened.
    qryAux.Insere(PlanoPadraoDaIdade(ui->txtIdadeC->GetValue()));
    return PlanoGrupos;
}

void TfrmConsulta_LocPaciente::AbreEditor()
{
    TfrmPlano *plano = CreateWindowIfEmpty(frmPlano, this);
    // Numbers travel as the texts this window shows.
    plano->vGet = QStringLiteral("0");
    plano->txtDesPaciente->setText(ui->txtDesPaciente->text());
    plano->cboSexo->setCurrentIndex(ui->cboSexo->currentIndex());
    plano->cboEtnia->setCurrentIndex(ui->cboEtnia->currentIndex());
    plano->txtIdade->setText(ui->txtIdadeC->text());
    plano->txtDataC->setDate(ui->txtDataC->date());
    plano->txtPesoC->setText(ui->txtPesoC->text());
    plano->txtPesoAlvo->setText(ui->txtPesoAlvo->text());
    plano->txtEstaturaC->setText(ui->txtEstaturaC->text());
    plano->txtIMCC->setText(ui->txtIMCC->text());
    // The rows as the plan start left them, day 1 only. An editor that
    // could not be filled is not kept for the next plan.
    try {
        // Clears any filter a previous plan left before the rows are opened.
        plano->qryPlano.SetFilter(QString());
        plano->Dados.AbrePlano();
    } catch (...) {
        delete plano;
        throw;
    }
    plano->exec();
}

void TfrmConsulta_LocPaciente::btnImprimirClick()
{
    // The texts are passed by position, so their order must match what Prepara expects.
    Ficha.Prepara({ui->txtDataC->text(), ui->txtDesPaciente->text(), ui->txtIdadeC->text(), ui->txtPesoC->text(),
                   ui->txtEstaturaC->text(), ui->txtIMCC->text(), ui->txtPesoAlvo->text(),
                   ui->memProntuario->toPlainText()});
    TfrmImprimir *imprimir = CreateWindowIfEmpty(frmImprimir, this);
    imprimir->vPaciente = ui->txtDesPaciente->text();
    // The print window gets a pointer to the report held in Ficha, which lives as long as this
    // window.
    imprimir->frxRelatorio = &Ficha.Relatorio01;
    imprimir->exec();
}

void TfrmConsulta_LocPaciente::btnFecharClick() { close(); }

void TfrmConsulta_LocPaciente::Image8Click() { OpenWindow(WindowOpeners().Graficos); }
