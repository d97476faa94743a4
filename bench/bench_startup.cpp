// Times start-up to the painted control panel (application object, data
// module, connection, settings row, panel built, shown and painted
// offscreen) against a bare Qt window that connects and reads the settings
// row, each in a fresh process of its own, the two taking turns. Prints
// both and the ratio; asserts nothing.

#include "application.h"
#include "benchmark.h"
#include "connection.h"
#include "testdatabase.h"
#include "untMenu.h"
#include "untModulo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

QElapsedTimer sinceMain;

// Says on standard output when the window has been painted the first time,
// with the milestones met on the way, and ends the process.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *window, QString milestones) : m_window(window), m_milestones(std::move(milestones))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the whole pass, children included.
            QTimer::singleShot(0, [this] {
                std::printf("painted %s painted=%.1f\n", qPrintable(m_milestones), sinceMain.nsecsElapsed() / 1e6);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    QString m_milestones;
    bool m_seen = false;
};

QString Milestone(const char *name)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(sinceMain.nsecsElapsed() / 1e6, 0, 'f', 1);
}

int RunPanel(int argc, char **argv, const QString &folder)
{
    TApplication app(argc, argv);
    const QString application = Milestone("application");
    StartUp(folder + QStringLiteral("Pravik20Tavo"));
    PaintWatch watch(frmMenu, application + QLatin1Char(' ') + Milestone("started"));
    return app.exec();
}

int RunBare(int argc, char **argv, const QString &folder)
{
    QApplication app(argc, argv);
    const QString application = Milestone("application");
    const ConnectionParams params = LoadConnectionParams(folder + QLatin1String(SettingsFileName));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"));
    db.setHostName(params.Server);
    db.setPort(params.Port);
    db.setUserName(params.UserName);
    db.setPassword(params.Password);
    db.setDatabaseName(folder + QLatin1String(DatabaseFileName));
    if (!db.open())
        return 1;
    QSqlQuery settings(db);
    settings.exec(QStringLiteral("SELECT * FROM CONFIGURACOES"));
    if (!settings.next())
        return 1;
    for (int i = 0; i < settings.record().count(); ++i)
        (void)settings.value(i);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pravik 2.0"));
    window.resize(1132, 650);
    window.show();
    PaintWatch watch(&window, application + QLatin1Char(' ') + Milestone("started"));
    return app.exec();
}

struct Run
{
    double wall = 0;                  // from starting the process to its line
    QHash<QString, double> milestones; // inside the process, from main
};

Run Measure(const QString &mode, const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {mode, folder});
    Run run;
    while (!child.canReadLine() && child.waitForReadyRead(30000)) {
    }
    run.wall = clock.nsecsElapsed() / 1e6;
    const QString line = QString::fromUtf8(child.readLine()).trimmed();
    if (!line.startsWith(QLatin1String("painted"))) {
        std::fprintf(stderr, "%s did not paint: '%s'\n", qPrintable(mode), qPrintable(line));
        std::exit(1);
    }
    for (const QString &pair : line.split(QLatin1Char(' ')).mid(1))
        run.milestones.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).toDouble());
    child.waitForFinished(30000);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    sinceMain.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && argv[1] == QByteArrayView("--panel"))
        return RunPanel(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && argv[1] == QByteArrayView("--bare"))
        return RunBare(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const int rounds = 21;
    TestDatabase db(QStringLiteral("bench"));
    // One start of each first, so neither meets a cold disk cache alone.
    Measure(QStringLiteral("--bare"), db.Folder());
    Measure(QStringLiteral("--panel"), db.Folder());

    const QStringList names{QStringLiteral("application"), QStringLiteral("started"), QStringLiteral("painted")};
    QHash<QString, std::vector<double>> bare, panel;
    for (int i = 0; i < rounds; ++i) {
        for (const bool isPanel : {false, true}) {
            const Run run = Measure(isPanel ? QStringLiteral("--panel") : QStringLiteral("--bare"), db.Folder());
            auto &figures = isPanel ? panel : bare;
            figures[QStringLiteral("wall")].push_back(run.wall);
            for (const QString &name : names)
                figures[name].push_back(run.milestones.value(name));
        }
    }

    std::printf("%d rounds, medians in ms (milestones from main; wall from starting the process)\n", rounds);
    std::printf("  %-58s %9s %9s %9s %9s\n", "", "app", "started", "painted", "wall");
    const auto row = [&](const char *name, QHash<QString, std::vector<double>> &figures) {
        std::printf("  %-58s %9.1f %9.1f %9.1f %9.1f\n", name, Median(figures[QStringLiteral("application")]),
                    Median(figures[QStringLiteral("started")]), Median(figures[QStringLiteral("painted")]),
                    Median(figures[QStringLiteral("wall")]));
    };
    row("bare window: connect, read the settings row, paint", bare);
    row("program: data module, settings row, control panel painted", panel);
    // From main: what the program's own code costs. Whole process: what the
    // user waits for, loading the libraries included.
    PrintResult("start-up to the painted control panel, from main / bare window", Median(panel[QStringLiteral("painted")]),
                Median(bare[QStringLiteral("painted")]), {0, 1.5});
    PrintResult("start-up to the painted control panel, whole process / bare window", Median(panel[QStringLiteral("wall")]),
                Median(bare[QStringLiteral("wall")]));
    return 0;
}
