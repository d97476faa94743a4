#pragma once

#include "cachedquery.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QKeyEvent;
class QShowEvent;
class TMemoBinding;
namespace Ui {
class TfrmPlanoObs;
}

// The plan's note. The editor opens it on the note row (seeded with the
// default note the first time) in edit mode; the memo is bound to the
// note's text and writes into it when it is left and before the row is
// posted. "Confirmar" writes what the memo shows, "Cancelar" leaves the
// stored note as it was. A plain window with no close box: its two buttons
// are the only way out.
class TfrmPlanoObs : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPlanoObs(QWidget *parent = nullptr);
    ~TfrmPlanoObs() override;

    TCachedQuery qryObservacoes;

    // Handlers.
    void btnConfirmarClick();
    void btnCancelarClick();
    void qryObservacoesAfterApplyUpdates(int falhas);

    std::unique_ptr<Ui::TfrmPlanoObs> ui;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TMemoBinding *m_memOBS = nullptr; // owned by the memo
};

extern QPointer<TfrmPlanoObs> frmPlanoObs;
