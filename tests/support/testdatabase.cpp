#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

gid_t ServerGroup()
{
    const group *firebird = ::getgrnam("firebird");
    if (!firebird)
        throw std::runtime_error("no firebird group: is the Firebird 3 server installed (scripts/setup.sh)?");
    return firebird->gr_gid;
}

// A new folder of ours that the server's group may enter (and, with 0770,
// write); nobody else may look in. Made at once with no access for others,
// so no one can slip in between.
void MakeServerFolder(const QString &path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 || ::chown(native.constData(), -1, ServerGroup()) != 0
        || ::chmod(native.constData(), mode) != 0)
        throw std::runtime_error("cannot make the folder " + native.toStdString());
}

// The server opens the database file itself, so the file is the server's.
void GiveToServer(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const passwd *firebird = ::getpwnam("firebird");
    if (!firebird || ::chown(native.constData(), firebird->pw_uid, firebird->pw_gid) != 0
        || ::chmod(native.constData(), 0660) != 0)
        throw std::runtime_error("cannot hand " + native.toStdString() + " to the firebird user");
}

} // namespace

TestDatabase::TestDatabase(const QString &folderName)
{
    // /tmp is reachable by the server wherever the checkout lies. The root
    // is only passed through; the program folder is shared with the server's
    // group (it may need to write there, as beside an installed program).
    m_root = QStringLiteral("/tmp/pravik-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_folder = m_root + QLatin1Char('/') + (folderName.isEmpty() ? QStringLiteral("prog") : folderName)
               + QLatin1Char('/');
    MakeServerFolder(m_root, 0710);
    try {
        MakeServerFolder(m_folder, 0770);
        if (!QFile::copy(QStringLiteral(PRAVIK_BUILT_DATABASE), DatabasePath()))
            throw std::runtime_error("cannot copy the built database " PRAVIK_BUILT_DATABASE);
        GiveToServer(DatabasePath());
        QFile::copy(QStringLiteral(PRAVIK_SETTINGS_FILE), m_folder + QStringLiteral("Pravik20Tavo.ini"));
    } catch (...) {
        QDir(m_root).removeRecursively();
        throw;
    }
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
