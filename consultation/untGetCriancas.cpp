#include "untGetCriancas.h"
#include "ui_untGetCriancas.h"

#include "application.h"
#include "centring.h"
#include "desenhotabelaget.h"
#include "untPlano.h"

#include <QKeyEvent>
#include <QPainter>

TImagemTabelaGet::TImagemTabelaGet(QWidget *parent) : QWidget(parent) {}

void TImagemTabelaGet::SetTabela(const TTabelaGet *tabela)
{
    m_tabela = tabela;
    update();
}

void TImagemTabelaGet::paintEvent(QPaintEvent *)
{
    Guard([this] {
        if (!m_tabela)
            return;
        QPainter painter(this);
        DesenhaTabelaGet(painter, *m_tabela, rect());
    });
}

TfrmGetCriancas::TfrmGetCriancas(const TJanelaGet &janela, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::TfrmGetCriancas>())
{
    ui->setupUi(this);
    // Closing frees the window, so the next opening starts afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(janela.Titulo);
    ui->imgTabela->SetTabela(janela.Tabela);
    ui->imgTabela->setFixedSize(janela.TamanhoTabela);
    setFixedSize(janela.Tamanho);
    connect(ui->btnConfirmar, &QPushButton::clicked, this, Guarded(this, &TfrmGetCriancas::btnConfirmarClick));
}

TfrmGetCriancas::~TfrmGetCriancas() = default;

void TfrmGetCriancas::FormActivate()
{
    // Typing replaces the value whenever the user comes back to the window.
    ui->txtGet->setFocus();
    ui->txtGet->selectAll();
}

void TfrmGetCriancas::btnConfirmarClick()
{
    const qint64 valor = static_cast<qint64>(ui->txtGet->GetValue());
    if (frmPlano)
        frmPlano->vGet = QString::number(valor);
    close();
}

bool TfrmGetCriancas::event(QEvent *event)
{
    const bool tratado = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Guard([this] { FormActivate(); });
    return tratado;
}

void TfrmGetCriancas::keyPressEvent(QKeyEvent *event)
{
    Guard([&] {
        // Only the confirm button leaves the window, so Escape does nothing;
        // Enter clicks a button only when the button has the focus (the
        // button handles that itself), never as the window's default.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (event->key() == Qt::Key_Escape || enter) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

void TfrmGetCriancas::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        CentreOnPanel(this);
    QDialog::showEvent(event);
}
