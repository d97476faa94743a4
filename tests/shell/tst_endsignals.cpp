#include "connection.h"
#include "testdatabase.h"
#include "testmain.h"
#include "untModulo.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>

#include <csignal>

namespace {

// Whether the process takes the signal itself: it holds it back (Linux: the
// SigBlk mask in /proc/<pid>/status) to read it from a descriptor. The
// program does that first thing.
bool Holds(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigBlk:")) {
            bool ok = false;
            const qulonglong held = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (held >> (signal - 1)) & 1;
        }
    }
    return false;
}

// Whether the process is attached to the database.
bool Attached(TConnection &watch, qint64 pid)
{
    QSqlQuery query(watch.Database());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = ?"));
    query.addBindValue(pid);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

} // namespace

// The real program, started on its own database, ends on the system's
// request like any desktop program: without a question, cleanly, whatever
// it was doing.
class TestEndSignals : public QObject
{
    Q_OBJECT

private slots:
    void endsOnSignal_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("when");
        for (const int signal : {SIGTERM, SIGINT}) {
            const QByteArray name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
            QTest::newRow(name + " while starting") << signal << "starting";
            QTest::newRow(name + " with the panel up") << signal << "running";
        }
        // Start-up's error box is open: the signal closes it as well.
        QTest::newRow("SIGTERM with the server unreachable") << int(SIGTERM) << "unreachable";
    }
    void endsOnSignal()
    {
        QFETCH(int, signal);
        QFETCH(QString, when);
        TestDatabase db;
        if (when == QLatin1String("unreachable"))
            QSettings(db.Folder() + QLatin1String(SettingsFileName), QSettings::IniFormat)
                .setValue(QStringLiteral("BancoDados/Port"), 3059);
        // The program beside its database and settings file.
        QVERIFY(QFile::link(QStringLiteral(PRAVIK_PROGRAM), db.ProgramPath()));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(db.ProgramPath(), {});
        QVERIFY(program.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(Holds(program.processId(), signal), 30000);
        if (when == QLatin1String("running")) {
            TConnection watch(QStringLiteral("watch"));
            watch.SetParams(db.Params());
            QTRY_VERIFY_WITH_TIMEOUT(Attached(watch, program.processId()), 30000);
        }
        if (when != QLatin1String("starting"))
            // The panel or the error box comes up meanwhile.
            QTest::qWait(500);

        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
        // A question on the way would keep it running past the deadline.
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

PRAVIK_TEST_MAIN(TestEndSignals)
#include "tst_endsignals.moc"
