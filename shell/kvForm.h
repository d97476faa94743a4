#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QEvent;
class QKeyEvent;
class QPushButton;
class QShowEvent;

// Window base of the program's data-entry windows: no title-bar buttons,
// fixed size, centred on the main window, whatever the layout says; such a
// window is closed through its own buttons only, so Escape does nothing.
//
// Enter acts as Tab (Shift+Enter as Shift+Tab) when the window's active
// control (see activecontrol.h) is a kv edit with EnterAsTab, a kv combo
// box, a numeric field or a kv date field; the control never sees that
// Enter. Otherwise Enter keeps its meaning for the focused control, and a
// push button clicks only when it has the focus or the layout made it the
// default button: Qt's habit of making the first button the default one
// would let a stray Enter confirm or close the window.
class TkvForm : public QDialog
{
    Q_OBJECT

public:
    explicit TkvForm(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool KeyDown(QObject *watched, QEvent *event);
    bool EnterActsAsTab() const;

    QList<QPointer<QPushButton>> m_defaultButtons;
};
