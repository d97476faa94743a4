#pragma once

#include "untPlanoDados.h"

#include <QChartView>
#include <QColor>
#include <QList>

#include <array>

class QBarCategoryAxis;
class QBarSet;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class QValueAxis;

// The editor's bar chart of the plan's macronutrient shares (Chart1 with
// its one series Series1): each bar in its own colour, its value marked
// above it as "45,30%", the left axis fixed from 0 to 100 in steps of 10;
// no title, no legend, flat, no zooming.
//
// Qt Charts colours a series, not a bar, so every bar is a bar set of its
// own in a stacked series (its value at its own category, nothing at the
// others); and its value labels would print with a point, so the marks,
// and the labels under the bars with them, are drawn here.
class TGraficoPlano : public QChartView, public TSerieBarras
{
    Q_OBJECT

public:
    explicit TGraficoPlano(QWidget *parent = nullptr);

    // TSerieBarras: the plan draws its bars through these.
    void Clear() override;
    void Add(double valor, const QString &rotulo, QRgb cor) override;

    // What the chart shows, bar by bar.
    int Barras() const { return m_usadas; }
    double Valor(int barra) const { return m_barras.at(barra).Valor; }
    QString Rotulo(int barra) const { return m_barras.at(barra).Rotulo; }
    QColor Cor(int barra) const;
    QString Marca(int barra) const;
    // The label under the bar, the grams on a line of their own.
    QString Legenda(int barra) const;
    // The mark's place in the view's coordinates.
    QRectF AreaMarca(int barra) const;

    QChart *Grafico() const { return m_grafico; }
    QValueAxis *EixoValores() const { return m_eixoValores; }

    // A value as its mark shows it: two decimals, the decimal comma and a
    // per-cent sign, with no leading zero below 1 (",50%").
    static QString FormataMarca(double valor);

private:
    struct Barra
    {
        double Valor = 0;
        QString Rotulo;
        QBarSet *Conjunto = nullptr;
        QGraphicsSimpleTextItem *Marca = nullptr;
        std::array<QGraphicsSimpleTextItem *, 2> Legenda{}; // name, grams
    };

    void PosicionaTextos();

    QChart *m_grafico;
    QStackedBarSeries *m_serie;
    QBarCategoryAxis *m_eixoRotulos;
    QValueAxis *m_eixoValores;
    QList<Barra> m_barras; // made as needed, kept for later bars
    int m_usadas = 0;      // bars drawn since the last Clear
};
