#pragma once

#include <QComboBox>

class QEnterEvent;
class QFocusEvent;
class QStyleOptionComboBox;

// Drop-down list of the data-entry windows. While it holds the focus it
// keeps the look it has under the mouse pointer, so the user sees where the
// keys go; the pointer entering and leaving turns that look on and off as
// usual. On a kv window Enter moves on to the next field.
class TkvComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TkvComboBox(QWidget *parent = nullptr);

    // Whether the box is drawn with its hover look.
    bool HasHoverLook() const { return m_hover; }

signals:
    // The focus came from or went to another field (see EnterKvControl in
    // activecontrol.h).
    void entered();
    void exited();

protected:
    void initStyleOption(QStyleOptionComboBox *option) const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void SetHoverLook(bool on);

    bool m_hover = false;
};
