/*
 * Composes mail messages with ComposeMessage, checks the raw bytes for line endings and length,
 * then writes each message to an .eml file and gets a JSON object of facts about it from
 * MailFacts. Each row varies the subject, the recipients and whether there is an attachment; the
 * sender, body and attachment bytes come from the same Message helper every time. The other tests
 * call the helpers directly: MailDate for the date header, TemporaryFolder and AttachmentPath for
 * where the attachment goes, and LoadMailSettings for the errors it raises on bad settings. The
 * tests that change the default locale or environment variables restore them before any check that
 * could return early.
 */
#include "errors.h"
#include "mailmessage.h"
#include "mailsettings.h"
#include "mailtesting.h"
#include "testmain.h"

#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

// The message as composed, read back by Python's e-mail parser: what a mail
// program will make of it, without a network.
class TestMailCompose : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // 3000 bytes cycling through every value from 0 to 255, so NUL, CR, LF and every high byte
    // pass through the attachment encoding and must come back unchanged at the end of
    // composedMessageReadsBack.
    static QByteArray AllBytes()
    {
        QByteArray bytes;
        for (int i = 0; i < 3000; ++i)
            bytes += char(i % 256);
        // What SMTP and mail programs treat specially at a line start.
        bytes += "\r\n.\r\nFrom x\r\n.\n";
        return bytes;
    }

    // Only the subject, the recipients and the attachment flag vary; every other field is fixed,
    // and the checks below compare against these values.
    static TMailMessage Message(const QString &subject, const QStringList &recipients, bool attachment)
    {
        TMailMessage message;
        message.SenderName = QStringLiteral("Pravik 2.0 - Tavo");
        message.Sender = QStringLiteral("caixa@exemplo.com");
        message.ReplyTo = QStringLiteral("caixa@exemplo.com");
        message.ReceiptTo = QStringLiteral("recibo@exemplo.com");
        message.Recipients = recipients;
        message.Subject = subject;
        // The current time; the parsed date must come back within a second of it.
        message.Date = QDateTime::currentDateTime();
        // The empty first and last lines, the accents and the line holding '=' and a trailing
        // space must all come back exactly in the parsed body.
        message.Body = {QString(), QStringLiteral("ARQUIVO EM ANEXO"), QString(),
                        QStringLiteral("EMAIL ENVIADO AUTOMATICAMENTE ATRAVÉS DO PROGRAMA PRAVIK 2.0. FAVOR NÃO RESPONDER."),
                        QStringLiteral("linha com = e espaço no fim "), QString()};
        message.HasAttachment = attachment;
        // The attachment fields are filled in even when HasAttachment is false; the part count
        // then has to be 1.
        message.AttachmentName = QStringLiteral("IMPRESSO.pdf");
        message.AttachmentType = QStringLiteral("application/pdf");
        message.AttachmentDescription = QStringLiteral("multipart-1");
        message.Attachment = AllBytes();
        return message;
    }

private slots:
    void composedMessageReadsBack_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("recipients");
        QTest::addColumn<bool>("attachment");
        QTest::addColumn<QString>("readSubject");
        QTest::addColumn<QStringList>("readTo");

        const QStringList two{QStringLiteral("paciente@exemplo.com"), QStringLiteral("medico@exemplo.com")};
        // "CONCEIÇÃO DA ANUNCIAÇÃO " is 24 characters; eight copies trimmed give 191, so with
        // "Gráfico IMC - " the subject has 205 characters and must be folded over several header
        // lines to stay within 78.
        const QString longName = QStringLiteral("CONCEIÇÃO DA ANUNCIAÇÃO ").repeated(8).trimmed();
        QTest::newRow("Latin-1 accents, two recipients")
            << "Medidas Atuais - JOÃO" << two << true << "Medidas Atuais - JOÃO" << two;
        QTest::newRow("beyond Latin-1") << "Gráfico IMC - Ωμέγα 😀" << two.mid(0, 1) << true
                                        << "Gráfico IMC - Ωμέγα 😀" << two.mid(0, 1);
        QTest::newRow("long subject folds") << "Gráfico IMC - " + longName << two << true
                                            << "Gráfico IMC - " + longName << two;
        // Text that already looks like an encoded word must come back literally, not decoded.
        QTest::newRow("plain text that looks encoded")
            << "=?ISO-8859-1?Q?Gr=E1fico?=" << two << true << "=?ISO-8859-1?Q?Gr=E1fico?=" << two;
        QTest::newRow("no attachment") << "Relatório" << two << false << "Relatório" << two;
        // Each CR and LF in the subject becomes a space ("Medidas  Bcc: ..."). The read-back
        // recipient list is left empty, so the recipient comparison is skipped, but no Bcc header
        // may appear.
        QTest::newRow("line breaks add no header")
            << "Medidas\r\nBcc: intruso@exemplo.com"
            << QStringList{QStringLiteral("a@exemplo.com\r\nBcc: intruso@exemplo.com")} << true
            << "Medidas  Bcc: intruso@exemplo.com" << QStringList();
    }

    void composedMessageReadsBack()
    {
        QFETCH(QString, subject);
        QFETCH(QStringList, recipients);
        QFETCH(bool, attachment);
        QFETCH(QString, readSubject);
        QFETCH(QStringList, readTo);

        const TMailMessage message = Message(subject, recipients, attachment);
        const QByteArray composed = ComposeMessage(message);

        // CRLF line ends only, and no line longer than the 78 characters
        // that mail programs expect.
        const QList<QByteArray> lines = composed.split('\n');
        QVERIFY(lines.last().isEmpty());
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QByteArray &line = lines[i];
            // A CR anywhere but the end would be a bare CR inside a line.
            QVERIFY2(line.endsWith('\r') && !line.chopped(1).contains('\r'), line.constData());
            // size() - 1 leaves out the CR, so only the visible characters count against the 78.
            QVERIFY2(line.size() - 1 <= 78, line.constData());
        }

        const QString eml = m_dir.filePath(QStringLiteral("mensagem.eml"));
        const QString received = m_dir.filePath(QStringLiteral("anexo.bin"));
        // Removed first so that the comparison at the end reads this row's attachment, not one
        // left by an earlier row.
        QFile::remove(received);
        QFile file(eml);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(composed);
        file.close();
        const QJsonObject facts = MailFacts(eml, received);
        // An empty object means the facts could not be read at all.
        QVERIFY(!facts.isEmpty());

        // The bytes on the wire are plain ASCII; accents and binary data reach the reader only
        // through the encodings.
        QVERIFY(facts[QStringLiteral("raw_ascii")].toBool());
        // multipart/mixed even in the row without an attachment, where only one part is counted.
        QCOMPARE(facts[QStringLiteral("content_type")].toString(), QStringLiteral("multipart/mixed"));
        QCOMPARE(facts[QStringLiteral("subject")].toString(), readSubject);
        QStringList to;
        for (const QJsonValue &value : facts[QStringLiteral("to")].toArray())
            to << value.toString();
        if (!readTo.isEmpty())
            QCOMPARE(to, readTo);
        QVERIFY(facts[QStringLiteral("cc")].toArray().isEmpty());
        QStringList headers;
        for (const QJsonValue &value : facts[QStringLiteral("header_names")].toArray())
            headers << value.toString().toLower();
        QVERIFY(!headers.contains(QStringLiteral("bcc")));
        // Exactly one Subject header: line breaks in the subject did not start a second one.
        QCOMPARE(headers.count(QStringLiteral("subject")), 1);

        QCOMPARE(facts[QStringLiteral("from_name")].toString(), QStringLiteral("Pravik 2.0 - Tavo"));
        QCOMPARE(facts[QStringLiteral("from")].toString(), QStringLiteral("caixa@exemplo.com"));
        QCOMPARE(facts[QStringLiteral("reply_to")].toString(), QStringLiteral("caixa@exemplo.com"));
        QCOMPARE(facts[QStringLiteral("receipt")].toString(), QStringLiteral("recibo@exemplo.com"));
        QVERIFY(facts[QStringLiteral("x_priority")].toString().startsWith(QLatin1Char('1')));
        QVERIFY(facts[QStringLiteral("date_has_zone")].toBool());
        QVERIFY(qAbs(facts[QStringLiteral("date_epoch")].toDouble() - message.Date.toSecsSinceEpoch()) < 1.0);
        // The message id ends in the sender's domain.
        QVERIFY(facts[QStringLiteral("message_id")].toString().endsWith(QLatin1String("@exemplo.com>")));

        QCOMPARE(facts[QStringLiteral("body_charset")].toString(), QStringLiteral("iso-8859-1"));
        // The body is the lines joined with CRLF plus one final CRLF.
        QCOMPARE(facts[QStringLiteral("body")].toString(), message.Body.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));

        QCOMPARE(facts[QStringLiteral("parts")].toInt(), attachment ? 2 : 1);
        if (attachment) {
            QCOMPARE(facts[QStringLiteral("attachment_name")].toString(), QStringLiteral("IMPRESSO.pdf"));
            QCOMPARE(facts[QStringLiteral("attachment_type")].toString(), QStringLiteral("application/pdf"));
            QCOMPARE(facts[QStringLiteral("attachment_charset")].toString(), QStringLiteral("ISO-8859-1"));
            QCOMPARE(facts[QStringLiteral("attachment_description")].toString(), QStringLiteral("multipart-1"));
            QFile bytes(received);
            QVERIFY(bytes.open(QIODevice::ReadOnly));
            // The attachment comes back byte for byte, including the line-start sequences AllBytes
            // appends.
            QVERIFY(bytes.readAll() == message.Attachment);
        }
    }

    void mailDate_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QByteArray>("text");

        // -3 * 3600 is -10800 seconds, written as "-0300".
        QTest::newRow("Brasília") << QDateTime(QDate(2024, 6, 4), QTime(9, 5, 3), QTimeZone(-3 * 3600))
                                  << QByteArray("Tue, 04 Jun 2024 09:05:03 -0300");
        // 5 * 3600 + 1800 is 19800 seconds, five and a half hours, written as "+0530".
        QTest::newRow("half-hour zone") << QDateTime(QDate(2023, 2, 26), QTime(23, 59, 59), QTimeZone(5 * 3600 + 1800))
                                        << QByteArray("Sun, 26 Feb 2023 23:59:59 +0530");
        QTest::newRow("UTC") << QDateTime(QDate(2025, 12, 1), QTime(0, 0), QTimeZone::utc())
                             << QByteArray("Mon, 01 Dec 2025 00:00:00 +0000");
        // -(9 * 3600 + 1800) is -34200 seconds, written as "-0930", with the sign covering hours
        // and minutes together.
        QTest::newRow("west of UTC by minutes") << QDateTime(QDate(2024, 1, 6), QTime(12, 0), QTimeZone(-(9 * 3600 + 30 * 60)))
                                                << QByteArray("Sat, 06 Jan 2024 12:00:00 -0930");
    }

    void mailDate()
    {
        QFETCH(QDateTime, date);
        QFETCH(QByteArray, text);
        // English names whatever the user's language.
        const QLocale previous;
        // Under a Portuguese default locale the weekday and month must still come out in English.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        const QByteArray written = MailDate(date);
        // Restored before comparing, because a failing QCOMPARE returns at once and would leave
        // the Portuguese default for later tests.
        QLocale::setDefault(previous);
        QCOMPARE(written, text);
    }

    void temporaryFolder_data()
    {
        QTest::addColumn<QString>("tmpdir");
        QTest::addColumn<QString>("tmp");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("folder");

        // The variables are tried in the order TMPDIR, TMP, TEMP, and an empty value counts as not
        // set.
        QTest::newRow("TMPDIR first") << "/var/a" << "/var/b" << "/var/c" << "/var/a";
        QTest::newRow("empty TMPDIR skipped") << "" << "/var/b" << "/var/c" << "/var/b";
        QTest::newRow("TEMP last") << "" << "" << "/var/c" << "/var/c";
        // "-" makes the lambda below unset a variable rather than set it to the text; with none of
        // the three set, /tmp is used.
        QTest::newRow("none set") << "-" << "-" << "-" << "/tmp";
    }

    void temporaryFolder()
    {
        QFETCH(QString, tmpdir);
        QFETCH(QString, tmp);
        QFETCH(QString, temp);
        QFETCH(QString, folder);

        // Only TMPDIR is saved and put back; TMP and TEMP are simply unset afterwards.
        const QByteArray saved = qgetenv("TMPDIR");
        const auto set = [](const char *name, const QString &value) {
            if (value == QLatin1String("-"))
                qunsetenv(name);
            else
                qputenv(name, value.toUtf8());
        };
        set("TMPDIR", tmpdir);
        set("TMP", tmp);
        set("TEMP", temp);
        // Both results are taken before the environment is restored, and compared only after it,
        // so a failing QCOMPARE cannot leave the test's values behind.
        const QString found = TemporaryFolder();
        const QString attachment = AttachmentPath();
        qunsetenv("TMP");
        qunsetenv("TEMP");
        if (saved.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved);
        QCOMPARE(found, folder);
        // The attachment is named IMPRESSO.pdf inside whichever folder was found.
        QCOMPARE(attachment, folder + QStringLiteral("/IMPRESSO.pdf"));
    }

    void settingsErrorsNameTheProblem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");

        // An empty Host names the whole [Email] section; the other rows expect the message to name
        // the key or the bad value.
        QTest::newRow("no server") << "Host" << "" << "[Email]";
        QTest::newRow("port not a number") << "Port" << "abc" << "Port";
        QTest::newRow("zero time-out") << "TransferTimeout" << "0" << "TransferTimeout";
        QTest::newRow("CA file missing") << "CAFile" << "falta.pem" << "falta.pem";
    }

    void settingsErrorsNameTheProblem()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, named);

        // Each row starts from a fresh copy of the settings file and changes one key.
        const QString ini = m_dir.filePath(QStringLiteral("Pravik20Tavo.ini"));
        QFile::remove(ini);
        QVERIFY(QFile::copy(QStringLiteral(PRAVIK_SETTINGS_FILE), ini));
        // Made writable so QSettings can write to the copy, whatever permissions the copy took
        // from its source.
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
        {
            // Scoped so that QSettings writes the change to disk when it is destroyed, before
            // LoadMailSettings reads the file.
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Email/") + key, value);
        }
        try {
            LoadMailSettings(ini);
            // Reached only when loading raised nothing.
            QFAIL("no error");
        } catch (const EInOutError &error) {
            QVERIFY2(error.Message().contains(named), qPrintable(error.Message()));
        }
    }
};

PRAVIK_TEST_MAIN(TestMailCompose)
#include "tst_mailcompose.moc"
