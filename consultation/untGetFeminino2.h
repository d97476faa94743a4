#pragma once

#include "untGetCriancas.h"

#include <QPointer>

// The energy table of the girls from 3 to 18 years.
class TfrmGetFeminino2 : public TfrmGetCriancas
{
    Q_OBJECT

public:
    explicit TfrmGetFeminino2(QWidget *parent = nullptr);
};

extern QPointer<TfrmGetFeminino2> frmGetFeminino2;

// Opens the window as the plan editor's calculator button does for a
// patient under 18: creates it when its reference is empty and shows it
// modally; the confirmed value is then in frmPlano->vGet.
void AbreGetFeminino2();
