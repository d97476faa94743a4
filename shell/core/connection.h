#pragma once

#include <QSqlDatabase>
#include <QString>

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
};

// Reads the [BancoDados] section of an INI file. A missing or unreadable
// file raises EInOutError with a clear Portuguese text.
ConnectionParams LoadConnectionParams(const QString &iniPath);

// The one database connection. A statement issued while it is closed opens
// it first; failures raise EDatabaseError with the data layer's text.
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
    bool Connected() const;

    // The open database, opening it first when needed.
    QSqlDatabase Database();

private:
    QString m_name;
    ConnectionParams m_params;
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
