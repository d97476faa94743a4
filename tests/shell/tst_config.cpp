/*
 * Drives the settings window through a ConfigFixture that opens it from the control panel, hands
 * the open window to a callback and reads back the stored settings row. Each slot compares what
 * the window shows and enables with what the database holds before and after real clicks and keys.
 * Most slots take a snapshot of f.Stored() first and compare it at the end, which proves that a
 * path wrote nothing. The failed-save slot breaks the save in one of three ways inside the
 * callback and mends it before checking. The last slot prints a consultation letterhead to PDF
 * before an edit, after it, and after f.Restart().
 */
#include "configfixture.h"
#include "layoutloader.h"
#include "pdfexport.h"
#include "report.h"
#include "testmain.h"

#include <QProcess>
#include <QTemporaryDir>

// The settings window, opened from the control panel of a running program
// and driven with real clicks and keys.
class TestConfig : public QObject
{
    Q_OBJECT

    // What the letterhead of a consultation sheet shows now: the text of its
    // PDF, and the size of the logo picture it holds.
    struct Letterhead
    {
        QString text;
        QSize logo;
    };
    // Builds a report from an inline layout that only names the consultation letterhead and
    // prepares it. The size of the last picture item on the first prepared page is taken as the
    // logo. The pages are then exported to pdfPath and their text is read back with pdftotext,
    // with whitespace collapsed by simplified(). If the export fails, or pdftotext doesn't finish
    // within 30 s, text stays empty, so a caller's contains check fails instead of the test
    // hanging.
    static Letterhead PrintLetterhead(const QString &pdfPath)
    {
        TReport report(ParseLayout(QByteArrayLiteral("{\"name\": \"T\", \"letterhead\": \"consultation\"}")));
        report.PrepareReport();
        Letterhead printed;
        for (const TPageItem &item : report.PreparedPages().first().Items)
            if (item.Kind == TItemKind::Picture)
                printed.logo = item.Image.size();
        if (!ExportPdf(report.PreparedPages(), pdfPath))
            return printed;
        QProcess pdftotext;
        // -layout keeps the page's columns in reading order, and the trailing "-" sends the text
        // to standard output, where it is read.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
        if (pdftotext.waitForFinished(30000))
            printed.text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        return printed;
    }

private slots:
    // Checks the window in viewing mode and that closing it is clean. The window handed over must
    // be the one held in frmConfig. Closing it must clear frmConfig, which is awaited with QTRY
    // because that can happen later in the event loop. Closing must also leave the stored row and
    // the message log as they were.
    void openingShowsTheStoredRowAndClosingWritesNothing()
    {
        ConfigFixture f;
        const QList<QVariantList> before = f.Stored();
        // Exactly one settings row is expected in the fixture's database, and later slots edit
        // that row.
        QCOMPARE(before.size(), 1);
        QVERIFY(f.Open([&](TfrmConfig *w) {
            QCOMPARE(frmConfig.data(), w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Configurações Gerais do Programa"));
            QCOMPARE(w->size(), QSize(1000, 600));
            // The title bar offers no close button, so the window is closed through its own
            // buttons.
            QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Viewing());
            QCOMPARE(ConfigFixture::Shown(w), f.StoredAsShown());
            // The note as stored, mixed case and all, until a key reaches it.
            QVERIFY(w->ui->txtObservacoesPlano->toPlainText().contains(QStringLiteral("Beba no mínimo")));
            // The logo fitted into the panel, 5 in and inset by 5 more.
            QVERIFY(!w->ui->imgLogotipo->Image().isNull());
            QCOMPARE(w->ui->pnlLogotipo->size(), QSize(250, 250));
            // The panel is 250 × 250, so with an inset of 10 on each side the picture gets 250 − 2
            // × 10 = 230 in each direction, starting at (10, 10).
            QCOMPARE(w->ui->imgLogotipo->geometry(), QRect(10, 10, 230, 230));
            // The bottom bar's buttons are left out of the tab order.
            for (QPushButton *button : w->findChildren<QPushButton *>())
                QVERIFY2(!(button->focusPolicy() & Qt::TabFocus), qPrintable(button->objectName()));
            // In viewing mode Fechar closes at once, and the empty message log checked below shows
            // that no question was asked.
            ClickCentre(w->ui->btnFechar);
            QVERIFY(!w->isVisible());
        }));
        QTRY_VERIFY(frmConfig.isNull());
        QCOMPARE(f.Stored(), before);
        QCOMPARE(f.messages.Texts(), QStringList());
    }

    // Edits every kind of field, then shows that Fechar and Escape are ignored while editing.
    // Cancelar must bring back both the stored values and the viewing layout, with nothing
    // written.
    void editThenCancelRestoresTheStoredRow()
    {
        ConfigFixture f;
        const QList<QVariantList> before = f.Stored();
        QVERIFY(f.Open([&](TfrmConfig *w) {
            ClickCentre(w->ui->btnAlterar);
            QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Editing());
            // Retype and Tab act on whichever widget has the focus, so the order header, footer,
            // note relies on Alterar focusing the header memo first.
            QCOMPARE(QApplication::focusWidget(), w->ui->txtCabecalho);
            ConfigFixture::Retype(QStringLiteral("Outro cabeçalho"));
            ConfigFixture::Tab();
            ConfigFixture::Retype(QStringLiteral("Outro rodapé"));
            ClickCentre(w->ui->btnRemoverLogo);
            // Remover swaps in the 30 × 35 blank picture, the same size that the failed-save and
            // logo tests expect.
            QCOMPARE(w->ui->imgLogotipo->Image().size(), QSize(30, 35));

            // An edit ends only with "Confirmar" or "Cancelar".
            ClickCentre(w->ui->btnFechar);
            QVERIFY(w->isVisible());
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(w->isVisible());

            ClickCentre(w->ui->btnCancelar);
            QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Viewing());
            QCOMPARE(ConfigFixture::Shown(w), f.StoredAsShown());
            ClickCentre(w->ui->btnFechar);
            QVERIFY(!w->isVisible());
        }));
        QCOMPARE(f.Stored(), before);
        QCOMPARE(f.messages.Texts(), QStringList());
    }

    // Confirmar with no change still goes through the save path. It switches back to viewing and
    // shows the restart notice as an information message, while the stored bytes stay equal.
    void confirmWithoutAChangeWritesNothingAndAsksForARestart()
    {
        ConfigFixture f;
        const QList<QVariantList> before = f.Stored();
        QVERIFY(f.Open([&](TfrmConfig *w) {
            ClickCentre(w->ui->btnAlterar);
            ClickCentre(w->ui->btnConfirmar);
            QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Viewing());
            QCOMPARE(f.messages.Texts(), QStringList{MensagemReiniciar});
            QCOMPARE(f.messages.Messages().first().kind, MessageKind::Information);
            ClickCentre(w->ui->btnFechar);
            QVERIFY(!w->isVisible());
        }));
        // Line ends and all, byte for byte.
        QCOMPARE(f.Stored(), before);
    }

    // Typed header and footer text is stored exactly as typed, line break and accents included.
    // The plan note is upper-cased as the keys arrive, and the logo column keeps its bytes.
    void typedTextsAreStoredAndTheNoteInUpperCase()
    {
        ConfigFixture f;
        const QByteArray logo = f.StoredLogo();
        QVERIFY(f.Open([&](TfrmConfig *w) {
            ClickCentre(w->ui->btnAlterar);
            ConfigFixture::Retype(QStringLiteral("Clínica Bem-Estar\nDra. Ana Lima"));
            // Enter made a line break; the memo kept the focus.
            QCOMPARE(QApplication::focusWidget(), w->ui->txtCabecalho);
            ConfigFixture::Tab();
            ConfigFixture::Retype(QStringLiteral("Rua das Acácias, 45 - telefone 3000-1111"));
            ConfigFixture::Tab();
            QCOMPARE(QApplication::focusWidget(), w->ui->txtObservacoesPlano);
            ConfigFixture::Retype(QStringLiteral("beba água\ncaminhe 30 minutos"));
            // Upper-casing happens on input, so the memo already shows "BEBA ÁGUA" before
            // Confirmar, the accented letter included.
            QCOMPARE(w->ui->txtObservacoesPlano->toPlainText(), QStringLiteral("BEBA ÁGUA\nCAMINHE 30 MINUTOS"));
            ClickCentre(w->ui->btnConfirmar);
            QCOMPARE(f.messages.Texts(), QStringList{MensagemReiniciar});
        }));
        QCOMPARE(f.StoredText(1), QStringLiteral("Clínica Bem-Estar\nDra. Ana Lima"));
        QCOMPARE(f.StoredText(2), QStringLiteral("Rua das Acácias, 45 - telefone 3000-1111"));
        QCOMPARE(f.StoredText(4), QStringLiteral("BEBA ÁGUA\nCAMINHE 30 MINUTOS"));
        QCOMPARE(f.StoredLogo(), logo);

        // Every opening reads the row afresh.
        QVERIFY(f.Open([&](TfrmConfig *w) {
            QCOMPARE(w->ui->txtCabecalho->toPlainText(), QStringLiteral("Clínica Bem-Estar\nDra. Ana Lima"));
            QCOMPARE(w->ui->txtObservacoesPlano->toPlainText(), QStringLiteral("BEBA ÁGUA\nCAMINHE 30 MINUTOS"));
        }));
    }

    // Three causes, each with a retry or a cancel, give six rows, named "<cause>, confirm again"
    // and "<cause>, cancel".
    void failedSaveKeepsTheEdit_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("retry");
        for (const char *cause : {"row changed elsewhere", "trigger refuses", "server gone"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, confirm again").arg(QLatin1String(cause))))
                << QString::fromLatin1(cause) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, cancel").arg(QLatin1String(cause))))
                << QString::fromLatin1(cause) << false;
        }
    }
    // A save that fails must show one error message, keep the window in editing mode with every
    // pending change, and write nothing. After mendIt removes the cause, a second Confirmar stores
    // the first edits together with those made since. A Cancelar instead reloads the stored row.
    void failedSaveKeepsTheEdit()
    {
        QFETCH(QString, cause);
        QFETCH(bool, retry);
        ConfigFixture f;
        // The working parameters are kept so the server-gone case can put them back in mendIt.
        const ConnectionParams good = frmModulo->BancoDados.Params();
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        if (cause == QLatin1String("row changed elsewhere")) {
            // The key the window located the row by is gone.
            breakIt = [&] { f.db.Exec(QStringLiteral("UPDATE CONFIGURACOES SET CON_COD__ = 2")); };
            // Putting the value 1 back lets the retry find the row again.
            mendIt = [&] { f.db.Exec(QStringLiteral("UPDATE CONFIGURACOES SET CON_COD__ = 1")); };
        } else if (cause == QLatin1String("trigger refuses")) {
            // The trigger raises E_RECUSA before an update only while RECUSA has a row. Inserting
            // and deleting that row therefore switches the refusal on and off without touching the
            // schema again.
            f.db.Exec(QStringLiteral("CREATE TABLE RECUSA (X INTEGER)"));
            f.db.Exec(QStringLiteral("CREATE EXCEPTION E_RECUSA 'Gravação recusada'"));
            f.db.Exec(QStringLiteral("CREATE TRIGGER T_RECUSA FOR CONFIGURACOES BEFORE UPDATE AS BEGIN "
                                     "IF (EXISTS(SELECT 1 FROM RECUSA)) THEN EXCEPTION E_RECUSA; END"));
            breakIt = [&] { f.db.Exec(QStringLiteral("INSERT INTO RECUSA VALUES (1)")); };
            mendIt = [&] { f.db.Exec(QStringLiteral("DELETE FROM RECUSA")); };
        } else {
            // Closes the connection and points it at port 1, so that the save has to reconnect and
            // fails. Restoring the parameters is enough to mend this, because a later statement
            // reconnects.
            breakIt = [&] {
                ConnectionParams away = good;
                away.Port = 1;
                frmModulo->BancoDados.Close();
                frmModulo->BancoDados.SetParams(away);
            };
            mendIt = [&] { frmModulo->BancoDados.SetParams(good); };
        }
        const QList<QVariantList> before = f.Stored();
        // The footer is taken as the window displays it, because the retry appends " - novo" to
        // that displayed text, and the stored result must equal both together.
        const QString footer = ConfigFixture::AsShown(f.StoredText(2));

        QVERIFY(f.Open([&](TfrmConfig *w) {
            ClickCentre(w->ui->btnAlterar);
            ConfigFixture::Retype(QStringLiteral("Cabeçalho novo"));
            ClickCentre(w->ui->btnRemoverLogo);
            // The break comes after the edits and before Confirmar, so only the save itself meets
            // it.
            breakIt();
            ClickCentre(w->ui->btnConfirmar);

            QCOMPARE(f.messages.Messages().size(), 1);
            QCOMPARE(f.messages.Messages().first().kind, MessageKind::Error);
            // For a lost server only the count and kind of the message are checked. The other two
            // causes must use the window's own not-saved text.
            if (cause != QLatin1String("server gone"))
                QVERIFY(f.messages.Texts().first().startsWith(QStringLiteral("As configurações não foram gravadas.")));
            // Nothing lost: the editing layout, the typed text, the picture.
            QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Editing());
            QCOMPARE(w->ui->txtCabecalho->toPlainText(), QStringLiteral("Cabeçalho novo"));
            QCOMPARE(w->ui->imgLogotipo->Image().size(), QSize(30, 35));
            mendIt();
            // The comparison runs after mending, so for all three causes it proves that the failed
            // Confirmar left the stored row unchanged.
            QCOMPARE(f.Stored(), before);
            // Clearing the log lets each branch expect exactly the restart notice or no message at
            // all.
            f.messages.Clear();

            if (retry) {
                // What is done after the failure goes along.
                ClickCentre(w->ui->btnRemoverLogo);
                w->ui->txtRodape->setFocus();
                // Ctrl+End moves the cursor to the end of the footer memo, so " - novo" is
                // appended instead of replacing the text.
                QTest::keyClick(w->ui->txtRodape, Qt::Key_End, Qt::ControlModifier);
                ConfigFixture::Type(QStringLiteral(" - novo"));
                ClickCentre(w->ui->btnConfirmar);
                QCOMPARE(f.messages.Texts(), QStringList{MensagemReiniciar});
                QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Viewing());
            } else {
                ClickCentre(w->ui->btnCancelar);
                QCOMPARE(f.messages.Texts(), QStringList());
                QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Viewing());
                QCOMPARE(ConfigFixture::Shown(w), f.StoredAsShown());
            }
            ClickCentre(w->ui->btnFechar);
            QVERIFY(!w->isVisible());
        }));
        // The new header, the footer with its suffix and a 30 × 35 logo together prove that the
        // edits made before the failure survived it.
        if (retry) {
            QCOMPARE(f.StoredText(1), QStringLiteral("Cabeçalho novo"));
            QCOMPARE(f.StoredText(2), footer + QStringLiteral(" - novo"));
            QCOMPARE(QImage::fromData(f.StoredLogo()).size(), QSize(30, 35));
        } else {
            QCOMPARE(f.Stored(), before);
        }
    }

    // With the settings table emptied, the window still opens, blank and in viewing mode. Alterar
    // then reports the missing row as an error and leaves only Fechar enabled, and the table stays
    // empty.
    void alterarWithoutASettingsRow()
    {
        ConfigFixture f;
        f.db.Exec(QStringLiteral("DELETE FROM CONFIGURACOES"));
        QVERIFY(f.Open([&](TfrmConfig *w) {
            QCOMPARE(w->ui->txtCabecalho->toPlainText(), QString());
            QVERIFY(w->ui->imgLogotipo->Image().isNull());
            QCOMPARE(ConfigFixture::Enabled(w), ConfigFixture::Viewing());
            ClickCentre(w->ui->btnAlterar);
            QCOMPARE(f.messages.Messages().size(), 1);
            QCOMPARE(f.messages.Messages().first().kind, MessageKind::Error);
            QVERIFY(f.messages.Texts().first().contains(QStringLiteral("não tem o registro de configurações")));
            QCOMPARE(ConfigFixture::Enabled(w), QStringList{QStringLiteral("btnFechar")});
            ClickCentre(w->ui->btnFechar);
            QVERIFY(!w->isVisible());
        }));
        QCOMPARE(f.Stored(), QList<QVariantList>());
    }

    // With the connection closed and aimed at port 1, a click on the menu's btnConfig must give
    // one error message and leave no settings window behind.
    void noWindowWhileTheServerIsOutOfReach()
    {
        ConfigFixture f;
        const ConnectionParams good = frmModulo->BancoDados.Params();
        ConnectionParams away = good;
        away.Port = 1;
        frmModulo->BancoDados.Close();
        frmModulo->BancoDados.SetParams(away);
        ClickCentre(frmMenu->Button(QStringLiteral("btnConfig")));
        QCOMPARE(f.messages.Messages().size(), 1);
        QCOMPARE(f.messages.Messages().first().kind, MessageKind::Error);
        QVERIFY(frmConfig.isNull());
        // A window scheduled for deferred deletion stays in allWidgets until the posted deletes
        // run, so they are flushed before the search.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::allWidgets())
            QVERIFY(!qobject_cast<TfrmConfig *>(w));

        // With the server back, the next click opens the window.
        frmModulo->BancoDados.SetParams(good);
        QVERIFY(f.Open([&](TfrmConfig *w) { QCOMPARE(ConfigFixture::Shown(w), f.StoredAsShown()); }));
        // Still one message: the error from the failed click, with nothing added by the successful
        // opening.
        QCOMPARE(f.messages.Messages().size(), 1);
    }

    // A confirmed edit must change neither what reports print nor qryConfig's note until
    // f.Restart(). After the restart, the new header, the new footer and the 30 × 35 blank logo
    // appear, and the old header is gone.
    void reportsKeepTheStartUpLetterheadUntilARestart()
    {
        ConfigFixture f;
        QTemporaryDir folder;
        const Letterhead atStart = PrintLetterhead(folder.filePath(QStringLiteral("antes.pdf")));
        QVERIFY2(atStart.text.contains(QStringLiteral("Consultório de Nutrição")), qPrintable(atStart.text));
        QVERIFY(atStart.text.contains(QStringLiteral("Rua das Palmeiras")));
        // The start-up logo must be a real picture other than the blank one, otherwise the 30 × 35
        // check after the restart would prove nothing.
        QVERIFY(atStart.logo.isValid() && atStart.logo != QSize(30, 35));
        const QString note = frmModulo->qryConfig.FieldAsString(QStringLiteral("CON_OBS_P"));

        QVERIFY(f.Open([&](TfrmConfig *w) {
            ClickCentre(w->ui->btnAlterar);
            ConfigFixture::Retype(QStringLiteral("Clínica Nova Vida"));
            ConfigFixture::Tab();
            ConfigFixture::Retype(QStringLiteral("Avenida Central, 900"));
            ConfigFixture::Tab();
            ConfigFixture::Retype(QStringLiteral("coma devagar"));
            ClickCentre(w->ui->btnRemoverLogo);
            ClickCentre(w->ui->btnConfirmar);
            QCOMPARE(f.messages.Texts(), QStringList{MensagemReiniciar});
        }));

        const Letterhead saved = PrintLetterhead(folder.filePath(QStringLiteral("depois.pdf")));
        QCOMPARE(saved.text, atStart.text);
        QCOMPARE(saved.logo, atStart.logo);
        QCOMPARE(frmModulo->qryConfig.FieldAsString(QStringLiteral("CON_OBS_P")), note);

        f.Restart();
        const Letterhead restarted = PrintLetterhead(folder.filePath(QStringLiteral("reiniciado.pdf")));
        QVERIFY2(restarted.text.contains(QStringLiteral("Clínica Nova Vida")), qPrintable(restarted.text));
        QVERIFY(restarted.text.contains(QStringLiteral("Avenida Central, 900")));
        QVERIFY(!restarted.text.contains(QStringLiteral("Consultório de Nutrição")));
        QCOMPARE(restarted.logo, QSize(30, 35));
        // A new plan's note starts from the data module's default.
        QCOMPARE(frmModulo->qryConfig.FieldAsString(QStringLiteral("CON_OBS_P")), QStringLiteral("COMA DEVAGAR"));
    }
};

PRAVIK_TEST_MAIN(TestConfig)
#include "tst_config.moc"
