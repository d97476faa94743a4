#pragma once

#include "pageitems.h"

#include <QList>
#include <QString>

// Writes prepared pages as an XML Spreadsheet 2003 workbook (saved as .xls):
// one worksheet for all pages, the text boxes of every printed band sorted
// into rows by their tops and into columns by their left and right edges,
// cell styles from their fonts, alignment, frames and fills, and a page
// break after each page. Pictures and loose lines have no cell and are left
// out. Returns false when the file cannot be written.
bool ExportXls(const QList<TPreparedPage> &pages, const QString &fileName);

// The same workbook as bytes.
QByteArray XlsWorkbook(const QList<TPreparedPage> &pages);
