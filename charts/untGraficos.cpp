#include "untGraficos.h"
#include "ui_untGraficos.h"

#include "application.h"
#include "graficoimc.h"
#include "kvComboBox.h"
#include "kvEdit.h"
#include "untConsulta_LocPaciente.h"
#include "untImprimir.h"
#include "untModulo.h"
#include "windowref.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

QPointer<TfrmGraficos> frmGraficos;

namespace {

// What the window reads of the consultation beneath it.
QString SexoDaConsulta()
{
    return frmConsulta_LocPaciente ? frmConsulta_LocPaciente->cboSexo->currentText() : QString();
}

QString PacienteDaConsulta()
{
    return frmConsulta_LocPaciente ? frmConsulta_LocPaciente->txtDesPaciente->text() : QString();
}

QValueAxis *Eixo(const QString &titulo)
{
    auto *eixo = new QValueAxis;
    eixo->setTitleText(titulo);
    eixo->setTitleFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    eixo->setLabelsFont(QFont(QStringLiteral("Arial"), 9));
    eixo->setGridLinePen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DashLine));
    return eixo;
}

// A round step (1, 2 or 5 times a power of ten) giving at most about a
// dozen ticks along the range.
double PassoRedondo(double faixa)
{
    const double bruto = faixa / 12;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double multiplo : {1.0, 2.0, 5.0})
        if (multiplo * potencia >= bruto)
            return multiplo * potencia;
    return 10 * potencia;
}

void Escala(QValueAxis *eixo, double minimo, double maximo)
{
    if (maximo - minimo < 1e-9) {
        minimo -= 1;
        maximo += 1;
    }
    const double passo = PassoRedondo(maximo - minimo);
    eixo->setRange(minimo, maximo);
    eixo->setTickType(QValueAxis::TicksDynamic);
    eixo->setTickAnchor(0);
    eixo->setTickInterval(passo);
    eixo->setLabelFormat(passo < 1 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
}

} // namespace

TfrmGraficos::TfrmGraficos(QWidget *parent)
    : TkvForm(parent),
      Dados(&frmModulo->BancoDados),
      qryGraficoP(Dados.qryGraficoP),
      RelatorioIMC(Dados.RelatorioIMC),
      ui(std::make_unique<Ui::TfrmGraficos>())
{
    ui->setupUi(this);
    graficoP = ui->graficoP;
    MontaGrafico();
    connect(ui->btnImprimir, &QPushButton::clicked, this, Guarded(this, &TfrmGraficos::btnImprimirClick));
    connect(ui->btnFechar, &QPushButton::clicked, this, Guarded(this, &TfrmGraficos::btnFecharClick));
}

TfrmGraficos::~TfrmGraficos() = default;

// The empty chart: its look, two value axes and the nine line series that
// MontaGraficoIMC fills. A line series keeps its points in the order they
// come, so each curve steps straight up at 24 months.
void TfrmGraficos::MontaGrafico()
{
    graficoP->setRenderHint(QPainter::Antialiasing);
    QChart *grafico = graficoP->chart();
    grafico->layout()->setContentsMargins(0, 0, 0, 0);
    grafico->setBackgroundRoundness(0);
    grafico->setBackgroundBrush(QColor(0xF7, 0xFA, 0xFF));
    grafico->setBackgroundPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
    grafico->setTitle(QStringLiteral("OMS - IMC x IDADE"));
    grafico->setTitleFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    grafico->setTitleBrush(QColor::fromRgba(0xFF090985));
    grafico->legend()->hide();
    grafico->setLocalizeNumbers(true);

    QValueAxis *idade = Eixo(QStringLiteral("Idade (meses)"));
    QValueAxis *imc = Eixo(QStringLiteral("IMC (Kg/m2)"));
    grafico->addAxis(idade, Qt::AlignBottom);
    grafico->addAxis(imc, Qt::AlignLeft);
    for (std::size_t s = 0; s < Series.size(); ++s) {
        auto *serie = new QLineSeries;
        serie->setObjectName(QStringLiteral("Series%1").arg(s + 3));
        grafico->addSeries(serie);
        serie->attachAxis(idade);
        serie->attachAxis(imc);
        Series[s] = serie;
    }
}

// Qt Charts does not follow points added after the axes were attached, so
// the scales are set once the curves are drawn: each axis spans the curves
// from their lowest to their highest value, with ticks at a round step.
void TfrmGraficos::AjustaEscalas()
{
    QList<QPointF> pontos;
    for (const QLineSeries *serie : Series)
        pontos += serie->points();
    if (pontos.isEmpty())
        return;
    const auto [minX, maxX] = std::minmax_element(pontos.cbegin(), pontos.cend(),
                                                  [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(pontos.cbegin(), pontos.cend(),
                                                  [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    for (QAbstractAxis *eixo : graficoP->chart()->axes())
        if (auto *valores = qobject_cast<QValueAxis *>(eixo)) {
            if (valores->orientation() == Qt::Horizontal)
                Escala(valores, minX->x(), maxX->x());
            else
                Escala(valores, minY->y(), maxY->y());
        }
}

void TfrmGraficos::FormShow()
{
    const QString sexo = SexoDaConsulta();
    Dados.AbreReferencia(sexo);
    MontaGraficoIMC(sexo, graficoP->chart());
    AjustaEscalas();
}

void TfrmGraficos::btnImprimirClick()
{
    TfrmImprimir *imprimir = CreateWindowIfEmpty(frmImprimir, this);
    imprimir->frxRelatorio = &RelatorioIMC;
    // As typed: blanks around the name stay.
    imprimir->vPaciente = PacienteDaConsulta();
    imprimir->exec();
}

void TfrmGraficos::btnFecharClick() { close(); }

void AbreGraficos()
{
    TfrmGraficos *janela = CreateWindowIfEmpty(frmGraficos, frmConsulta_LocPaciente.data());
    try {
        janela->FormShow();
    } catch (...) {
        delete janela; // never shown; frmGraficos empties itself
        throw;
    }
    janela->exec();
}
