#pragma once

#include "tabelaget.h"

#include <QDialog>
#include <QWidget>
#include <memory>

class QKeyEvent;
class QPaintEvent;
class QShowEvent;
namespace Ui {
class TfrmGetCriancas;
}

// The energy table of one sex, drawn by our own code at the widget's size.
class TImagemTabelaGet : public QWidget
{
    Q_OBJECT

public:
    explicit TImagemTabelaGet(QWidget *parent = nullptr);

    const TTabelaGet *Tabela() const { return m_tabela; }
    void SetTabela(const TTabelaGet *tabela);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TTabelaGet *m_tabela = nullptr;
};

// What tells the boys' and the girls' energy window apart.
struct TJanelaGet
{
    QString Titulo;
    QSize Tamanho;          // client area
    const TTabelaGet *Tabela;
    QSize TamanhoTabela;    // the picture of the table
};

// The energy window for children and adolescents: the reference table of
// one sex, the activity box that helps find its column, and the energy
// value the user reads there and confirms as the plan's energy target
// (frmPlano->vGet). A plain window, not a kv one: no close box, and only
// the confirm button leaves it.
class TfrmGetCriancas : public QDialog
{
    Q_OBJECT

public:
    ~TfrmGetCriancas() override;

    // Handlers.
    void FormActivate();
    void btnConfirmarClick();

    std::unique_ptr<Ui::TfrmGetCriancas> ui;

protected:
    TfrmGetCriancas(const TJanelaGet &janela, QWidget *parent);

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
