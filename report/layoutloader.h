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
// Sizes in millimetres, font sizes and line widths in points.

// Raises EInOutError when the file cannot be read or is not a layout.
TReportLayout LoadLayout(const QString &path);
TReportLayout ParseLayout(const QByteArray &json, const QString &source = QString());
