#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

// The control panel: the program's main window, the only modeless one.
class TfrmMenu : public QWidget
{
public:
    explicit TfrmMenu(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose(QCloseEvent *event);
};

extern QPointer<TfrmMenu> frmMenu;

// Windows of other subsystems that the panel opens; the program wires them
// at start-up so the shell does not depend on those subsystems.
struct MenuWindowOpeners
{
    std::function<void()> Consultas;
    std::function<void()> Configuracoes;
};
MenuWindowOpeners &MenuOpeners();
