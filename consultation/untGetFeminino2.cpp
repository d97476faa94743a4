/*
 * Builds the girls' energy window from the shared children's dialog, giving it its title, client
 * size, table and picture size; frmPlano may be null.
 */
#include "untGetFeminino2.h"

#include "untPlano.h"
#include "windowref.h"

QPointer<TfrmGetFeminino2> frmGetFeminino2;

TfrmGetFeminino2::TfrmGetFeminino2(QWidget *parent)
    : TfrmGetCriancas({QStringLiteral("Pravik - Gasto Energético Total em Crianças e Adolecentes do sexo Feminino"),
                       QSize(637, 444), &TabelaGetFeminino, QSize(631, 369)},
                      parent)
{
}

void AbreGetFeminino2() { ShowModalWindow(frmGetFeminino2, frmPlano.data()); }
