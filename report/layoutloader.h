#pragma once

#include "reportlayout.h"

#include <QByteArray>
#include <QString>

// Report layouts are JSON files (under forms/, compiled into the program's
// resources):
//
// {
//   "name": "RelatorioGrupo", "reportName": "",
//   "page": { "orientation": "portrait" | "landscape", "margins": 10 },
//   "datasets": ["qryConfig", "qryPlano"],
//   "letterhead": "consultation" | "plan" | "growth" | "firstPage",
//   "bands": [
//     { "type": "reportTitle" | "pageHeader" | "groupHeader" | "masterData"
//               | "groupFooter" | "summary" | "pageFooter",
//       "name": "MasterData1", "height": 4,
//       "dataset": "qryPlano",                   (masterData)
//       "condition": "qryPlano.\"PLA_REF__\"",   (groupHeader)
//       "allowSplit": false,
//       "objects": [ ... ] }
//   ],
//   "pageObjects": [ ... ]
// }
//
// Objects: { "type": "text", "left", "top", "width", "height", "text",
//            "font": { "family": "Arial", "size": 10, "bold", "italic", "underline" },
//            "align": "left" | "center" | "right", "valign": "top" | "center" | "bottom",
//            "wordWrap": true, "grow": false, "dateFormat": "dd/mm/yyyy",
//            "frame": { "sides": "ltrb" | "all", "width": 0.75 }, "fill": "#F0F0F0" }
//          { "type": "picture", "left", "top", "width", "height", "dataset", "field" }
//          { "type": "line", "left", "top", "width", "height", "lineWidth": 0.75 }
//          { "type": "chart", "left", "top", "width", "height",
//            "dataset": "qryOMS", "xField": "OMS_IDA__",     (both required)
//            "title": "", "titleFont": { ... bold 12 },      (no title line when empty)
//            "font": { "family": "Arial", "size": 8 },       (numbers, legend; axis titles bold)
//            "background": "#FFFFFF", "borderWidth": 1.5,    (none / 0: no border)
//            "legend": "right" | "bottom" | "none", "grid": false,
//            "xAxis": { "title": "IDADE (MESES)", "min": 0, "max": 228, "step": 12 },
//            "yAxis": { "title": "IMC" },                    (min, max, step: automatic when left out)
//            "series": [ { "title": "50%", "field": "OMS_P06__",
//                          "color": "#2CA02C", "lineWidth": 1 } ] }    (colour: the palette's)
//            One point per row of the dataset, in the rows' order, x from
//            xField and y from the series' field; a row without a number
//            there breaks that curve.
// Sizes in millimetres, font sizes and line widths in points.

// Raises EInOutError when the file cannot be read or is not a layout.
TReportLayout LoadLayout(const QString &path);
TReportLayout ParseLayout(const QByteArray &json, const QString &source = QString());
