#pragma once

#include <QDialog>
#include <QPointer>

namespace Ui { class TfrmAjuda; }

// Help window: starts the support application beside the program, shows the
// edition notice for the secretary, or closes.
class TfrmAjuda : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAjuda(QWidget *parent = nullptr);
    ~TfrmAjuda() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnCPClick();
    void btnCRClick();
    void Image1Click();

    Ui::TfrmAjuda *ui;
};

extern QPointer<TfrmAjuda> frmAjuda;

// The support application's path: the program's folder plus "suporte.app".
QString SupportApplicationPath();
