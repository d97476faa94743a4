/*
 * Drives the control panel with the mouse and checks what its buttons do: the edition notice, the
 * hover growth of image buttons, the help and about windows and the support launch. Each test runs
 * against a fresh test database and a freshly started program from init, and cleanup deletes the
 * panel, the module window and the database. Actions inside a modal window are registered with
 * WhenModal before the click that opens it, and what they record is read once that click returns.
 * Message boxes raised while a MessageRecorder lives are read back from it as texts and kinds.
 */
#include "imagebutton.h"
#include "launcher.h"
#include "messagerecorder.h"
#include "pictures.h"
#include "testdatabase.h"
#include "testmain.h"
#include "untAjuda.h"
#include "dialogs.h"
#include "endsignals.h"
#include "untFuncoes.h"
#include "untMenu.h"
#include "untModulo.h"
#include "untSobre.h"
#include "widgetactions.h"

#include <QEnterEvent>
#include <QFile>
#include <QPushButton>
#include <QWindow>

#include <csignal>

// The control panel and the help and about windows, driven with the mouse.
class TestMenu : public QObject
{
    Q_OBJECT

    // Opens the help window, clicks "Suporte" and closes the window again;
    // true when the window was still open after the click.
    static bool ClickSupport()
    {
        // Stays false if the modal handler never runs, so a help window that failed to open reads
        // as closed.
        bool stillOpen = false;
        WhenModal([&](QWidget *modal) {
            // The open state is sampled after the support click; Image1 then closes the window so
            // the opening click can return.
            ClickCentre(modal->findChild<TImageButton *>(QStringLiteral("btnCP")));
            stillOpen = modal->isVisible();
            ClickCentre(modal->findChild<TImageButton *>(QStringLiteral("Image1")));
        });
        ClickCentre(frmMenu->Button(QStringLiteral("btnAjuda")));
        return stillOpen;
    }

    // Created in init and deleted in cleanup, once per test.
    TestDatabase *m_db = nullptr;
    int m_svgDrawnBeforeStart = 0;

private slots:
    void init()
    {
        m_db = new TestDatabase(QStringLiteral("Programas do Consultório"));
        // Sampled before StartUp, so only drawings made while the panel opens show up as a
        // difference.
        m_svgDrawnBeforeStart = SvgDrawings();
        StartUp(m_db->ProgramPath());
        QVERIFY(QTest::qWaitForWindowExposed(frmMenu));
    }

    void cleanup()
    {
        delete frmMenu;
        delete frmModulo;
        delete m_db;
    }

    void noticeButtonsShowTheEditionNotice_data()
    {
        QTest::addColumn<QString>("button");
        // One row per button, named after the button itself.
        for (const char *name : {"btnPacientes", "btnImpressos", "btnFinanceiro", "btnAgenda", "btnBackup", "btnUsuarios"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void noticeButtonsShowTheEditionNotice()
    {
        QFETCH(QString, button);
        MessageRecorder recorder;
        ClickCentre(frmMenu->Button(button));
        QCOMPARE(recorder.Texts(), QStringList{EditionNoticeText});
        QCOMPARE(recorder.Messages().first().kind, MessageKind::Information);
        QVERIFY(frmMenu->isVisible());
        // The dimming overlay stays hidden for the notice, unlike for the about window.
        QVERIFY(!frmMenu->Fundo()->isVisible());
    }

    // Everything the panel shows when it opens was prepared at build time:
    // opening it draws no SVG, which would cost start-up time.
    void openingDrawsNoSvg()
    {
        // Grabbing paints the whole panel, so anything drawn lazily on first paint would also be
        // counted.
        QVERIFY(!frmMenu->grab().isNull());
        QCOMPARE(SvgDrawings(), m_svgDrawnBeforeStart);
    }

    void hoverGrowsAndMovesTheButton()
    {
        TImageButton *button = frmMenu->Button(QStringLiteral("btnAgenda"));
        const QRect rest = button->geometry();
        // At rest the scale is 0.5; hovering raises it to 0.65, a factor of 1.3, taking 128×145 to
        // about 167×188 while the button shifts up and to the left.
        QCOMPARE(rest, QRect(720, 292, 128, 145));
        QVERIFY(!button->HasShadow());

        // A point inside the 128×145 rest rectangle.
        QTest::mouseMove(button, QPoint(60, 100));
        QTRY_VERIFY(button->HasShadow());
        QCOMPARE(button->Scale(), 0.65);
        QCOMPARE(button->pos(), QPoint(705, 242));
        QCOMPARE(button->size(), QSize(167, 188));

        // A spot on the panel clear of every button, so the pointer leaves the button.
        QTest::mouseMove(frmMenu, QPoint(20, 620));
        QTRY_VERIFY(!button->HasShadow());
        QCOMPARE(button->geometry(), rest);
        QCOMPARE(button->Scale(), 0.5);
    }

    // A box or window that closes with the pointer over a button hands the
    // pointer back to it twice: the toolkit enters the button as the box
    // goes, and the window system enters the panel again. The button still
    // rests where it belongs once the pointer goes, however often.
    void closingOverAButtonLeavesItInPlace_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("edition notice") << "btnAgenda";
        QTest::newRow("help window") << "btnAjuda";
    }
    void closingOverAButtonLeavesItInPlace()
    {
        QFETCH(QString, opener);
        TImageButton *agenda = frmMenu->Button(QStringLiteral("btnAgenda"));
        const QRect rest = agenda->geometry();
        // Three rounds, so a drift that builds up with repetition would show.
        for (int round = 0; round < 3; ++round) {
            WhenModal([&](QWidget *modal) {
                // The box's button lies over "Agenda", and so does the pointer.
                QCursor::setPos(frmMenu->mapToGlobal(rest.center()));
                QWidget *close = modal->findChild<QPushButton *>();
                // The notice box has a push button; the help window has none and closes through
                // its Image1 image button.
                ClickCentre(close ? close : modal->findChild<TImageButton *>(QStringLiteral("Image1")));
            });
            // The opener is hovered first, as a real pointer would be before clicking.
            QTest::mouseMove(frmMenu->Button(opener), QPoint(60, 100));
            ClickCentre(frmMenu->Button(opener));
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QWindow *panel = frmMenu->windowHandle();
            const QPointF local = panel->mapFromGlobal(QCursor::pos());
            // Sending an enter event to the panel's window stands for the window system entering
            // the panel again after the modal goes.
            QEnterEvent enter(local, local, QCursor::pos());
            QCoreApplication::sendEvent(panel, &enter);
            // The shadow shows that Agenda took the hover from that re-entry.
            QVERIFY(agenda->HasShadow());

            QTest::mouseMove(frmMenu, QPoint(20, 620));
            QTRY_VERIFY(!agenda->HasShadow());
            QCOMPARE(agenda->geometry(), rest);
            QCOMPARE(agenda->Scale(), 0.5);
        }
    }

    void helpWindowIsFreshAtEachOpening()
    {
        // QPointer becomes null when the window is destroyed, so the QTRY_VERIFY below waits for
        // the first window to be deleted.
        QPointer<TfrmAjuda> first;
        WhenModal([&](QWidget *modal) {
            first = qobject_cast<TfrmAjuda *>(modal);
            QVERIFY(first);
            ClickCentre(first->findChild<TImageButton *>(QStringLiteral("Image1")));
        });
        ClickCentre(frmMenu->Button(QStringLiteral("btnAjuda")));
        QTRY_VERIFY(!first);
        QVERIFY(!frmAjuda);

        bool secondWasNew = false;
        WhenModal([&](QWidget *modal) {
            // The global pointer must name the window being shown, which the previous check proved
            // was not the old one.
            secondWasNew = modal != nullptr && frmAjuda == modal;
            ClickCentre(modal->findChild<TImageButton *>(QStringLiteral("Image1")));
        });
        ClickCentre(frmMenu->Button(QStringLiteral("btnAjuda")));
        QVERIFY(secondWasNew);
        QTRY_VERIFY(!frmAjuda);
    }

    void secretaryShowsNoticeAndHelpStaysOpen()
    {
        MessageRecorder recorder;
        bool stillOpen = false;
        WhenModal([&](QWidget *modal) {
            // btnCR is the secretary button; the help window must still be open after it.
            ClickCentre(modal->findChild<TImageButton *>(QStringLiteral("btnCR")));
            stillOpen = modal->isVisible();
            ClickCentre(modal->findChild<TImageButton *>(QStringLiteral("Image1")));
        });
        ClickCentre(frmMenu->Button(QStringLiteral("btnAjuda")));
        QVERIFY(stillOpen);
        QCOMPARE(recorder.Texts(), QStringList{EditionNoticeText});
    }

    void supportStartsTheApplicationBesideTheProgram()
    {
        // A recording opener stands in for the desktop's.
        const QString record = m_db->Folder() + QStringLiteral("opened.txt");
        const QString opener = m_db->Folder() + QStringLiteral("opener with blanks.sh");
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // It also records its blocked signals: the program holds back its end
        // signals, and the opener must not inherit that.
        const QString blocked = m_db->Folder() + QStringLiteral("blocked.txt");
        // The script writes its first argument to the record file and the SigBlk value of its own
        // /proc status, a hex mask of blocked signals, to the blocked file.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n"
                                    "sed -n 's/^SigBlk:[[:space:]]*//p' /proc/$$/status > '%2'\n")
                         .arg(record, blocked)
                         .toUtf8());
        script.close();
        // Owner execute permission is needed for the program to run the script.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString previous = DesktopOpener();
        // DesktopOpener returns a reference, so assigning to it swaps the opener for the whole
        // program.
        DesktopOpener() = opener;

        MessageRecorder recorder;
        // The end signals are held across the click, so the opener is started while they are
        // blocked in the program.
        HoldEndSignals();
        const bool stillOpen = ClickSupport();
        ReleaseEndSignals();
        // Restored before any QVERIFY, since a failing check returns early and would leave the
        // test opener in place.
        DesktopOpener() = previous;

        QVERIFY(stillOpen);
        QVERIFY(recorder.Messages().isEmpty());
        QFile opened(record);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        // The opener receives the path of suporte.app inside the test database folder.
        QCOMPARE(QString::fromUtf8(opened.readAll()), m_db->Folder() + QStringLiteral("suporte.app"));
        QFile mask(blocked);
        QVERIFY(mask.open(QIODevice::ReadOnly));
        bool ok = false;
        // Parsed as hexadecimal, the form in which /proc prints the mask.
        const qulonglong bits = mask.readAll().trimmed().toULongLong(&ok, 16);
        QVERIFY(ok);
        // Signal n sits at bit n-1 of the mask; on Linux SIGINT (2) is bit 1 and SIGTERM (15) bit
        // 14, and both must be clear.
        QCOMPARE(bits & ((1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1))), 0ULL);
    }

    void supportWithoutOpenerShowsNothing()
    {
        const QString previous = DesktopOpener();
        // A path that cannot be run; the help window must stay open and no message may appear.
        DesktopOpener() = QStringLiteral("/nonexistent/opener");
        MessageRecorder recorder;
        const bool stillOpen = ClickSupport();
        DesktopOpener() = previous;
        QVERIFY(stillOpen);
        QVERIFY(recorder.Messages().isEmpty());
    }

    void aboutDimsThePanelUntilClosed()
    {
        QWidget *fundo = frmMenu->Fundo();
        bool dimmed = false;
        QRect dimmedArea;
        bool rowTwoAbove = false;
        WhenModal([&](QWidget *modal) {
            dimmed = fundo->isVisible();
            dimmedArea = fundo->geometry();
            // The overlay lies above the first row and below the second.
            const QObjectList &order = frmMenu->children();
            // Sibling widgets stack in child order, later ones on top, so the overlay must come
            // after btnBackup and before btnConfig.
            rowTwoAbove = order.indexOf(fundo) > order.indexOf(frmMenu->Button(QStringLiteral("btnBackup")))
                          && order.indexOf(fundo) < order.indexOf(frmMenu->Button(QStringLiteral("btnConfig")));
            ClickCentre(modal->findChild<QPushButton *>(QStringLiteral("btnFechar")));
        });
        ClickCentre(frmMenu->Button(QStringLiteral("btnSobre")));
        QVERIFY(dimmed);
        // The overlay covers the whole panel while the about window is open.
        QCOMPARE(dimmedArea, frmMenu->rect());
        QVERIFY(rowTwoAbove);
        QVERIFY(!fundo->isVisible());
        // The about window's pointer may clear only after the click returns, hence the retry.
        QTRY_VERIFY(!frmSobre);
    }
};

PRAVIK_TEST_MAIN(TestMenu)
#include "tst_menu.moc"
