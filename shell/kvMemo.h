#pragma once

#include "kvEdit.h"

#include <QPlainTextEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;

// Multi-line text of the data-entry windows. Enter inserts a line break on
// every window (the memo never becomes the window's active control), Tab
// moves on to the next field, and after every key every line is converted
// by CharCase with the caret kept. Entering it puts the caret at the very
// end of the text. It reports entering and leaving as the other kv
// controls do.
class TkvMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(kv::TCharCase CharCase READ GetCharCase WRITE SetCharCase)

public:
    explicit TkvMemo(QWidget *parent = nullptr);

    // Setting it converts nothing already typed.
    TCharCase GetCharCase() const { return m_charCase; }
    void SetCharCase(TCharCase charCase) { m_charCase = charCase; }

signals:
    // The focus came from or went to another field (see EnterKvControl in
    // activecontrol.h).
    void entered();
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ConvertCase();

    TCharCase m_charCase = ccNone;
};
