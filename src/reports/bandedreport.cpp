/*
 * Lays a BandedReport's bands onto pages as placed elements and sends the result to a preview, a
 * printer or a PDF. layout() builds a Layout helper. The helper opens the first page with its
 * title and header bands, then places the detail band once per row, then each section's heading,
 * rows and footer, then the closing band. It starts a new page whenever a band would cross the
 * bottom margin. finish() fills the page-number texts only after all pages exist. run() lays out a
 * copy whose status handler also drives a progress dialog.
 */
#include "bandedreport.h"

#include "reports/outputoptions.h"
#include "reports/pagepreview.h"
#include "shell/dialogs.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace reports {

namespace {

// Converts the font metrics' units, kUnitsPerInch of them per inch, into millimetres.
constexpr double kMmPerUnit = 25.4 / kUnitsPerInch;

// The preview is named after its report, which also names the PDF saved from it.
QString previewTitle(const QString& reportTitle)
{
    return reportTitle.trimmed().isEmpty() ? QStringLiteral("Visualização do Relatório") : reportTitle;
}

double textHeight(const FontSpec& font, const QString& text, double width, bool wrap)
{
    const QFontMetricsF fm(toQFont(font));
    // Unwrapped or empty text takes exactly one line height.
    if (!wrap || text.isEmpty())
        return fm.height() * kMmPerUnit;
    // The huge height keeps word wrapping from being clipped, and the result is never less than
    // one line.
    const QRectF r = fm.boundingRect(QRectF(0, 0, width / kMmPerUnit, 1e7), Qt::TextWordWrap, text);
    return qMax(r.height(), fm.height()) * kMmPerUnit;
}

// Lays bands down the pages, starting a page when the next band would not fit.
class Layout {
public:
    Layout(ReportDocument& doc, double margin, const Row& reportRow,
           const QHash<QString, QString>& parameters, const std::function<void(const QString&)>& status,
           const Band& title, const Band& header)
        : m_doc(doc), m_margin(margin), m_reportRow(reportRow), m_parameters(parameters), m_status(status),
          m_title(title), m_header(header)
    {
        // The bottom limit and printable width in mm both leave the margin on each side.
        m_bottom = doc.paper.height() - margin;
        m_width = doc.paper.width() - 2 * margin;
    }

    void start()
    {
        startPage();
    }

    void place(const Band& band, const Row& row, int rowIndex = -1)
    {
        if (band.isEmpty())
            return;
        const double h = height(band, row);
        // A band that does not fit opens a page unless the page is fresh. So a band taller than a
        // whole page is placed once instead of opening pages without end. With a bottom of 287, y
        // of 280 and h of 10, a new page starts. The 1e-6 absorbs rounding.
        if (m_y + h > m_bottom + 1e-6 && !m_fresh) {
            startPage();
        }
        put(band, row, rowIndex, h);
        m_fresh = false;
    }

    void finish()
    {
        // The total is only known here; pattern "Página %1 de %2" on page 2 of 5 becomes "Página 2
        // de 5".
        const int total = m_doc.pageCount();
        for (const auto& [page, index] : m_pageTexts) {
            // The stored page is 1-based and the index points into that page's element list.
            PlacedElement& e = m_doc.pages[page - 1][index];
            e.text = e.text.arg(page).arg(total);
        }
    }

private:
    void startPage()
    {
        m_doc.pages.append(QList<PlacedElement>());
        const int page = m_doc.pageCount();
        if (m_status)
            m_status(QStringLiteral("Gerando a página %1").arg(page));
        m_y = m_margin;
        // Page 1 gets both top bands, while later pages get only those set to EveryPage; they read
        // the report row.
        for (const Band* b : {&m_title, &m_header})
            if (!b->isEmpty() && (page == 1 || b->repeat() == Repeat::EveryPage))
                put(*b, m_reportRow, -1, height(*b, m_reportRow));
        // Set after the top bands, so that repeated bands alone do not make the page count as
        // used.
        m_fresh = true;
    }

    QString resolve(const Band::Element& e, const Row& row) const
    {
        // A value function wins, then a named parameter (an unknown name gives an empty string),
        // then the fixed text.
        if (e.value)
            return e.value(row);
        if (!e.parameter.isEmpty())
            return m_parameters.value(e.parameter);
        return e.text;
    }

    double height(const Band& band, const Row& row) const
    {
        // The band's height is the largest of its declared height and every element's bottom. Text
        // elements are measured with their resolved text, so a wrapped field lengthens its band.
        // Lines and boxes add their thickness.
        double h = band.declaredHeight();
        for (const Band::Element& e : band.elements()) {
            double bottom = 0;
            if (e.kind == PlacedElement::Kind::Text)
                bottom = e.rect.y() + textHeight(e.font, resolve(e, row), width(e), e.wrap);
            else
                bottom = qMax(e.rect.top(), e.rect.bottom()) + e.thickness;
            h = qMax(h, bottom);
        }
        return h;
    }

    // A zero width runs to the right margin: with a printable width of 190 and x of 40, it gives
    // 150.
    double width(const Band::Element& e) const { return e.rect.width() > 0 ? e.rect.width() : m_width - e.rect.x(); }

    void put(const Band& band, const Row& row, int rowIndex, double h)
    {
        const int page = m_doc.pageCount();
        auto& items = m_doc.pages.last();
        for (const Band::Element& src : band.elements()) {
            PlacedElement e;
            e.kind = src.kind;
            e.font = src.font;
            e.align = src.align;
            e.wrap = src.wrap;
            e.thickness = src.thickness;
            if (src.kind == PlacedElement::Kind::Line) {
                // A negative right edge, as from rule's default of -1, extends the line to the
                // right margin.
                const double x2 = src.rect.right() < 0 ? m_width : src.rect.right();
                e.rect = QRectF(QPointF(m_margin + src.rect.left(), m_y + src.rect.top()),
                                QPointF(m_margin + x2, m_y + src.rect.top()));
            } else if (src.kind == PlacedElement::Kind::Box) {
                e.rect = src.rect.translated(m_margin, m_y);
            } else {
                e.text = resolve(src, row);
                const double w = width(src);
                e.rect = QRectF(m_margin + src.rect.x(), m_y + src.rect.y(), w,
                                textHeight(src.font, e.text, w, src.wrap));
                // Remembers the page and position of the text so finish() can fill in the numbers.
                if (src.pageText)
                    m_pageTexts.append({page, int(items.size())});
            }
            items << e;
        }
        // Records every placed band; rowIndex is -1 for bands that are not drawn per row.
        m_doc.bands << PlacedBand{band.name(), page, m_y, h, rowIndex};
        m_y += h;
    }

    ReportDocument& m_doc;
    double m_margin;
    const Row& m_reportRow;
    const QHash<QString, QString>& m_parameters;
    const std::function<void(const QString&)>& m_status;
    const Band& m_title;
    const Band& m_header;
    double m_bottom = 0, m_width = 0, m_y = 0;
    bool m_fresh = true; // nothing but the repeated top bands on this page yet
    QList<std::pair<int, int>> m_pageTexts;
};

} // namespace

BandedReport::BandedReport(const QString& title) : m_title(title) {}

void BandedReport::setPage(Paper paper, QPageLayout::Orientation orientation)
{
    m_paper = paper;
    m_orientation = orientation;
}

QSizeF BandedReport::paperSize() const
{
    const QSizeF portrait = m_paper == Paper::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    return m_orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

double BandedReport::printableWidth() const { return paperSize().width() - 2 * m_margin; }

void BandedReport::setRows(const QAbstractItemModel& model)
{
    m_rows.clear();
    QStringList names;
    for (int c = 0; c < model.columnCount(); ++c)
        names << model.headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < model.rowCount(); ++r) {
        Row row;
        for (int c = 0; c < names.size(); ++c)
            row.insert(names[c], model.data(model.index(r, c), Qt::EditRole));
        m_rows << row;
    }
}

ReportDocument BandedReport::layout() const
{
    ReportDocument doc;
    doc.title = m_title;
    doc.paper = paperSize();
    Layout layout(doc, m_margin, m_reportRow, m_parameters, m_status, m_titleBand, m_header);
    layout.start();
    // With no rows and no sections, the document holds only the first page's top bands and the
    // closing band is skipped.
    const bool anything = !m_rows.isEmpty() || !m_sections.isEmpty();
    if (anything) {
        for (int i = 0; i < m_rows.size(); ++i)
            layout.place(m_detail, m_rows[i], i);
        for (const Section& s : m_sections) {
            layout.place(s.heading, m_reportRow);
            for (int i = 0; i < s.rows.size(); ++i)
                layout.place(s.detail, s.rows[i], i);
            layout.place(s.footer, m_reportRow);
        }
        layout.place(m_closing, m_reportRow);
    }
    layout.finish();
    return doc;
}

bool BandedReport::execute(QWidget* parent)
{
    const auto destination = OutputOptions::ask(parent);
    return destination && run(*destination, parent);
}

bool BandedReport::run(Destination destination, QWidget* parent, const QString& pdfPath)
{
    // The empty cancel text leaves no cancel button, and the 0..0 range shows a busy bar. The
    // dialog appears only if layout takes over 500 ms.
    QProgressDialog progress(QStringLiteral("Gerando a página 1"), QString(), 0, 0, parent);
    progress.setWindowTitle(m_title);
    progress.setMinimumDuration(500);
    // layout() is const and reads m_status, so the handler is set on a copy. The caller's handler
    // still receives every status, and this report's own handler is left unchanged.
    BandedReport copy = *this;
    copy.setStatusHandler([&](const QString& status) {
        if (m_status)
            m_status(status);
        progress.setLabelText(status);
    });
    const ReportDocument doc = copy.layout();
    progress.close();
    const PageSource pages = doc.pageSource();

    switch (destination) {
    case Destination::Preview:
        // The preview is kept in a QPointer and the call returns at once, without waiting for the
        // window to close.
        m_preview = new PagePreview(previewTitle(m_title), pages, parent);
        m_preview->show();
        return true;
    case Destination::Printer: {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(m_title);
        // The dialog opens with all pages selected.
        printer.setFromTo(1, pages.count);
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        return printPages(pages, printer, parent);
    }
    case Destination::File: {
        QString path = pdfPath;
        // The name is asked for only when none was given, and cancelling that dialog returns
        // false.
        if (path.isEmpty())
            path = shell::Dialogs::instance().saveFileName(parent, QStringLiteral("Salvar como"),
                                                           m_title + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return false;
        if (!writePdf(pages, path, m_title)) {
            shell::Dialogs::instance().message(parent, QStringLiteral("Não foi possível gravar \"%1\".").arg(path),
                                               m_title, shell::Icon::Error);
            return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace reports
