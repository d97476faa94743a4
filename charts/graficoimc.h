#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QChart;
class QString;
QT_END_NAMESPACE

// Adds the built-in percentile curves of one sex to the chart's series 0 to
// 8 (0.1st ... 99.9th percentile): 230 points each, in the table's row order
// (x the month, y the body mass index), so a curve steps straight up at 24
// months from the length-based to the height-based value. Exactly
// "MASCULINO" selects the boys' curves; any other text the girls'. Each
// series takes its fixed colour. The series are not cleared first and
// nothing else of the chart is touched. A chart whose first nine series are
// not line series raises Exception before anything is added.
void MontaGraficoIMC(const QString &sexo, QChart *grafico);
