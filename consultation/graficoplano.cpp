#include "graficoplano.h"

#include "numberformat.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QGraphicsSimpleTextItem>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace {

QFont FonteGrafico(int pixels, bool negrito)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

// Room under the plot for the bars' labels, on two lines.
constexpr int AlturaRotulos = 30;

} // namespace

TGraficoPlano::TGraficoPlano(QWidget *parent)
    // The view owns the chart it is built with; setChart() would leave the
    // view's default chart to nobody.
    : QChartView(new QChart, parent),
      m_grafico(chart()),
      m_serie(new QStackedBarSeries(m_grafico)),
      m_eixoRotulos(new QBarCategoryAxis(m_grafico)),
      m_eixoValores(new QValueAxis(m_grafico))
{
    m_grafico->legend()->hide();
    m_grafico->setAnimationOptions(QChart::NoAnimation);
    m_grafico->setBackgroundRoundness(0);
    m_grafico->setMargins(QMargins(4, 8, 4, AlturaRotulos));
    m_grafico->addSeries(m_serie);
    m_serie->setBarWidth(0.6);

    m_eixoValores->setRange(0, 100);
    m_eixoValores->setTickCount(11);
    m_eixoValores->setLabelFormat(QStringLiteral("%d"));
    // The bottom axis only places the bars: its labels are drawn here, so
    // that a new label does not lay the whole chart out again.
    m_eixoRotulos->setLabelsVisible(false);
    m_grafico->addAxis(m_eixoRotulos, Qt::AlignBottom);
    m_grafico->addAxis(m_eixoValores, Qt::AlignLeft);
    // After the axis joined the chart: its theme sets the font.
    m_eixoValores->setLabelsFont(FonteGrafico(10, false));
    m_serie->attachAxis(m_eixoRotulos);
    m_serie->attachAxis(m_eixoValores);

    // Bars are upright rectangles: smoothing their edges buys nothing and
    // costs most of a redraw.
    setRenderHint(QPainter::Antialiasing, false);
    setRubberBand(QChartView::NoRubberBand);
    setInteractive(false);
    connect(m_grafico, &QChart::plotAreaChanged, this, &TGraficoPlano::PosicionaTextos);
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
    // The bar sets stay for the next bars: a plan redraws its three bars at
    // every change, and making the chart's items anew costs more than the
    // rest of the change. Until then they stand empty.
    for (const Barra &barra : std::as_const(m_barras)) {
        for (int i = 0; i < barra.Conjunto->count(); ++i)
            barra.Conjunto->replace(i, 0);
        barra.Marca->hide();
        for (QGraphicsSimpleTextItem *linha : barra.Legenda)
            linha->hide();
    }
    m_usadas = 0;
}

void TGraficoPlano::Add(double valor, const QString &rotulo, QRgb cor)
{
    const int indice = m_usadas++;
    if (indice == m_barras.size()) {
        Barra nova;
        nova.Conjunto = new QBarSet(QString());
        m_serie->append(nova.Conjunto);
        m_eixoRotulos->append(QString::number(indice + 1));
        nova.Marca = new QGraphicsSimpleTextItem(m_grafico);
        nova.Marca->setFont(FonteGrafico(11, true));
        nova.Marca->setZValue(10);
        for (QGraphicsSimpleTextItem *&linha : nova.Legenda) {
            linha = new QGraphicsSimpleTextItem(m_grafico);
            linha->setFont(FonteGrafico(10, false));
        }
        m_barras << nova;
    }
    Barra &barra = m_barras[indice];
    barra.Valor = valor;
    barra.Rotulo = rotulo;
    // Its value at its own category, nothing at the others.
    while (barra.Conjunto->count() <= indice)
        barra.Conjunto->append(0);
    barra.Conjunto->replace(indice, valor);
    barra.Conjunto->setColor(QColor::fromRgba(cor));
    barra.Conjunto->setBorderColor(QColor::fromRgba(cor).darker(130));
    barra.Marca->setText(FormataMarca(valor));
    barra.Marca->show();
    // A third of the width is narrow for "Carboidratos (127,50 gr)": the
    // grams go on a second line, each line centred under the bar.
    const qsizetype parentese = rotulo.indexOf(QLatin1String(" ("));
    barra.Legenda[0]->setText(parentese > 0 ? rotulo.left(parentese) : rotulo);
    barra.Legenda[1]->setText(parentese > 0 ? rotulo.mid(parentese + 1) : QString());
    for (QGraphicsSimpleTextItem *linha : barra.Legenda)
        linha->show();
    PosicionaTextos();
}

QColor TGraficoPlano::Cor(int barra) const { return m_barras.at(barra).Conjunto->color(); }

QString TGraficoPlano::Marca(int barra) const { return m_barras.at(barra).Marca->text(); }

QString TGraficoPlano::Legenda(int barra) const
{
    const Barra &b = m_barras.at(barra);
    return b.Legenda[0]->text() + QLatin1Char('\n') + b.Legenda[1]->text();
}

QRectF TGraficoPlano::AreaMarca(int barra) const
{
    const QGraphicsSimpleTextItem *marca = m_barras.at(barra).Marca;
    return mapFromScene(marca->mapToScene(marca->boundingRect())).boundingRect();
}

void TGraficoPlano::PosicionaTextos()
{
    const double base = m_grafico->plotArea().bottom() + 3;
    for (int i = 0; i < m_usadas; ++i) {
        const QPointF topo = m_grafico->mapToPosition(QPointF(i, m_barras[i].Valor), m_serie);
        QGraphicsSimpleTextItem *marca = m_barras[i].Marca;
        const QRectF caixa = marca->boundingRect();
        marca->setPos(topo.x() - caixa.width() / 2, topo.y() - caixa.height() - 2);
        double y = base;
        for (QGraphicsSimpleTextItem *linha : m_barras[i].Legenda) {
            linha->setPos(topo.x() - linha->boundingRect().width() / 2, y);
            y += linha->boundingRect().height();
        }
    }
}
