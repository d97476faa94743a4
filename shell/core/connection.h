#pragma once

#include <QSqlDatabase>
#include <QString>

class QSqlError;

// Where and how the database server is reached. The values live in the
// settings file beside the program, never in the code.
struct ConnectionParams
{
    QString DriverID = QStringLiteral("FB");
    QString Protocol = QStringLiteral("TCPIP");
    QString Server;
    int Port = 3050;
    QString UserName;
    QString Password;
    QString Database;
    // Seconds a server may take to answer a new connection; statements
    // have no limit.
    int ConnectTimeout = 15;
    // The settings file the values came from, named in connection errors.
    QString SettingsFile;
};

// Reads the [BancoDados] section of an INI file. A missing or unreadable
// file raises EInOutError with a clear Portuguese text.
ConnectionParams LoadConnectionParams(const QString &iniPath);

// The one database connection. A statement issued while it is closed opens
// it first; failures raise EDatabaseError with the data layer's text. A
// connection that fails to open says in Portuguese what to check, followed
// by the server's own text. A statement that finds the connection gone
// (server restarted, network cut, attachment ended by the server) raises
// EConnectionLost, and the next statement connects again.
class TConnection
{
public:
    explicit TConnection(const QString &name = QStringLiteral("BancoDados"));
    ~TConnection();
    TConnection(const TConnection &) = delete;
    TConnection &operator=(const TConnection &) = delete;

    void SetParams(const ConnectionParams &params);
    const ConnectionParams &Params() const { return m_params; }

    void Open();
    void Close();
    // Open and not known to be lost.
    bool Connected() const;

    // The open database, opening it first when needed, and again after the
    // connection was lost.
    QSqlDatabase Database();

    // Raises the error of a failed statement: EConnectionLost when it shows
    // that the server can no longer be reached over this connection (which
    // is then given up, so the next statement connects again), otherwise
    // EDatabaseError with the server's text.
    [[noreturn]] void RaiseError(const QSqlError &error);
    // Whether a statement's error means the connection is gone.
    static bool IsConnectionLoss(const QSqlError &error);

private:
    QString ConnectFailure(const QString &serverText, bool timedOut) const;

    QString m_name;
    ConnectionParams m_params;
    bool m_lost = false;
};

// Shows the busy pointer while the data layer works.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_shown = false;
};
