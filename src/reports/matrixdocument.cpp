/*
 * Holds the printout presets, the arithmetic that turns characters of a pitch into grid columns,
 * word wrapping, and the drawing of a built document as a character grid. pageLines is the base
 * view: textAt and plainText read its strings, while textItemAt searches the page's items
 * directly. The pitch functions all take the grid pitch that MatrixSetup::pitch holds for the
 * printout.
 */
#include "matrixdocument.h"

namespace reports {

namespace {
MatrixSetup makeSetup(int lines, int columns, int lpi, const char* caption, const char* title)
{
    MatrixSetup s;
    s.lines = lines;
    s.columns = columns;
    s.linesPerInch = lpi;
    // Each preset counts its columns at 12 characters per inch; caption and title carry the same
    // text.
    s.pitch = 12;
    s.previewCaption = QString::fromUtf8(caption);
    s.title = QString::fromUtf8(title);
    return s;
}
} // namespace

MatrixSetup MatrixSetup::impressaoOS()
{
    return makeSetup(89, 96, 8, "Impressão de OS", "Impressão de OS");
}
MatrixSetup MatrixSetup::orcamentoRecibo()
{
    return makeSetup(33, 96, 6, "Orçamento e Recibo de OS", "Orçamento e Recibo de OS");
}
MatrixSetup MatrixSetup::conferenciaCaixa()
{
    return makeSetup(66, 96, 6, "Relatório para Conferência do Caixa", "Relatório para Conferência do Caixa");
}
MatrixSetup MatrixSetup::reciboAvulso()
{
    return makeSetup(33, 80, 6, "Recibo Avulso", "Recibo Avulso");
}
MatrixSetup MatrixSetup::boletoBancario()
{
    return makeSetup(24, 80, 6, "Boleto Bancário Simples", "Boleto Bancário Simples");
}

int pitchCpi(Pitch pitch, int gridPitch)
{
    switch (pitch) {
    case Pitch::Default: return gridPitch;
    case Pitch::Expanded: return gridPitch / 2;
    case Pitch::P10: return 10;
    case Pitch::P12: return 12;
    case Pitch::P15: return 15;
    case Pitch::P17: return 17;
    case Pitch::P20: return 20;
    }
    return gridPitch;
}

double matrixTextWidth(int length, Pitch pitch, int gridPitch)
{
    // Expanded is exactly two columns per character; other pitches scale by grid over pitch, so 10
    // characters at P17 on a 12-cpi grid take 120/17, about 7.06 columns.
    if (pitch == Pitch::Expanded)
        return 2.0 * length;
    return double(length) * gridPitch / pitchCpi(pitch, gridPitch);
}

int matrixCharsIn(int columns, Pitch pitch, int gridPitch)
{
    if (columns <= 0)
        return 0;
    int n = 0;
    // Counts characters until the next would overrun; the 1e-9 lets an exact fit through despite
    // floating error. At P17 on a 12-cpi grid, 10 columns hold 14 characters (9.88), not 15
    // (10.59).
    while (matrixTextWidth(n + 1, pitch, gridPitch) <= columns + 1e-9)
        ++n;
    return n;
}

QStringList matrixWrap(const QString& text, int width)
{
    QStringList lines;
    if (width <= 0)
        return lines;
    // breaks only where there is a blank; the text's own spacing stays within a line
    QString rest = text;
    while (rest.size() > width) {
        // A blank right at the limit lets the line fill exactly; otherwise the last blank before
        // it is the cut. "abc def ghi" at width 5 gives "abc", "def", "ghi". A cut of 0 or none
        // forces a hard cut at width.
        int cut = rest.at(width) == u' ' ? width : int(rest.lastIndexOf(u' ', width - 1));
        QString line;
        if (cut <= 0) {
            line = rest.left(width);
            rest = rest.mid(width);
        } else {
            line = rest.left(cut);
            rest = rest.mid(cut);
        }
        while (line.endsWith(u' '))
            line.chop(1);
        qsizetype blanks = 0;
        while (blanks < rest.size() && rest.at(blanks) == u' ')
            ++blanks;
        rest = rest.mid(blanks);
        lines << line;
    }
    // The remainder is always appended, so empty text yields one empty line.
    lines << rest;
    return lines;
}

QStringList MatrixDocument::pageLines(int page) const
{
    const int L = setup.lines, C = setup.columns;
    // An out-of-range page still gives a full blank grid, not an empty list.
    QStringList grid(L, QString(C, u' '));
    if (page < 1 || page > pageCount())
        return grid;
    auto put = [&](int line, int column, QChar c) {
        if (line >= 1 && line <= L && column >= 1 && column <= C)
            grid[line - 1][column - 1] = c;
    };
    // Items are drawn in placement order, so later ones overwrite earlier characters.
    for (const MatrixItem& it : pages[page - 1].items) {
        switch (it.kind) {
        case MatrixItem::Kind::Text:
            for (int i = 0; i < it.text.size(); ++i)
                put(it.line, it.column + i, it.text[i]);
            break;
        case MatrixItem::Kind::DoubleRule:
            for (int c = it.column; c <= it.lastColumn; ++c)
                put(it.line, c, u'=');
            break;
        case MatrixItem::Kind::Box:
            // Top and bottom rows take '+' at both ends; '|' goes only on lines strictly between
            // them.
            for (int c = it.column; c <= it.lastColumn; ++c) {
                const QChar edge = (c == it.column || c == it.lastColumn) ? u'+' : u'=';
                put(it.line, c, edge);
                put(it.lastLine, c, edge);
            }
            for (int l = it.line + 1; l < it.lastLine; ++l) {
                put(l, it.column, u'|');
                put(l, it.lastColumn, u'|');
            }
            break;
        }
    }
    return grid;
}

QString MatrixDocument::textAt(int page, int line, int column, int length) const
{
    const QStringList lines = pageLines(page);
    if (line < 1 || line > lines.size())
        return {};
    return lines[line - 1].mid(column - 1, length);
}

const MatrixItem* MatrixDocument::textItemAt(int page, int line, int column) const
{
    if (page < 1 || page > pageCount())
        return nullptr;
    const auto& items = pages[page - 1].items;
    // Searched from the end so the item found is the one pageLines shows on top.
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        if (it->kind == MatrixItem::Kind::Text && it->line == line && it->column == column)
            return &*it;
    return nullptr;
}

QString MatrixDocument::plainText() const
{
    QStringList out;
    for (int p = 1; p <= pageCount(); ++p) {
        QStringList lines = pageLines(p);
        for (QString& l : lines)
            while (l.endsWith(u' '))
                l.chop(1);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        out << lines.join(u'\n');
    }
    // Pages are joined by "\n\f" and the whole ends in '\n': pages "A" and "B" give "A\n\fB\n"; no
    // pages give "\n".
    return out.join(QStringLiteral("\n\f")) + u'\n';
}

} // namespace reports
