// Times e-mailing a three-page report: our composition and libcurl send to
// the local SMTP test server (STARTTLS, AUTH LOGIN, a throw-away CA), beside
// the curl command-line client sending the same message to the same server.
// Runs alternate, so both meet the machine in the same state.
#include "benchmark.h"
#include "layoutloader.h"
#include "mailmessage.h"
#include "mailsettings.h"
#include "mailtesting.h"
#include "memorydataset.h"
#include "numberformat.h"
#include "pdfexport.h"
#include "report.h"
#include "smtpsender.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>


namespace {

// Serves as the login, the sender, the reply-to and the receipt address, both for our sender and
// for curl's --user and --mail-from.
const QString User = QStringLiteral("bench@exemplo.com");
// The servers are started with this same pair, so AUTH LOGIN succeeds for both senders.
const QString Password = QStringLiteral("58206417");
// Two recipients: our send gets them through message.Recipients, and curl gets one --mail-rcpt for
// each.
const QStringList Recipients = {QStringLiteral("paciente@exemplo.com"), QStringLiteral("medico@exemplo.com")};

// The three-page plan report with its letterhead, written as PDF.
QByteArray ThreePagePdf(const QString &path, int &pages)
{
    // A single configuration row holding header and footer texts; the logo column is a null
    // QVariant.
    TMemoryDataSet config({QStringLiteral("CON_CAB__"), QStringLiteral("CON_ROD__"), QStringLiteral("CON_LOG__")},
                          {{QStringLiteral("Consultório de Nutrição"), QStringLiteral("Rua das Palmeiras, 120"), QVariant()}});
    QList<QVariantList> rows;
    // 110 rows: the meal number 1 + i / 22 gives "01" for i = 0..21 and "05" for i = 88..109, so
    // there are five meals of 22 rows each; quantities cycle through 1.5, 2.5 and 3.5.
    for (int i = 0; i < 110; ++i)
        rows << QVariantList{QStringLiteral("0%1 - REFEIÇÃO").arg(1 + i / 22), 1.5 + i % 3};
    TMemoryDataSet plan({QStringLiteral("PLA_REF__"), QStringLiteral("PLA_QTD__")}, rows);
    TReport report(LoadLayout(QStringLiteral(":/bench/plano.json")));
    report.RegisterDataSet({QStringLiteral("qryConfig"), &config});
    report.RegisterDataSet({QStringLiteral("qryPlano"), &plan});
    report.PrepareReport();
    // The page count is taken from the prepared pages rather than assumed, and both printed lines
    // use it.
    pages = int(report.PreparedPages().size());
    ExportPdf(report.PreparedPages(), path);
    QFile file(path);
    // An empty array means the PDF could not be read back, and main stops with exit code 1.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    // A platform the caller has already chosen is kept; offscreen is only the default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseDecimalComma();
    QTextStream out(stdout);

    // The temporary folder, with the PDF and the .eml inside it, is removed when main returns.
    QTemporaryDir folder;
    int pages = 0;
    const QByteArray pdf = ThreePagePdf(folder.filePath(QStringLiteral("IMPRESSO.pdf")), pages);
    if (pdf.isEmpty()) {
        out << "could not write the report's PDF\n";
        return 1;
    }

    LocalSmtpServers servers;
    if (!servers.Start(User, Password)) {
        out << servers.Error() << "\n";
        return 1;
    }
    TMailSettings settings;
    settings.Host = QStringLiteral("127.0.0.1");
    // Only the server named "seguro" is used, and curl's URL is built from this same port.
    settings.Port = servers.Port(QStringLiteral("seguro"));
    settings.UserName = User;
    settings.Password = Password;
    settings.From = User;
    settings.ReplyTo = User;
    settings.ReceiptTo = User;
    // Our TLS check and curl's --cacert rely on the same throw-away CA file, so both can verify
    // the local server.
    settings.CAFile = servers.CAFile();

    TMailMessage message;
    message.SenderName = QStringLiteral("Pravik 2.0 - Tavo");
    message.Sender = User;
    message.ReplyTo = User;
    message.ReceiptTo = User;
    message.Recipients = Recipients;
    message.Subject = QStringLiteral("Plano Alimentar - JOÃO");
    message.Body = {QString(), QStringLiteral("ARQUIVO EM ANEXO"), QString()};
    message.HasAttachment = true;
    message.AttachmentName = QStringLiteral("IMPRESSO.pdf");
    message.AttachmentType = QStringLiteral("application/pdf");
    message.AttachmentDescription = QStringLiteral("multipart-1");
    message.Attachment = pdf;

    // The same bytes for curl, from a file as its client reads them.
    message.Date = QDateTime::currentDateTime();
    // Composed once, with the date set just above: the file curl uploads keeps this date on every
    // run, while ours recomposes each time.
    const QByteArray composed = ComposeMessage(message);
    const QString eml = folder.filePath(QStringLiteral("mensagem.eml"));
    QFile file(eml);
    // A short write counts as a failure too, so curl never uploads a truncated message.
    if (!file.open(QIODevice::WriteOnly) || file.write(composed) != composed.size()) {
        out << "could not write " << eml << "\n";
        return 1;
    }
    // Closed before any curl run, so the whole message is on disk when curl reads it.
    file.close();
    // Mirrors the settings: TLS required at version 1.2 or higher, the same CA and the same
    // credentials with AUTH=LOGIN, with limits of 30 s to connect and 120 s overall.
    QStringList curlArguments = {QStringLiteral("--silent"), QStringLiteral("--show-error"),
                                 QStringLiteral("--url"), QStringLiteral("smtp://127.0.0.1:%1").arg(settings.Port),
                                 QStringLiteral("--ssl-reqd"), QStringLiteral("--tlsv1.2"),
                                 QStringLiteral("--cacert"), settings.CAFile,
                                 QStringLiteral("--user"), User + QLatin1Char(':') + Password,
                                 QStringLiteral("--login-options"), QStringLiteral("AUTH=LOGIN"),
                                 QStringLiteral("--mail-from"), User,
                                 QStringLiteral("--upload-file"), eml,
                                 QStringLiteral("--connect-timeout"), QStringLiteral("30"),
                                 QStringLiteral("--max-time"), QStringLiteral("120")};
    for (const QString &recipient : Recipients)
        curlArguments << QStringLiteral("--mail-rcpt") << recipient;

    // Either lambda may set this flag; it ends the loop, and main then exits 1 without printing
    // figures.
    bool failed = false;
    // The date is refreshed and the message composed inside the timed call, so composition is part
    // of our figure; an Exception from SendMail becomes a failure.
    const auto ours = [&] {
        message.Date = QDateTime::currentDateTime();
        try {
            SendMail(settings, message.Recipients, ComposeMessage(message));
        } catch (const Exception &error) {
            out << "send failed: " << error.Message() << "\n";
            failed = true;
        }
    };
    const auto curl = [&] {
        QProcess process;
        process.start(QStringLiteral("curl"), curlArguments);
        // The 150 s wait is longer than curl's own 120 s limit. A timeout or a nonzero exit code
        // counts as a failure, and kill ends a process that is still running.
        if (!process.waitForFinished(150000) || process.exitCode() != 0) {
            out << "curl failed: " << process.readAllStandardError() << "\n";
            process.kill();
            failed = true;
        }
    };

    // Warm both up (libcurl's first use, the page cache), then alternate.
    ours();
    // These warm-up sends are not timed, but the servers still receive them.
    curl();
    const int runs = 30;
    TTimings oursTimes, curlTimes;
    // Each round times ours and then curl, one after the other.
    for (int i = 0; i < runs && !failed; ++i) {
        oursTimes.Measure(ours);
        curlTimes.Measure(curl);
    }
    if (failed)
        return 1;

    // Sizes use integer division by 1024; for example, 150,000 bytes is printed as 146 KB.
    out << "E-mail of a " << pages << "-page report (PDF " << pdf.size() / 1024 << " KB, message "
        << composed.size() / 1024 << " KB) to the local SMTP server, STARTTLS + AUTH LOGIN, median of " << runs
        << " runs; best " << oursTimes.Best() << " ms against curl's " << curlTimes.Best() << " ms; received: "
        << servers.Received().size() << " messages\n";
    // Flushed so the stream's buffered text comes out ahead of what PrintResult prints.
    out.flush();
    PrintResult("e-mail of a " + std::to_string(pages) + "-page report, compose + send / curl command-line client",
                oursTimes.Median(), curlTimes.Median(), {0, 2});
    return 0;
}
