#pragma once

#include "pageitems.h"

#include <QList>

class QPrinter;

// Prints prepared pages on a printer (or on the preview's printer). The
// printer is set to full-page mode so that positions are paper positions.
// Honours the printer's page range and copies. Returns false when the
// printer cannot be started.
bool PrintPages(const QList<TPreparedPage> &pages, QPrinter &printer, bool preview = false);
