/*
 * Loads the server settings from the BancoDados group of an INI file and keeps one named Qt QIBASE
 * connection that TConnection opens on demand, closes and reopens. Open checks the settings and
 * the driver, probes the server with ProbeServer before the driver attaches, and builds its
 * Portuguese failure text through ConnectFailure. RaiseError turns a failed statement's QSqlError
 * into EConnectionLost when the link is gone and sets m_lost, so the next Open or Database closes
 * the dead attachment and connects again; other errors become EDatabaseError. BusyCursor shows the
 * wait pointer for its own lifetime, and only when a GUI application runs.
 */
#include "connection.h"

#include "errors.h"
#include "serverprobe.h"

#include <QCursor>
#include <QGuiApplication>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>

ConnectionParams LoadConnectionParams(const QString &iniPath)
{
    // The file is checked first so that a missing file is reported as missing rather than as an
    // incomplete file with an empty Server.
    const QFileInfo info(iniPath);
    if (!info.isFile() || !info.isReadable())
        throw EInOutError(QStringLiteral("Arquivo de configuração da conexão não encontrado ou ilegível: %1")
                              .arg(QFileInfo(iniPath).absoluteFilePath()));
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw EInOutError(QStringLiteral("Arquivo de configuração da conexão inválido: %1").arg(iniPath));

    ini.beginGroup(QStringLiteral("BancoDados"));
    ConnectionParams params;
    // Passing the struct's own value as the default keeps it when a key is absent, e.g. Port stays
    // 3050; Server, User_Name and Password have no default and come back empty.
    params.DriverID = ini.value(QStringLiteral("DriverID"), params.DriverID).toString();
    params.Protocol = ini.value(QStringLiteral("Protocol"), params.Protocol).toString();
    params.Server = ini.value(QStringLiteral("Server")).toString();
    params.Port = ini.value(QStringLiteral("Port"), params.Port).toInt();
    params.UserName = ini.value(QStringLiteral("User_Name")).toString();
    params.Password = ini.value(QStringLiteral("Password")).toString();
    // A limit that is missing or not a positive number keeps the default.
    bool numero = false;
    // numero is false for an absent key or text such as "abc"; "0" or "-5" read as numbers but
    // fail the test below, so ConnectTimeout stays 15.
    const int limite = ini.value(QStringLiteral("ConnectTimeout")).toInt(&numero);
    if (numero && limite > 0)
        params.ConnectTimeout = limite;
    ini.endGroup();
    params.SettingsFile = iniPath;
    // Only Server and User_Name are required; an empty Password is accepted.
    if (params.Server.isEmpty() || params.UserName.isEmpty())
        throw EInOutError(QStringLiteral("Arquivo de configuração da conexão incompleto: %1").arg(iniPath));
    return params;
}

// Open, Close and Database find the connection only by m_name, so two TConnection objects need
// different names.
TConnection::TConnection(const QString &name) : m_name(name)
{
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
}

TConnection::~TConnection()
{
    {
        // The inner block destroys this QSqlDatabase handle before removeDatabase, which Qt
        // expects to run with no handle to the connection still alive.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void TConnection::SetParams(const ConnectionParams &params)
{
    // Closing first means the new values are applied on the next Open; Close also clears m_lost.
    Close();
    m_params = params;
}

void TConnection::Open()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // m_lost is set by RaiseError while the handle still reports open; without this close, the
    // isOpen check below would return early and reuse the dead attachment.
    if (m_lost) {
        // The driver still holds the dead attachment; let it go first.
        db.close();
        m_lost = false;
    }
    if (db.isOpen())
        return;
    // An empty Server means no usable settings were given through SetParams.
    if (m_params.Server.isEmpty())
        throw EDatabaseError(ConnectFailure(QStringLiteral("A conexão com o banco de dados não está configurada."), false));
    if (!db.isValid() || !db.isDriverAvailable(QStringLiteral("QIBASE")))
        throw EDatabaseError(QStringLiteral("O driver Firebird (QIBASE) do Qt não está instalado."));
    BusyCursor busy;
    // The driver's attach has no time limit of its own: a server that
    // takes the connection and never answers is found before it starts.
    // One that cannot be reached at all is left to the driver, which fails
    // at once with the server's own text.
    if (ProbeServer(m_params, m_params.ConnectTimeout) == TServerAnswer::Silent)
        throw EDatabaseError(ConnectFailure(
            QStringLiteral("Servidor %1, porta %2: sem resposta.").arg(m_params.Server).arg(m_params.Port),
            true));
    // The settings are applied on each open, so values given to SetParams take effect from the
    // next Open.
    db.setHostName(m_params.Server);
    db.setPort(m_params.Port);
    db.setUserName(m_params.UserName);
    db.setPassword(m_params.Password);
    db.setDatabaseName(m_params.Database);
    if (!db.open())
        throw EDatabaseError(ConnectFailure(db.lastError().text(), false));
}

void TConnection::Close()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
    m_lost = false;
}

bool TConnection::Connected() const { return !m_lost && QSqlDatabase::database(m_name, false).isOpen(); }

QSqlDatabase TConnection::Database()
{
    // Open returns at once when already open and throws when it cannot connect, so the handle
    // returned here is open.
    Open();
    return QSqlDatabase::database(m_name, false);
}

QString TConnection::ConnectFailure(const QString &serverText, bool timedOut) const
{
    // Only the file name part is shown, e.g. a Database of "C:/dados/x.fdb" is named "x.fdb";
    // empty values fall back to fixed names.
    const QString database = m_params.Database.isEmpty() ? QStringLiteral("dadosP20Tavo.fdb")
                                                         : QFileInfo(m_params.Database).fileName();
    const QString settings = m_params.SettingsFile.isEmpty() ? QStringLiteral("Pravik20Tavo.ini")
                                                             : QFileInfo(m_params.SettingsFile).fileName();
    QString text = QStringLiteral("Não foi possível conectar ao banco de dados");
    // With ConnectTimeout 15 this adds ": o servidor não respondeu no prazo de 15 s".
    if (timedOut)
        text += QStringLiteral(": o servidor não respondeu no prazo de %1 s").arg(m_params.ConnectTimeout);
    text += QStringLiteral(". Verifique se o servidor Firebird está em execução, se o arquivo %1 está na pasta "
                           "do programa e se os dados de conexão do arquivo de configurações %2 estão corretos.")
                .arg(database, settings);
    // The server's text follows after a blank line, and only when it is not blank.
    if (!serverText.trimmed().isEmpty())
        text += QStringLiteral("\n\n") + serverText.trimmed();
    return text;
}

bool TConnection::IsConnectionLoss(const QSqlError &error)
{
    // Firebird files every failure of the link itself under SQL code -902;
    // the texts cover clients that report no code.
    if (error.nativeErrorCode() == QLatin1String("-902"))
        return true;
    static const char *const marks[] = {"connection shutdown", "Error writing data to the connection",
                                        "Error reading data from the connection",
                                        "Unable to complete network request", "connection lost"};
    const QString text = error.databaseText();
    // The marks are matched case-insensitively as substrings of databaseText only.
    for (const char *mark : marks)
        if (text.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    return false;
}

void TConnection::RaiseError(const QSqlError &error)
{
    const QString serverText = error.text().trimmed();
    // Only an error on an open connection counts as a loss; m_lost then makes Connected false and
    // makes the next Open close and reattach.
    if (QSqlDatabase::database(m_name, false).isOpen() && IsConnectionLoss(error)) {
        m_lost = true;
        throw EConnectionLost(
            QStringLiteral("A conexão com o banco de dados foi perdida (o servidor Firebird pode ter sido reiniciado "
                           "ou a rede, interrompida). A operação não foi concluída; a próxima tentativa conecta "
                           "novamente.\n\n")
                + serverText,
            serverText);
    }
    // Every other failure carries only the trimmed server text.
    throw EDatabaseError(serverText);
}

BusyCursor::BusyCursor()
{
    // Under a plain QCoreApplication the cast gives null, so no cursor is set and m_shown stays
    // false.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

BusyCursor::~BusyCursor()
{
    // Qt stacks override cursors, so each cursor set here is undone by exactly one restore.
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}
