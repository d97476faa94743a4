#include "untSobre.h"
#include "ui_untSobre.h"

#include "untMenu.h"

#include <QPainter>
#include <QPushButton>

QPointer<TfrmSobre> frmSobre;

TfrmSobre::TfrmSobre(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(new Ui::TfrmSobre)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(537, 288);
    ui->imgPravik->setPixmap(RenderPicture(QStringLiteral(":/forms/shell/pictures/pravik.svg"), QSize(1500, 310))
                                 .scaled(ui->imgPravik->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    connect(ui->btnFechar, &QPushButton::clicked, this, &TfrmSobre::btnFecharClick);
}

TfrmSobre::~TfrmSobre() { delete ui; }

void TfrmSobre::showEvent(QShowEvent *event)
{
    // Centred on the control panel.
    if (const QWidget *panel = frmMenu)
        move(panel->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfrmSobre::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

void TfrmSobre::btnFecharClick() { close(); }
