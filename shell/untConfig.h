#pragma once

#include "configdata.h"
#include "kvForm.h"
#include "opendialog.h"

#include <QImage>
#include <QPointer>
#include <memory>

class QCloseEvent;
class TMemoBinding;
namespace Ui {
class TfrmConfig;
}

// The settings window: the letterhead of the reports (header, footer, logo)
// and the default plan note, edited through a query of its own with cached
// updates. Opened on the settings row in the viewing layout; "Alterar"
// starts editing, "Confirmar" saves, "Cancelar" discards; "Fechar" closes
// and is disabled while editing. The data module keeps the settings it read
// at start-up, so a save takes effect only when the program starts again,
// and the window says so.
class TfrmConfig : public TkvForm
{
    Q_OBJECT

public:
    // Opens the settings query; when it cannot be opened the error leaves
    // the constructor and there is no window.
    explicit TfrmConfig(QWidget *parent = nullptr);
    ~TfrmConfig() override;

    TConfigQuery qryConfig;
    // Source of the blank logo; never shown.
    const QImage imgBranco = BlankLogo();
    TOpenDialog OpenDialog1;

    // The editing layout (true) or the viewing layout (false).
    void MudaEstadoCampos(bool editando);
    void CorrigeBotoes(bool editando);

    // Handlers.
    void FormCreate();
    void btnAlterarClick();
    void btnAdicionarLogoClick();
    void btnRemoverLogoClick();
    void btnConfirmarClick();
    void btnCancelarClick();
    void btnFecharClick();
    void qryConfigAfterApplyUpdates(int falhas);

    std::unique_ptr<Ui::TfrmConfig> ui;

private:
    // Puts the posted row back into edit after a save that did not go
    // through, as the editing layout that stays expects.
    void ContinuaEditando();
};

extern QPointer<TfrmConfig> frmConfig;

// The control panel's "Configurações": the window, created when frmConfig is
// empty, shown modally.
void AbreConfig();

inline const QString MensagemReiniciar =
    QStringLiteral("O programa deve ser reiniciado para que as alterções tenham efeito.");
