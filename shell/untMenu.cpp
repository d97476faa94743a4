#include "untMenu.h"
#include "ui_untMenu.h"

#include "dialogs.h"
#include "imagebutton.h"
#include "numberformat.h"
#include "openers.h"
#include "untAjuda.h"
#include "untFuncoes.h"
#include "untSobre.h"
#include "windowref.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

QPointer<TfrmMenu> frmMenu;

QPixmap RenderPicture(const QString &resource, const QSize &size)
{
    if (!resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QPixmap(resource).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

namespace {

// Fits a picture into a label's box with its proportions kept.
void FitPicture(QLabel *label, const QString &resource, const QSize &pixels)
{
    const QPixmap picture = RenderPicture(resource, pixels);
    label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

TfrmMenu::TfrmMenu(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint),
      ui(new Ui::TfrmMenu)
{
    ui->setupUi(this);
    setFixedSize(1132, 650);
    m_background = RenderPicture(QStringLiteral(":/forms/shell/pictures/fundo.svg"), QSize(225, 225));
    FitPicture(ui->imgQUIRA, QStringLiteral(":/forms/shell/pictures/quira.svg"), QSize(322, 256));
    FitPicture(ui->imgPravik, QStringLiteral(":/forms/shell/pictures/pravik.svg"), QSize(1500, 310));

    // The red title lies inside the grey one, 4 higher and 12 wider to the
    // right, so the grey text shows as its drop shadow.
    ui->lblClinicaFrente->setParent(ui->lblClinica);
    ui->lblClinicaFrente->setGeometry(0, -4, ui->lblClinica->width() + 12, ui->lblClinica->height());
    ui->lblClinicaFrente->show();

    const QList<TImageButton *> buttons = findChildren<TImageButton *>();
    for (TImageButton *button : buttons) {
        button->SetScale(0.5);
        connect(button, &TImageButton::mouseEntered, this, [this, button] { btnMouseEnter(button); });
        connect(button, &TImageButton::mouseLeft, this, [this, button] { btnMouseLeave(button); });
    }
    for (TImageButton *button : {ui->btnPacientes, ui->btnImpressos, ui->btnFinanceiro, ui->btnAgenda,
                                 ui->btnBackup, ui->btnUsuarios})
        connect(button, &TImageButton::clicked, this, &TfrmMenu::AtualizacaoClick);
    connect(ui->btnConsultas, &TImageButton::clicked, this, &TfrmMenu::btnConsultasClick);
    connect(ui->btnConfig, &TImageButton::clicked, this, &TfrmMenu::btnConfigClick);
    connect(ui->btnSobre, &TImageButton::clicked, this, &TfrmMenu::btnSobreClick);
    connect(ui->btnAjuda, &TImageButton::clicked, this, &TfrmMenu::btnAjudaClick);

    FormCreate();
}

TfrmMenu::~TfrmMenu() { delete ui; }

QWidget *TfrmMenu::Fundo() const { return ui->fundo; }

TImageButton *TfrmMenu::Button(const QString &name) const { return findChild<TImageButton *>(name); }

void TfrmMenu::FormCreate() { UseDecimalComma(); }

void TfrmMenu::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void TfrmMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), m_background);
}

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

// Hovering grows a button to scale 0.65 about its top-left corner and moves
// it 15 left and 50 up; leaving undoes both, back to scale 0.5.
void TfrmMenu::btnMouseEnter(TImageButton *button)
{
    button->SetScale(0.65);
    button->move(button->x() - 15, button->y() - 50);
}

void TfrmMenu::btnMouseLeave(TImageButton *button)
{
    button->SetScale(0.5);
    button->move(button->x() + 15, button->y() + 50);
}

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
