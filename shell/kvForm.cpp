#include "kvForm.h"

#include "untMenu.h"

#include <QScreen>
#include <QShowEvent>

TkvForm::TkvForm(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TkvForm::showEvent(QShowEvent *event)
{
    // Fixed size and centred on the main window, whatever the layout says.
    setFixedSize(size());
    const QWidget *main = frmMenu;
    const QRect area = main ? main->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
    QDialog::showEvent(event);
}
