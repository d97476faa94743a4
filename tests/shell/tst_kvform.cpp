#include "activecontrol.h"
#include "kvForm.h"
#include "messagerecorder.h"
#include "testmain.h"
#include "ui_kvtestform.h"
#include "untMenu.h"

#include <QScreen>
#include <QSignalSpy>

namespace {

// A data-entry window laid out in a layout file, as every window of the
// program is.
class TestForm : public TkvForm
{
public:
    TestForm()
    {
        ui.setupUi(this);
        // The window closes through its own buttons only.
        connect(ui.btnFechar, &QPushButton::clicked, this, &QDialog::reject);
        connect(ui.btnOk, &QPushButton::clicked, this, &QDialog::accept);
    }
    bool Activate()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
    QWidget *Control(const QString &name) const { return findChild<QWidget *>(name); }

    Ui::kvTestForm ui;
};

} // namespace

class TestKvForm : public QObject
{
    Q_OBJECT

private slots:
    void layoutFileSetsTheProperties()
    {
        TestForm form;
        QCOMPARE(form.ui.txtNome->GetCharCase(), ccUpper);
        QCOMPARE(form.ui.memObs->GetCharCase(), ccLower);
        QVERIFY(form.ui.txtCodigo->GetNumberOnly());
        QVERIFY(!form.ui.txtBusca->GetEnterAsTab());
        // The layout sets the text first and the decimals second.
        QCOMPARE(form.ui.txtPeso->text(), QStringLiteral("70,00"));
        QCOMPARE(form.ui.txtPeso->alignment(), Qt::AlignCenter);
    }

    void frameIsFixedWhateverTheLayoutSays()
    {
        TestForm form;
        form.setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
        QVERIFY(form.Activate());
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
        QVERIFY(!form.isSizeGripEnabled());
        QCOMPARE(form.minimumSize(), form.size());
        QCOMPARE(form.maximumSize(), form.size());
    }

    void centredOnTheMainWindow()
    {
        MessageRecorder recorder;
        TfrmMenu menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // Away from the centre of the screen, where a window would go anyway.
        menu.move(menu.screen()->availableGeometry().topLeft() + QPoint(10, 20));
        frmMenu = &menu;
        TestForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Within the width of a window frame, which is known only once shown.
        const QPoint offset = form.frameGeometry().center() - menu.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 8, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        frmMenu = nullptr;
    }

    // Enter and Shift+Enter in the four kinds of control that take them as
    // Tab; the control itself never sees that Enter.
    void enterActsAsTab_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        QTest::newRow("edit with EnterAsTab") << "txtNome" << "cboSexo" << "btnFechar";
        QTest::newRow("combo box") << "cboSexo" << "txtPeso" << "txtNome";
        QTest::newRow("numeric field") << "txtPeso" << "txtData" << "cboSexo";
        QTest::newRow("date field") << "txtData" << "txtCodigo" << "txtPeso";
        QTest::newRow("digits-only edit") << "txtCodigo" << "txtBusca" << "txtData";
    }
    void enterActsAsTab()
    {
        QFETCH(QString, control);
        QFETCH(QString, next);
        QFETCH(QString, previous);
        TestForm form;
        QVERIFY(form.Activate());
        QSignalSpy nomeReturn(form.ui.txtNome, &QLineEdit::returnPressed);
        QSignalSpy pesoReturn(form.ui.txtPeso, &QLineEdit::returnPressed);
        const QString pesoText = form.ui.txtPeso->text();
        QWidget *w = form.Control(control);

        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(ActiveControl(&form), w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.Control(next));

        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), form.Control(previous));

        QCOMPARE(nomeReturn.count(), 0);
        QCOMPARE(pesoReturn.count(), 0);
        QCOMPARE(form.ui.txtPeso->text(), pesoText);
        QVERIFY(form.isVisible());
    }

    // A window opens with the focus in a field, named by the window or the
    // first in tab order; Enter there acts at once, before the user has
    // moved anywhere.
    void enterActsInTheFieldAWindowOpensIn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("next");
        QTest::newRow("edit first in tab order") << "txtNome" << false << "cboSexo";
        QTest::newRow("edit named") << "txtNome" << true << "cboSexo";
        QTest::newRow("combo box named") << "cboSexo" << true << "txtPeso";
        QTest::newRow("date field named") << "txtData" << true << "txtCodigo";
    }
    void enterActsInTheFieldAWindowOpensIn()
    {
        QFETCH(QString, control);
        QFETCH(bool, named);
        QFETCH(QString, next);
        TestForm form;
        // The close button comes first in the layout; out of the tab order
        // it leaves the name field first.
        form.ui.btnFechar->setFocusPolicy(Qt::NoFocus);
        if (named)
            form.Control(control)->setFocus();
        QSignalSpy nomeReturn(form.ui.txtNome, &QLineEdit::returnPressed);
        QVERIFY(form.Activate());
        QCOMPARE(QApplication::focusWidget(), form.Control(control));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.Control(next));
        QCOMPARE(nomeReturn.count(), 0);
    }

    void enterStaysInEditWithoutEnterAsTab()
    {
        TestForm form;
        QVERIFY(form.Activate());
        QSignalSpy returnPressed(form.ui.txtBusca, &QLineEdit::returnPressed);
        QSignalSpy fechar(form.ui.btnFechar, &QPushButton::clicked);
        QSignalSpy ok(form.ui.btnOk, &QPushButton::clicked);
        form.ui.txtBusca->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.ui.txtBusca, Qt::Key_Return);
        QVERIFY(form.ui.txtBusca->hasFocus());
        QCOMPARE(returnPressed.count(), 1);
        // Qt would make a button the default one by itself; a stray Enter
        // must not press it.
        QCOMPARE(fechar.count() + ok.count(), 0);
        QVERIFY(form.isVisible());
    }

    void enterPressesTheLayoutsDefaultButton()
    {
        TestForm form;
        form.ui.btnOk->setDefault(true);
        QVERIFY(form.Activate());
        QSignalSpy ok(form.ui.btnOk, &QPushButton::clicked);
        form.ui.txtBusca->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.ui.txtBusca, Qt::Key_Return);
        QCOMPARE(ok.count(), 1);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void enterInMemoBreaksTheLine()
    {
        TestForm form;
        QVERIFY(form.Activate());
        form.ui.txtBusca->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.ui.txtBusca, Qt::Key_Tab);
        QVERIFY(form.ui.memObs->hasFocus());
        QCOMPARE(ActiveControl(&form), nullptr);
        QTest::keyClicks(form.ui.memObs, QStringLiteral("AB"));
        QTest::keyClick(form.ui.memObs, Qt::Key_Return);
        QTest::keyClicks(form.ui.memObs, QStringLiteral("Cd"));
        QCOMPARE(form.ui.memObs->toPlainText(), QStringLiteral("ab\ncd"));
        QVERIFY(form.ui.memObs->hasFocus());
    }

    // Once the focus has left the kv controls, Enter is the focused
    // control's again: here it presses the button.
    void enterOnAButtonAfterTheFields()
    {
        TestForm form;
        QVERIFY(form.Activate());
        QSignalSpy fechar(form.ui.btnFechar, &QPushButton::clicked);
        form.ui.txtNome->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.ui.txtNome, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(form.ui.btnFechar->hasFocus());
        QCOMPARE(ActiveControl(&form), nullptr);
        QTest::keyClick(form.ui.btnFechar, Qt::Key_Return);
        QCOMPARE(fechar.count(), 1);
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    void escapeDoesNotClose()
    {
        TestForm form;
        QVERIFY(form.Activate());
        QSignalSpy rejected(&form, &QDialog::rejected);
        form.ui.txtNome->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.ui.txtNome, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(rejected.count(), 0);
    }

    // The reference follows the kv controls only; the memo and plain
    // controls leave it empty.
    void activeControlFollowsTheKvControls()
    {
        TestForm form;
        QVERIFY(form.Activate());
        form.ui.txtNome->setFocus(Qt::TabFocusReason);
        const QList<QWidget *> expected{form.ui.cboSexo, form.ui.txtPeso, form.ui.txtData, form.ui.txtCodigo,
                                        form.ui.txtBusca, nullptr, nullptr, nullptr};
        for (QWidget *control : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(ActiveControl(&form), control);
        }
    }

    // On a plain window only the numeric field moves on with Enter.
    void plainWindow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("focusAfterEnter");
        QTest::newRow("edit") << "txtNome" << "txtNome";
        QTest::newRow("combo box") << "cboSexo" << "cboSexo";
        QTest::newRow("date field") << "txtData" << "txtData";
        QTest::newRow("numeric field") << "txtPeso" << "txtData";
        QTest::newRow("memo") << "memObs" << "memObs";
    }
    void plainWindow()
    {
        QFETCH(QString, control);
        QFETCH(QString, focusAfterEnter);
        QWidget window;
        Ui::kvTestForm ui;
        QDialog layoutHost;
        ui.setupUi(&layoutHost);
        // The same controls on a plain, non-dialog window.
        layoutHost.setParent(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget *w = window.findChild<QWidget *>(control);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget *>(focusAfterEnter));
    }
};

PRAVIK_TEST_MAIN(TestKvForm)
#include "tst_kvform.moc"
