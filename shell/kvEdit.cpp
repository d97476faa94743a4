#include "kvEdit.h"

#include "activecontrol.h"
#include "application.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

QString ApplyCharCase(const QString &text, TCharCase charCase)
{
    switch (charCase) {
    case ccUpper:
        return text.toUpper();
    case ccLower:
        return text.toLower();
    case ccNone:
        break;
    }
    return text;
}

namespace {

// Digits, Backspace and the carriage return are what a digits-only edit
// lets in.
bool IsDigitCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(8) || c == QChar(13);
}

bool IsDigitText(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return IsDigitCharacter(c); });
}

} // namespace

TkvEdit::TkvEdit(QWidget *parent) : QLineEdit(parent) {}

void TkvEdit::keyPressEvent(QKeyEvent *event)
{
    Guard([&] { KeyDown(event); });
}

void TkvEdit::KeyDown(QKeyEvent *event)
{
    if (m_numberOnly) {
        if (event->text().size() <= 1 && IsDigitText(event->text())) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // The character is dropped but the key stays, so Delete, the caret
        // keys and the editing shortcuts keep working.
        QKeyEvent keyOnly(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                          event->isAutoRepeat(), event->count(), event->device());
        QLineEdit::keyPressEvent(&keyOnly);
        event->setAccepted(keyOnly.isAccepted());
        return;
    }

    QLineEdit::keyPressEvent(event);
    ConvertCase();
}

// Accented letters composed with dead keys (é, ã, ç on many keyboards)
// arrive here, not as keys; a name ending in one would otherwise keep it in
// the wrong case.
void TkvEdit::inputMethodEvent(QInputMethodEvent *event)
{
    Guard([&] {
        if (m_numberOnly && !IsDigitText(event->commitString())) {
            QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
            QLineEdit::inputMethodEvent(&withoutCommit);
            event->accept();
            return;
        }
        QLineEdit::inputMethodEvent(event);
        if (!m_numberOnly && !event->commitString().isEmpty())
            ConvertCase();
    });
}

void TkvEdit::ConvertCase()
{
    // The whole text, also text that arrived by other means.
    const QString converted = ApplyCharCase(text(), m_charCase);
    if (converted == text())
        return;
    const int caret = cursorPosition();
    setText(converted);
    setCursorPosition(qMin(caret, int(converted.size())));
}

void TkvEdit::focusInEvent(QFocusEvent *event)
{
    Guard([&] {
        QLineEdit::focusInEvent(event);
        if (EnterKvControl(this, event))
            selectAll();
    });
}

void TkvEdit::focusOutEvent(QFocusEvent *event)
{
    Guard([&] {
        QLineEdit::focusOutEvent(event);
        LeaveKvControl(this, event);
    });
}
