#include "untImprimir.h"

#include "application.h"
#include "dialogs.h"
#include "pdfexport.h"
#include "report.h"
#include "ui_untImprimir.h"
#include "untPreview.h"
#include "windowref.h"
#include "xlsexport.h"

QPointer<TfrmImprimir> frmImprimir;

TfrmImprimir::TfrmImprimir(QWidget *parent) : TkvForm(parent), ui(std::make_unique<Ui::TfrmImprimir>())
{
    ui->setupUi(this);
    dlgSalvar.Title = QStringLiteral("Salva Como");
    // The window itself never asks before replacing a file.
    dlgSalvar.Options = QFileDialog::DontConfirmOverwrite;
    connect(ui->btnImprimir, &TImageButton::clicked, this, Guarded(this, &TfrmImprimir::btnImprimirClick));
    connect(ui->btnPDF, &TImageButton::clicked, this, Guarded(this, &TfrmImprimir::btnPDFClick));
    connect(ui->Image2, &TImageButton::clicked, this, Guarded(this, &TfrmImprimir::Image2Click));
    connect(ui->btnEmail, &TImageButton::clicked, this, Guarded(this, &TfrmImprimir::btnEmailClick));
    connect(ui->btnFechar, &QPushButton::clicked, this, Guarded(this, &TfrmImprimir::btnFecharClick));
    FormCreate();
}

TfrmImprimir::~TfrmImprimir() = default;

void TfrmImprimir::FormCreate()
{
    ui->layEmail->hide();
    resize(457, 185);
}

void TfrmImprimir::btnImprimirClick()
{
    if (!frxRelatorio)
        return;
    frxRelatorio->PrepareReport();
    TfrmPreview *preview = CreateWindowIfEmpty(frmPreview, this);
    preview->SetReport(frxRelatorio);
    preview->exec();
}

void TfrmImprimir::btnPDFClick() { Exportar(TExport::Pdf); }

void TfrmImprimir::Image2Click() { Exportar(TExport::Xls); }

void TfrmImprimir::btnEmailClick()
{
    // The e-mail panel is not part of this edition yet.
}

void TfrmImprimir::btnFecharClick() { close(); }

void TfrmImprimir::Exportar(TExport kind)
{
    if (!frxRelatorio)
        return;
    const bool pdf = kind == TExport::Pdf;
    dlgSalvar.DefaultExt = pdf ? QStringLiteral("pdf") : QStringLiteral("xls");
    dlgSalvar.Filter = pdf ? QStringLiteral("PDF|*.pdf") : QStringLiteral("XLS|*.xls");
    // Prepared before the dialog, so a cancelled export has run it too.
    frxRelatorio->PrepareReport();
    const QString ending = pdf ? QStringLiteral(".pdf") : QStringLiteral(".xls");
    dlgSalvar.FileName = vPaciente.isEmpty() ? frxRelatorio->ReportName() + ending
                                             : frxRelatorio->ReportName() + QStringLiteral(" - ") + vPaciente + ending;
    if (!dlgSalvar.Execute(this))
        return;
    const bool done = pdf ? ExportPdf(frxRelatorio->PreparedPages(), dlgSalvar.FileName)
                          : ExportXls(frxRelatorio->PreparedPages(), dlgSalvar.FileName);
    if (done)
        MessageInformation(QStringLiteral("Relatório Exportado com Sucesso."));
    else
        MessageInformation(QStringLiteral("Ocorreu um Erro Durante a Exportação. O Relatório não foi Exportado."));
}
