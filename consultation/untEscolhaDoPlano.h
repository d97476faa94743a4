#pragma once

#include "kvForm.h"

#include <QPointer>
#include <memory>

class QEvent;
class QShowEvent;
namespace Ui {
class TfrmEscolhaDoPlano;
}

// How a meal plan starts: empty, from the standard plan of the patient's
// age group, or not at all. The dialog ends with one of the results below;
// the functions this edition lacks show the edition notice and leave the
// choice open.
class TfrmEscolhaDoPlano : public TkvForm
{
    Q_OBJECT

public:
    enum Resultado { EmBranco = 1, Cancelar = 4, Padrao = 5 };

    explicit TfrmEscolhaDoPlano(QWidget *parent = nullptr);
    ~TfrmEscolhaDoPlano() override;

    std::unique_ptr<Ui::TfrmEscolhaDoPlano> ui;

    // Handlers.
    void btnBrancoClick();
    void btnPadraoClick();
    void btnProntosClick();
    void btnUltimaClick();
    void btnCancelarClick();
    void FormActivate();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

extern QPointer<TfrmEscolhaDoPlano> frmEscolhaDoPlano;
