/*
 * Runs each WhenModal scene in a helper program of its own and judges it only by how that program
 * ends and what it prints. The data rows give the scene arguments, the deadline handed over in
 * PRAVIK_MODAL_DEADLINE_MS, whether the helper must exit with code zero, and a phrase its merged
 * output must contain. The helper runs on the offscreen platform, and a hung helper is killed
 * after 60 s.
 */
#include "testmain.h"

#include <QElapsedTimer>
#include <QProcess>

// WhenModal never lets a test hang on a modal window: the scenes run in a
// process of their own, which must end, say what went wrong and fail.
class TestWidgetActions : public QObject
{
    Q_OBJECT

private slots:
    void modalScenes_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("said");
        QTest::newRow("closed by the action") << "actionClosesTheWindow" << 500 << true << "back from the window";
        // Closed at once: the deadline is far beyond the time allowed below.
        QTest::newRow("check fails in the action")
            << "checkFailsInTheAction" << 600000 << false << "the check inside the action";
        QTest::newRow("left open by the action")
            << "actionLeavesTheWindowOpen" << 500 << false << "still open 500 ms later, closed: QDialog \"Janela esquecida\"";
        QTest::newRow("a box above the window")
            << "boxLeftOpenAboveTheWindow" << 500 << false
            << "closed: QMessageBox \"Aviso\" saying \"Caixa inesperada\", QDialog \"Janela esquecida\"";
        QTest::newRow("no window opens") << "noWindowOpens" << 500 << false << "no modal window opened";
        // The blank splits this row into two arguments. The watch from the first test outlives it,
        // so its complaint is only a warning marked "(after its test ended)", and the run still
        // passes.
        QTest::newRow("test ends before any window")
            << "testEndsBeforeAnyWindow nextTestOpensAWindow" << 500 << true << "no modal window opened (after its test ended)";
    }
    void modalScenes()
    {
        QFETCH(QString, scene);
        QFETCH(int, deadlineMs);
        QFETCH(bool, passes);
        QFETCH(QString, said);

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PRAVIK_MODAL_DEADLINE_MS"), QString::number(deadlineMs));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(PRAVIK_MODAL_SCENES), scene.split(QLatin1Char(' ')));
        // A helper still running after 60 s is killed and then waited on, so its output can still
        // be read and shown by the failed check.
        const bool ended = process.waitForFinished(60000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        const QString output = QString::fromUtf8(process.readAll());
        QVERIFY2(ended, qPrintable(output));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // Exit code zero means every check in the helper passed; a nonzero code is expected
        // exactly when `passes` is false.
        QCOMPARE(process.exitCode() == 0, passes);
        QVERIFY2(output.contains(said), qPrintable(output));
        // The test went on after the window.
        QVERIFY2(output.contains(QLatin1String("back from the window")) || scene == QLatin1String("noWindowOpens"),
                 qPrintable(output));
    }
};

PRAVIK_TEST_MAIN(TestWidgetActions)
#include "tst_widgetactions.moc"
