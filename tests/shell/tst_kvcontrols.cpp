/*
 * Drives the kv edit, memo, combo box, date and numeric controls with real key, mouse and
 * input-method events in an active window. It checks their text, caret, selection, hover look,
 * entered and exited signals and whether they stand as the window's active control.
 * Window<Control> places a plain line edit before the control, so Tab from it enters the control
 * as a user would. Press turns each entry of a typing table into a named key, an input-method
 * commit or plain characters. The clipboard is filled beforehand in the tables that paste.
 */
#include "activecontrol.h"
#include "kvComboBox.h"
#include "kvDateEdit.h"
#include "kvEdit.h"
#include "kvEditValue.h"
#include "kvMemo.h"
#include "testmain.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace {

// A plain, active window holding the control under test after a plain edit.
template <class Control>
struct Window
{
    // window is declared first, so it is built before the two children that take it as their
    // parent and that it later deletes; creating before ahead of control also puts it first in the
    // Tab order.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    Control *control = new Control(&window);

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addSpacing(80);
    }
    bool Activate()
    {
        window.show();
        window.activateWindow();
        // Returns false if the window never becomes active, which each caller turns into a
        // failure.
        return QTest::qWaitForWindowActive(&window);
    }
    // Enters the control as the user does, with Tab.
    void Enter()
    {
        // Focusing the plain edit and pressing Tab there makes the control gain the focus through
        // Tab, as in real use, rather than through setFocus.
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
    }
};

// Keys of the typing tables: a named key, "IM:" and what an input method
// composed (a dead key and a letter), or characters typed one by one.
void Press(QWidget *w, const QString &keys)
{
    // An 'IM:' entry is sent as one input method event that commits the rest of the string, the
    // way a dead key and a letter arrive, not as key presses.
    if (keys.startsWith(QLatin1String("IM:"))) {
        QInputMethodEvent composed;
        composed.setCommitString(keys.mid(3));
        QApplication::sendEvent(w, &composed);
        return;
    }
    // Named keys map to a key code and modifiers: 'Paste' is Ctrl+V and 'DocumentStart' is
    // Ctrl+Home.
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> named{
        {QStringLiteral("Backspace"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("Delete"), {Qt::Key_Delete, Qt::NoModifier}},
        {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},
        {QStringLiteral("Right"), {Qt::Key_Right, Qt::NoModifier}},
        {QStringLiteral("Up"), {Qt::Key_Up, Qt::NoModifier}},
        {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},
        {QStringLiteral("End"), {Qt::Key_End, Qt::NoModifier}},
        {QStringLiteral("Return"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("Paste"), {Qt::Key_V, Qt::ControlModifier}},
        {QStringLiteral("DocumentStart"), {Qt::Key_Home, Qt::ControlModifier}},
    };
    if (named.contains(keys)) {
        QTest::keyClick(w, named.value(keys).first, named.value(keys).second);
        return;
    }
    // Any other entry is typed one character at a time as key events that carry only text, so
    // accented letters go through unchanged.
    for (const QChar c : keys)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// What the combo box's paint code draws: the hover look or not.
class ComboBox : public TkvComboBox
{
public:
    using TkvComboBox::TkvComboBox;
    // Fills a style option as the combo's painting does and reads its mouse-over flag, which shows
    // the hover look without grabbing pixels; the subclass exists because initStyleOption is
    // protected.
    bool DrawnHovered() const
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return option.state & QStyle::State_MouseOver;
    }
};

// Enters the control with Tab, sends the focus to another window and back,
// and leaves with Shift+Tab; checks what the control reported and whether
// it stood as its window's active control meanwhile.
template <class Control>
void CheckEnteringAndLeaving(bool records)
{
    Window<Control> w;
    QVERIFY(w.Activate());
    QSignalSpy entered(w.control, &Control::entered);
    QSignalSpy exited(w.control, &Control::exited);
    w.Enter();
    QCOMPARE(entered.count(), 1);
    QCOMPARE(exited.count(), 0);
    // Only when records is true must the control stand as the window's active control after
    // entering.
    QCOMPARE(ActiveControl(&w.window), records ? w.control : nullptr);

    // A box taking the focus and giving it back is no entering or leaving.
    QWidget box;
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(w.control->hasFocus());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(exited.count(), 0);
    QCOMPARE(ActiveControl(&w.window), records ? w.control : nullptr);

    // Shift+Tab leaves backwards to the plain edit, giving one exited signal and leaving no active
    // control for any control type.
    QTest::keyClick(w.control, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(w.before->hasFocus());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(exited.count(), 1);
    QCOMPARE(ActiveControl(&w.window), nullptr);
}

} // namespace

class TestKvControls : public QObject
{
    Q_OBJECT

private slots:
    // Text assigned, case chosen, keys typed after entering with Tab: the
    // text and the caret afterwards.
    void editCharCase_data()
    {
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<int>("charCase");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("upper while typing") << "" << int(ccUpper) << QStringList{"maria"} << "MARIA" << 5;
        QTest::newRow("upper in the middle")
            << "MRIA" << int(ccUpper) << QStringList{"Home", "Right", "a"} << "MARIA" << 2;
        QTest::newRow("upper accents") << "" << int(ccUpper) << QStringList{"joão conceição"} << "JOÃO CONCEIÇÃO" << 14;
        QTest::newRow("lower while typing") << "" << int(ccLower) << QStringList{"JOSÉ Silva"} << "josé silva" << 10;
        QTest::newRow("lower in the middle")
            << "ana" << int(ccLower) << QStringList{"End", "Left", "Left", "N"} << "anna" << 2;
        QTest::newRow("none keeps the case") << "" << int(ccNone) << QStringList{"MaRiA"} << "MaRiA" << 5;
        // A caret key alone converts text set by the program: 'maria' becomes 'MARIA', with the
        // caret at 0 after Home.
        QTest::newRow("a caret key converts assigned text")
            << "maria" << int(ccUpper) << QStringList{"Home"} << "MARIA" << 0;
        // The é committed by the input method is converted too: 'jos' plus 'é' reads 'JOSÉ'.
        QTest::newRow("composed accent converted")
            << "" << int(ccUpper) << QStringList{"jos", "IM:é"} << "JOSÉ" << 4;
        // Entering selects the whole text, so the first key replaces it: 'maria' plus 'j' gives
        // 'J'.
        QTest::newRow("typing replaces the selection") << "maria" << int(ccUpper) << QStringList{"j"} << "J" << 1;
    }
    void editCharCase()
    {
        QFETCH(QString, assigned);
        QFETCH(int, charCase);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(int, caret);
        Window<TkvEdit> w;
        w.control->setText(assigned);
        // The case is set after the text, and the check below shows that the assigned text stays
        // as given until a key is pressed.
        w.control->SetCharCase(TCharCase(charCase));
        QVERIFY(w.Activate());
        w.Enter();
        // Entering selects the whole text and converts nothing.
        QCOMPARE(w.control->text(), assigned);
        QCOMPARE(w.control->selectedText(), assigned);
        for (const QString &key : keys)
            Press(w.control, key);
        QCOMPARE(w.control->text(), text);
        QCOMPARE(w.control->cursorPosition(), caret);
        QVERIFY(!w.control->hasSelectedText());
    }

    // With number-only on, typed keys that are not digits are dropped, accented and composed ones
    // included, while Backspace, Delete and the caret keys still work; pasted text is not
    // filtered.
    void numberOnly_data()
    {
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("digits only") << "" << QStringList{"1a2b3"} << "123" << 3;
        QTest::newRow("punctuation and blanks") << "" << QStringList{"4-,. +5"} << "45" << 2;
        QTest::newRow("accented letter") << "" << QStringList{"7é"} << "7" << 1;
        QTest::newRow("backspace") << "" << QStringList{"123", "Backspace"} << "12" << 2;
        QTest::newRow("caret keys move") << "123" << QStringList{"Home", "Right", "9"} << "1923" << 2;
        QTest::newRow("delete") << "123" << QStringList{"Home", "Delete"} << "23" << 0;
        QTest::newRow("never converts case") << "abc" << QStringList{"End", "1"} << "abc1" << 4;
        QTest::newRow("composed accent dropped") << "" << QStringList{"1", "IM:é", "IM:2"} << "12" << 2;
        QTest::newRow("pasted text is not filtered") << "" << QStringList{"Paste"} << "x-1" << 3;
    }
    void numberOnly()
    {
        QFETCH(QString, assigned);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(int, caret);
        // The clipboard holds 'x-1', so the paste row shows a letter and a sign getting through.
        QGuiApplication::clipboard()->setText(QStringLiteral("x-1"));
        Window<TkvEdit> w;
        w.control->setText(assigned);
        w.control->SetNumberOnly(true);
        // Upper case is set as well, and the 'abc' row keeps its lower-case letters, so
        // number-only also turns off case conversion.
        w.control->SetCharCase(ccUpper);
        QVERIFY(w.Activate());
        w.Enter();
        for (const QString &key : keys)
            Press(w.control, key);
        QCOMPARE(w.control->text(), text);
        QCOMPARE(w.control->cursorPosition(), caret);
    }

    void memo_data()
    {
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<int>("charCase");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("enter breaks the line")
            << "" << int(ccNone) << QStringList{"Ab", "Return", "Cd"} << "Ab\nCd" << 5;
        QTest::newRow("typing goes on at the end")
            << "linha um" << int(ccNone) << QStringList{"!"} << "linha um!" << 9;
        QTest::newRow("lower on every line")
            << "Linha UM\nLinha DOIS" << int(ccLower) << QStringList{"Up"} << "linha um\nlinha dois" << 8;
        QTest::newRow("upper keeps the caret")
            << "AB\nCD" << int(ccUpper) << QStringList{"DocumentStart", "Right", "x"} << "AXB\nCD" << 2;
        QTest::newRow("composed accent converted")
            << "" << int(ccLower) << QStringList{"JOS", "IM:É"} << "josé" << 4;
        QTest::newRow("pasted lines converted")
            << "" << int(ccLower) << QStringList{"Paste", "Left"} << "feijão\narroz" << 11;
    }
    void memo()
    {
        QFETCH(QString, assigned);
        QFETCH(int, charCase);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(int, caret);
        // The clipboard is filled with mixed-case lines so the paste row can check conversion on
        // every pasted line.
        QGuiApplication::clipboard()->setText(QStringLiteral("FEIJÃO\nArroz"));
        Window<TkvMemo> w;
        w.control->setPlainText(assigned);
        w.control->SetCharCase(TCharCase(charCase));
        QVERIFY(w.Activate());
        w.Enter();
        // Entering puts the caret at the very end, nothing selected.
        QCOMPARE(w.control->textCursor().position(), int(assigned.size()));
        QVERIFY(!w.control->textCursor().hasSelection());
        QCOMPARE(w.control->toPlainText(), assigned);
        for (const QString &key : keys)
            Press(w.control, key);
        QCOMPARE(w.control->toPlainText(), text);
        QCOMPARE(w.control->textCursor().position(), caret);
    }

    void comboBoxHoverLookWhileFocused()
    {
        Window<ComboBox> w;
        w.control->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
        QVERIFY(w.Activate());
        // The pointer starts over the plain edit, so nothing is hovered before entering.
        const QPoint outside = w.before->geometry().center();
        QTest::mouseMove(&w.window, outside);
        QVERIFY(!w.control->DrawnHovered());

        w.Enter();
        QVERIFY(w.control->DrawnHovered());
        // The pointer passing over and away does not take it off.
        QTest::mouseMove(w.control, w.control->rect().center());
        QTest::mouseMove(&w.window, outside);
        QVERIFY(w.control->DrawnHovered());

        // Leaving the box takes it off, even with the pointer over the box.
        QTest::mouseMove(w.control, w.control->rect().center());
        QTest::keyClick(w.control, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(w.before->hasFocus());
        QVERIFY(!w.control->DrawnHovered());

        // Without the focus the pointer turns it on and off as usual.
        QTest::mouseMove(&w.window, outside);
        QTest::mouseMove(w.control, w.control->rect().center());
        QVERIFY(w.control->DrawnHovered());
        QTest::mouseMove(&w.window, outside);
        QVERIFY(!w.control->DrawnHovered());
    }

    // Every kv control reports entering and leaving a field alike; the
    // memo alone never stands as the window's active control.
    void enteringAndLeaving_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *control : {"edit", "memo", "combo box", "date field", "numeric field"})
            QTest::newRow(control) << QString::fromLatin1(control);
    }
    // Each row name selects a control type; the numeric field is the fallback branch, and only the
    // memo passes false.
    void enteringAndLeaving()
    {
        QFETCH(QString, control);
        if (control == QLatin1String("edit"))
            CheckEnteringAndLeaving<TkvEdit>(true);
        else if (control == QLatin1String("memo"))
            CheckEnteringAndLeaving<TkvMemo>(false);
        else if (control == QLatin1String("combo box"))
            CheckEnteringAndLeaving<TkvComboBox>(true);
        else if (control == QLatin1String("date field"))
            CheckEnteringAndLeaving<TkvDateEdit>(true);
        else
            CheckEnteringAndLeaving<TkvEditValue>(true);
    }

    void dateFieldEntering()
    {
        Window<TkvDateEdit> w;
        // 15 March 2024 shows as day/month/year.
        w.control->setDate(QDate(2024, 3, 15));
        QVERIFY(w.Activate());
        w.Enter();
        QVERIFY(w.control->hasFocus());
        QCOMPARE(w.control->date(), QDate(2024, 3, 15));
        QCOMPARE(w.control->text(), QStringLiteral("15/03/2024"));
        // Unlike the edits, entering does not select the whole date.
        QTest::keyClick(w.control, Qt::Key_2);
        QCOMPARE(w.control->date().month(), 3);
        QCOMPARE(w.control->date().year(), 2024);
        // Tab leaves the field rather than walking through its parts.
        QTest::keyClick(w.control, Qt::Key_Tab);
        QVERIFY(!w.control->hasFocus());
    }
};

PRAVIK_TEST_MAIN(TestKvControls)
#include "tst_kvcontrols.moc"
