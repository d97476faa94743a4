#pragma once

#include <QDateEdit>

class QFocusEvent;

// Date field with a calendar drop-down. Entering it leaves the date and its
// text as they are; on a kv window Enter moves on to the next field.
// Dates show as dd/MM/yyyy.
class TkvDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit TkvDateEdit(QWidget *parent = nullptr);

signals:
    // The focus came from or went to another field (see EnterKvControl in
    // activecontrol.h).
    void entered();
    void exited();

protected:
    // Tab leaves the field, as Enter does on a kv window, instead of
    // walking through day, month and year (the arrow keys do that).
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
