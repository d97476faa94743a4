/*
 * Builds the boys' energy window from the shared children's dialog with its own title, sizes and
 * table, parented to the plan editor when one exists.
 */
#include "untGetMasculino2.h"

#include "untPlano.h"
#include "windowref.h"

QPointer<TfrmGetMasculino2> frmGetMasculino2;

TfrmGetMasculino2::TfrmGetMasculino2(QWidget *parent)
    : TfrmGetCriancas({QStringLiteral("Pravik - Gasto Energético Total em Crianças e Adolecentes do sexo Masculino"),
                       QSize(636, 444), &TabelaGetMasculino, QSize(630, 370)},
                      parent)
{
}

void AbreGetMasculino2() { ShowModalWindow(frmGetMasculino2, frmPlano.data()); }
