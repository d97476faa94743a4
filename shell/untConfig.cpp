#include "untConfig.h"
#include "ui_untConfig.h"

#include "application.h"
#include "dialogs.h"
#include "fieldbindings.h"
#include "untMenu.h"
#include "untModulo.h"
#include "windowref.h"

#include <QPushButton>

QPointer<TfrmConfig> frmConfig;

namespace {

const QString FalhaAoGravar =
    QStringLiteral("As configurações não foram gravadas. Clique em \"Confirmar\" para tentar de novo ou em \"Cancelar\" "
                   "para voltar às configurações gravadas.");
const QString SemRegistro = QStringLiteral("O banco de dados não tem o registro de configurações, por isso não há o que "
                                           "alterar.");

} // namespace

TfrmConfig::TfrmConfig(QWidget *parent)
    : TkvForm(parent), qryConfig(&frmModulo->BancoDados), ui(std::make_unique<Ui::TfrmConfig>())
{
    ui->setupUi(this);
    // The picture box lies 5 in from the panel's edge and its picture a
    // further 5: 10 in all, the panel's own frame included.
    const int inset = 10 - ui->pnlLogotipo->frameWidth();
    ui->layImagem->setContentsMargins(inset, inset, inset, inset);
    // Closing frees the window; its reference empties itself.
    setAttribute(Qt::WA_DeleteOnClose);

    new TMemoBinding(ui->txtCabecalho, &qryConfig, QStringLiteral("CON_CAB__"));
    new TMemoBinding(ui->txtRodape, &qryConfig, QStringLiteral("CON_ROD__"));
    new TMemoBinding(ui->txtObservacoesPlano, &qryConfig, QStringLiteral("CON_OBS_P"));
    new TPictureBinding(ui->imgLogotipo, &qryConfig, QStringLiteral("CON_LOG__"));
    qryConfig.SetAfterApplyUpdates([this](int falhas) { qryConfigAfterApplyUpdates(falhas); });

    connect(ui->btnAlterar, &QPushButton::clicked, this, Guarded(this, &TfrmConfig::btnAlterarClick));
    connect(ui->btnAdicionarLogo, &QPushButton::clicked, this, Guarded(this, &TfrmConfig::btnAdicionarLogoClick));
    connect(ui->btnRemoverLogo, &QPushButton::clicked, this, Guarded(this, &TfrmConfig::btnRemoverLogoClick));
    connect(ui->btnConfirmar, &QPushButton::clicked, this, Guarded(this, &TfrmConfig::btnConfirmarClick));
    connect(ui->btnCancelar, &QPushButton::clicked, this, Guarded(this, &TfrmConfig::btnCancelarClick));
    connect(ui->btnFechar, &QPushButton::clicked, this, Guarded(this, &TfrmConfig::btnFecharClick));

    FormCreate();
}

TfrmConfig::~TfrmConfig() = default;

void AbreConfig() { ShowModalWindow(frmConfig, frmMenu.data()); }

void TfrmConfig::FormCreate()
{
    // The layout's states are the viewing layout; "Alterar" is enabled at
    // this first showing whether a row came or not.
    qryConfig.Open();
}

void TfrmConfig::MudaEstadoCampos(bool editando)
{
    ui->txtCabecalho->setEnabled(editando);
    ui->txtRodape->setEnabled(editando);
    ui->txtObservacoesPlano->setEnabled(editando);
    CorrigeBotoes(editando);
}

void TfrmConfig::CorrigeBotoes(bool editando)
{
    ui->btnAlterar->setEnabled(!editando && qryConfig.RecordCount() > 0);
    ui->btnConfirmar->setEnabled(editando);
    ui->btnCancelar->setEnabled(editando);
    ui->btnFechar->setEnabled(!editando);
    ui->btnAdicionarLogo->setEnabled(editando);
    ui->btnRemoverLogo->setEnabled(editando);
}

void TfrmConfig::btnAlterarClick()
{
    // Editing an empty dataset would insert a row: the window edits the
    // row that ships with the database and never makes one.
    if (qryConfig.RecordCount() == 0) {
        MudaEstadoCampos(false);
        MessageError(SemRegistro);
        return;
    }
    qryConfig.Edit();
    MudaEstadoCampos(true);
    ui->txtCabecalho->setFocus(Qt::OtherFocusReason);
}

void TfrmConfig::btnAdicionarLogoClick()
{
    if (!OpenDialog1.Execute(this))
        return;
    // Refused files raise with the reason, and the logo stays as it was.
    const std::optional<QByteArray> logo = ReadLogoFile(OpenDialog1.FileName);
    if (logo)
        qryConfig.SetFieldValue(QStringLiteral("CON_LOG__"), *logo);
}

void TfrmConfig::btnRemoverLogoClick()
{
    // The blank picture, never an empty value: the letterhead prints it as
    // a white area.
    qryConfig.SetFieldValue(QStringLiteral("CON_LOG__"), PngBytes(imgBranco));
}

void TfrmConfig::btnConfirmarClick()
{
    qryConfig.Post();
    int falhas = 0;
    try {
        falhas = qryConfig.ApplyUpdates();
    } catch (...) {
        // The server out of reach: the change stays in the log, the window
        // in the editing layout, and the default handler shows the error.
        ContinuaEditando();
        throw;
    }
    if (falhas > 0) {
        // The typed values and the picture stay, so that "Confirmar" can try
        // again and "Cancelar" brings the stored settings back.
        ContinuaEditando();
        MessageError(FalhaAoGravar);
        return;
    }
    MudaEstadoCampos(false);
    MessageInformation(MensagemReiniciar);
}

void TfrmConfig::ContinuaEditando()
{
    if (qryConfig.State() == TDataSetState::Browse && qryConfig.RecordCount() > 0)
        qryConfig.Edit();
}

void TfrmConfig::btnCancelarClick()
{
    qryConfig.Cancel();
    qryConfig.CancelUpdates();
    MudaEstadoCampos(false);
}

void TfrmConfig::btnFecharClick() { close(); }

void TfrmConfig::qryConfigAfterApplyUpdates(int falhas)
{
    // A row that failed stays in the log: it holds the stored values that
    // "Cancelar" returns to, and "Confirmar" writes it again.
    if (falhas <= 0)
        qryConfig.CommitUpdates();
}
