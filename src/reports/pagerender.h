#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace reports {

// Pages are drawn in 1/720 inch: fine enough that fonts can be given whole pixel sizes
// (10 pt = 100) on every device, screen, PDF or printer alike.
constexpr double kUnitsPerInch = 720.0;
constexpr double mm(double millimetres) { return millimetres * kUnitsPerInch / 25.4; }

// What every output needs of a laid-out printout.
struct PageSource {
    int count = 0;
    QSizeF size;                                   // paper, in units
    std::function<void(QPainter&, int page)> paint; // page from 0, painter in units
};

// Draws a page scaled to fit `target` (device coordinates), keeping its proportions.
void paintPageInto(QPainter& painter, const QRectF& target, const PageSource& source, int page);
QImage renderPage(const PageSource& source, int page, int dotsPerInch);
bool writePdf(const PageSource& source, const QString& path, const QString& title);
// Onto a printer chosen by the user, each page shrunk to the printable area, under a progress window.
bool printPages(const PageSource& source, QPrinter& printer, QWidget* parent);

} // namespace reports
