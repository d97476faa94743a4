#include "untPlanoObs.h"
#include "ui_untPlanoObs.h"

#include "application.h"
#include "centring.h"
#include "dialogs.h"
#include "fieldbindings.h"
#include "planoobs.h"
#include "untModulo.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QTextCursor>

QPointer<TfrmPlanoObs> frmPlanoObs;

TfrmPlanoObs::TfrmPlanoObs(QWidget *parent)
    : QDialog(parent), qryObservacoes(&frmModulo->BancoDados), ui(std::make_unique<Ui::TfrmPlanoObs>())
{
    ui->setupUi(this);
    PreparaObservacoes(qryObservacoes);
    m_memOBS = new TMemoBinding(ui->memOBS, &qryObservacoes, CampoTextoObservacao());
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
        ui->memOBS->setFocus();
        CentreOnPanel(this);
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
    // The memo's text goes into the row now: the focus may never have left
    // it, and after a failed write the row no longer holds that text.
    m_memOBS->UpdateField();
    qryObservacoes.Post();
    const QString mostrado = ui->memOBS->toPlainText();
    const int cursor = ui->memOBS->textCursor().position();
    if (qryObservacoes.ApplyUpdates() > 0) {
        // The row is back at what the table holds; the memo keeps what the
        // user wrote, as a change not yet written, so that confirming again
        // tries it again and cancelling leaves the stored note.
        ui->memOBS->setPlainText(mostrado);
        QTextCursor posicao(ui->memOBS->document());
        posicao.setPosition(qMin(cursor, int(mostrado.size())));
        ui->memOBS->setTextCursor(posicao);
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
    // The log is cleared after every apply. A change the table refused is
    // dropped with it, and the row returns to the text the table still
    // holds rather than keep one that was never stored.
    if (falhas > 0)
        qryObservacoes.CancelUpdates();
    else
        qryObservacoes.CommitUpdates();
}
