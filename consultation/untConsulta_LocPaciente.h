#pragma once

#include "fichaconsulta.h"
#include "kvForm.h"
#include "planopadrao.h"

#include <QPointer>
#include <QString>
#include <memory>

class TkvComboBox;
class TkvDateEdit;
class TkvEdit;
class TkvEditValue;
class TkvMemo;
namespace Ui {
class TfrmConsulta_LocPaciente;
}

// The consultation window: one consultation on the screen, kept nowhere
// else; closing the window discards it. From here a meal plan starts, the
// consultation sheet is printed and the growth chart opens. The windows
// opened from here read the name, sex and age fields below while this one
// stays open beneath them.
class TfrmConsulta_LocPaciente : public TkvForm
{
    Q_OBJECT

public:
    explicit TfrmConsulta_LocPaciente(QWidget *parent = nullptr);
    ~TfrmConsulta_LocPaciente() override;

    // The fields, under the names other windows use.
    TkvEdit *txtDesPaciente = nullptr;
    TkvComboBox *cboSexo = nullptr;
    TkvComboBox *cboEtnia = nullptr;
    TkvDateEdit *txtDataC = nullptr;
    TkvEditValue *txtIdadeC = nullptr;
    TkvEditValue *txtPesoC = nullptr;
    TkvEditValue *txtEstaturaC = nullptr;
    TkvEditValue *txtIMCC = nullptr;
    TkvEditValue *txtPesoAlvo = nullptr;
    TkvMemo *memProntuario = nullptr;

    // The consultation sheet (qryConsulta, datConsulta, Relatorio01).
    TFichaConsulta Ficha;
    // Writes the standard plans.
    TPlanoPadraoSQL qryAux;

    std::unique_ptr<Ui::TfrmConsulta_LocPaciente> ui;

    // The two ways a plan starts; each returns "G" (go on with the
    // food-group prescription), "ERRO" (the user cancelled) or nothing.
    QString InserePlanoBranco();
    QString InserePlanoPadrao();

    // Handlers.
    void btnAddImpressosClick();
    void txtPesoCExit();
    void btnAddPlanosClick();
    void btnImprimirClick();
    void btnFecharClick();
    void Image8Click();

private:
    void FormCreate();
    // The first field that stops a plan, with its message; false if one did.
    bool ValidaPaciente();
    void AbreEditor();
};

extern QPointer<TfrmConsulta_LocPaciente> frmConsulta_LocPaciente;

// The result codes of the plan start.
inline const QString PlanoGrupos = QStringLiteral("G");
inline const QString PlanoErro = QStringLiteral("ERRO");
