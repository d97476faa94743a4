/*
 * Help dialog of fixed size, centred on the screen each time it is shown, whose three image
 * buttons open the support application, run Atualizacao or close the dialog. The support
 * application's path is the data module's program folder plus "suporte.app", or, while frmModulo
 * is empty, the folder worked out from the program's first argument.
 */
#include "untAjuda.h"
#include "ui_untAjuda.h"

#include "application.h"
#include "centring.h"
#include "imagebutton.h"
#include "launcher.h"
#include "dialogs.h"
#include "untFuncoes.h"
#include "untModulo.h"

QPointer<TfrmAjuda> frmAjuda;

QString SupportApplicationPath()
{
    const QString folder = frmModulo ? frmModulo->ProgramDirectory()
                                     : ProgramDirectoryFromPath(QCoreApplication::arguments().value(0));
    return folder + QStringLiteral("suporte.app");
}

TfrmAjuda::TfrmAjuda(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(new Ui::TfrmAjuda)
{
    ui->setupUi(this);
    setFixedSize(505, 178);
    connect(ui->btnCP, &TImageButton::clicked, this, Guarded(this, &TfrmAjuda::btnCPClick));
    connect(ui->btnCR, &TImageButton::clicked, this, Guarded(this, &TfrmAjuda::btnCRClick));
    connect(ui->Image1, &TImageButton::clicked, this, Guarded(this, &TfrmAjuda::Image1Click));
}

TfrmAjuda::~TfrmAjuda() { delete ui; }

void TfrmAjuda::showEvent(QShowEvent *event)
{
    Guard([&] {
        // Centring comes before the base class's show handling, on every showing, not only the
        // first.
        CentreOnScreen(this);
        QDialog::showEvent(event);
    });
}

// The path goes to the opener as one argument, not through a shell, so a
// folder with blanks or shell characters still names the application.
void TfrmAjuda::btnCPClick() { OpenWithDesktop(SupportApplicationPath()); }

void TfrmAjuda::btnCRClick() { Atualizacao(); }

void TfrmAjuda::Image1Click() { close(); }
