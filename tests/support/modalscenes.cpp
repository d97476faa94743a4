#include "widgetactions.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

// Scenes for WhenModal, each a test function that tst_widgetactions runs in
// a process of its own: most of them are meant to fail, none may hang.
class ModalScenes : public QObject
{
    Q_OBJECT

    static int ShowDialog()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Janela esquecida"));
        const int result = dialog.exec();
        qInfo("back from the window");
        return result;
    }

private slots:
    void actionClosesTheWindow()
    {
        WhenModal([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
        QCOMPARE(ShowDialog(), int(QDialog::Accepted));
    }

    void checkFailsInTheAction()
    {
        WhenModal([](QWidget *) { QVERIFY2(false, "the check inside the action"); });
        ShowDialog();
    }

    void actionLeavesTheWindowOpen()
    {
        WhenModal([](QWidget *) {});
        ShowDialog();
    }

    void boxLeftOpenAboveTheWindow()
    {
        WhenModal([](QWidget *modal) {
            QMessageBox::information(modal, QStringLiteral("Aviso"), QStringLiteral("Caixa inesperada"));
        });
        ShowDialog();
    }

    void noWindowOpens()
    {
        WhenModal([](QWidget *) {});
        QTest::qWait(int(3 * ModalDeadline().count()));
    }

    // A watch whose test ended without a window must leave the next test's
    // window to that test.
    void testEndsBeforeAnyWindow() { WhenModal([](QWidget *) { qFatal("acted on a later test's window"); }); }
    void nextTestOpensAWindow()
    {
        WhenModal([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
        QCOMPARE(ShowDialog(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(ModalScenes)
#include "modalscenes.moc"
