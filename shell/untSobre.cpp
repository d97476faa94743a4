/*
 * Builds the about card at a fixed 537 by 288 and fits the banner to its label. The card is
 * centred on the panel each time it is shown and closes from its button.
 */
#include "untSobre.h"
#include "ui_untSobre.h"

#include "application.h"
#include "centring.h"
#include "pictures.h"

#include <QPainter>
#include <QPushButton>

QPointer<TfrmSobre> frmSobre;

TfrmSobre::TfrmSobre(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(new Ui::TfrmSobre)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(537, 288);
    ui->imgPravik->setPixmap(FittedPicture(QStringLiteral(":/forms/shell/pictures/pravik.svg"), ui->imgPravik->size(),
                                           devicePixelRatioF()));
    connect(ui->btnFechar, &QPushButton::clicked, this, Guarded(this, &TfrmSobre::btnFecharClick));
}

TfrmSobre::~TfrmSobre() { delete ui; }

void TfrmSobre::showEvent(QShowEvent *event)
{
    Guard([&] {
        CentreOnPanel(this);
        QDialog::showEvent(event);
    });
}

void TfrmSobre::paintEvent(QPaintEvent *)
{
    Guard([&] {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 3));
        painter.setBrush(Qt::white);
        // Inset by half the 3-pixel pen: from 0,0 to 537,288 the rect becomes 1.5,1.5 to
        // 535.5,286.5, so the stroke spans 0 to 3 on each edge and stays inside the card.
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    });
}

void TfrmSobre::btnFecharClick() { close(); }
