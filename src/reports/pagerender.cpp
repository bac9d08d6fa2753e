/*
 * Draws a PageSource's pages onto any device: a screen widget, an image, a PDF file or a printer.
 * paintPageInto() does the scaling for every output, by mapping page units onto a target rectangle
 * and calling the source's paint function. The other functions open a device, pick the page range
 * and call it once per page.
 */
#include "pagerender.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>

namespace reports {

void paintPageInto(QPainter& painter, const QRectF& target, const PageSource& source, int page)
{
    if (source.size.isEmpty() || !source.paint)
        return;
    // Both axes use the smaller ratio, so the whole page fits and keeps its proportions. Any spare
    // space is left at the right or bottom.
    const double scale = qMin(target.width() / source.size.width(), target.height() / source.size.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    // Clipping to the paper keeps anything a page draws past its edge from spilling onto the
    // device.
    painter.setClipRect(QRectF(QPointF(0, 0), source.size));
    source.paint(painter, page);
    painter.restore();
}

QImage renderPage(const PageSource& source, int page, int dotsPerInch)
{
    // For example, at 72 dpi one unit is 0.1 pixel.
    const QSize px = (source.size * dotsPerInch / kUnitsPerInch).toSize();
    QImage image(px, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Converts dots per inch to dots per metre, at 0.0254 metres per inch.
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPageInto(painter, QRectF(QPointF(0, 0), px), source, page);
    return image;
}

bool writePdf(const PageSource& source, const QString& path, const QString& title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Morvek"));
    writer.setResolution(600);
    // Units are converted to points: units / 720 × 72. ExactMatch keeps the size from being
    // snapped to a standard paper size.
    writer.setPageSize(QPageSize(source.size / kUnitsPerInch * 72.0, QPageSize::Point, QString(),
                                 QPageSize::ExactMatch));
    // Without margins, writer.width() and height() cover the whole sheet, which is the target
    // below.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QRectF target(0, 0, writer.width(), writer.height());
    for (int p = 0; p < source.count; ++p) {
        // The writer already starts with one page, so a new page is added only between pages.
        if (p > 0)
            writer.newPage();
        paintPageInto(painter, target, source, p);
    }
    return painter.end();
}

bool printPages(const PageSource& source, QPrinter& printer, QWidget* parent)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    int first = 0, last = source.count - 1;
    // fromPage() is 0 when no range was chosen. Otherwise the 1-based range becomes 0-based and is
    // capped at the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(0, printer.fromPage() - 1);
        last = qMin(last, printer.toPage() - 1);
    }
    QProgressDialog progress(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), first, last + 1, parent);
    progress.setWindowTitle(QStringLiteral("Impressão"));
    progress.setMinimumDuration(500);
    for (int p = first; p <= last; ++p) {
        progress.setValue(p);
        progress.setLabelText(QStringLiteral("Imprimindo a página %1").arg(p + 1));
        if (progress.wasCanceled()) {
            // Aborting discards the job that has already been sent to the printer.
            printer.abort();
            return false;
        }
        if (p > first)
            printer.newPage();
        // Each page is fitted into the printable area, not the whole sheet.
        paintPageInto(painter, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()), source, p);
    }
    return painter.end();
}

} // namespace reports
