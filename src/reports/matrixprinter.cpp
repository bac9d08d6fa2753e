/*
 * Collects a dot-matrix printout as pages of positioned items and, on close, shows a preview of it
 * or sends it to a printer queue. open() resets the document to one empty page. Every print, rule
 * and box call checks its position through validPosition() and goes through place() or appends its
 * own item to the last page. newPage() and open() emit the signals where header and footer
 * handlers add their own items. close() ends the session and hands the finished document to
 * MatrixPreview or, encoded by EscPEncoder, to sendRaw().
 */
#include "matrixprinter.h"

#include "reports/escpencoder.h"
#include "reports/matrixpreview.h"
#include "reports/rawprintjob.h"
#include "shell/dialogs.h"

#include <QtMath>

namespace reports {

namespace {
// Lines are accepted up to 999 even past the page's end, as the form layouts expect;
// whatever falls below the last line is not drawn.
constexpr int kMaxLine = 999;

// Builds the "not open" message with its number zero-padded to two digits, so 2 reads "02".
QString notOpen(int number, const char* operation)
{
    return QStringLiteral("Erro #%1 - (%2) Relatório não foi aberto...")
        .arg(number, 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(operation));
}
} // namespace

// The window is also the QObject parent, so the printer is deleted with its window.
MatrixPrinter::MatrixPrinter(const MatrixSetup& setup, QWidget* window)
    : QObject(window), m_window(window)
{
    m_document.setup = setup;
}

MatrixPrinter::~MatrixPrinter() = default;

void MatrixPrinter::report(const QString& text)
{
    // An empty setup title falls back to a generic caption, so the message box never has a blank
    // title.
    const QString caption = m_document.setup.title.isEmpty() ? QStringLiteral("Impressão") : m_document.setup.title;
    shell::Dialogs::instance().message(m_window, text, caption, shell::Icon::Error);
}

bool MatrixPrinter::open()
{
    // A second open() while a printout is in progress would throw away its pages, so it is
    // refused.
    if (m_open) {
        report(QStringLiteral("Erro #01 - (ABRIR) Relatório já foi aberto..."));
        return false;
    }
    // Replacing the pages with one empty page drops the previous printout, which document() kept
    // until now.
    m_document.pages = {MatrixPage{}};
    // The printout is marked open before the signal, so a header handler can already print onto
    // page 1.
    m_open = true;
    emit newPageEvent(1);
    return true;
}

bool MatrixPrinter::validPosition(int line, int column, const QString& operation)
{
    if (!m_open) {
        report(notOpen(2, "IMPRIMIR"));
        return false;
    }
    // Only `column` is checked against the page width. The start column that place() uses for
    // centred or right-aligned text is not checked here.
    if (line < 1 || line > kMaxLine || column < 1 || column > m_document.setup.columns) {
        report(QStringLiteral("Erro #05 - (%1) Posição inválida: linha %2, coluna %3...")
                   .arg(operation)
                   .arg(line)
                   .arg(column));
        return false;
    }
    return true;
}

bool MatrixPrinter::place(int line, int column, int start, const QString& text, const MatrixStyle& style)
{
    if (!validPosition(line, column, QStringLiteral("IMPRIMIR")))
        return false;
    MatrixItem item;
    item.line = line;
    // A centred or right-aligned text can compute a start left of the page. Clamping it to 1
    // pushes that text right instead of rejecting it.
    item.column = qMax(1, start);
    item.text = text;
    item.style = style;
    // Items always go to the page that is currently last, so text printed by signal handlers lands
    // on the page the signal refers to.
    m_document.pages.last().items.append(item);
    return true;
}

bool MatrixPrinter::print(int line, int column, const QString& text, const MatrixStyle& style)
{
    return place(line, column, column, text, style);
}

bool MatrixPrinter::printNumber(int line, int column, const QString& mask, const Decimal& value,
                                const MatrixStyle& style)
{
    // The formatted value is padded on the left to the mask's length. With mask "##0.00" (6
    // characters) and a result "1.50", it prints "  1.50".
    return place(line, column, column, formatMask(mask, value).rightJustified(mask.size(), u' '), style);
}

bool MatrixPrinter::printNumber(int line, int column, const QString& mask, qint64 value, const MatrixStyle& style)
{
    return printNumber(line, column, mask, Decimal{value, 0}, style);
}

bool MatrixPrinter::printCentred(int line, int column, const QString& text, const MatrixStyle& style)
{
    const double width = matrixTextWidth(int(text.size()), style.pitch, m_document.setup.pitch);
    // The text is centred on the middle of `column`. With a width of 6 columns at column 40, the
    // start is floor(40.5 - 3) = 37, so the text covers 37 to 42.
    return place(line, column, qFloor(column + 0.5 - width / 2), text, style);
}

bool MatrixPrinter::printRight(int line, int column, const QString& text, const MatrixStyle& style)
{
    const double width = matrixTextWidth(int(text.size()), style.pitch, m_document.setup.pitch);
    // The text ends at `column`. With a width of 6 at column 40, it starts at 35. The 1e-9 keeps a
    // width that is 6 plus a rounding error from rounding up to 7.
    return place(line, column, column + 1 - qCeil(width - 1e-9), text, style);
}

bool MatrixPrinter::printField(int line, int column, int nextColumn, const QString& text, const MatrixStyle& style)
{
    // For column 10 and nextColumn 20, last is 18, so column 19 stays blank. The result is also
    // capped at the page width.
    const int last = nextColumn > 0 ? qMin(nextColumn - 2, m_document.setup.columns) : m_document.setup.columns;
    // The room is counted in characters of the item's own pitch over that span, so a condensed
    // style fits more characters into the same columns.
    const int room = matrixCharsIn(last - column + 1, style.pitch, m_document.setup.pitch);
    return place(line, column, column, text.left(room), style);
}

int MatrixPrinter::printWrapped(int line, int column, const QString& text, const MatrixStyle& style)
{
    // The room runs from the start column to the page's right edge.
    const int room = matrixCharsIn(m_document.setup.columns - column + 1, style.pitch, m_document.setup.pitch);
    const QStringList lines = matrixWrap(text, room);
    for (int i = 0; i < lines.size(); ++i)
        place(line + i, column, column, lines.at(i), style);
    return int(lines.size());
}

bool MatrixPrinter::doubleRule(int line, int firstColumn, int lastColumn, MatrixColor color)
{
    // Both ends must be valid positions. The ends are then ordered, so a rule given right-to-left
    // is stored left-to-right.
    if (!validPosition(line, firstColumn, QStringLiteral("LINHA")) ||
        !validPosition(line, lastColumn, QStringLiteral("LINHA")))
        return false;
    MatrixItem item;
    item.kind = MatrixItem::Kind::DoubleRule;
    item.line = line;
    item.column = qMin(firstColumn, lastColumn);
    item.lastColumn = qMax(firstColumn, lastColumn);
    item.style.color = color;
    m_document.pages.last().items.append(item);
    return true;
}

bool MatrixPrinter::box(int topLine, int leftColumn, int bottomLine, int rightColumn, MatrixColor color)
{
    // Only the two given corners are checked. The corners are then normalised, so any pair of
    // opposite corners gives the same box.
    if (!validPosition(topLine, leftColumn, QStringLiteral("BOX")) ||
        !validPosition(bottomLine, rightColumn, QStringLiteral("BOX")))
        return false;
    MatrixItem item;
    item.kind = MatrixItem::Kind::Box;
    item.line = qMin(topLine, bottomLine);
    item.lastLine = qMax(topLine, bottomLine);
    item.column = qMin(leftColumn, rightColumn);
    item.lastColumn = qMax(leftColumn, rightColumn);
    item.style.color = color;
    m_document.pages.last().items.append(item);
    return true;
}

bool MatrixPrinter::newPage()
{
    if (!m_open) {
        report(notOpen(4, "NOVA PÁGINA"));
        return false;
    }
    // The footer signal carries the number of the page that is ending, before it is appended. Its
    // handlers' items therefore still go onto that page.
    emit beforeNewPageEvent(currentPage());
    m_document.pages.append(MatrixPage{});
    // After the append, currentPage() is the new page's number.
    emit newPageEvent(currentPage());
    return true;
}

bool MatrixPrinter::close()
{
    if (!m_open) {
        report(notOpen(3, "FECHAR"));
        return false;
    }
    // The session is closed before any output, so a second close() is reported as an error, and
    // the document stays readable through document().
    m_open = false;
    switch (m_output) {
    case Output::Preview:
        // The preview is owned by the window and tracked by a QPointer, so preview() returns null
        // once the preview is gone.
        m_preview = new MatrixPreview(m_document, m_window);
        m_preview->show();
        break;
    case Output::Printer:
        // For the printer, close() returns whether sendRaw() succeeded. The document is encoded
        // only at this point.
        return sendRaw(EscPEncoder::pages(m_document), m_queue, m_window);
    case Output::None:
        break;
    }
    return true;
}

} // namespace reports
