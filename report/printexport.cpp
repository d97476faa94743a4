/*
 * Prints prepared pages on a QPrinter in full-page mode, setting each page's A4 orientation before
 * it starts and drawing it with DrawPage at the printer's resolution. Only the pages of the
 * selected range are drawn.
 */
#include "printexport.h"

#include "pagepainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {

QPageLayout PageLayoutOf(const TPreparedPage &page)
{
    return QPageLayout(QPageSize(QPageSize::A4), page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

bool PrintPages(const QList<TPreparedPage> &pages, QPrinter &printer, bool preview)
{
    printer.setFullPage(true);
    if (!pages.isEmpty())
        printer.setPageLayout(PageLayoutOf(pages.first()));
    int from = 1, to = int(pages.size());
    // A range without a start prints every page, and a missing end means the last page. For
    // example, from 3 with end 0 on ten pages prints pages 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    TPaintOptions options;
    options.CosmeticLines = preview;
    bool first = true;
    for (int number = from; number <= to; ++number) {
        const TPreparedPage &page = pages[number - 1];
        if (!first) {
            printer.setPageLayout(PageLayoutOf(page));
            printer.newPage();
        }
        first = false;
        DrawPage(painter, page, printer.resolution(), options);
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}
