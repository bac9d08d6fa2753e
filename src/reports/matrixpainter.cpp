/*
 * Draws a matrix printout with QPainter in units of kUnitsPerInch per inch, so the graphic page
 * follows the printer's grid. matrixPages packs a copy of the document, its page count and the A4
 * size into a PageSource whose paint callback runs paintPage for one 0-based page. paintPage
 * places each item by its grid column and line, shrinks the whole form uniformly to fit inside the
 * margins, and stretches one monospace font to each pitch.
 */
#include "matrixpainter.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>

namespace reports {

namespace {

QColor colorOf(MatrixColor c)
{
    switch (c) {
    case MatrixColor::Blue: return QColor(0, 0, 200);
    case MatrixColor::Red: return QColor(200, 0, 0);
    case MatrixColor::Black: break;
    }
    return Qt::black;
}

void paintPage(QPainter& painter, const MatrixDocument& doc, int page, QSizeF paper)
{
    const MatrixSetup& s = doc.setup;
    const double cell = kUnitsPerInch / s.pitch;       // one grid column
    const double lineHeight = kUnitsPerInch / s.linesPerInch;
    const QSizeF form(s.columns * cell, s.lines * lineHeight);
    const QRectF area(mm(10), mm(10), paper.width() - mm(20), paper.height() - mm(20));
    // Capped at 1, so forms are only ever reduced, equally on both axes; a 96-column form at 12
    // cpi is 8 inches wide, more than A4 leaves inside its margins.
    const double shrink = qMin(1.0, qMin(area.width() / form.width(), area.height() / form.height()));

    painter.save();
    painter.translate(area.topLeft());
    painter.scale(shrink, shrink);
    // Clipping to the form cuts what runs past the last column or line, as pageLines does.
    painter.setClipRect(QRectF(QPointF(0, 0), form));

    // Liberation Mono has Courier New's metrics: at 10 pt a character is 1/12 inch wide.
    QFont base(QStringLiteral("Liberation Mono"));
    base.setStyleHint(QFont::Monospace);
    base.setPixelSize(100);
    base.setKerning(false);
    base.setHintingPreference(QFont::PreferNoHinting);
    // The width of one glyph at 100 pixels, measured once, is the base for stretching every text
    // to its pitch.
    const double advance = QFontMetricsF(base).horizontalAdvance(u'M');
    // A line shorter than 120 units squeezes the glyphs vertically; a taller line leaves them at
    // full height.
    const double heightScale = qMin(1.0, lineHeight / 120.0);

    for (const MatrixItem& it : doc.pages[page].items) {
        if (it.line > s.lines)
            continue;
        const double top = (it.line - 1) * lineHeight;
        const double left = (it.column - 1) * cell;
        QPen pen(colorOf(it.style.color));
        switch (it.kind) {
        case MatrixItem::Kind::Text: {
            QFont f = base;
            f.setBold(it.style.bold);
            f.setItalic(it.style.italic);
            f.setUnderline(it.style.underline);
            const QFontMetricsF fm(f);
            const double charWidth = matrixTextWidth(1, it.style.pitch, s.pitch) * cell;
            // Centres the scaled ascent plus descent within the line.
            const double baseline = top + (lineHeight - (fm.ascent() + fm.descent()) * heightScale) / 2
                                    + fm.ascent() * heightScale;
            painter.save();
            painter.setPen(pen);
            painter.setFont(f);
            painter.translate(left, baseline);
            // P17 on a 12-cpi grid makes each character 12/17 of a cell; Expanded makes it two
            // cells.
            painter.scale(charWidth / advance, heightScale);
            painter.drawText(QPointF(0, 0), it.text);
            painter.restore();
            break;
        }
        case MatrixItem::Kind::DoubleRule: {
            pen.setWidthF(6);
            painter.setPen(pen);
            const double y = top + lineHeight / 2, gap = lineHeight * 0.12;
            // lastColumn * cell is the right edge of that column, as columns are 1-based.
            const double x1 = left, x2 = it.lastColumn * cell;
            painter.drawLine(QPointF(x1, y - gap), QPointF(x2, y - gap));
            painter.drawLine(QPointF(x1, y + gap), QPointF(x2, y + gap));
            break;
        }
        case MatrixItem::Kind::Box: {
            pen.setWidthF(6);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // The outer frame runs through the middle of the corner cells, where pageLines puts
            // its '+'.
            const QRectF outer(QPointF(left + cell / 2, top + lineHeight / 2),
                               QPointF((it.lastColumn - 0.5) * cell, (it.lastLine - 0.5) * lineHeight));
            const double gap = lineHeight * 0.15;
            painter.drawRect(outer);
            painter.drawRect(outer.adjusted(gap, gap, -gap, -gap));
            break;
        }
        }
    }
    painter.restore();
}

} // namespace

PageSource matrixPages(const MatrixDocument& document)
{
    PageSource source;
    source.count = document.pageCount();
    source.size = QPageSize(QPageSize::A4).size(QPageSize::Inch) * kUnitsPerInch;
    const QSizeF paper = source.size;
    // Capture by value gives the callback its own copy of the document for as long as the source
    // lives.
    source.paint = [document, paper](QPainter& painter, int page) {
        if (page >= 0 && page < document.pageCount())
            paintPage(painter, document, page, paper);
    };
    return source;
}

} // namespace reports
