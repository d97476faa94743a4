#pragma once

#include "graficosdados.h"
#include "kvForm.h"
#include "referenciaoms.h"

#include <QPointer>
#include <array>
#include <memory>

class QChartView;
class QLineSeries;
namespace Ui {
class TfrmGraficos;
}

// The growth-chart window: the body-mass-index-for-age percentile curves of
// the patient's sex, from the table built into the program, and the growth
// report over the database's reference rows. It reads the sex and the name
// of the consultation window, which stays open beneath it.
class TfrmGraficos : public TkvForm
{
    Q_OBJECT

public:
    explicit TfrmGraficos(QWidget *parent = nullptr);
    ~TfrmGraficos() override;

    // Before the window shows: reads the reference rows of the
    // consultation's sex for the report and draws the built-in curves of
    // that sex. Raises the data layer's error when the rows cannot be read;
    // nothing is drawn then.
    void FormShow();
    void btnImprimirClick();
    void btnFecharClick();

    TGraficosDados Dados;
    TQuery &qryGraficoP;
    TReport &RelatorioIMC;

    // The chart, and its nine line series: the 0.1st to the 99.9th
    // percentile, in the chart's order.
    QChartView *graficoP = nullptr;
    std::array<QLineSeries *, PercentisOMS> Series{};

    std::unique_ptr<Ui::TfrmGraficos> ui;

private:
    void MontaGrafico();
    void AjustaEscalas();
};

extern QPointer<TfrmGraficos> frmGraficos;

// The consultation window's chart action: a fresh window, shown modally.
// When the reference rows cannot be read the error passes on to the caller
// (the default error handler shows it) and no window is shown.
void AbreGraficos();
