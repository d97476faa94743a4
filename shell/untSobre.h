#pragma once

#include <QDialog>
#include <QPointer>

namespace Ui { class TfrmSobre; }

// About window: a borderless white card with the banner and credit lines.
class TfrmSobre : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSobre(QWidget *parent = nullptr);
    ~TfrmSobre() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void btnFecharClick();

    Ui::TfrmSobre *ui;
};

extern QPointer<TfrmSobre> frmSobre;
