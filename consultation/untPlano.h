#pragma once

#include "kvForm.h"
#include "untPlanoDados.h"

#include <QPointer>
#include <memory>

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

private:
    void FormCreate();
};

extern QPointer<TfrmPlano> frmPlano;
