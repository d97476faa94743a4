#pragma once

#include "kvForm.h"
#include "printdialogs.h"

#include <QPointer>
#include <memory>

class QShowEvent;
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
    void btnEnviarEmailClick();
    void btnFecharClick();

    // Builds and sends the e-mail with the file at `arquivo` attached; true
    // when the server accepted it, false when sending failed after the
    // server was reached (the error has been shown). Without a recipient it
    // ends the send action with the silent abort; an error while connecting
    // passes on to the caller.
    bool EnviaEmail(const QString &arquivo);

    std::unique_ptr<Ui::TfrmImprimir> ui;
    TSaveDialog dlgSalvar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class TExport { Pdf, Xls };
    void Exportar(TExport kind);

    // Heights are the window's overall heights, title bar included.
    void SetOverallHeight(int height);
    int m_overallHeight = 185;
};

extern QPointer<TfrmImprimir> frmImprimir;
