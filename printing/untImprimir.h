#pragma once

#include "kvForm.h"
#include "printdialogs.h"

#include <QPointer>
#include <memory>

class TReport;
namespace Ui {
class TfrmImprimir;
}

// The print-options window through which every report leaves the program:
// preview and print, PDF and spreadsheet export, e-mail. The caller writes
// the two fields below and shows the window modally; it keeps ownership of
// its report.
class TfrmImprimir : public TkvForm
{
    Q_OBJECT

public:
    explicit TfrmImprimir(QWidget *parent = nullptr);
    ~TfrmImprimir() override;

    TReport *frxRelatorio = nullptr;
    QString vPaciente;

    // Handlers.
    void FormCreate();
    void btnImprimirClick();
    void btnPDFClick();
    void Image2Click();
    void btnEmailClick();
    void btnFecharClick();

    std::unique_ptr<Ui::TfrmImprimir> ui;
    TSaveDialog dlgSalvar;

private:
    enum class TExport { Pdf, Xls };
    void Exportar(TExport kind);
};

extern QPointer<TfrmImprimir> frmImprimir;
