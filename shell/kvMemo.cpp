#include "kvMemo.h"

#include "activecontrol.h"
#include "application.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>

TkvMemo::TkvMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab belongs to the window: it moves to the next field.
    setTabChangesFocus(true);
}

void TkvMemo::keyPressEvent(QKeyEvent *event)
{
    Guard([&] {
        QPlainTextEdit::keyPressEvent(event);
        ConvertCase();
    });
}

// Letters composed with dead keys arrive here, not as keys.
void TkvMemo::inputMethodEvent(QInputMethodEvent *event)
{
    Guard([&] {
        QPlainTextEdit::inputMethodEvent(event);
        if (!event->commitString().isEmpty())
            ConvertCase();
    });
}

void TkvMemo::ConvertCase()
{
    // Every line, also lines that were pasted.
    const QString current = toPlainText();
    const QString converted = ApplyCharCase(current, m_charCase);
    if (converted == current)
        return;
    const int caret = textCursor().position();
    const int scroll = verticalScrollBar()->value();
    // Replaced through a cursor so that undo keeps working.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.insertText(converted);
    QTextCursor kept(document());
    kept.setPosition(qMin(caret, int(converted.size())));
    setTextCursor(kept);
    verticalScrollBar()->setValue(scroll);
}

// The memo never becomes the window's active control: Enter in it breaks
// the line on every window.
void TkvMemo::focusInEvent(QFocusEvent *event)
{
    Guard([&] {
        QPlainTextEdit::focusInEvent(event);
        if (EnterKvControl(this, event, TActiveControlUse::Never))
            moveCursor(QTextCursor::End);
    });
}

void TkvMemo::focusOutEvent(QFocusEvent *event)
{
    Guard([&] {
        QPlainTextEdit::focusOutEvent(event);
        LeaveKvControl(this, event, TActiveControlUse::Never);
    });
}
