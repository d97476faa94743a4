#pragma once

#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The local SMTP servers of smtpserver.py (see there), started with their
// own throw-away CAs and stopped with the object. Start() waits for them
// with a deadline.
class LocalSmtpServers
{
public:
    LocalSmtpServers() = default;
    ~LocalSmtpServers();
    LocalSmtpServers(const LocalSmtpServers &) = delete;
    LocalSmtpServers &operator=(const LocalSmtpServers &) = delete;

    // false (with the reason in Error()) when they did not come up in time.
    bool Start(const QString &user, const QString &password);
    QString Error() const { return m_error; }

    // "seguro", "semtls", "desconhecido", "outronome", "mudo", "fechado".
    int Port(const QString &server) const { return m_ports.value(server); }
    // The CA that signed the certificates of "seguro" and "outronome".
    QString CAFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    // Messages received so far, oldest first: path of each N.eml.
    QStringList Received() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QMap<QString, int> m_ports;
    QString m_error;
};

// What Python's e-mail parser reads in a received message (mailfacts.py);
// the attachment's bytes go to `attachment`. Empty on failure (with a
// warning).
QJsonObject MailFacts(const QString &emlPath, const QString &attachment);
// The envelope of a received message: {"from", "rcpt", "login"}.
QJsonObject Envelope(const QString &emlPath);
