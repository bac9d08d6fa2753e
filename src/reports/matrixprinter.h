#pragma once
#include "reports/formatacao.h"
#include "reports/matrixdocument.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace reports {

class MatrixPreview;

// The text printer of the matrix forms. A window opens a printout, places text by
// (line, column) -- counting its own lines and calling newPage() itself -- and closes it;
// closing shows the preview (or sends the printout to the printer queue).
// Misuse and positions outside the page are reported in a message box and ignored.
class MatrixPrinter : public QObject {
    Q_OBJECT
public:
    enum class Output { Preview, Printer, None };

    explicit MatrixPrinter(const MatrixSetup& setup, QWidget* window = nullptr);
    ~MatrixPrinter() override;

    const MatrixSetup& setup() const { return m_document.setup; }
    void setOutput(Output output) { m_output = output; }
    // Printer queue (CUPS) for Output::Printer; empty means the system's default queue.
    void setPrinterQueue(const QString& queue) { m_queue = queue; }

    bool open();
    bool print(int line, int column, const QString& text, const MatrixStyle& style = {});
    // Value through a mask ("##,##0.00", "00000000"), right-aligned within the mask's width.
    bool printNumber(int line, int column, const QString& mask, const Decimal& value,
                     const MatrixStyle& style = {});
    bool printNumber(int line, int column, const QString& mask, qint64 value, const MatrixStyle& style = {});
    bool printCentred(int line, int column, const QString& text, const MatrixStyle& style = {});
    bool printRight(int line, int column, const QString& text, const MatrixStyle& style = {}); // ends at column
    // A field never prints over its neighbour: the text is cut so that it ends one blank
    // before nextColumn, where the next field starts, whatever its pitch; with nextColumn 0
    // it may run to the page's edge.
    bool printField(int line, int column, int nextColumn, const QString& text, const MatrixStyle& style = {});
    // A text longer than the room up to the page's edge goes on at the same column on the
    // following lines, broken between words. Returns the number of lines used.
    int printWrapped(int line, int column, const QString& text, const MatrixStyle& style = {});
    bool doubleRule(int line, int firstColumn, int lastColumn, MatrixColor color = MatrixColor::Black);
    bool box(int topLine, int leftColumn, int bottomLine, int rightColumn, MatrixColor color = MatrixColor::Black);
    bool newPage();
    bool close();

    bool isOpen() const { return m_open; }
    int currentPage() const { return int(m_document.pages.size()); }
    // The printout being built, or the last one closed.
    const MatrixDocument& document() const { return m_document; }
    // The preview the last close() opened (it deletes itself when closed).
    MatrixPreview* preview() const { return m_preview; }

signals:
    // Fired by open() for page 1 and by newPage() for the page it starts: print the page header here.
    void newPageEvent(int page);
    // Fired by newPage() before the current page ends: print the page footer here.
    void beforeNewPageEvent(int page);

private:
    bool place(int line, int column, int start, const QString& text, const MatrixStyle& style);
    bool validPosition(int line, int column, const QString& operation);
    void report(const QString& text);

    MatrixDocument m_document;
    QWidget* m_window = nullptr;
    Output m_output = Output::Preview;
    QString m_queue;
    bool m_open = false;
    QPointer<MatrixPreview> m_preview;
};

} // namespace reports
