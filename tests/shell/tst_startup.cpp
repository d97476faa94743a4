/*
 * Drives StartUp against a fresh database copy. A normal start must end with the data module
 * connected, the settings row loaded and exactly one visible control panel. Each injected fault
 * must instead produce one error message and still exactly one panel. A MessageRecorder answers
 * and records every message box, and cleanup deletes the global frmMenu and frmModulo after each
 * test. The tests also check that the decimal comma takes effect only once the panel exists, and
 * that closing the panel asks before the program quits.
 */
#include "errors.h"
#include "messagerecorder.h"
#include "numberformat.h"
#include "testdatabase.h"
#include "testmain.h"
#include "untMenu.h"
#include "untModulo.h"

#include <QFile>
#include <QSettings>
#include <QTimer>

// Start-up against the real server: the data module, the settings row and
// exactly one control panel, whatever goes wrong on the way.
class TestStartup : public QObject
{
    Q_OBJECT

    static int PanelCount()
    {
        // This counts the top-level widgets that are control panels, so a second panel made on
        // some path would show up.
        int count = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<TfrmMenu *>(w))
                ++count;
        return count;
    }

    static void SetIni(const TestDatabase &db, const QString &key, const QVariant &value)
    {
        // Writes into the copy's own settings file, under the BancoDados group, before StartUp
        // reads it.
        QSettings ini(db.Folder() + QLatin1String(SettingsFileName), QSettings::IniFormat);
        ini.setValue(QStringLiteral("BancoDados/") + key, value);
    }

private slots:
    void initTestCase()
    {
        // Before the panel exists the process writes numbers as the system does.
        QCOMPARE(FloatToStr(1.5), QStringLiteral("1.5"));
    }

    void cleanup()
    {
        // Removes the panel and data module that the finished test made, so the next test's
        // PanelCount sees only its own.
        delete frmMenu;
        delete frmModulo;
    }

    void normalStartInFolderWithBlanksAndAccents()
    {
        // The blanks and accented letters in this folder name must reach the database path that
        // the connection uses unchanged.
        TestDatabase db(QStringLiteral("Consultório da Ana Júlia"));
        MessageRecorder recorder;
        StartUp(db.ProgramPath());

        // On failure, the recorded texts are shown joined by |.
        QVERIFY2(recorder.Messages().isEmpty(), qPrintable(recorder.Texts().join(QLatin1Char('|'))));
        QCOMPARE(PanelCount(), 1);
        QVERIFY(frmMenu && frmMenu->isVisible());
        QCOMPARE(frmModulo->BancoDados.Params().Database, db.DatabasePath());
        QVERIFY(frmModulo->BancoDados.Connected());
        QVERIFY(frmModulo->qryConfig.Active());
        QCOMPARE(frmModulo->qryConfig.RecordCount(), 1);
        QCOMPARE(frmModulo->qryConfig.FieldByName(QStringLiteral("CON_COD__")).toInt(), 1);
        QVERIFY(frmModulo->qryConfig.FieldAsString(QStringLiteral("CON_CAB__")).startsWith(QStringLiteral("Consultório")));
        // CON_LOG__ is checked only for holding some bytes.
        QVERIFY(!frmModulo->qryConfig.FieldByName(QStringLiteral("CON_LOG__")).toByteArray().isEmpty());
        QCOMPARE(frmModulo->datConfig.UserName, QStringLiteral("qryConfig"));

        // Once the panel exists the process writes the decimal comma.
        QCOMPARE(FloatToStr(1.5), QStringLiteral("1,5"));
        // The default QLocale changes as well, not just FloatToStr.
        QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
    }

    void failedStartShowsErrorThenPanel_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("connecting"); // the Portuguese advice comes first
        QTest::newRow("server unreachable") << "port" << "Unable to complete network request" << true;
        QTest::newRow("wrong password") << "password" << "Your user name and password are not defined" << true;
        QTest::newRow("database file missing") << "file" << "No such file or directory" << true;
        // For these last two rows the message must not begin with the connection advice.
        QTest::newRow("settings file missing") << "ini" << "Pravik20Tavo.ini" << false;
        QTest::newRow("settings table missing") << "table" << "CONFIGURACOES" << false;
    }
    void failedStartShowsErrorThenPanel()
    {
        QFETCH(QString, fault);
        QFETCH(QString, error);
        QFETCH(bool, connecting);
        TestDatabase db;
        if (fault == QLatin1String("port"))
            SetIni(db, QStringLiteral("Port"), 3059);
        else if (fault == QLatin1String("password"))
            SetIni(db, QStringLiteral("Password"), QStringLiteral("wrong"));
        else if (fault == QLatin1String("file"))
            QVERIFY(QFile::remove(db.DatabasePath()));
        else if (fault == QLatin1String("ini"))
            QVERIFY(QFile::remove(db.Folder() + QLatin1String(SettingsFileName)));
        else if (fault == QLatin1String("table"))
            db.Exec(QStringLiteral("DROP TABLE CONFIGURACOES"));

        MessageRecorder recorder;
        StartUp(db.ProgramPath());

        // Every fault must produce exactly one message, and it must be an Error.
        QCOMPARE(recorder.Messages().size(), 1);
        QCOMPARE(recorder.Messages().first().kind, MessageKind::Error);
        const QString text = recorder.Messages().first().text;
        QVERIFY2(text.contains(error), qPrintable(text));
        const QString advice = QStringLiteral("Não foi possível conectar ao banco de dados. Verifique se o servidor "
                                              "Firebird está em execução, se o arquivo dadosP20Tavo.fdb está na pasta "
                                              "do programa e se os dados de conexão do arquivo de configurações "
                                              "Pravik20Tavo.ini estão corretos.\n\n");
        // The startsWith result must equal the connecting column in both directions: the advice is
        // present for the three connection faults and absent for the other two.
        QCOMPARE(text.startsWith(advice), connecting);
        QCOMPARE(PanelCount(), 1);
        QVERIFY(frmMenu->isVisible());
        // After a failed start, the settings query stays closed.
        QVERIFY(!frmModulo->qryConfig.Active());

        // Every later statement tries again and fails the same way.
        QVERIFY_THROWS_EXCEPTION(Exception, frmModulo->qryConfig.Open());
    }

    void quitAsksFirst()
    {
        TestDatabase db;
        MessageRecorder recorder;
        StartUp(db.ProgramPath());
        // This waits until the panel is on screen, so the closes below go through a real window.
        QVERIFY(QTest::qWaitForWindowExposed(frmMenu));

        // The queued No answers the confirmation that closing raises, so close returns false and
        // the panel stays.
        recorder.QueueAnswer(MessageAnswer::No);
        QVERIFY(!frmMenu->close());
        QVERIFY(frmMenu->isVisible());
        QCOMPARE(recorder.Texts(), QStringList{QStringLiteral("Deseja realmente encerra o programa.")});
        QCOMPARE(recorder.Messages().first().kind, MessageKind::Confirmation);

        // Yes ends the program: the panel closes and asks the application
        // to quit, which shows only in a running event loop. That loop ends
        // by the panel's request alone (not by its last window closing), or
        // else by the deadline with another code.
        recorder.QueueAnswer(MessageAnswer::Yes);
        bool closed = false;
        // The close runs from inside the event loop, so the quit it requests can end exec below.
        QTimer::singleShot(0, frmMenu, [&closed] { closed = frmMenu->close(); });
        QTimer deadline;
        deadline.setSingleShot(true);
        // Exit code 1 marks the deadline, which the check for 0 further down rejects.
        connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        deadline.start(5000);
        // Without this, the panel's window closing would end the loop with 0 by itself, and that
        // could not be told apart from the panel's own quit request.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        const int result = QCoreApplication::exec();
        QGuiApplication::setQuitOnLastWindowClosed(true);
        QVERIFY(closed);
        QCOMPARE(result, 0);
        QVERIFY(!frmMenu->isVisible());
        // There are two messages: the refused confirmation and the accepted one.
        QCOMPARE(recorder.Messages().size(), 2);
    }
};

PRAVIK_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
