#include "kvEdit.h"

#include "activecontrol.h"

#include <QFocusEvent>
#include <QKeyEvent>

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
bool IsDigitCharacter(const QString &text)
{
    if (text.size() != 1)
        return text.isEmpty();
    const QChar c = text.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(8) || c == QChar(13);
}

} // namespace

TkvEdit::TkvEdit(QWidget *parent) : QLineEdit(parent) {}

void TkvEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_numberOnly) {
        if (IsDigitCharacter(event->text())) {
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
    // Any key converts the whole text, also text that arrived otherwise.
    const QString converted = ApplyCharCase(text(), m_charCase);
    if (converted != text()) {
        const int caret = cursorPosition();
        setText(converted);
        setCursorPosition(qMin(caret, int(converted.size())));
    }
}

void TkvEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!IsFieldChange(event->reason()))
        return;
    emit entered();
    RecordActiveControl(this);
    selectAll();
}

void TkvEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!IsFieldChange(event->reason()))
        return;
    emit exited();
    ClearActiveControl(this);
}
