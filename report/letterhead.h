#pragma once

#include "reportlayout.h"

// The letterhead of the printed reports, taken from the settings row
// ("qryConfig": logo CON_LOG__, header CON_CAB__, footer CON_ROD__). The
// full letterhead prints logo, header text and a rule at the top of every
// page and the footer text at the bottom; the first-page letterhead prints
// logo and header once, on page 1, and the page number on every page.
enum class TLetterhead {
    None,
    Consultation, // full, upright
    Plan,         // full, upright
    Growth,       // full, landscape
    FirstPage,    // substitution list
};

// Reads "consultation", "plan", "growth", "firstPage"; None otherwise.
TLetterhead LetterheadFromName(const QString &name);

// Adds the letterhead's objects to the layout: in front of the objects of
// its page header (or report title) and page footer, creating those bands
// when the layout has none. The bands keep a larger height of their own.
void AddLetterhead(TReportLayout &layout, TLetterhead variant);
