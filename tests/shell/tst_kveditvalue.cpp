/*
 * Checks the numeric field TkvEditValue. It covers how the field reads text set from outside,
 * writes a double back, moves the comma when the decimals change, and handles typing, clicks,
 * focus and Enter in a shown window. The text rule drops commas and points and needs the rest to
 * be ASCII digits with at most a leading minus; the last decimal-places digits are read as the
 * decimals, and anything else, or a value past 64 bits, reads as zero. Typing builds the number
 * from the right with the caret held at the end. With no decimals the value must fit 32 bits, and
 * the field reports the error as a message, caught here by a MessageRecorder.
 */
#include "errors.h"
#include "kvEditValue.h"
#include "messagerecorder.h"
#include "testmain.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A plain window with the numeric field between two plain edits, active so
// that the focus and the keys behave as on screen.
struct Window
{
    // window is declared first, so the three children built with it as their parent come after it
    // and are deleted by it; their creation order is also the Tab order that Return and
    // Shift+Enter follow.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    TkvEditValue *field = new TkvEditValue(&window);
    QLineEdit *after = new QLineEdit(&window);

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(field);
        layout->addWidget(after);
    }
    bool Activate()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Keys of the typing tables: one character, the name of a key, or "IM:" and
// what an input method composed.
void Press(QWidget *w, const QString &key)
{
    // Named keys are sent without modifiers; any other entry sends only its first character, as
    // Latin-1, as one key click.
    static const QHash<QString, Qt::Key> named{
        {QStringLiteral("Backspace"), Qt::Key_Backspace}, {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("Left"), Qt::Key_Left},           {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Home"), Qt::Key_Home},           {QStringLiteral("End"), Qt::Key_End},
    };
    // An 'IM:' entry commits the rest of the string through an input method event instead of key
    // presses.
    if (key.startsWith(QLatin1String("IM:"))) {
        QInputMethodEvent composed;
        composed.setCommitString(key.mid(3));
        QApplication::sendEvent(w, &composed);
    } else if (named.contains(key))
        QTest::keyClick(w, named.value(key));
    else
        QTest::keyClick(w, key.at(0).toLatin1());
}

} // namespace

class TestKvEditValue : public QObject
{
    Q_OBJECT

private slots:
    void constructionState()
    {
        TkvEditValue field;
        // A new field reads 0 with no decimals; giving it two decimals lays the zero out again as
        // 0,00.
        QCOMPARE(field.text(), QStringLiteral("0"));
        QCOMPARE(field.GetDecimalPlaces(), 0);
        QVERIFY(field.alignment() & Qt::AlignRight);
        field.SetDecimalPlaces(2);
        QCOMPARE(field.text(), QStringLiteral("0,00"));
    }

    // Text set from outside: how it is laid out and what it reads, without
    // the text itself changing.
    void textRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("laidOut2");
        QTest::addColumn<double>("value2");
        QTest::addColumn<QString>("laidOut0");
        QTest::addColumn<double>("value0");
        // '1234' with two decimals reads its last two digits as the decimals, 12,34, and with none
        // it reads whole; '0,057' loses its comma, becomes 57, and then reads 0,57.
        QTest::newRow("1234") << "1234" << "12,34" << 12.34 << "1234" << 1234.0;
        QTest::newRow("5") << "5" << "0,05" << 0.05 << "5" << 5.0;
        QTest::newRow("empty") << "" << "0,00" << 0.0 << "0" << 0.0;
        QTest::newRow("letters") << "abc" << "0,00" << 0.0 << "0" << 0.0;
        QTest::newRow("leading zeros") << "007" << "0,07" << 0.07 << "7" << 7.0;
        QTest::newRow("0,057") << "0,057" << "0,57" << 0.57 << "57" << 57.0;
        QTest::newRow("12,5") << "12,5" << "1,25" << 1.25 << "125" << 125.0;
        QTest::newRow("12,345") << "12,345" << "123,45" << 123.45 << "12345" << 12345.0;
        // Points and commas are dropped before reading, so '1.234,56' reads 1234,56.
        QTest::newRow("thousands point") << "1.234,56" << "1234,56" << 1234.56 << "123456" << 123456.0;
        QTest::newRow("35") << "35" << "0,35" << 0.35 << "35" << 35.0;
        QTest::newRow("35,00") << "35,00" << "35,00" << 35.0 << "3500" << 3500.0;
        // A blank anywhere, a plus sign, a minus that is not in front, or a lone minus makes the
        // whole text read as zero.
        QTest::newRow("blank inside") << "1 2" << "0,00" << 0.0 << "0" << 0.0;
        QTest::newRow("leading blank") << " 12" << "0,00" << 0.0 << "0" << 0.0;
        QTest::newRow("sign in the middle") << "1-2" << "0,00" << 0.0 << "0" << 0.0;
        QTest::newRow("plus sign") << "+5" << "0,00" << 0.0 << "0" << 0.0;
        QTest::newRow("lone minus") << "-" << "0,00" << 0.0 << "0" << 0.0;
        QTest::newRow("negative") << "-1234" << "-12,34" << -12.34 << "-1234" << -1234.0;
        QTest::newRow("short negative") << "-5" << "-0,05" << -0.05 << "-5" << -5.0;
        // One past the largest signed 64-bit value reads as zero, while the next row shows that
        // leading zeros do not count toward that limit.
        QTest::newRow("beyond 64 bits") << "9223372036854775808" << "0,00" << 0.0 << "0" << 0.0;
        QTest::newRow("many leading zeros") << "000000000000000000000042" << "0,42" << 0.42 << "42" << 42.0;
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("١٢") << "0,00" << 0.0 << "0" << 0.0;
    }
    void textRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, laidOut2);
        QFETCH(double, value2);
        QFETCH(QString, laidOut0);
        QFETCH(double, value0);

        // Each text is read by two separate fields, one with two decimals and one with none, so
        // one setting cannot carry over to the other.
        TkvEditValue two;
        two.SetDecimalPlaces(2);
        two.setText(text);
        QCOMPARE(two.FormataValor(), laidOut2);
        QCOMPARE(two.GetValue(), value2);
        QCOMPARE(two.text(), text);

        TkvEditValue none;
        none.setText(text);
        QCOMPARE(none.FormataValor(), laidOut0);
        QCOMPARE(none.GetValue(), value0);
        QCOMPARE(none.text(), text);
    }

    void largestNumberReadsWhole()
    {
        // The largest signed 64-bit value, 9223372036854775807, is read in full; with two decimals
        // its last two digits become ,07.
        TkvEditValue field;
        field.SetDecimalPlaces(2);
        field.setText(QStringLiteral("9223372036854775807"));
        QCOMPARE(field.FormataValor(), QStringLiteral("92233720368547758,07"));
    }

    // SetValue rounds to the field's decimals: 1.6 with none shows 2 and 0.004 with two shows
    // 0,00, while 30.13 - 30.00, which is not exactly 0.13 in binary, still shows 0,13.
    void writeValue_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("written");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("read");
        QTest::newRow("22.86") << 2 << 22.86 << "22,86" << 22.86;
        QTest::newRow("zero") << 2 << 0.0 << "0,00" << 0.0;
        QTest::newRow("difference") << 2 << (30.13 - 30.00) << "0,13" << 0.13;
        QTest::newRow("rounds up") << 0 << 1.6 << "2" << 2.0;
        QTest::newRow("below the last place") << 2 << 0.004 << "0,00" << 0.0;
        QTest::newRow("fills decimals") << 3 << 1.5 << "1,500" << 1.5;
        QTest::newRow("large") << 2 << 123456.78 << "123456,78" << 123456.78;
        QTest::newRow("largest integer") << 0 << 2147483647.0 << "2147483647" << 2147483647.0;
        QTest::newRow("negative") << 2 << -0.05 << "-0,05" << -0.05;
    }
    void writeValue()
    {
        QFETCH(int, decimals);
        QFETCH(double, written);
        QFETCH(QString, shown);
        QFETCH(double, read);
        TkvEditValue field;
        field.SetDecimalPlaces(decimals);
        field.SetValue(written);
        QCOMPARE(field.text(), shown);
        QCOMPARE(field.GetValue(), read);
    }

    void writeValueBeyondRange()
    {
        // NaN and 1e300 throw Exception and leave the earlier 1,50 in place; with no decimals, 3e9
        // is past the 32-bit range, throws EConvertError, and the field keeps 0.
        TkvEditValue field;
        field.SetDecimalPlaces(2);
        field.SetValue(1.5);
        QVERIFY_THROWS_EXCEPTION(Exception, field.SetValue(std::nan("")));
        QVERIFY_THROWS_EXCEPTION(Exception, field.SetValue(1e300));
        QCOMPARE(field.text(), QStringLiteral("1,50"));

        TkvEditValue whole;
        QVERIFY_THROWS_EXCEPTION(EConvertError, whole.SetValue(3e9));
        QCOMPARE(whole.text(), QStringLiteral("0"));
    }

    void changingDecimalsMovesTheComma()
    {
        // Changing the decimals keeps the digits and moves the comma: 12,34 with three decimals is
        // 1,234, and with none it is 1234.
        TkvEditValue field;
        field.SetDecimalPlaces(2);
        field.setText(QStringLiteral("12,34"));
        field.SetDecimalPlaces(3);
        QCOMPARE(field.text(), QStringLiteral("1,234"));
        field.SetDecimalPlaces(0);
        QCOMPARE(field.text(), QStringLiteral("1234"));
        QCOMPARE(field.GetValue(), 1234.0);
    }

    // Keys typed into a focused field: the text after each key; the caret
    // always ends up after the last character with nothing selected.
    void typing_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("digits from the right")
            << 2 << "0,00" << QStringList{"1", "2", "3", "4"} << QStringList{"0,01", "0,12", "1,23", "12,34"};
        // Entering selects the whole number, so the first digit starts a new one: 12,34 then 5
        // gives 0,05.
        QTest::newRow("entering replaces the number")
            << 2 << "12,34" << QStringList{"5", "7"} << QStringList{"0,05", "0,57"};
        QTest::newRow("no decimals") << 0 << "0" << QStringList{"1", "0", "5"} << QStringList{"1", "10", "105"};
        QTest::newRow("other characters change nothing")
            << 2 << "1,23" << QStringList{"End", "a", " ", ",", "-", ".", "Z"}
            << QStringList{"1,23", "1,23", "1,23", "1,23", "1,23", "1,23", "1,23"};
        // After End, each Backspace drops the last digit and shifts the rest right: 12,34, then
        // 1,23, 0,12, 0,01, 0,00, and it stays at 0,00.
        QTest::newRow("backspace")
            << 2 << "12,34" << QStringList{"End", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace"}
            << QStringList{"12,34", "1,23", "0,12", "0,01", "0,00", "0,00"};
        QTest::newRow("backspace on 0,05")
            << 2 << "0,05" << QStringList{"End", "Backspace", "Backspace"} << QStringList{"0,05", "0,00", "0,00"};
        // Caret keys do not move the caret away from the end, so after Left, Home and Right the 5
        // still appends, giving 123,45.
        QTest::newRow("caret keys come back to the end")
            << 2 << "12,34" << QStringList{"End", "Left", "Home", "Right", "5"}
            << QStringList{"12,34", "12,34", "12,34", "12,34", "123,45"};
        QTest::newRow("composed characters filtered")
            << 2 << "0,00" << QStringList{"1", "IM:é", "IM:5"} << QStringList{"0,01", "0,01", "0,15"};
        QTest::newRow("delete at the end does nothing")
            << 2 << "12,34" << QStringList{"End", "Delete"} << QStringList{"12,34", "12,34"};
        // Text assigned as '35' is laid out as 0,35 by the first key, even a caret key.
        QTest::newRow("a key lays out assigned text")
            << 2 << "35" << QStringList{"End"} << QStringList{"0,35"};
        // Adding 7 makes the digits 9223372036854775807, the 64-bit maximum, which still fits; the
        // next row's extra digit overflows, and the number restarts from zero.
        QTest::newRow("largest number fits")
            << 2 << "9223372036854775,80" << QStringList{"End", "7"}
            << QStringList{"9223372036854775,80", "92233720368547758,07"};
        QTest::newRow("beyond 64 bits resets")
            << 2 << "92233720368547758,07" << QStringList{"End", "0", "1"}
            << QStringList{"92233720368547758,07", "0,00", "0,01"};
        // With no decimals the limit is 32 bits: 214748364 plus 7 is 2147483647, which fits.
        QTest::newRow("largest integer fits")
            << 0 << "214748364" << QStringList{"End", "7"} << QStringList{"214748364", "2147483647"};
    }
    void typing()
    {
        QFETCH(int, decimals);
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, texts);
        // The recorder must stay empty, because none of these keys may raise a message; otherwise
        // the failure prints the collected texts.
        MessageRecorder recorder;
        Window w;
        w.field->SetDecimalPlaces(decimals);
        w.field->setText(start);
        QVERIFY(w.Activate());
        w.field->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.field->selectedText(), start);

        for (int i = 0; i < keys.size(); ++i) {
            Press(w.field, keys.at(i));
            QCOMPARE(w.field->text(), texts.at(i));
            QCOMPARE(w.field->cursorPosition(), int(texts.at(i).size()));
            QVERIFY(!w.field->hasSelectedText());
        }
        QVERIFY2(recorder.Messages().isEmpty(), qPrintable(recorder.Texts().join(QLatin1Char('|'))));
    }

    void clickEntersLikeTab()
    {
        // A click into the field selects the number, so the digits typed
        // then make the number anew from the right; a second click places
        // the caret.
        Window w;
        w.field->SetDecimalPlaces(2);
        w.field->setText(QStringLiteral("0,00"));
        QVERIFY(w.Activate());
        w.before->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(w.field, Qt::LeftButton, {}, QPoint(w.field->width() / 2, w.field->height() / 2));
        // QTRY_VERIFY keeps processing events until the click's focus change has arrived.
        QTRY_VERIFY(w.field->hasFocus());
        QCOMPARE(w.field->selectedText(), QStringLiteral("0,00"));
        // The digits fill from the right: 0,07, then 0,72, 7,25 and 72,50.
        for (const char key : {'7', '2', '5', '0'})
            QTest::keyClick(w.field, key);
        QCOMPARE(w.field->text(), QStringLiteral("72,50"));

        // A second click into the already focused field places the caret near the left edge and
        // clears the selection.
        QTest::mouseClick(w.field, Qt::LeftButton, {}, QPoint(2, w.field->height() / 2));
        QVERIFY(!w.field->hasSelectedText());
    }

    void beyond32BitsIsAnErrorUntilBackspace()
    {
        MessageRecorder recorder;
        Window w;
        // With no decimals, 214748364 plus 8 is 2147483648, one past the 32-bit range: the digit
        // stays in the text, an error message names it, and GetValue throws.
        w.field->setText(QStringLiteral("214748364"));
        QVERIFY(w.Activate());
        w.field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.field, Qt::Key_End);

        QTest::keyClick(w.field, '8');
        QCOMPARE(recorder.Texts(), QStringList{QStringLiteral("'2147483648' is not a valid integer value")});
        QCOMPARE(recorder.Messages().first().kind, MessageKind::Error);
        QCOMPARE(w.field->text(), QStringLiteral("2147483648"));
        QCOMPARE(w.field->cursorPosition(), 10);
        QVERIFY_THROWS_EXCEPTION(EConvertError, w.field->GetValue());

        // Every key fails the same way while the number is too large.
        QTest::keyClick(w.field, '1');
        QCOMPARE(recorder.Texts().size(), 2);
        QCOMPARE(recorder.Texts().last(), QStringLiteral("'21474836481' is not a valid integer value"));
        QCOMPARE(w.field->text(), QStringLiteral("21474836481"));
        // Backspace from 21474836481 leaves 2147483648, which is still too large, so a third error
        // is reported; the next Backspace returns to 214748364 with no message.
        QTest::keyClick(w.field, Qt::Key_Backspace);
        QCOMPARE(recorder.Texts().size(), 3);
        QCOMPARE(w.field->text(), QStringLiteral("2147483648"));

        QTest::keyClick(w.field, Qt::Key_Backspace);
        QCOMPARE(recorder.Texts().size(), 3);
        QCOMPARE(w.field->text(), QStringLiteral("214748364"));
        QCOMPARE(w.field->GetValue(), 214748364.0);
        QVERIFY(w.field->hasFocus());
    }

    // The error box takes the focus away and gives it back: the field is
    // not entered again, so Backspace still removes only the last digit.
    void errorBoxLeavesTheFieldAsItWas()
    {
        MessageRecorder recorder;
        Window w;
        QWidget box;
        // The message handler shows and activates another window and then hides it, so the field
        // loses the focus while the error is up.
        recorder.OnMessage([&box](const MessageRecorder::Message &) {
            box.show();
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            box.hide();
        });
        w.field->setText(QStringLiteral("214748364"));
        QVERIFY(w.Activate());
        w.field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.field, Qt::Key_End);
        QTest::keyClick(w.field, '8');
        QCOMPARE(recorder.Texts().size(), 1);
        // Coming back to the window restores the focus without entering again, so nothing is
        // selected and Backspace removes only the 8.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.field->hasFocus());
        QVERIFY(!w.field->hasSelectedText());
        QTest::keyClick(w.field, Qt::Key_Backspace);
        QCOMPARE(w.field->text(), QStringLiteral("214748364"));
    }

    void leavingNeitherReformatsNorValidates()
    {
        Window w;
        w.field->SetDecimalPlaces(2);
        w.field->setText(QStringLiteral("35"));
        QVERIFY(w.Activate());
        w.field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.field, Qt::Key_Tab);
        QVERIFY(w.after->hasFocus());
        // The unformatted 35 is kept as is after leaving, yet GetValue still reads it by the text
        // rule as 0.35.
        QCOMPARE(w.field->text(), QStringLiteral("35"));
        QCOMPARE(w.field->GetValue(), 0.35);
    }

    // On a plain window the field moves the focus on Enter by itself.
    void enterMovesTheFocus()
    {
        Window w;
        QVERIFY(w.Activate());
        w.field->setFocus(Qt::TabFocusReason);
        // Return moves forward to the edit after the field; Shift with the keypad Enter moves back
        // to the one before it.
        QTest::keyClick(w.field, Qt::Key_Return);
        QVERIFY(w.after->hasFocus());
        w.field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.field, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
        QVERIFY(w.before->hasFocus());
    }
};

PRAVIK_TEST_MAIN(TestKvEditValue)
#include "tst_kveditvalue.moc"
