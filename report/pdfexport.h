#pragma once

#include "pageitems.h"

#include <QList>
#include <QString>

// Writes prepared pages as a PDF file (A4 in each page's orientation, fonts
// embedded). An existing file is replaced only once the new one is complete.
// Returns false when the file cannot be written.
bool ExportPdf(const QList<TPreparedPage> &pages, const QString &fileName);
