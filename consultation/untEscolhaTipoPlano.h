#pragma once

#include "kvForm.h"

#include <QPointer>
#include <memory>

namespace Ui {
class TfrmEscolhaTipoPlano;
}

// The prescription type of an empty plan: by food groups, the only type of
// this edition, or none. "Alimentos" shows the edition notice and leaves
// the choice open.
class TfrmEscolhaTipoPlano : public TkvForm
{
    Q_OBJECT

public:
    enum Resultado { Grupos = 2, Cancelar = 3 };

    explicit TfrmEscolhaTipoPlano(QWidget *parent = nullptr);
    ~TfrmEscolhaTipoPlano() override;

    std::unique_ptr<Ui::TfrmEscolhaTipoPlano> ui;

    // Handlers.
    void btnCPClick();
    void btnCRClick();
    void Image1Click();
};

extern QPointer<TfrmEscolhaTipoPlano> frmEscolhaTipoPlano;
