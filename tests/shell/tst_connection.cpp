/*
 * Tests the connection layer directly, without windows. It covers reading the connect time limit
 * from the settings file, giving up on a server that accepts but never answers, and the message
 * for each way a connection fails. SilentServer gives a loopback port whose connections are
 * accepted by the system but never answered, so only the time limit can end the attempt. Sentence
 * builds the advice that every failure message must carry right after its lead. Each test makes
 * its own named connection, and the last one shows that a failed open doesn't prevent a later
 * statement from connecting.
 */
#include "connection.h"
#include "errors.h"
#include "query.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listening socket on the loopback address: the system completes the
// connections made to it, and nobody ever reads or answers.
class SilentServer
{
public:
    // The address has port 0, so bind takes a free port chosen by the system, which getsockname
    // then reads back. If any step fails, Port() stays 0, and the test checks for that. listen
    // lets the system complete up to its backlog of handshakes without accept ever being called.
    SilentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) == 0
            && ::listen(m_socket, 8) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace

// Opening the one connection: what the user is told when it fails, and how
// long a server that never answers may hold the program.
class TestConnection : public QObject
{
    Q_OBJECT

    static QString Sentence(const QString &database)
    {
        // The file name is filled in, and the text ends in a blank line, after which the caller's
        // failure detail follows.
        return QStringLiteral("Verifique se o servidor Firebird está em execução, se o arquivo %1 está na pasta do "
                              "programa e se os dados de conexão do arquivo de configurações Pravik20Tavo.ini estão "
                              "corretos.\n\n")
            .arg(database);
    }

private slots:
    // ConnectTimeout falls back to 15 s when the line is missing, is not a number, or is zero.
    void connectLimitFromTheSettings_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("seconds");
        QTest::newRow("given") << "ConnectTimeout=4" << 4;
        QTest::newRow("missing") << "" << 15;
        QTest::newRow("not a number") << "ConnectTimeout=abc" << 15;
        QTest::newRow("zero") << "ConnectTimeout=0" << 15;
    }
    void connectLimitFromTheSettings()
    {
        QFETCH(QString, line);
        QFETCH(int, seconds);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Pravik20Tavo.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A minimal [BancoDados] section with the line under test appended; the missing row
        // appends an empty line.
        file.write(QStringLiteral("[BancoDados]\nServer=localhost\nPort=3050\nUser_Name=SYSDBA\nPassword=x\n%1\n")
                       .arg(line)
                       .toUtf8());
        file.close();
        QCOMPARE(LoadConnectionParams(path).ConnectTimeout, seconds);
    }

    // Two attempts in a row. Each must fail within 8 s under a 1 s limit, and the second shows
    // that a failed attempt leaves the connection closed and open to another try.
    void silentServerIsGivenUpWithinTheLimit()
    {
        SilentServer silent;
        QVERIFY(silent.Port() > 0);
        ConnectionParams params = LoadConnectionParams(QStringLiteral(PRAVIK_SETTINGS_FILE));
        // The settings file the tests use must leave the default of 15 s, which the 1 s below then
        // overrides.
        QCOMPARE(params.ConnectTimeout, 15);
        params.Server = QStringLiteral("127.0.0.1");
        params.Port = silent.Port();
        // The message names only the file name of this path, as the Sentence argument below shows.
        params.Database = QStringLiteral("/tmp/dadosP20Tavo.fdb");
        params.ConnectTimeout = 1;
        TConnection connection(QStringLiteral("silent"));
        connection.SetParams(params);

        for (int attempt = 0; attempt < 2; ++attempt) {
            QElapsedTimer clock;
            clock.start();
            try {
                connection.Open();
                QFAIL("no error");
            } catch (const EDatabaseError &e) {
                // 8000 ms leaves room above the 1 s limit while still catching a wait for the 15 s
                // default.
                QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
                QVERIFY2(e.Message().startsWith(QStringLiteral("Não foi possível conectar ao banco de dados: o servidor "
                                                               "não respondeu no prazo de 1 s. ")
                                                + Sentence(QStringLiteral("dadosP20Tavo.fdb"))),
                         qPrintable(e.Message()));
            }
            QVERIFY(!connection.Connected());
        }
    }

    void failedConnectionSaysWhatToCheck_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("server");
        // Each row pairs a fault with a phrase of the server's own error text, which must appear
        // after the lead.
        QTest::newRow("server not running") << "port" << "Unable to complete network request to host";
        QTest::newRow("login refused") << "password" << "Your user name and password are not defined";
        QTest::newRow("database file missing") << "file" << "No such file or directory";
    }
    void failedConnectionSaysWhatToCheck()
    {
        QFETCH(QString, fault);
        QFETCH(QString, server);
        TestDatabase db;
        ConnectionParams params = db.Params();
        if (fault == QLatin1String("port"))
            params.Port = 3059;
        else if (fault == QLatin1String("password"))
            params.Password = QStringLiteral("errada");
        else
            QVERIFY(QFile::remove(db.DatabasePath()));
        TConnection connection(QStringLiteral("failing"));
        connection.SetParams(params);
        TQuery query(&connection, QStringLiteral("SELECT CON_COD__ FROM CONFIGURACOES"));
        try {
            // The connection is opened on first use, so the failure is thrown by the query's Open.
            query.Open();
            QFAIL("no error");
        } catch (const EDatabaseError &e) {
            const QString lead = QStringLiteral("Não foi possível conectar ao banco de dados. ")
                                 + Sentence(QStringLiteral("dadosP20Tavo.fdb"));
            QVERIFY2(e.Message().startsWith(lead), qPrintable(e.Message()));
            // Followed by the server's own text.
            QVERIFY2(e.Message().mid(lead.size()).contains(server), qPrintable(e.Message()));
        }
        QVERIFY(!connection.Connected());
    }

    // After a failed open, fixing the parameters is enough: the next Open connects by itself and
    // reads CON_COD__ as 1.
    void laterStatementTriesAgain()
    {
        TestDatabase db;
        ConnectionParams params = db.Params();
        params.Port = 3059;
        TConnection connection(QStringLiteral("again"));
        connection.SetParams(params);
        TQuery query(&connection, QStringLiteral("SELECT CON_COD__ FROM CONFIGURACOES"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, query.Open());
        connection.SetParams(db.Params());
        query.Open();
        QCOMPARE(query.FieldByName(QStringLiteral("CON_COD__")).toInt(), 1);
        QVERIFY(connection.Connected());
    }
};

PRAVIK_TEST_MAIN(TestConnection)
#include "tst_connection.moc"
