#include "graficoplano.h"

#include "numberformat.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QGraphicsSimpleTextItem>
#include <QStackedBarSeries>
#include <QValueAxis>

TGraficoPlano::TGraficoPlano(QWidget *parent)
    : QChartView(parent),
      m_grafico(new QChart),
      m_serie(new QStackedBarSeries(m_grafico)),
      m_eixoRotulos(new QBarCategoryAxis(m_grafico)),
      m_eixoValores(new QValueAxis(m_grafico))
{
    m_grafico->legend()->hide();
    m_grafico->setAnimationOptions(QChart::NoAnimation);
    m_grafico->setBackgroundRoundness(0);
    m_grafico->setMargins(QMargins(4, 8, 4, 4));
    m_grafico->addSeries(m_serie);
    m_serie->setBarWidth(0.6);

    m_eixoValores->setRange(0, 100);
    m_eixoValores->setTickCount(11);
    m_eixoValores->setLabelFormat(QStringLiteral("%d"));
    m_grafico->addAxis(m_eixoRotulos, Qt::AlignBottom);
    m_grafico->addAxis(m_eixoValores, Qt::AlignLeft);
    // After the axes joined the chart: its theme sets their fonts.
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(10);
    m_eixoRotulos->setLabelsFont(fonte);
    m_eixoValores->setLabelsFont(fonte);
    m_serie->attachAxis(m_eixoRotulos);
    m_serie->attachAxis(m_eixoValores);

    setChart(m_grafico);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setInteractive(false);
    connect(m_grafico, &QChart::plotAreaChanged, this, &TGraficoPlano::PosicionaMarcas);
}

QString TGraficoPlano::FormataMarca(double valor)
{
    QString texto = FormatFloat(QStringLiteral("0.00"), valor);
    // The integer part is optional: below 1 nothing stands before the comma.
    if (texto.startsWith(QLatin1Char('0')))
        texto.remove(0, 1);
    else if (texto.startsWith(QLatin1String("-0")))
        texto.remove(1, 1);
    return texto + QLatin1Char('%');
}

void TGraficoPlano::Clear()
{
    for (const Barra &barra : std::as_const(m_barras))
        delete barra.Marca;
    m_barras.clear();
    m_serie->clear();
    m_eixoRotulos->clear();
}

void TGraficoPlano::Add(double valor, const QString &rotulo, QRgb cor)
{
    const int indice = int(m_barras.size());
    Barra barra;
    barra.Valor = valor;
    barra.Rotulo = rotulo;
    barra.Conjunto = new QBarSet(rotulo);
    for (int i = 0; i < indice; ++i)
        barra.Conjunto->append(0);
    barra.Conjunto->append(valor);
    barra.Conjunto->setColor(QColor::fromRgba(cor));
    barra.Conjunto->setBorderColor(QColor::fromRgba(cor).darker(130));
    m_serie->append(barra.Conjunto);
    // The axis gives each label a third of the width less a margin: the
    // grams go on a second line. Category names must differ; two equal
    // labels still get a bar each.
    QString categoria = rotulo.toHtmlEscaped();
    if (const qsizetype parentese = categoria.indexOf(QLatin1String(" (")); parentese > 0)
        categoria.replace(parentese, 1, QStringLiteral("<br>"));
    while (m_eixoRotulos->categories().contains(categoria))
        categoria += QLatin1Char(' ');
    m_eixoRotulos->append(categoria);

    barra.Marca = new QGraphicsSimpleTextItem(FormataMarca(valor), m_grafico);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(11);
    fonte.setBold(true);
    barra.Marca->setFont(fonte);
    barra.Marca->setZValue(10);
    m_barras << barra;
    PosicionaMarcas();
}

QColor TGraficoPlano::Cor(int barra) const { return m_barras.at(barra).Conjunto->color(); }

QString TGraficoPlano::Marca(int barra) const { return m_barras.at(barra).Marca->text(); }

QRectF TGraficoPlano::AreaMarca(int barra) const
{
    const QGraphicsSimpleTextItem *marca = m_barras.at(barra).Marca;
    return mapFromScene(marca->mapToScene(marca->boundingRect())).boundingRect();
}

void TGraficoPlano::PosicionaMarcas()
{
    for (int i = 0; i < m_barras.size(); ++i) {
        QGraphicsSimpleTextItem *marca = m_barras[i].Marca;
        const QPointF topo = m_grafico->mapToPosition(QPointF(i, m_barras[i].Valor), m_serie);
        const QRectF caixa = marca->boundingRect();
        marca->setPos(topo.x() - caixa.width() / 2, topo.y() - caixa.height() - 2);
    }
}
