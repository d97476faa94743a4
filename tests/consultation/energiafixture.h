#pragma once

#include "kvComboBox.h"
#include "kvEdit.h"
#include "kvEditValue.h"
#include "numberformat.h"
#include "testdatabase.h"
#include "untModulo.h"
#include "untPlano.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// A plan editor holding a patient, as the consultation window leaves it,
// for the energy windows to read and write.
class EditorDeTeste
{
public:
    EditorDeTeste()
    {
        UseDecimalComma();
        frmModulo = new TfrmModulo(db.ProgramPath());
        frmModulo->BancoDados.SetParams(db.Params());
        frmPlano = new TfrmPlano();
        if (frmPlano->cboSexo->count() == 0)
            frmPlano->cboSexo->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
    }
    ~EditorDeTeste()
    {
        delete frmPlano;
        delete frmModulo;
    }
    EditorDeTeste(const EditorDeTeste &) = delete;
    EditorDeTeste &operator=(const EditorDeTeste &) = delete;

    // The patient copy as the consultation window writes it: the sex index,
    // the age text and the texts of the two-decimal fields.
    void Paciente(int sexo, const QString &idade, const QString &peso, const QString &estatura,
                  const QString &pesoAlvo = QStringLiteral("0,00")) const
    {
        frmPlano->cboSexo->setCurrentIndex(sexo);
        frmPlano->txtIdade->setText(idade);
        frmPlano->txtPesoC->setText(peso);
        frmPlano->txtEstaturaC->setText(estatura);
        frmPlano->txtPesoAlvo->setText(pesoAlvo);
    }

    TestDatabase db;
};

// Shows a window and waits until it is the active one.
inline bool Ativa(QWidget *janela)
{
    janela->show();
    janela->activateWindow();
    return QTest::qWaitForWindowActive(janela);
}

// Enters a field as Tab does (its text selected) and types into it.
inline void Digita(QWidget *campo, const QString &texto)
{
    campo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(campo, texto);
}

// Chooses an item of a drop-down list with the arrow keys, from the first.
inline void Escolhe(TkvComboBox *caixa, int item)
{
    caixa->setFocus(Qt::TabFocusReason);
    QTest::keyClick(caixa, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(caixa, Qt::Key_Down);
}
