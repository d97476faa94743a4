#include "graficoimc.h"

#include "errors.h"
#include "referenciaoms.h"

#include <QChart>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QLineSeries>

namespace {

// One colour per percentile, 0.1st to 99.9th.
constexpr std::array<QRgb, PercentisOMS> CoresOMS = {
    0xFFFF0000, // red
    0xFF0000FF, // blue
    0xFF008000, // green
    0xFF000000, // black
    0xFFFFFF00, // yellow
    0xFF00FF00, // lime (median)
    0xFFFF00FF, // fuchsia
    0xFF008080, // teal
    0xFF00FFFF, // aqua
};

} // namespace

void MontaGraficoIMC(const QString &sexo, QChart *grafico)
{
    const TTabelaOMS &tabela =
        sexo == QLatin1String("MASCULINO") ? ReferenciaOMSMasculino : ReferenciaOMSFeminino;

    // Check every series before adding to any, so a wrong chart is left as
    // it was instead of half drawn.
    const QList<QAbstractSeries *> todas = grafico->series();
    std::array<QLineSeries *, PercentisOMS> series{};
    for (int s = 0; s < PercentisOMS; ++s) {
        series[s] = s < todas.size() ? qobject_cast<QLineSeries *>(todas[s]) : nullptr;
        if (!series[s])
            throw Exception(QStringLiteral("O gráfico não tem as nove séries de linha das curvas de referência."));
    }

    for (int s = 0; s < PercentisOMS; ++s) {
        QList<QPointF> pontos;
        pontos.reserve(LinhasOMS);
        for (const TLinhaOMS &linha : tabela)
            pontos.append(QPointF(linha.Mes, linha.Percentis[s]));
        series[s]->setColor(QColor::fromRgba(CoresOMS[s]));
        series[s]->append(pontos);
    }
}
