#pragma once

#include "untGetCriancas.h"

#include <QPointer>

// The energy table of the boys from 3 to 18 years.
class TfrmGetMasculino2 : public TfrmGetCriancas
{
    Q_OBJECT

public:
    explicit TfrmGetMasculino2(QWidget *parent = nullptr);
};

extern QPointer<TfrmGetMasculino2> frmGetMasculino2;

// Opens the window as the plan editor's calculator button does for a
// patient under 18: creates it when its reference is empty and shows it
// modally; the confirmed value is then in frmPlano->vGet.
void AbreGetMasculino2();
