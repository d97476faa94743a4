#include "connection.h"

#include "errors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>

ConnectionParams LoadConnectionParams(const QString &iniPath)
{
    const QFileInfo info(iniPath);
    if (!info.isFile() || !info.isReadable())
        throw EInOutError(QStringLiteral("Arquivo de configuração da conexão não encontrado ou ilegível: %1")
                              .arg(QFileInfo(iniPath).absoluteFilePath()));
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw EInOutError(QStringLiteral("Arquivo de configuração da conexão inválido: %1").arg(iniPath));

    ini.beginGroup(QStringLiteral("BancoDados"));
    ConnectionParams params;
    params.DriverID = ini.value(QStringLiteral("DriverID"), params.DriverID).toString();
    params.Protocol = ini.value(QStringLiteral("Protocol"), params.Protocol).toString();
    params.Server = ini.value(QStringLiteral("Server")).toString();
    params.Port = ini.value(QStringLiteral("Port"), params.Port).toInt();
    params.UserName = ini.value(QStringLiteral("User_Name")).toString();
    params.Password = ini.value(QStringLiteral("Password")).toString();
    ini.endGroup();
    if (params.Server.isEmpty() || params.UserName.isEmpty())
        throw EInOutError(QStringLiteral("Arquivo de configuração da conexão incompleto: %1").arg(iniPath));
    return params;
}

TConnection::TConnection(const QString &name) : m_name(name)
{
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
}

TConnection::~TConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void TConnection::SetParams(const ConnectionParams &params)
{
    Close();
    m_params = params;
}

void TConnection::Open()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        return;
    if (m_params.Server.isEmpty())
        throw EDatabaseError(QStringLiteral("A conexão com o banco de dados não está configurada (%1).")
                                 .arg(QStringLiteral("Pravik20Tavo.ini")));
    if (!db.isValid() || !db.isDriverAvailable(QStringLiteral("QIBASE")))
        throw EDatabaseError(QStringLiteral("O driver Firebird (QIBASE) do Qt não está instalado."));
    db.setHostName(m_params.Server);
    db.setPort(m_params.Port);
    db.setUserName(m_params.UserName);
    db.setPassword(m_params.Password);
    db.setDatabaseName(m_params.Database);
    BusyCursor busy;
    if (!db.open())
        throw EDatabaseError(db.lastError().text());
}

void TConnection::Close()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
}

bool TConnection::Connected() const
{
    return QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase TConnection::Database()
{
    Open();
    return QSqlDatabase::database(m_name, false);
}

BusyCursor::BusyCursor()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

BusyCursor::~BusyCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}
