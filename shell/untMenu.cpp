#include "untMenu.h"
#include "ui_untMenu.h"

#include "application.h"
#include "centring.h"
#include "dialogs.h"
#include "imagebutton.h"
#include "numberformat.h"
#include "openers.h"
#include "untAjuda.h"
#include "untFuncoes.h"
#include "pictures.h"
#include "untSobre.h"
#include "windowref.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>

QPointer<TfrmMenu> frmMenu;

namespace {

// Hovering grows a button to scale 0.65 about its top-left corner, moved 15
// left and 50 up from where it rests.
constexpr double RestingScale = 0.5;
constexpr double GrownScale = 0.65;
constexpr QPoint GrownOffset(-15, -50);

// Fits a picture into a label's box with its proportions kept.
void FitPicture(QLabel *label, const QString &resource)
{
    label->setPixmap(FittedPicture(resource, label->size(), label->devicePixelRatioF()));
}

} // namespace

TfrmMenu::TfrmMenu(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint),
      ui(new Ui::TfrmMenu)
{
    ui->setupUi(this);
    setFixedSize(1132, 650);
    // The tiled background covers the whole window: nothing to clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_background = RenderPicture(QStringLiteral(":/forms/shell/pictures/fundo.svg"), QSize(225, 225),
                                 devicePixelRatioF());
    FitPicture(ui->imgQUIRA, QStringLiteral(":/forms/shell/pictures/quira.svg"));
    FitPicture(ui->imgPravik, QStringLiteral(":/forms/shell/pictures/pravik.svg"));

    // The red title lies inside the grey one, 4 higher and 12 wider to the
    // right, so the grey text shows as its drop shadow.
    ui->lblClinicaFrente->setParent(ui->lblClinica);
    ui->lblClinicaFrente->setGeometry(0, -4, ui->lblClinica->width() + 12, ui->lblClinica->height());
    ui->lblClinicaFrente->show();

    const QList<TImageButton *> buttons = findChildren<TImageButton *>();
    for (TImageButton *button : buttons) {
        button->SetScale(RestingScale);
        m_resting.insert(button, button->pos());
        connect(button, &TImageButton::mouseEntered, this, Guarded([this, button] { btnMouseEnter(button); }));
        connect(button, &TImageButton::mouseLeft, this, Guarded([this, button] { btnMouseLeave(button); }));
    }
    for (TImageButton *button : {ui->btnPacientes, ui->btnImpressos, ui->btnFinanceiro, ui->btnAgenda,
                                 ui->btnBackup, ui->btnUsuarios})
        connect(button, &TImageButton::clicked, this, Guarded(this, &TfrmMenu::AtualizacaoClick));
    connect(ui->btnConsultas, &TImageButton::clicked, this, Guarded(this, &TfrmMenu::btnConsultasClick));
    connect(ui->btnConfig, &TImageButton::clicked, this, Guarded(this, &TfrmMenu::btnConfigClick));
    connect(ui->btnSobre, &TImageButton::clicked, this, Guarded(this, &TfrmMenu::btnSobreClick));
    connect(ui->btnAjuda, &TImageButton::clicked, this, Guarded(this, &TfrmMenu::btnAjudaClick));

    FormCreate();
}

TfrmMenu::~TfrmMenu() { delete ui; }

QWidget *TfrmMenu::Fundo() const { return ui->fundo; }

TImageButton *TfrmMenu::Button(const QString &name) const { return findChild<TImageButton *>(name); }

void TfrmMenu::FormCreate() { UseDecimalComma(); }

void TfrmMenu::showEvent(QShowEvent *event)
{
    Guard([&] {
        if (!m_centred) {
            m_centred = true;
            CentreOnScreen(this);
        }
        QWidget::showEvent(event);
    });
}

void TfrmMenu::paintEvent(QPaintEvent *)
{
    Guard([&] {
        QPainter painter(this);
        TilePicture(painter, rect(), m_background);
    });
}

void TfrmMenu::closeEvent(QCloseEvent *event)
{
    // A close that fails on the way keeps the panel open.
    event->ignore();
    Guard([&] { FormClose(event); });
}

void TfrmMenu::FormClose(QCloseEvent *event)
{
    if (m_ending || MessageConfirm(QStringLiteral("Deseja realmente encerra o programa."))) {
        event->accept();
        QApplication::quit();
    } else {
        event->ignore();
    }
}

void TfrmMenu::EndProgram()
{
    m_ending = true;
    close();
}

// The size and place of a button follow the pointer being over it or not,
// never the count of events: a message box or window closing over a button
// gives it a second enter without a leave, and the button must not move
// from where it belongs.
void TfrmMenu::SetGrown(TImageButton *button, bool grown)
{
    button->SetScale(grown ? GrownScale : RestingScale);
    button->move(m_resting.value(button) + (grown ? GrownOffset : QPoint()));
}

void TfrmMenu::btnMouseEnter(TImageButton *button) { SetGrown(button, true); }

void TfrmMenu::btnMouseLeave(TImageButton *button) { SetGrown(button, false); }

void TfrmMenu::AtualizacaoClick() { Atualizacao(); }

void TfrmMenu::btnConsultasClick()
{
    OpenWindow(WindowOpeners().Consultas);
}

void TfrmMenu::btnConfigClick()
{
    OpenWindow(WindowOpeners().Configuracoes);
}

void TfrmMenu::btnSobreClick()
{
    ui->fundo->setGeometry(rect());
    ui->fundo->show();
    ShowModalWindow(frmSobre, this);
    ui->fundo->hide();
}

void TfrmMenu::btnAjudaClick() { ShowModalWindow(frmAjuda, this); }
