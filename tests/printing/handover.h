#pragma once

#include "memorydataset.h"
#include "report.h"
#include "untImprimir.h"
#include "windowref.h"

#include <QTest>

// A one-line report over an in-memory dataset ("Paciente " and the NOME of
// its row), as the print-options tests hand it over.
inline void SetUpPatientReport(TReport &report, TMemoryDataSet &data)
{
    TReportLayout layout;
    layout.DataSets << QStringLiteral("mem");
    layout.Bands << Band(TBandKind::ReportTitle, 10, {TextObject(0, 0, 100, 6, QStringLiteral("Paciente [mem.\"NOME\"]"))});
    report.SetLayout(layout);
    report.RegisterDataSet({QStringLiteral("mem"), &data});
}

// The hand-over as a caller does it: create the window if needed, write its
// two fields, show it; the test goes on once it is on screen.
inline TfrmImprimir *HandOver(TReport &report, const QString &reportName, const QString &paciente)
{
    TfrmImprimir *window = CreateWindowIfEmpty(frmImprimir);
    report.Layout().ReportName = reportName;
    window->frxRelatorio = &report;
    window->vPaciente = paciente;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("window not exposed");
    return window;
}
