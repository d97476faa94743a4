/*
 * Runs the Python helper scripts behind the e-mail tests: one long-lived process that hosts the
 * local SMTP servers, and one-shot runs that parse a received message. Start launches the server
 * script with a fresh temporary folder and the login it must accept, then reads the script's first
 * output line for the names and ports. The servers spool each message into that folder, where
 * Received lists them and Envelope reads the JSON file stored beside each one. The destructor
 * stops the process by closing its input.
 */
#include "mailtesting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtDebug>

namespace {

// Scripts are run from the compile-time source directory rather than from a copy.
QString Script(const char *name) { return QStringLiteral(PRAVIK_SOURCE_DIR "/tests/printing/") + QLatin1String(name); }

} // namespace

LocalSmtpServers::~LocalSmtpServers()
{
    // Nothing to stop when Start never ran or the process already exited.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The servers stop when their input closes.
    m_process.closeWriteChannel();
    // A clean exit gets ten seconds; after that the process is killed and waited for again, so it
    // is not still running when the QProcess is destroyed.
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool LocalSmtpServers::Start(const QString &user, const QString &password)
{
    // The script's stderr goes straight to the test's stderr; only stdout is read, for the ready
    // line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(PRAVIK_PYTHON), {Script("smtpserver.py"), m_dir.path(), user, password});
    // One 30-second deadline covers every read, and each wait gets only what remains, so many
    // partial reads cannot stretch the total.
    const QDeadlineTimer deadline(30000);
    QByteArray output;
    while (!output.contains('\n')) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime()))) {
            m_error = QStringLiteral("the SMTP test servers did not start: %1").arg(QString::fromUtf8(output));
            return false;
        }
        output += m_process.readAllStandardOutput();
    }
    // For example "READY seguro=2525 semtls=2526" yields the ports seguro→2525 and semtls→2526;
    // anything other than READY first is reported as the error.
    const QList<QByteArray> words = output.trimmed().split(' ');
    if (words.value(0) != "READY") {
        m_error = QString::fromUtf8(output);
        return false;
    }
    for (const QByteArray &word : words.mid(1))
        m_ports.insert(QString::fromUtf8(word.split('=').value(0)), word.split('=').value(1).toInt());
    return true;
}

QStringList LocalSmtpServers::Received() const
{
    const QDir spool(m_dir.filePath(QStringLiteral("spool")));
    QStringList names = spool.entryList({QStringLiteral("*.eml")}, QDir::Files);
    // Sorts numerically on the part before the first dot, so 10.eml comes after 9.eml, which a
    // plain name sort would get wrong.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.section(QLatin1Char('.'), 0, 0).toInt() < b.section(QLatin1Char('.'), 0, 0).toInt();
    });
    QStringList paths;
    for (const QString &name : names)
        paths << spool.filePath(name);
    return paths;
}

QJsonObject MailFacts(const QString &emlPath, const QString &attachment)
{
    QProcess python;
    python.start(QStringLiteral(PRAVIK_PYTHON), {Script("mailfacts.py"), emlPath, attachment});
    // A timeout or a non-zero exit kills the process, logs its stderr and returns an empty object,
    // which callers test with isEmpty().
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        python.kill();
        qWarning() << "mailfacts.py failed:" << python.readAllStandardError();
        return {};
    }
    // Output that is not a JSON object also gives an empty object.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QJsonObject Envelope(const QString &emlPath)
{
    // The envelope is the .json file beside the .eml; if it is missing or unreadable, an empty
    // object is returned.
    QFile file(QString(emlPath).replace(QLatin1String(".eml"), QLatin1String(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
