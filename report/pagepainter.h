#pragma once

#include "pageitems.h"

class QPainter;
class QPaintDevice;

// Draws a prepared page on any painter. The painter is set up by the caller
// so that its origin is the paper's top-left corner; DrawPage then works in
// dots of the report resolution, scaled to the device.
struct TPaintOptions
{
    // On a screen a thin line must not vanish when the page is shown small:
    // every line is then at least one screen pixel wide, at any zoom.
    bool CosmeticLines = false;
};

void DrawPage(QPainter &painter, const TPreparedPage &page, double deviceDpi, const TPaintOptions &options = {});
