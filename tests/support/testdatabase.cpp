#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void GiveToServer(const QString &path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    ::chmod(native.constData(), mode);
    if (const passwd *firebird = ::getpwnam("firebird"))
        if (::chown(native.constData(), firebird->pw_uid, firebird->pw_gid) != 0)
            throw std::runtime_error("cannot hand " + native.toStdString() + " to the firebird user");
}

} // namespace

TestDatabase::TestDatabase(const QString &folderName)
{
    // /tmp is reachable by the server wherever the checkout lies.
    m_root = QStringLiteral("/tmp/pravik-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_folder = m_root + QLatin1Char('/') + (folderName.isEmpty() ? QStringLiteral("prog") : folderName)
               + QLatin1Char('/');
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("cannot make " + m_folder.toStdString());
    ::chmod(QFile::encodeName(m_root).constData(), 0777);
    GiveToServer(m_folder, 0777);

    if (!QFile::copy(QStringLiteral(PRAVIK_BUILT_DATABASE), DatabasePath()))
        throw std::runtime_error("cannot copy the built database " PRAVIK_BUILT_DATABASE);
    GiveToServer(DatabasePath(), 0660);
    QFile::copy(QStringLiteral(PRAVIK_SETTINGS_FILE), m_folder + QStringLiteral("Pravik20Tavo.ini"));
}

TestDatabase::~TestDatabase() { QDir(m_root).removeRecursively(); }

QString TestDatabase::DatabasePath() const { return m_folder + QStringLiteral("dadosP20Tavo.fdb"); }

ConnectionParams TestDatabase::Params() const
{
    ConnectionParams params = LoadConnectionParams(QStringLiteral(PRAVIK_SETTINGS_FILE));
    params.Database = DatabasePath();
    return params;
}

void TestDatabase::Exec(const QString &sql) const
{
    const QString name = QStringLiteral("testdb-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        const ConnectionParams p = Params();
        db.setHostName(p.Server);
        db.setPort(p.Port);
        db.setUserName(p.UserName);
        db.setPassword(p.Password);
        db.setDatabaseName(p.Database);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        {
            QSqlQuery query(db);
            if (!query.exec(sql))
                throw std::runtime_error(query.lastError().text().toStdString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
