#include "untMenu.h"

#include "dialogs.h"
#include "numberformat.h"

#include <QApplication>
#include <QCloseEvent>

QPointer<TfrmMenu> frmMenu;

MenuWindowOpeners &MenuOpeners()
{
    static MenuWindowOpeners openers;
    return openers;
}

TfrmMenu::TfrmMenu(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Pravik 2.0 - Painel de Controle  v.2.0.8"));
    FormCreate();
}

void TfrmMenu::FormCreate() { UseDecimalComma(); }

void TfrmMenu::closeEvent(QCloseEvent *event) { FormClose(event); }

void TfrmMenu::FormClose(QCloseEvent *event)
{
    if (MessageConfirm(QStringLiteral("Deseja realmente encerra o programa."))) {
        event->accept();
        QApplication::quit();
    } else {
        event->ignore();
    }
}
