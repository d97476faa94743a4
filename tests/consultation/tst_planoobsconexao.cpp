/*
 * Drops the database connection while the note window is open and checks what the program does.
 * The window stays up with the typed text, the stored note keeps the seeded default, and exactly
 * one error box about the lost connection appears. The button pressed next decides the final note:
 * confirming again writes "NOTA NOVA", and cancelling leaves the default.
 */
#include "attachments.h"
#include "editorfixture.h"
#include "kvMemo.h"
#include "testmain.h"
#include "ui_untPlanoObs.h"
#include "untPlanoObs.h"

// The plan's note when the connection is lost under the open note window:
// the error is shown, nothing is taken for written, and the typed note
// waits in the window.
class TestPlanoObsConexao : public TesteDoEditor
{
    Q_OBJECT

    static QString NotaGravada()
    {
        TQuery nota(&frmModulo->BancoDados, QStringLiteral("SELECT OBS_OBS__ FROM CONSULTAS_PLANO_OBS"));
        nota.Open();
        return nota.RecordCount() == 1 ? nota.FieldAsString(QStringLiteral("OBS_OBS__")) : QStringLiteral("<none>");
    }

private slots:
    void lostConnectionOnConfirm_data()
    {
        QTest::addColumn<QString>("depois"); // the button pressed once the error is shown
        QTest::addColumn<QString>("gravada"); // empty: the default note
        QTest::newRow("confirmed again") << "btnConfirmar" << "NOTA NOVA";
        QTest::newRow("cancelled") << "btnCancelar" << "";
    }
    void lostConnectionOnConfirm()
    {
        QFETCH(QString, depois);
        QFETCH(QString, gravada);
        EditorDeTeste e;
        e.GravaLinhas({"01 - CAFÉ|11|1"});
        e.Abre();
        const QString padrao = frmModulo->qryConfig.FieldAsString(QStringLiteral("CON_OBS_P"));
        QVERIFY(!padrao.isEmpty());

        QString mostradaAposErro;
        QString gravadaAposErro;
        bool ficouAberta = false;
        bool fechou = false;
        // Runs when the click on lblObs brings up the note window; the results go into locals and
        // are checked after the click returns.
        WhenModal([&](QWidget *modal) {
            auto *janela = qobject_cast<TfrmPlanoObs *>(modal);
            QVERIFY(janela);
            QVERIFY(QTest::qWaitForWindowActive(janela));
            TkvMemo *memo = janela->ui->memOBS;
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(memo, QStringLiteral("nota nova"));
            // Ends the program's database attachment from the test's own connection, so the
            // confirm below meets a lost connection.
            EndAttachment(e.db, frmModulo->BancoDados);
            ClickCentre(janela->ui->btnConfirmar);
            ficouAberta = janela->isVisible();
            mostradaAposErro = memo->toPlainText();
            gravadaAposErro = NotaGravada(); // the next statement connects again
            // Looks up the button to press by the object name given in the data row.
            ClickCentre(janela->findChild<QPushButton *>(depois));
            fechou = !janela->isVisible();
        });
        QTest::mouseClick(EditorDeTeste::Ui().lblObs, Qt::LeftButton, {}, QPoint(12, 8));

        QVERIFY(ficouAberta);
        QCOMPARE(mostradaAposErro, QStringLiteral("NOTA NOVA"));
        QCOMPARE(gravadaAposErro, padrao);
        QVERIFY(fechou);
        QVERIFY(frmPlanoObs.isNull());
        QCOMPARE(e.Mensagens.Messages().size(), 1);
        QCOMPARE(e.Mensagens.Messages().first().kind, MessageKind::Error);
        QVERIFY2(e.Textos().first().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")),
                 qPrintable(e.Textos().first()));
        // An empty gravada in the data row stands for the default note.
        QCOMPARE(NotaGravada(), gravada.isEmpty() ? padrao : gravada);
    }
};

PRAVIK_TEST_MAIN(TestPlanoObsConexao)
#include "tst_planoobsconexao.moc"
