#include "kvForm.h"

#include "activecontrol.h"
#include "application.h"
#include "centring.h"
#include "kvComboBox.h"
#include "kvDateEdit.h"
#include "kvEdit.h"
#include "kvEditValue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr Qt::WindowFlags FormFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

bool IsEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TkvForm::TkvForm(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(FormFlags);
    // The window must see Enter before the focused control does.
    qApp->installEventFilter(this);
}

void TkvForm::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // A layout may have set other flags or a size grip after the
        // constructor; the window's frame is not the layout's to choose.
        if (windowFlags() != FormFlags)
            setWindowFlags(FormFlags);
        setSizeGripEnabled(false);
        // The buttons the layout made default, before Qt picks one itself.
        m_defaultButtons.clear();
        for (QPushButton *button : findChildren<QPushButton *>())
            if (button->isDefault())
                m_defaultButtons << button;
    }
    QDialog::setVisible(visible);
}

void TkvForm::showEvent(QShowEvent *event)
{
    Guard([&] {
        if (!event->spontaneous()) {
            // Fixed size and centred on the main window, whatever the
            // layout says.
            setFixedSize(size());
            CentreOnPanel(this);
        }
        QDialog::showEvent(event);
    });
}

bool TkvForm::EnterActsAsTab() const
{
    QWidget *control = ActiveControl(this);
    if (auto *edit = qobject_cast<TkvEdit *>(control))
        return edit->GetEnterAsTab();
    return qobject_cast<TkvComboBox *>(control) || qobject_cast<TkvEditValue *>(control)
        || qobject_cast<TkvDateEdit *>(control);
}

bool TkvForm::eventFilter(QObject *watched, QEvent *event)
{
    // A failed handler has consumed its key.
    bool consumed = true;
    Guard([&] { consumed = KeyDown(watched, event); });
    return consumed;
}

bool TkvForm::KeyDown(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(watched);
    // Only the first delivery counts: a key ignored by the focused control
    // travels on to its parents, and by then a handler may have moved the
    // focus to a control that would turn the same Enter into Tab.
    QWidget *focus = focusWidget();
    if (receiver->window() != this || (focus ? receiver != focus : receiver != this))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!IsEnter(key) || !EnterActsAsTab())
        return false;
    // Tab's own rule: with Ctrl or Alt it moves nothing.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
    return true;
}

void TkvForm::keyPressEvent(QKeyEvent *event)
{
    Guard([&] {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        if (IsEnter(event)) {
            for (const QPointer<QPushButton> &button : std::as_const(m_defaultButtons)) {
                if (button && button->isVisible() && button->isEnabled()) {
                    button->click();
                    event->accept();
                    return;
                }
            }
            event->ignore();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}
