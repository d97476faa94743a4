#pragma once

#include <QDialog>

// Window base of the program's data-entry windows: no title-bar buttons,
// fixed size, centred on the main window.
class TkvForm : public QDialog
{
public:
    explicit TkvForm(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
