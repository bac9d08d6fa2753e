/*
 * Checks the banded report engine. A report is assembled from named bands (title, header, detail,
 * closing and optional sections), then fed detail rows and one report-level row. layout() turns
 * all of this into a ReportDocument of bands and text elements placed per page, which the tests
 * query by band name, by page and by text. Pagination, repeat rules, number masks, paper sizes,
 * font substitution, wrapping, the preview and the output-options dialog are each exercised. Two
 * tests write sample PDF and PNG files to the samples directory. Dialogs are scripted per test, so
 * save prompts return file names queued in advance.
 */
#include "reports/bandedreport.h"
#include "reports/formatacao.h"
#include "reports/outputoptions.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace reports;
using testsupport::ScriptedDialogs;

namespace {

// Shared font specs; a third field of true makes the font bold, and leaving it out makes it
// regular.
const FontSpec kTitle{QStringLiteral("MS Sans Serif"), 12, true};
const FontSpec kHeading{QStringLiteral("MS Sans Serif"), 10, true};
const FontSpec kData{QStringLiteral("MS Sans Serif"), 10};

// Builds rows numbered from 1. vlliq is i*100 plus fifty cents as text, so row 12 carries 1200.50,
// which the listing's mask prints as 1.200,50.
QList<Row> clients(int count)
{
    QList<Row> rows;
    for (int i = 1; i <= count; ++i)
        rows << Row{{"codcli", i}, {"cliente", QStringLiteral("CLIENTE %1").arg(i)},
                    {"vlliq", QStringLiteral("%1.50").arg(i * 100)}, {"historico", QStringLiteral("parcela %1").arg(i)}};
    return rows;
}

// Title with page text on every page, headings on the first page only, 10 mm rows:
// 25 rows fit on page 1, 26 on the next ones.
BandedReport listing(const QList<Row>& rows)
{
    // Column widths 20/60/20 are given against the printable width. The last column is right
    // aligned, so amounts end at the right margin.
    BandedReport report(QStringLiteral("Relatório de Vendas por Clientes"));
    const double w = report.printableWidth();
    const ColumnLayout cols(w, {20, 60, 20}, {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight});
    // The title band repeats on every page and carries the page text, which is rendered as "Página
    // n de m".
    report.setTitleBand(Band(QStringLiteral("title"), Repeat::EveryPage)
                            .text(0, 0, w, report.title(), kTitle, Qt::AlignHCenter)
                            .pageText(0, 8, w, FontSpec{QStringLiteral("MS Sans Serif"), 8})
                            .setHeight(15));
    // Headings and their rule are placed on page 1 only, which is why a later page holds 26 rows
    // instead of 25.
    report.setHeaderBand(Band(QStringLiteral("header"), Repeat::FirstPage)
                             .headings(cols, 0, {"Código", "Cliente", "Valor"}, kHeading)
                             .rule(6)
                             .setHeight(10));
    // Each detail row holds two lines in its 10 mm. The three columns sit at the top, and 5 mm
    // lower the history label and its value start under the Cliente column.
    report.setDetailBand(Band(QStringLiteral("detail"))
                             .fields(cols, 0, {Band::column("codcli"), Band::column("cliente"),
                                               Band::masked("vlliq", "#,##0.00")}, kData)
                             .text(cols.x(1), 5, 20, "Histórico:", FontSpec{QStringLiteral("MS Sans Serif"), 8, true})
                             .field(cols.x(1) + 20, 5, 60, "historico", FontSpec{QStringLiteral("MS Sans Serif"), 8})
                             .setHeight(10));
    // The closing band reads total from the report row given below, not from the detail rows, so
    // its value is fixed at 1830.00 whatever the rows hold.
    report.setClosingBand(Band(QStringLiteral("closing"))
                              .rule(0)
                              .text(0, 1, 30, "Total:", kHeading)
                              .field(cols.x(2), 1, cols.width(2), Band::masked("total", "#,##0.00"), kHeading, Qt::AlignRight)
                              .setHeight(8));
    report.setRows(rows);
    // The report row feeds fields outside the detail band, here the closing total.
    report.setReportRow(Row{{"total", "1830.00"}});
    return report;
}

// Collects the page of each placement of a band, in placement order, so a repeating band yields
// one entry per page it was placed on.
QList<int> pagesOf(const ReportDocument& doc, const QString& band)
{
    QList<int> pages;
    for (const PlacedBand& b : doc.bandsNamed(band))
        pages << b.page;
    return pages;
}

} // namespace

class TestBandedReport : public QObject {
    Q_OBJECT
    ScriptedDialogs* m_dialogs = nullptr;

private slots:
    void init() { m_dialogs = ScriptedDialogs::install(); }

    void threePages()
    {
        // With 60 rows, page 1 takes 25, page 2 takes 26 (rows 26 to 51) and page 3 takes the
        // remaining 9, giving three pages.
        BandedReport report = listing(clients(60));
        QStringList statuses;
        // The handler receives one status message as each page is generated.
        report.setStatusHandler([&](const QString& s) { statuses << s; });
        const ReportDocument doc = report.layout();

        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(statuses, (QStringList{"Gerando a página 1", "Gerando a página 2", "Gerando a página 3"}));
        QCOMPARE(pagesOf(doc, "title"), (QList<int>{1, 2, 3}));
        QCOMPARE(pagesOf(doc, "header"), QList<int>{1});
        QCOMPARE(pagesOf(doc, "closing"), QList<int>{3});
        QCOMPARE(doc.bandsNamed("detail").size(), 60);
        QCOMPARE(doc.bandsNamed("detail")[25].page, 2); // the 26th row opens page 2
        QVERIFY(doc.findText(2, "Página 2 de 3"));
        QVERIFY(doc.findText(3, "Página 3 de 3"));
        // No headings on page 2, because the header band is first-page only.
        QVERIFY(!doc.findText(2, "Código"));

        // Bands follow each other down the page; the closing band comes after the last row.
        const QList<PlacedBand> last = doc.bandsOn(3);
        QCOMPARE(last.first().name, QStringLiteral("title"));
        QCOMPARE(last.last().name, QStringLiteral("closing"));
        // The band just before the closing one is the 60th row (index 59), and the closing band
        // starts exactly at that row's bottom edge.
        const PlacedBand& lastRow = last[last.size() - 2];
        QCOMPARE(lastRow.row, 59);
        QCOMPARE(last.last().top, lastRow.top + lastRow.height);
        // No band on any page goes past the paper height less 10 mm; the 1e-6 absorbs
        // floating-point error in the summed tops.
        for (int p = 1; p <= 3; ++p)
            for (const PlacedBand& b : doc.bandsOn(p))
                QVERIFY(b.top + b.height <= doc.paper.height() - 10 + 1e-6);

        // Amounts in the pt-BR form at the right margin; the second line of a row below the first.
        const PlacedElement* amount = doc.findText(1, "1.200,50");
        QVERIFY(amount);
        QCOMPARE(amount->align, Qt::AlignRight);
        // The amount from row 12 ends at the paper width less 10 mm, the right edge of the last
        // column.
        QCOMPARE(amount->rect.right(), doc.paper.width() - 10);
        const PlacedElement* historico = doc.findText(1, "parcela 12");
        // The history line of the same row is placed below its amount line.
        QVERIFY(historico->rect.top() > amount->rect.top());
        QVERIFY(doc.findText(3, "1.830,00"));
        // "Total:" appears exactly once on the last page, so the closing band is placed a single
        // time.
        QCOMPARE(doc.texts(3).count("Total:"), 1);
    }

    void emptyListPrintsTitleAndHeaderOnly()
    {
        // With no rows there is still one page. Title and header are placed, while detail and
        // closing are not.
        const ReportDocument doc = listing({}).layout();
        QCOMPARE(doc.pageCount(), 1);
        QStringList names;
        for (const PlacedBand& b : doc.bands)
            names << b.name;
        QCOMPARE(names, (QStringList{"title", "header"}));
        QVERIFY(doc.findText(1, "Página 1 de 1"));
    }

    void paperAndFonts()
    {
        BandedReport report(QStringLiteral("Relação de Aniversariantes"));
        // Sizes are reported in millimetres, with width and height swapped for landscape.
        report.setPage(BandedReport::Paper::Letter, QPageLayout::Landscape);
        QCOMPARE(report.paperSize(), QSizeF(279.4, 215.9));
        report.setPage(BandedReport::Paper::A4, QPageLayout::Landscape);
        QCOMPARE(report.paperSize(), QSizeF(297, 210));
        // Legacy family names are substituted before the QFont is built, so QFontInfo reports the
        // substitute family that actually resolved.
        QCOMPARE(substituteFamily("Arial"), QStringLiteral("Liberation Sans"));
        QCOMPARE(substituteFamily("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(toQFont(FontSpec{"Arial", 10})).family(), QStringLiteral("Liberation Sans"));
    }

    void rowsFromAModelAndParameters()
    {
        // Rows can come from an item model. Each horizontal header label becomes a row key, so
        // field names must match the model's column titles.
        QStandardItemModel model(2, 2);
        model.setHorizontalHeaderLabels({"codfunc", "nome"});
        model.setData(model.index(0, 0), 7);
        model.setData(model.index(0, 1), "ANA");
        model.setData(model.index(1, 0), 9);
        model.setData(model.index(1, 1), "BRUNO");
        BandedReport report(QStringLiteral("Relação de Pendências"));
        report.setTitleBand(Band("title").parameter(0, 0, 100, "periodo"));
        report.setDetailBand(Band("detail").field(0, 0, 20, "codfunc").field(20, 0, 50, "nome"));
        report.setRows(model);
        // The parameter is set after the band that refers to it, so its value is looked up when
        // layout runs.
        report.setParameter("periodo", "01/05/2025 a 31/05/2025");
        // texts(1) lists page 1's text in placement order: the title parameter first, then each
        // row's fields from left to right.
        QCOMPARE(report.layout().texts(1), (QStringList{"01/05/2025 a 31/05/2025", "7", "ANA", "9", "BRUNO"}));
    }

    // A long opinion wraps and pushes what follows down; sub-lists print after the main rows.
    void wrappingAndSubLists()
    {
        BandedReport report(QStringLiteral("Orçamento / Laudo Técnico"));
        // A Section holds a heading band, a per-row band, its rows and a trailing band, in that
        // order. The default Band used here as the trailing band places nothing, as the name list
        // below shows.
        BandedReport::Section parts{Band("partsHeading").text(0, 0, 100, "Componente Danificados"),
                                    Band("part").field(0, 0, 100, "descricao"),
                                    {Row{{"descricao", "FONTE"}}, Row{{"descricao", "TELA"}}}, Band()};
        report.addSection(parts);
        // Wrapped at 60 mm, the repeated opinion needs many lines.
        report.setClosingBand(Band("closing").wrappedField(0, 0, 60, Band::column("parecertec"), kData).rule(2));
        report.setReportRow(Row{{"parecertec", QString("queima por sobretensão na rede ").repeated(20)}});
        const ReportDocument doc = report.layout();
        QStringList names;
        for (const PlacedBand& b : doc.bands)
            names << b.name;
        // No title or header was set, so none is placed. The section's heading and rows come
        // before the closing band.
        QCOMPARE(names, (QStringList{"partsHeading", "part", "part", "closing"}));
        const PlacedBand closing = doc.bandsNamed("closing").first();
        QVERIFY(closing.height > 20); // many lines at 60 mm
        const PlacedElement* opinion = doc.findText(1, QString("queima por sobretensão na rede ").repeated(20));
        QVERIFY(opinion->wrap);
        // The wrapped element's height equals the closing band's height, so the band grew to fit
        // its text.
        QCOMPARE(opinion->rect.height(), closing.height);
    }

    void outputs()
    {
        // The temporary directory and the PDF written into it are removed when the test ends.
        QTemporaryDir dir;
        BandedReport report = listing(clients(30));
        // run with Preview leaves the preview window open and reachable through preview().
        QVERIFY(report.run(BandedReport::Destination::Preview));
        QPointer<PagePreview> preview = report.preview();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(preview->windowTitle(), QStringLiteral("Relatório de Vendas por Clientes"));
        // Thirty rows make two pages: 25 on the first and 5 on the second.
        QCOMPARE(preview->zoom(), 100);
        QCOMPARE(preview->pageCount(), 2);
        // the PDF saved from the preview is named after the report
        m_dialogs->fileNames << dir.filePath("preview.pdf");
        // Each save prompt consumes the next queued file name. The prompt's suggested name,
        // recorded as the dialog's text, is the report title plus .pdf.
        QVERIFY(preview->savePdf());
        QCOMPARE(m_dialogs->last().kind, QStringLiteral("save"));
        QCOMPARE(m_dialogs->last().text, QStringLiteral("Relatório de Vendas por Clientes.pdf"));
        preview->close();

        // "Opções de Saída" -> File -> the save prompt -> a PDF.
        m_dialogs->fileNames << dir.filePath("vendas.pdf");
        // execute() shows the modal options dialog and blocks in its own event loop. The
        // zero-delay timer fires inside that loop, finds the dialog as the active modal widget,
        // picks File and accepts.
        QTimer::singleShot(0, this, [] {
            auto* options = qobject_cast<OutputOptions*>(QApplication::activeModalWidget());
            QVERIFY(options);
            QCOMPARE(options->windowTitle(), QStringLiteral("Opções de Saída"));
            options->setDestination(BandedReport::Destination::File);
            options->accept();
        });
        // Choosing File leads to the scripted save prompt, and a PDF is written there, checked by
        // its header bytes.
        QVERIFY(report.execute());
        QCOMPARE(m_dialogs->last().kind, QStringLiteral("save"));
        QFile pdf(dir.filePath("vendas.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");

        // Closing the options dialog without accepting makes execute() return false.
        QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(!report.execute());
    }

    // Samples for people to look at in the build folder: a listing and a technical report.
    void writesSamples()
    {
        // The samples directory comes from the build as a macro and is created if absent.
        QDir().mkpath(MORVEK_SAMPLES_DIR);
        BandedReport report = listing(clients(60));
        QVERIFY(report.run(BandedReport::Destination::File, nullptr, MORVEK_SAMPLES_DIR "/banded-listing.pdf"));
        // Also renders one page of the listing at zoom 100 to a PNG beside the PDF.
        QVERIFY(renderPage(report.layout().pageSource(), 1, 100).save(MORVEK_SAMPLES_DIR "/banded-listing.png"));

        // Second sample: no detail rows at all. The header, two sections and the closing are
        // filled from the report row and the section rows.
        BandedReport laudo(QStringLiteral("Orçamento / Laudo Técnico"));
        const double w = laudo.printableWidth();
        const FontSpec arial{"Arial", 10};
        const FontSpec arialBold{"Arial", 10, true};
        laudo.setTitleBand(Band("title").text(0, 0, w, laudo.title(), FontSpec{"Arial", 14, true}, Qt::AlignHCenter).setHeight(12));
        // Boxed fields take a rectangle in millimetres. They are 11 mm tall, with the second and
        // third rows split into halves of the printable width.
        laudo.setHeaderBand(Band("header")
                                .boxedField(QRectF(0, 0, w, 11), "Nome do Segurado", Band::column("cliente"), arial)
                                .boxedField(QRectF(0, 11, w / 2, 11), "Equipamento Sinistrado", Band::column("equipamento"), arial)
                                .boxedField(QRectF(w / 2, 11, w / 2, 11), "Marca", Band::column("marca"), arial)
                                .boxedField(QRectF(0, 22, w / 2, 11), "Modelo", Band::column("modelo"), arial)
                                .boxedField(QRectF(w / 2, 22, w / 2, 11), "Número de Série", Band::column("numserie"), arial)
                                .setHeight(37));
        const ColumnLayout cols(w, {80, 20}, {Qt::AlignLeft, Qt::AlignRight});
        // Builds one list section: headings with a rule, one item band per row and a 4 mm blank
        // band after the list.
        auto list = [&](const QString& title, const QList<Row>& rows) {
            return BandedReport::Section{Band("heading").headings(cols, 0, {title, "Valor R$"}, arialBold).rule(5.5),
                                         Band("item").fields(cols, 0.5, {Band::column("descricao"), Band::masked("total", "R$ #,##0.00")}, arial),
                                         rows, Band().setHeight(4)};
        };
        laudo.addSection(list("Componente Danificados", {Row{{"descricao", "PLACA PRINCIPAL"}, {"total", "100.00"}}}));
        laudo.addSection(list("Mão de Obra", {Row{{"descricao", "SUBSTITUIÇÃO DA PLACA"}, {"total", "50.00"}}}));
        Band closing("closing");
        // The total and its value line up with the item columns, and the opinion below wraps
        // across the full width.
        closing.text(cols.x(0), 0, cols.width(0), "Total", arialBold, Qt::AlignRight)
            .field(cols.x(1), 0, cols.width(1), Band::masked("valor", "R$ #,##0.00"), arialBold, Qt::AlignRight)
            .text(0, 8, w, "Parecer Técnico sobre os danos constatados (Causa e Consequência)", arialBold)
            .wrappedField(0, 14, w, Band::column("parecertec"), arial);
        laudo.setClosingBand(closing);
        laudo.setReportRow(Row{{"cliente", "JOSÉ DA SILVA"}, {"equipamento", "TELEVISOR"}, {"marca", "MARCA X"},
                               {"modelo", "TV-42"}, {"numserie", "SN123456"}, {"valor", "150.00"},
                               {"parecertec", "Descarga atmosférica danificou a fonte e a placa principal. " + QString("Componentes com sinais de queima. ").repeated(6)}});
        QVERIFY(laudo.run(BandedReport::Destination::File, nullptr, MORVEK_SAMPLES_DIR "/banded-laudo.pdf"));
        QVERIFY(renderPage(laudo.layout().pageSource(), 0, 100).save(MORVEK_SAMPLES_DIR "/banded-laudo.png"));
    }
};

QTEST_MAIN(TestBandedReport)
#include "test_bandedreport.moc"
