#include "untPlanoObs.h"
#include "ui_untPlanoObs.h"

#include "application.h"
#include "dialogs.h"
#include "untMenu.h"
#include "untModulo.h"

#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

QPointer<TfrmPlanoObs> frmPlanoObs;

TfrmPlanoObs::TfrmPlanoObs(QWidget *parent)
    : QDialog(parent), qryObservacoes(&frmModulo->BancoDados), ui(std::make_unique<Ui::TfrmPlanoObs>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(810, 554);
    qryObservacoes.SetAfterApplyUpdates([this](int falhas) { qryObservacoesAfterApplyUpdates(falhas); });
    connect(ui->btnConfirmar, &QPushButton::clicked, this, Guarded(this, &TfrmPlanoObs::btnConfirmarClick));
    connect(ui->btnCancelar, &QPushButton::clicked, this, Guarded(this, &TfrmPlanoObs::btnCancelarClick));
}

TfrmPlanoObs::~TfrmPlanoObs() = default;

void TfrmPlanoObs::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        // The memo shows the stored note; the settings keep line breaks as
        // CR LF, the memo as LF.
        QString texto = qryObservacoes.Texto();
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        ui->memOBS->setPlainText(texto);
        ui->memOBS->setFocus();
        const QWidget *principal = frmMenu;
        const QRect area = principal ? principal->frameGeometry() : screen()->availableGeometry();
        QRect moldura(QPoint(), frameGeometry().size());
        moldura.moveCenter(area.center());
        move(moldura.topLeft());
    }
    QDialog::showEvent(event);
}

void TfrmPlanoObs::keyPressEvent(QKeyEvent *event)
{
    // No way out but the two buttons.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPlanoObs::btnConfirmarClick()
{
    // After a failed write the row is no longer edited: confirming again
    // tries again with what the memo shows.
    if (!qryObservacoes.Editando())
        qryObservacoes.Edit();
    qryObservacoes.SetTexto(ui->memOBS->toPlainText());
    qryObservacoes.Post();
    if (qryObservacoes.ApplyUpdates() > 0) {
        MessageInformation(QStringLiteral("Erro ao gravar o registro. As alterações serão canceladas"));
        return;
    }
    close();
}

void TfrmPlanoObs::btnCancelarClick()
{
    qryObservacoes.Cancel();
    close();
}

void TfrmPlanoObs::qryObservacoesAfterApplyUpdates(int falhas)
{
    Q_UNUSED(falhas);
    qryObservacoes.CommitUpdates();
}
