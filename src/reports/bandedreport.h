#pragma once
#include "reports/band.h"
#include "reports/pagepreview.h"
#include "reports/reportdocument.h"

#include <QHash>
#include <QPageLayout>
#include <QPointer>

class QAbstractItemModel;
class QWidget;

namespace reports {


// A listing laid out in bands: title and column headings (each on the first page or on
// every page), one detail band per row, optional sub-lists, and a closing band printed once
// after the last row. It reads the rows handed to it; it runs no SQL.
class BandedReport {
public:
    enum class Paper { A4, Letter };
    enum class Destination { Preview, Printer, File };

    // A further list printed after the main rows (e.g. the components and the labour of a
    // technical report), with its own heading and footer.
    struct Section {
        Band heading;
        Band detail;
        QList<Row> rows;
        Band footer;
    };

    explicit BandedReport(const QString& title);

    const QString& title() const { return m_title; }
    void setPage(Paper paper, QPageLayout::Orientation orientation = QPageLayout::Portrait);
    void setMargins(double mm) { m_margin = mm; }
    QSizeF paperSize() const; // mm
    double printableWidth() const;

    void setTitleBand(const Band& band) { m_titleBand = band; }
    void setHeaderBand(const Band& band) { m_header = band; }
    void setDetailBand(const Band& band) { m_detail = band; }
    void setClosingBand(const Band& band) { m_closing = band; }
    void addSection(const Section& section) { m_sections << section; }

    void setRows(const QList<Row>& rows) { m_rows = rows; }
    // Rows of a model, keyed by its horizontal header texts (a query model's column names).
    void setRows(const QAbstractItemModel& model);
    // Values the bands outside the list read: the one-row totals view, the report's own record.
    void setReportRow(const Row& row) { m_reportRow = row; }
    void setParameter(const QString& name, const QString& value) { m_parameters.insert(name, value); }
    // Receives "Generating page %p" while the report is laid out.
    void setStatusHandler(std::function<void(const QString&)> handler) { m_status = std::move(handler); }

    ReportDocument layout() const;

    // Asks "Output Options" and produces the report there; false when cancelled or failed.
    bool execute(QWidget* parent = nullptr);
    // Straight to a destination; File asks for the name unless one is given.
    bool run(Destination destination, QWidget* parent = nullptr, const QString& pdfPath = {});
    PagePreview* preview() const { return m_preview; }

private:
    QString m_title;
    Paper m_paper = Paper::A4;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    double m_margin = 10;
    Band m_titleBand{QStringLiteral("title")};
    Band m_header{QStringLiteral("header")};
    Band m_detail{QStringLiteral("detail")};
    Band m_closing{QStringLiteral("closing")};
    QList<Section> m_sections;
    QList<Row> m_rows;
    Row m_reportRow;
    QHash<QString, QString> m_parameters;
    std::function<void(const QString&)> m_status;
    QPointer<PagePreview> m_preview;
};

} // namespace reports
