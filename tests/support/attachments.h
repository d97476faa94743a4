#pragma once

#include "connection.h"
#include "query.h"
#include "testdatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <chrono>

// The server's number of the connection's own attachment.
inline qlonglong AttachmentId(TConnection &connection)
{
    return RunSelect(&connection, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).Rows.at(0).at(0).toLongLong();
}

// Ends an attachment from a second connection, as a server restart or an
// administrator would; the connection that used it still believes it is
// open. The shared server itself is never touched.
inline void EndAttachment(const TestDatabase &db, qlonglong id)
{
    db.Exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(id));
}

inline qlonglong EndAttachment(const TestDatabase &db, TConnection &connection)
{
    const qlonglong id = AttachmentId(connection);
    EndAttachment(db, id);
    return id;
}

// Waits (on another thread, with its own connection) until the attachment
// runs a statement that has to wait, then ends the attachment. Gives up
// waiting after the deadline and ends it all the same.
class AttachmentEnder : public QThread
{
public:
    AttachmentEnder(ConnectionParams params, qlonglong id, std::chrono::milliseconds deadline)
        : m_params(std::move(params)), m_id(id), m_deadline(deadline)
    {
    }

    bool SawItWaiting() const { return m_sawWaiting; }

protected:
    void run() override
    {
        const QString name = QStringLiteral("ender-") + QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
            db.setHostName(m_params.Server);
            db.setPort(m_params.Port);
            db.setUserName(m_params.UserName);
            db.setPassword(m_params.Password);
            db.setDatabaseName(m_params.Database);
            if (db.open()) {
                const auto until = std::chrono::steady_clock::now() + m_deadline;
                while (!m_sawWaiting && std::chrono::steady_clock::now() < until) {
                    // A new statement each time: the monitoring tables are a
                    // snapshot taken once per transaction.
                    QSqlQuery look(db);
                    look.exec(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = %1 "
                                             "AND MON$STATE = 1 AND MON$SQL_TEXT STARTING WITH 'UPDATE'")
                                  .arg(m_id));
                    m_sawWaiting = look.next() && look.value(0).toInt() > 0;
                    if (!m_sawWaiting)
                        QThread::msleep(20);
                }
                QSqlQuery end(db);
                end.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(m_id));
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    ConnectionParams m_params;
    qlonglong m_id;
    std::chrono::milliseconds m_deadline;
    std::atomic<bool> m_sawWaiting = false;
};
