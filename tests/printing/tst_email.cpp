/*
 * Drives the e-mail panel of the print-options window end to end, checking both what the user sees
 * and what the local SMTP servers received. initTestCase starts the servers with the login from
 * the shipped settings, records the sender and builds the one-row patient report that every test
 * shares. init points TMPDIR at the test's temporary folder and rewrites the settings, and cleanup
 * closes the window through "Fechar". Each test opens the panel, types addresses and clicks
 * "Enviar o email", then compares the recorded message boxes, the panel state and the window
 * height with the spooled message's envelope and parsed facts.
 */
#include "handover.h"
#include "kvEdit.h"
#include "mailtesting.h"
#include "memorydataset.h"
#include "messagerecorder.h"
#include "report.h"
#include "testmain.h"
#include "ui_untImprimir.h"
#include "untImprimir.h"
#include "untModulo.h"
#include "widgetactions.h"
#include "windowref.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

// E-mailing a report from the print-options window, as a user does it: real
// clicks and keys, a real PDF, real SMTP servers on 127.0.0.1 (with STARTTLS,
// a throw-away CA and AUTH LOGIN), and Python's e-mail parser reading what
// arrived. The program's settings file lives in a folder of the test's own,
// pointed at the local servers.
class TestEmail : public QObject
{
    Q_OBJECT

    TMemoryDataSet m_data{{QStringLiteral("NOME")}, {{QStringLiteral("Ação")}}};
    // Built once in initTestCase; it holds a pointer to m_data, so reassigning m_data changes what
    // the next PDF prints.
    TReport m_report;
    // Stands in for the program's own folder: the data module is created with a path inside it,
    // and the settings file is written there.
    QTemporaryDir m_program;
    // TMPDIR points here, so the window's PDF lands here; the attachment decoded from each
    // received message is saved here too.
    QTemporaryDir m_temp;
    LocalSmtpServers m_servers;
    // The sender from the shipped settings, which the envelope and headers must carry unchanged.
    QString m_from;

    QString SettingsFile() const { return m_program.filePath(QStringLiteral("Pravik20Tavo.ini")); }
    // Where the window is expected to write its PDF, given TMPDIR.
    QString Attachment() const { return m_temp.filePath(QStringLiteral("IMPRESSO.pdf")); }

    // The shipped settings, pointed at the local "seguro" server; `changes`
    // as "Key=Value", where a Port may name one of the local servers.
    void WriteSettings(const QStringList &changes = {})
    {
        // QFile::copy does not overwrite an existing file, so the previous test's copy is removed
        // first.
        QFile::remove(SettingsFile());
        QVERIFY(QFile::copy(QStringLiteral(PRAVIK_SETTINGS_FILE), SettingsFile()));
        // The copy carries over the shipped file's permissions, which may be read-only; owner
        // read/write lets QSettings save over it.
        QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::WriteOwner);
        // QSettings writes its changes when it goes out of scope at the end of this method.
        QSettings ini(SettingsFile(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Email"));
        ini.setValue(QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        // Default target is the "seguro" server; a Port change below replaces it.
        ini.setValue(QStringLiteral("Port"), m_servers.Port(QStringLiteral("seguro")));
        ini.setValue(QStringLiteral("CAFile"), m_servers.CAFile());
        for (const QString &change : changes) {
            // Splits at the first '=' only, so "CAFile=" gives an empty value and a value may
            // itself contain '='.
            const QString key = change.section(QLatin1Char('='), 0, 0);
            const QString value = change.section(QLatin1Char('='), 1);
            // A Port value is a server name, e.g. "semtls", looked up in the running servers; an
            // unknown name becomes port 0.
            if (key == QLatin1String("Port"))
                ini.setValue(key, m_servers.Port(value));
            else
                ini.setValue(key, value);
        }
    }

    // A hand-over, then "E-mail".
    TfrmImprimir *OpenPanel(const QString &reportName, const QString &paciente)
    {
        // HandOver creates and shows the window if none exists, and the click on "E-mail" then
        // opens the address panel.
        TfrmImprimir *window = HandOver(m_report, reportName, paciente);
        ClickCentre(window->ui->btnEmail);
        return window;
    }

    static void TypeAddresses(TfrmImprimir *window, const QString &para, const QString &cc)
    {
        // Each field is clicked before typing so keys arrive with focus where a user's would be.
        ClickCentre(window->ui->txtPara);
        QTest::keyClicks(window->ui->txtPara, para);
        ClickCentre(window->ui->txtCC);
        QTest::keyClicks(window->ui->txtCC, cc);
    }

    // Anything other than an array gives an empty list, so a missing key fails the comparison
    // instead of crashing.
    static QStringList Strings(const QJsonValue &array)
    {
        QStringList list;
        for (const QJsonValue &value : array.toArray())
            list << value.toString();
        return list;
    }

    // A missing file reads as empty, which then fails the byte comparisons.
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_program.isValid() && m_temp.isValid());
        // The login the servers accept is taken from the shipped settings, the same values the
        // program sends; that is why only the "wrong password" row is refused at AUTH.
        const QSettings shipped(QStringLiteral(PRAVIK_SETTINGS_FILE), QSettings::IniFormat);
        m_from = shipped.value(QStringLiteral("Email/From")).toString();
        QVERIFY(!m_from.isEmpty());
        QVERIFY2(m_servers.Start(shipped.value(QStringLiteral("Email/UserName")).toString(),
                                 shipped.value(QStringLiteral("Email/Password")).toString()),
                 qPrintable(m_servers.Error()));
        // The program's folder, as the data module found it at start-up.
        frmModulo = new TfrmModulo(m_program.filePath(QStringLiteral("Pravik20Tavo")), qApp);

        // Set up once: all tests reuse the same report and dataset.
        SetUpPatientReport(m_report, m_data);
    }

    void init()
    {
        // Reset for every test because the "PDF folder missing" row redirects TMPDIR to a folder
        // that does not exist.
        qputenv("TMPDIR", m_temp.path().toUtf8());
        // Fresh settings each time, so one data row's changes never reach the next.
        WriteSettings();
    }

    void cleanup()
    {
        // Closes the window as a user does, then waits until it is gone so the next HandOver
        // creates a new one.
        if (frmImprimir)
            ClickCentre(frmImprimir->ui->btnFechar);
        QTRY_VERIFY(frmImprimir.isNull());
    }

    void panelOpensWithFocusOrderAndHeights()
    {
        TfrmImprimir *window = HandOver(m_report, QStringLiteral("Medidas Atuais"), QString());
        QVERIFY(window->ui->layEmail->isHidden());
        // Collapsed height with the frame included; opening the panel raises it to 260.
        QCOMPARE(window->frameGeometry().height(), 185);

        ClickCentre(window->ui->btnEmail);
        QVERIFY(window->ui->layEmail->isVisible());
        // Overall height, title bar included; the client area is smaller by
        // the frame, and "Fechar" stays at its bottom below the panel.
        QCOMPARE(window->frameGeometry().height(), 260);
        QCOMPARE(window->width(), 457);
        QCOMPARE(window->ui->layEmail->height(), 64);
        QVERIFY(window->ui->layEmail->geometry().bottom() < window->ui->btnFechar->geometry().top());
        // "Fechar" ends 5 pixels above the client area's last row (height - 1).
        QCOMPARE(window->ui->btnFechar->geometry().bottom(), window->height() - 1 - 5);
        QVERIFY(window->ui->txtPara->hasFocus());
        QVERIFY(window->ui->txtPara->geometry().top() < window->ui->txtCC->geometry().top());

        // Typed in lower case.
        QTest::keyClicks(window->ui->txtPara, QStringLiteral("Ana@Exemplo.COM"));
        // The field lowercases as it is typed, so mixed-case input comes out lowercase.
        QCOMPARE(window->ui->txtPara->text(), QStringLiteral("ana@exemplo.com"));

        // CC, Para, "Enviar o email", "Fechar"; Enter moves like Tab.
        ClickCentre(window->ui->txtCC);
        // Keys go to whatever widget has focus, so each step checks where focus really moved;
        // Return from CC wraps round to Para.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(window->ui->txtPara->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(window->ui->btnEnviarEmail->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(window->ui->btnFechar->hasFocus());

        // "E-mail" again leaves the panel open.
        ClickCentre(window->ui->btnEmail);
        // A second click on "E-mail" keeps the panel open and puts focus back on Para.
        QVERIFY(window->ui->layEmail->isVisible());
        QCOMPARE(window->frameGeometry().height(), 260);
        QVERIFY(window->ui->txtPara->hasFocus());
    }

    void sendsReport_data()
    {
        QTest::addColumn<QString>("reportName");
        QTest::addColumn<QString>("paciente");
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QStringList>("rcpt");
        QTest::addColumn<QString>("subject");

        // Spaces and capitals in Para are expected to be trimmed and lowercased, and the subject
        // joins report name and patient with " - ".
        QTest::newRow("sheet, Para and CC") << "Medidas Atuais" << "JOÃO" << " Paciente@Exemplo.com " << "Medico@Exemplo.COM"
                                            << QStringList{"paciente@exemplo.com", "medico@exemplo.com"}
                                            << "Medidas Atuais - JOÃO";
        // An empty report name gives the subject "Relatório", and a CC of spaces adds no
        // recipient.
        QTest::newRow("plan report, Para only") << "" << "" << "ana@exemplo.com" << "   "
                                                << QStringList{"ana@exemplo.com"} << "Relatório";
        // With no patient, the subject is the report name alone.
        QTest::newRow("growth report") << "Gráfico IMC" << "" << "ana@exemplo.com" << ""
                                       << QStringList{"ana@exemplo.com"} << "Gráfico IMC";
    }

    void sendsReport()
    {
        QFETCH(QString, reportName);
        QFETCH(QString, paciente);
        QFETCH(QString, para);
        QFETCH(QString, cc);
        QFETCH(QStringList, rcpt);
        QFETCH(QString, subject);

        TfrmImprimir *window = OpenPanel(reportName, paciente);
        TypeAddresses(window, para, cc);
        // Read back after typing, since the fields lowercase input; a send must leave these texts
        // unchanged.
        const QString typedPara = window->ui->txtPara->text();
        const QString typedCC = window->ui->txtCC->text();
        // The spool keeps messages from earlier tests, so only the count after this one is
        // compared.
        const qsizetype before = m_servers.Received().size();
        MessageRecorder messages;
        bool busy = false;
        // Records whether a busy cursor is set at the moment the message box appears, i.e. while
        // the send is still under way.
        messages.OnMessage([&](const MessageRecorder::Message &) { busy = QGuiApplication::overrideCursor() != nullptr; });
        const QDateTime sent = QDateTime::currentDateTime();

        // The assertions below run right after the click, so they rely on the send having finished
        // by the time it returns.
        ClickCentre(window->ui->btnEnviarEmail);

        // Exactly one message box, and it is the success text.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Email Enviado com Sucesso.")});
        QCOMPARE(messages.Messages().first().kind, MessageKind::Information);
        QVERIFY(busy);
        QVERIFY(!QGuiApplication::overrideCursor());
        // Success collapses the panel back to 185 but keeps both addresses.
        QVERIFY(window->ui->layEmail->isHidden());
        QCOMPARE(window->frameGeometry().height(), 185);
        QCOMPARE(window->ui->txtPara->text(), typedPara);
        QCOMPARE(window->ui->txtCC->text(), typedCC);

        const QStringList received = m_servers.Received();
        QCOMPARE(received.size(), before + 1);
        // The envelope's rcpt holds every SMTP recipient, CC addresses included.
        const QJsonObject envelope = Envelope(received.last());
        QCOMPARE(envelope[QStringLiteral("from")].toString(), m_from);
        QCOMPARE(Strings(envelope[QStringLiteral("rcpt")]), rcpt);
        // Logged in with LOGIN, under TLS.
        QCOMPARE(envelope[QStringLiteral("login")][QStringLiteral("mechanism")].toString(), QStringLiteral("LOGIN"));
        // LOGIN must have happened after STARTTLS, never in the clear.
        QVERIFY(envelope[QStringLiteral("login")][QStringLiteral("tls")].toBool());

        const QString attachment = m_temp.filePath(QStringLiteral("recebido.pdf"));
        const QJsonObject facts = MailFacts(received.last(), attachment);
        QVERIFY(!facts.isEmpty());
        QCOMPARE(facts[QStringLiteral("from_name")].toString(), QStringLiteral("Pravik 2.0 - Tavo"));
        QCOMPARE(facts[QStringLiteral("from")].toString(), m_from);
        QCOMPARE(facts[QStringLiteral("reply_to")].toString(), m_from);
        // The sender's address is also expected as reply-to and as receipt address.
        QCOMPARE(facts[QStringLiteral("receipt")].toString(), m_from);
        QCOMPARE(Strings(facts[QStringLiteral("to")]), rcpt);
        // CC addresses reach the "to" list and the CC header stays empty.
        QVERIFY(facts[QStringLiteral("cc")].toArray().isEmpty());
        QCOMPARE(facts[QStringLiteral("subject")].toString(), subject);
        // Only the leading '1' is checked, since the header may carry text after the number.
        QVERIFY(facts[QStringLiteral("x_priority")].toString().startsWith(QLatin1Char('1')));
        QCOMPARE(facts[QStringLiteral("importance")].toString(), QStringLiteral("High"));
        // The Date header must fall within a minute of the click.
        QVERIFY(qAbs(facts[QStringLiteral("date_epoch")].toDouble() - sent.toSecsSinceEpoch()) < 60);
        // The body is ISO-8859-1 with CRLF line ends, so accented capitals must survive that
        // encoding.
        QCOMPARE(facts[QStringLiteral("body_charset")].toString(), QStringLiteral("iso-8859-1"));
        QCOMPARE(facts[QStringLiteral("body")].toString(),
                 QStringLiteral("\r\nARQUIVO EM ANEXO\r\n\r\n- - - - - -\r\n\r\n"
                                "EMAIL ENVIADO AUTOMATICAMENTE ATRAVÉS DO PROGRAMA PRAVIK 2.0. FAVOR NÃO RESPONDER.\r\n"
                                "QUALQUER DÚVIDA ENTRAR EM CONTATO DIRETAMENTE COM O SEU MÉDICO.\r\n\r\n\r\n"));
        QCOMPARE(facts[QStringLiteral("attachment_name")].toString(), QStringLiteral("IMPRESSO.pdf"));
        QCOMPARE(facts[QStringLiteral("attachment_type")].toString(), QStringLiteral("application/pdf"));
        QCOMPARE(facts[QStringLiteral("attachment_description")].toString(), QStringLiteral("multipart-1"));

        // The file in the temporary folder arrived byte for byte.
        const QByteArray pdf = Read(Attachment());
        QVERIFY(pdf.startsWith("%PDF"));
        // mailfacts.py saved the decoded attachment as recebido.pdf; it must equal the local PDF
        // byte for byte.
        QVERIFY(Read(attachment) == pdf);
    }

    void sendAgainAfterCompletedSend()
    {
        TfrmImprimir *window = OpenPanel(QStringLiteral("Medidas Atuais"), QStringLiteral("ANA"));
        TypeAddresses(window, QStringLiteral("ana@exemplo.com"), QStringLiteral("medico@exemplo.com"));
        MessageRecorder messages;
        ClickCentre(window->ui->btnEnviarEmail);
        // Kept to show that the second send writes a new PDF rather than reusing this one.
        const QByteArray first = Read(Attachment());

        // New data, the panel opened again: the addresses are still there,
        // the PDF is written anew and a new connection sends it.
        m_data = TMemoryDataSet({QStringLiteral("NOME")}, {{QStringLiteral("Conceição Segunda")}});
        // After a successful send, "E-mail" reopens the panel at full height with the addresses
        // still filled in.
        ClickCentre(window->ui->btnEmail);
        QCOMPARE(window->frameGeometry().height(), 260);
        ClickCentre(window->ui->btnEnviarEmail);
        // Puts the original row back so later tests print the same patient.
        m_data = TMemoryDataSet({QStringLiteral("NOME")}, {{QStringLiteral("Ação")}});

        QCOMPARE(messages.Texts(), QStringList(2, QStringLiteral("Email Enviado com Sucesso.")));
        const QByteArray second = Read(Attachment());
        // Different row data must give a different PDF, proving it was written anew.
        QVERIFY(second != first);
        const QStringList received = m_servers.Received();
        // The recipients of the second message are the kept addresses, so they were sent again.
        QCOMPARE(Strings(Envelope(received.last())[QStringLiteral("rcpt")]),
                 (QStringList{QStringLiteral("ana@exemplo.com"), QStringLiteral("medico@exemplo.com")}));
        const QString attachment = m_temp.filePath(QStringLiteral("recebido.pdf"));
        QVERIFY(!MailFacts(received.last(), attachment).isEmpty());
        QVERIFY(Read(attachment) == second);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("pdfFolderMissing");
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("cc");
        // "I=text": information, exactly; "E~text": error containing text.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("panelOpen");

        // After a failure on the server side, this generic notice follows the error box.
        const QString failed = QStringLiteral("I=Ocorreu um Erro Durante o Envio do Email.");
        const QString noRecipient
            = QStringLiteral("I=O email para o envio não foi informado. Informe o email e tente novamente");
        const QString ok = QStringLiteral("ana@exemplo.com");

        // Reached the server, then failed: two messages, panel closed.
        QTest::newRow("no STARTTLS on offer")
            << QStringList{"Port=semtls"} << false << ok << ""
            << QStringList{"E~O servidor requer a conexão segura (TLS), não é possível continuar!", failed} << false;
        // This server's certificate is not signed by the CA in CAFile.
        QTest::newRow("certificate from an unknown CA")
            << QStringList{"Port=desconhecido"} << false << ok << "" << QStringList{"E~certificate", failed} << false;
        QTest::newRow("certificate for another host")
            << QStringList{"Port=outronome"} << false << ok << "" << QStringList{"E~certificate", failed} << false;
        // With CAFile empty the test CA is not trusted, so even the "seguro" server's certificate
        // is refused.
        QTest::newRow("test CA not trusted without the CA file")
            << QStringList{"CAFile="} << false << ok << "" << QStringList{"E~certificate", failed} << false;
        // The server answers a wrong password with 535, and that code must appear in the error.
        QTest::newRow("wrong password")
            << QStringList{"Password=58206418"} << false << ok << "" << QStringList{"E~535", failed} << false;
        QTest::newRow("recipient refused")
            << QStringList() << false << "recusado@exemplo.com" << "" << QStringList{"E~550 5.1.1 Recipient address rejected", failed} << false;
        // A refused CC stops the whole send: the spool count stays the same for Para too.
        QTest::newRow("CC refused: nobody gets it")
            << QStringList() << false << ok << "recusado@exemplo.com" << QStringList{"E~550 5.1.1 Recipient address rejected", failed} << false;
        // Taken as one address, not split: the server refuses it as such.
        QTest::newRow("two addresses in Para")
            << QStringList() << false << "ana@exemplo.com, bia@exemplo.com" << "" << QStringList{"E~501", failed} << false;
        // "E~" with no text matches any error text, so only its kind is checked.
        QTest::newRow("transfer broken")
            << QStringList() << false << "quebra@exemplo.com" << "" << QStringList{"E~", failed} << false;

        // Not reached: the default error handler alone, panel open.
        QTest::newRow("nothing listening")
            << QStringList{"Port=fechado"} << false << ok << "" << QStringList{"E~127.0.0.1"} << true;
        // A one-second connect timeout keeps this row well inside the 20-second limit checked
        // below.
        QTest::newRow("accepts, never greets")
            << QStringList{"Port=mudo", "ConnectTimeout=1"} << false << ok << "" << QStringList{"E~127.0.0.1"} << true;
        // With no host the error names the settings' [Email] section.
        QTest::newRow("settings without a server")
            << QStringList{"Host="} << false << ok << "" << QStringList{"E~[Email]"} << true;

        // Stopped before any connection.
        QTest::newRow("Para blank") << QStringList() << false << "   " << "medico@exemplo.com" << QStringList{noRecipient} << true;
        // A CC without Para is refused the same way as a blank Para.
        QTest::newRow("CC alone") << QStringList() << false << "" << "medico@exemplo.com" << QStringList{noRecipient} << true;
        // TMPDIR is pointed at a folder that does not exist, so the PDF cannot be written and
        // nothing is sent.
        QTest::newRow("PDF folder missing")
            << QStringList() << true << ok << ""
            << QStringList{"I=Ocorreu um Erro Durante a Criação do Arquivo PDF. O Email não foi Enviado."} << true;
    }

    void failures()
    {
        QFETCH(QStringList, settings);
        QFETCH(bool, pdfFolderMissing);
        QFETCH(QString, para);
        QFETCH(QString, cc);
        QFETCH(QStringList, expected);
        QFETCH(bool, panelOpen);

        // The row's changes are written over the fresh settings from init.
        WriteSettings(settings);
        // Redirects only this test; init resets TMPDIR before the next one.
        if (pdfFolderMissing)
            qputenv("TMPDIR", m_temp.filePath(QStringLiteral("falta")).toUtf8());
        // Removed so that the existence check for the missing-recipient rows proves this send
        // wrote the PDF.
        QFile::remove(Attachment());
        TfrmImprimir *window = OpenPanel(QStringLiteral("Medidas Atuais"), QStringLiteral("JOÃO"));
        TypeAddresses(window, para, cc);
        const qsizetype before = m_servers.Received().size();
        MessageRecorder messages;
        QElapsedTimer clock;
        clock.start();

        ClickCentre(window->ui->btnEnviarEmail);

        // The click blocks for the whole send, so this bounds every connect and reply time-out
        // together.
        QVERIFY2(clock.elapsed() < 20000, "the send outlasted its time-outs");
        // Count and order of message boxes must match exactly.
        QCOMPARE(messages.Messages().size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const MessageRecorder::Message &shown = messages.Messages()[i];
            // Drops the two-character prefix "I=" or "E~".
            const QString text = expected[i].mid(2);
            if (expected[i].startsWith(QLatin1String("I="))) {
                QCOMPARE(shown.kind, MessageKind::Information);
                QCOMPARE(shown.text, text);
            } else {
                QCOMPARE(shown.kind, MessageKind::Error);
                // Errors are matched by substring, and a mismatch prints the actual text.
                QVERIFY2(shown.text.contains(text), qPrintable(shown.text));
            }
        }
        // The busy cursor must be gone on every failure path as well.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(window->ui->layEmail->isVisible(), panelOpen);
        QCOMPARE(window->frameGeometry().height(), panelOpen ? 260 : 185);
        // No row may deliver a message, including those refused only after some recipients were
        // accepted.
        QCOMPARE(m_servers.Received().size(), before);
        // The addresses stay as typed.
        QCOMPARE(window->ui->txtPara->text(), para);
        QCOMPARE(window->ui->txtCC->text(), cc);
        // Compared with the prefix included, so this matches both the blank-Para and CC-alone
        // rows.
        if (expected.first() == QLatin1String("I=O email para o envio não foi informado. Informe o email e tente novamente")) {
            // Reported after the PDF was written; the user is sent back to
            // "Para:" with its text selected.
            QVERIFY(QFile::exists(Attachment()));
            QVERIFY(window->ui->txtPara->hasFocus());
            // For the blank-Para row the selection is its three spaces, exactly as typed.
            QCOMPARE(window->ui->txtPara->selectedText(), para);
        }
    }
};

PRAVIK_TEST_MAIN(TestEmail)
#include "tst_email.moc"
