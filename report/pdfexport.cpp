/*
 * Writes prepared pages into a PDF through QSaveFile, painting each one with DrawPage at ReportDpi
 * so no extra scaling applies. Every page gets an A4 layout in its own orientation before it
 * starts.
 */
#include "pdfexport.h"

#include "pagepainter.h"
#include "textlayout.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

QPageLayout PageLayoutOf(const TPreparedPage &page)
{
    return QPageLayout(QPageSize(QPageSize::A4), page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

bool ExportPdf(const QList<TPreparedPage> &pages, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer lives in this block so it is gone before the file is committed. Any early
        // return skips commit, so QSaveFile discards the new data and leaves an existing file as
        // it was.
        QPdfWriter writer(&file);
        writer.setResolution(int(ReportDpi));
        writer.setCreator(QCoreApplication::applicationName());
        if (!pages.isEmpty())
            writer.setPageLayout(PageLayoutOf(pages.first()));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(PageLayoutOf(pages[i]));
                writer.newPage();
            }
            DrawPage(painter, pages[i], ReportDpi);
        }
        if (!painter.end())
            return false;
    }
    return file.commit();
}
