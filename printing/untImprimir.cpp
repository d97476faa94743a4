/*
 * The print window of the report held in frxRelatorio: it previews the report, exports it to PDF
 * or XLS through a save dialog, or e-mails it as a PDF attachment. The e-mail panel starts hidden
 * and is shown by btnEmailClick, with the window height switched between 185 and 260 through
 * SetOverallHeight. Each action first calls PrepareReport. Sending runs in this order: export to
 * the temporary PDF, load the settings, compose the message, SendMail.
 */
#include "untImprimir.h"

#include "application.h"
#include "connection.h"
#include "dialogs.h"
#include "mailmessage.h"
#include "mailsettings.h"
#include "pdfexport.h"
#include "report.h"
#include "smtpsender.h"
#include "ui_untImprimir.h"
#include "untPreview.h"
#include "windowref.h"
#include "xlsexport.h"

#include <QFile>
#include <QFileInfo>
#include <QShowEvent>
#include <optional>

QPointer<TfrmImprimir> frmImprimir;

TfrmImprimir::TfrmImprimir(QWidget *parent) : TkvForm(parent), ui(std::make_unique<Ui::TfrmImprimir>())
{
    ui->setupUi(this);
    connect(ui->btnEnviarEmail, &QPushButton::clicked, this, Guarded(this, &TfrmImprimir::btnEnviarEmailClick));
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
    // 185 is the height with the e-mail panel hidden and 260 with it shown; both include the
    // window frame.
    SetOverallHeight(185);
}

void TfrmImprimir::showEvent(QShowEvent *event)
{
    // The frame is known once the native window exists.
    Guard([this] { SetOverallHeight(m_overallHeight); });
    TkvForm::showEvent(event);
}

void TfrmImprimir::SetOverallHeight(int height)
{
    m_overallHeight = height;
    // The frame is the title bar and borders: with a 30-pixel frame, 260 fixes the client area at
    // 230. The width is kept.
    const int frame = frameGeometry().height() - geometry().height();
    setFixedSize(width(), height - frame);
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
    ui->layEmail->show();
    SetOverallHeight(260);
    ui->txtPara->setFocus();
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
    // Example: report "Laudo" with vPaciente "X" proposes "Laudo - X.pdf"; with vPaciente empty it
    // proposes "Laudo.pdf".
    dlgSalvar.FileName = vPaciente.isEmpty() ? frxRelatorio->ReportName() + ending
                                             : frxRelatorio->ReportName() + QStringLiteral(" - ") + vPaciente + ending;
    if (!dlgSalvar.Execute(this))
        return;
    // Both export results end in a message, while a cancelled dialog ends silently.
    const bool done = pdf ? ExportPdf(frxRelatorio->PreparedPages(), dlgSalvar.FileName)
                          : ExportXls(frxRelatorio->PreparedPages(), dlgSalvar.FileName);
    if (done)
        MessageInformation(QStringLiteral("Relatório Exportado com Sucesso."));
    else
        MessageInformation(QStringLiteral("Ocorreu um Erro Durante a Exportação. O Relatório não foi Exportado."));
}

void TfrmImprimir::btnEnviarEmailClick()
{
    if (!frxRelatorio)
        return;
    // Gone again however the action ends, the silent abort included.
    std::optional<BusyCursor> busy(std::in_place);
    frxRelatorio->PrepareReport();
    // The attachment is written to a fixed path in the temporary folder, so every send reuses the
    // same file name.
    const QString arquivo = AttachmentPath();
    if (!ExportPdf(frxRelatorio->PreparedPages(), arquivo)) {
        MessageInformation(QStringLiteral("Ocorreu um Erro Durante a Criação do Arquivo PDF. O Email não foi Enviado."));
        return;
    }
    if (EnviaEmail(arquivo))
        MessageInformation(QStringLiteral("Email Enviado com Sucesso."));
    else
        MessageInformation(QStringLiteral("Ocorreu um Erro Durante o Envio do Email."));
    // The panel is hidden and the height restored only when EnviaEmail returns. An exception
    // passing out of it (unusable settings, a failed connection, an unreadable file) leaves the
    // panel open.
    ui->layEmail->hide();
    SetOverallHeight(185);
    busy.reset();
}

bool TfrmImprimir::EnviaEmail(const QString &arquivo)
{
    const QString para = TrimAddress(ui->txtPara->text());
    // An empty address gets a message and the field is selected for correction; Abort() is then
    // called before any settings are read.
    if (para.isEmpty()) {
        MessageInformation(QStringLiteral("O email para o envio não foi informado. Informe o email e tente novamente"));
        ui->txtPara->setFocus();
        ui->txtPara->selectAll();
        Abort();
    }
    bool enviado = false;
    // Server and mailbox are read anew for every send.
    const TMailSettings settings = LoadMailSettings(ProgramSettingsFile());

    TMailMessage message;
    message.Date = QDateTime::currentDateTime();
    message.ReplyTo = settings.ReplyTo;
    message.ReceiptTo = settings.ReceiptTo;
    message.SenderName = QStringLiteral("Pravik 2.0 - Tavo");
    message.Sender = settings.From;
    // The accented lines are why the body goes out as ISO-8859-1 quoted-printable; the blank
    // entries become empty lines.
    message.Body = {QString(),
                    QStringLiteral("ARQUIVO EM ANEXO"),
                    QString(),
                    QStringLiteral("- - - - - -"),
                    QString(),
                    QStringLiteral("EMAIL ENVIADO AUTOMATICAMENTE ATRAVÉS DO PROGRAMA PRAVIK 2.0. FAVOR NÃO RESPONDER."),
                    QStringLiteral("QUALQUER DÚVIDA ENTRAR EM CONTATO DIRETAMENTE COM O SEU MÉDICO."),
                    QString(),
                    QString()};
    // The CC field is not a Cc header: its address joins the To header and the envelope like the
    // first one.
    message.Recipients << para;
    const QString cc = TrimAddress(ui->txtCC->text());
    if (!cc.isEmpty())
        message.Recipients << cc;
    // Never empty: the plan reports have no name of their own.
    message.Subject = frxRelatorio->ReportName();
    // Example: report name "Laudo" and vPaciente "X" give "Laudo - X". An empty report name gives
    // "X" alone, and both empty give "Relatório".
    if (!vPaciente.isEmpty())
        message.Subject += message.Subject.isEmpty() ? vPaciente : QStringLiteral(" - ") + vPaciente;
    if (message.Subject.isEmpty())
        message.Subject = QStringLiteral("Relatório");

    // Without the file the mail goes out with no attachment; a file that exists but cannot be
    // opened throws.
    if (QFileInfo::exists(arquivo)) {
        QFile file(arquivo);
        if (!file.open(QIODevice::ReadOnly))
            throw EInOutError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, file.errorString()));
        message.HasAttachment = true;
        message.AttachmentName = QFileInfo(arquivo).fileName();
        message.AttachmentType = QStringLiteral("application/pdf");
        message.AttachmentDescription = QStringLiteral("multipart-1");
        message.Attachment = file.readAll();
    }

    // A failure to connect passes on to the default error handler; what
    // fails once the server is reached is shown here. The connection is
    // closed before SendMail returns either way.
    try {
        SendMail(settings, message.Recipients, ComposeMessage(message));
        enviado = true;
    } catch (const ESmtpSendError &error) {
        // A send error whose text names STARTTLS gets the fixed TLS message; any other shows the
        // text SendMail built from the server's reply or from libcurl.
        if (error.Message().contains(QLatin1String("STARTTLS")))
            MessageError(QStringLiteral("O servidor requer a conexão segura (TLS), não é possível continuar!"));
        else
            MessageError(error.Message());
    }
    return enviado;
}
