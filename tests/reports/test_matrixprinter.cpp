/*
 * Tests the dot-matrix printing layer. A MatrixPrinter is opened, written to at line and column
 * positions on the grid set by a MatrixSetup, and then closed, which builds a MatrixDocument of
 * pages of styled text items. That document can be read back as text, encoded to printer bytes by
 * EscPEncoder, shown in MatrixPreview, or written out as PDF, PNG and raw files. Printing, newPage
 * and close need a prior open, and misuse is reported through one error dialog. Most tests set the
 * output to None so close only builds the document; left unset, close opens the preview.
 */
#include "reports/escpencoder.h"
#include "reports/matrixpainter.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "reports/rawprintjob.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace reports;
using testsupport::ScriptedDialogs;

// Registering these types lets QFETCH carry styles and printer actions as data columns.
Q_DECLARE_METATYPE(reports::MatrixStyle)
Q_DECLARE_METATYPE(std::function<void(reports::MatrixPrinter&)>)

namespace {
using Action = std::function<void(MatrixPrinter&)>;

// A grid of 4 lines by 20 columns at 6 lines per inch and 12 cpi, small enough to compare whole
// pages.
MatrixSetup smallSetup()
{
    MatrixSetup s;
    s.lines = 4;
    s.columns = 20;
    s.linesPerInch = 6;
    s.pitch = 12;
    s.previewCaption = QStringLiteral("Teste");
    s.title = QStringLiteral("Teste");
    return s;
}
} // namespace

class TestMatrixPrinter : public QObject {
    Q_OBJECT
    ScriptedDialogs* m_dialogs = nullptr;

private slots:
    void init() { m_dialogs = ScriptedDialogs::install(); }

    void textAtPositionWithStyle_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<MatrixStyle>("style");
        QTest::newRow("plain") << 44 << 10 << "1ª VIA CLIENTE" << MatrixStyle{};
        QTest::newRow("bold 12") << 1 << 1 << "ASSISTÊNCIA" << MatrixStyle{.bold = true, .pitch = Pitch::P12};
        QTest::newRow("expanded blue") << 2 << 30 << "LOJA" << MatrixStyle{.bold = true, .pitch = Pitch::Expanded, .color = MatrixColor::Blue};
        QTest::newRow("italic underline red 17") << 89 << 90 << "FIM"
                                                 << MatrixStyle{.italic = true, .underline = true, .pitch = Pitch::P17, .color = MatrixColor::Red};
    }
    void textAtPositionWithStyle()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(MatrixStyle, style);
        // The OS form setup gives pages of 89 lines of 96 columns, as the page checks below
        // confirm.
        MatrixPrinter printer(MatrixSetup::impressaoOS());
        printer.setOutput(MatrixPrinter::Output::None);
        printer.open();
        QVERIFY(printer.print(line, column, text, style));
        printer.close();
        const MatrixDocument& doc = printer.document();
        // The text sits at its position and the column just before it is blank. When the text
        // starts at column 1 there is no such column, so the read is empty.
        QCOMPARE(doc.textAt(1, line, column, int(text.size())), text);
        QCOMPARE(doc.textAt(1, line, column - 1, 1), column > 1 ? QStringLiteral(" ") : QString());
        const MatrixItem* item = doc.textItemAt(1, line, column);
        QVERIFY(item);
        // The item keeps the exact style it was printed with.
        QVERIFY(item->style == style);
        const QStringList page = doc.pageLines(1);
        QCOMPARE(page.size(), 89);
        QCOMPARE(page[line - 1].size(), 96);
    }

    // Where each placing operation puts its first character, and what it writes.
    void masksAndAlignment_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // printNumber pads the formatted amount on the left to the mask's length. '##,##0.00' is
        // nine characters, so 1.234,56 gains one blank and 0,05 gains five.
        QTest::newRow("amount padded to the mask") << Action([](MatrixPrinter& p) {
            p.printNumber(1, 87, "##,##0.00", Decimal::fromText("1234.56").value());
        }) << 87 << " 1.234,56";
        QTest::newRow("small amount") << Action([](MatrixPrinter& p) {
            p.printNumber(1, 65, "##,##0.00", Decimal::fromCents(5));
        }) << 65 << "     0,05";
        // The integer overload pads 4711 with zeros to the eight-digit mask.
        QTest::newRow("OS number") << Action([](MatrixPrinter& p) { p.printNumber(1, 3, "00000000", 4711); })
                                   << 3 << "00004711";
        // printRight puts the last character at the given column: 16 characters ending at 96 start
        // at 81.
        QTest::newRow("ends at 96") << Action([](MatrixPrinter& p) {
            p.printRight(1, 96, "EMITIDO POR: ANA", MatrixStyle{.bold = true});
        }) << 81 << "EMITIDO POR: ANA";
        QTest::newRow("ends at 84") << Action([](MatrixPrinter& p) { p.printRight(1, 84, "2"); }) << 84 << "2";
        // printCentred starts at centre minus half the length, rounded down: 15 characters on 48
        // start at 41.
        QTest::newRow("centred, odd length") << Action([](MatrixPrinter& p) { p.printCentred(1, 48, "2ª VIA EMPRESA!"); })
                                             << 41 << "2ª VIA EMPRESA!";
        // Six characters centred on 65 start at 62.
        QTest::newRow("centred, even length") << Action([](MatrixPrinter& p) { p.printCentred(1, 65, "NUMERO"); })
                                              << 62 << "NUMERO";
        // Double width: four characters take eight columns.
        QTest::newRow("centred, expanded") << Action([](MatrixPrinter& p) {
            // Centring eight columns on 50 starts the text at 46.
            p.printCentred(1, 50, "LOJA", MatrixStyle{.pitch = Pitch::Expanded});
        }) << 46 << "LOJA";
        // 17 characters at 17 cpi take 12 columns of the 12 cpi grid.
        QTest::newRow("ends at 96, pitch 17") << Action([](MatrixPrinter& p) {
            // At 17 cpi, 17 characters take 12 columns of the 12 cpi grid, so ending at 96 puts
            // the start at 85.
            p.printRight(1, 96, "ABCDEFGHIJKLMNOPQ", MatrixStyle{.pitch = Pitch::P17});
        }) << 85 << "ABCDEFGHIJ";
    }
    void masksAndAlignment()
    {
        QFETCH(Action, action);
        QFETCH(int, column);
        QFETCH(QString, text);
        MatrixPrinter printer(MatrixSetup::impressaoOS());
        printer.setOutput(MatrixPrinter::Output::None);
        printer.open();
        action(printer);
        printer.close();
        // An item must start exactly at the expected column, and no error dialog may appear.
        QVERIFY(printer.document().textItemAt(1, 1, column));
        QCOMPARE(printer.document().textAt(1, 1, column, int(text.size())), text);
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    // A field stops one blank before the next field's column, counted in its own pitch.
    void fieldsStopBeforeTheirNeighbour_data()
    {
        // kept is how many of the 120 characters the field holds. It stops one blank before column
        // next, or at the page edge when next is 0.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("kept");
        // From 14 up to 70, one blank is left, giving columns 14 to 68: 55 characters.
        QTest::newRow("grid pitch") << 14 << 70 << int(Pitch::Default) << 55;
        // Columns 1 to 38 are 38 grid columns at 12 cpi; at 17 cpi they hold 38 × 17 / 12 ≈ 53.8,
        // kept as 53.
        QTest::newRow("pitch 17 holds more") << 1 << 40 << int(Pitch::P17) << 53;
        // Columns 1 to 10 hold only 5 double-width characters.
        QTest::newRow("expanded holds half") << 1 << 12 << int(Pitch::Expanded) << 5;
        // At the edge no blank is kept: columns 83 to 96 are 14 characters.
        QTest::newRow("to the page's edge") << 83 << 0 << int(Pitch::Default) << 14;
    }
    void fieldsStopBeforeTheirNeighbour()
    {
        QFETCH(int, column);
        QFETCH(int, next);
        QFETCH(int, pitch);
        QFETCH(int, kept);
        MatrixPrinter printer(MatrixSetup::impressaoOS());
        printer.setOutput(MatrixPrinter::Output::None);
        printer.open();
        MatrixStyle style;
        style.pitch = Pitch(pitch);
        printer.printField(1, column, next, QString(120, u'X'), style);
        printer.close();
        QCOMPARE(printer.document().textItemAt(1, 1, column)->text.size(), kept);
    }

    // Words are never cut and the text's own spacing stays within a line.
    void wrapBreaksBetweenWords()
    {
        // Lines hold at most 12 characters and break at spaces. "R$ 1,00  (um" is exactly 12 and
        // keeps its double space.
        QCOMPARE(matrixWrap(QStringLiteral("R$ 1,00  (um real e dez centavos)"), 12),
                 (QStringList{QStringLiteral("R$ 1,00  (um"), QStringLiteral("real e dez"), QStringLiteral("centavos)")}));
        QCOMPARE(matrixWrap(QStringLiteral("curto"), 12), QStringList{QStringLiteral("curto")});
        // A run with no space that is longer than the width is split into pieces of exactly the
        // width.
        QCOMPARE(matrixWrap(QStringLiteral("abcdefghijklmno xy"), 6),
                 (QStringList{QStringLiteral("abcdef"), QStringLiteral("ghijkl"), QStringLiteral("mno xy")}));
    }

    void rulesAndBoxes()
    {
        MatrixPrinter printer(smallSetup());
        printer.setOutput(MatrixPrinter::Output::None);
        printer.open();
        printer.doubleRule(1, 1, 20, MatrixColor::Blue);
        // box takes top line, left column, bottom line and right column. Corners become '+', the
        // top and bottom become '=' and the sides become '|'.
        printer.box(2, 3, 4, 10);
        // "OS 7" centred on column 7 starts at 5, inside the box's sides at 3 and 10.
        printer.printCentred(3, 7, "OS 7", MatrixStyle{.bold = true});
        printer.close();
        QCOMPARE(printer.document().pageLines(1),
                 QStringList({"====================", "  +======+          ", "  | OS 7 |          ",
                              "  +======+          "}));
    }

    // The printer never breaks pages itself; the window counts lines, prints its header
    // in the new-page event and its footer in the before-new-page event.
    void newPageEvents()
    {
        // This setup's page has 33 lines, as the page-length check below shows.
        MatrixPrinter printer(MatrixSetup::orcamentoRecibo());
        printer.setOutput(MatrixPrinter::Output::None);
        QStringList events;
        connect(&printer, &MatrixPrinter::newPageEvent, this, [&](int page) {
            events << QStringLiteral("new %1").arg(page);
            printer.print(1, 1, QStringLiteral("CABEÇALHO %1").arg(page));
        });
        connect(&printer, &MatrixPrinter::beforeNewPageEvent, this, [&](int page) {
            events << QStringLiteral("before %1").arg(page);
            printer.print(33, 1, QStringLiteral("RODAPÉ %1").arg(page));
        });
        printer.open();
        // open fires the new-page event for page 1 at once, so the header is in place before any
        // line.
        QCOMPARE(events, QStringList{"new 1"});
        for (int line = 2; line <= 40; ++line)
            printer.print(line, 5, QStringLiteral("linha %1").arg(line));
        QCOMPARE(printer.currentPage(), 1);
        printer.newPage();
        printer.print(2, 5, QStringLiteral("continua"));
        printer.close();
        // newPage fired the footer of page 1 and then the header of page 2. close fired nothing
        // more, so the last page gets no before-new-page event.
        QCOMPARE(events, (QStringList{"new 1", "before 1", "new 2"}));

        const MatrixDocument& doc = printer.document();
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.textAt(1, 1, 1, 11), QStringLiteral("CABEÇALHO 1"));
        QCOMPARE(doc.textAt(1, 32, 5, 8), QStringLiteral("linha 32"));
        // The footer was printed over line 33's own text, later, so it wins.
        QCOMPARE(doc.textAt(1, 33, 1, 8), QStringLiteral("RODAPÉ 1"));
        QCOMPARE(doc.pageLines(1).size(), 33); // lines 34 to 40 are kept off the paper
        QCOMPARE(doc.textAt(2, 1, 1, 11), QStringLiteral("CABEÇALHO 2"));
        QCOMPARE(doc.textAt(2, 2, 5, 8), QStringLiteral("continua"));

        // A second printout starts over at page 1.
        events.clear();
        // A second open starts a fresh document, and only the first new-page event fires again.
        printer.open();
        printer.close();
        QCOMPARE(events, QStringList{"new 1"});
        QCOMPARE(printer.document().pageCount(), 1);
    }

    void refusals_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("message");
        // Each kind of misuse has its own numbered message naming the operation.
        QTest::newRow("open twice") << Action([](MatrixPrinter& p) { p.open(); p.open(); })
                                    << "Erro #01 - (ABRIR) Relatório já foi aberto...";
        QTest::newRow("print before open") << Action([](MatrixPrinter& p) { p.print(1, 1, "x"); })
                                           << "Erro #02 - (IMPRIMIR) Relatório não foi aberto...";
        QTest::newRow("close before open") << Action([](MatrixPrinter& p) { p.close(); })
                                           << "Erro #03 - (FECHAR) Relatório não foi aberto...";
        QTest::newRow("new page before open") << Action([](MatrixPrinter& p) { p.newPage(); })
                                              << "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...";
        QTest::newRow("close twice") << Action([](MatrixPrinter& p) { p.open(); p.close(); p.close(); })
                                     << "Erro #03 - (FECHAR) Relatório não foi aberto...";
        QTest::newRow("line 0") << Action([](MatrixPrinter& p) { p.open(); p.print(0, 1, "x"); })
                                << "Erro #05 - (IMPRIMIR) Posição inválida: linha 0, coluna 1...";
        QTest::newRow("line 1000") << Action([](MatrixPrinter& p) { p.open(); p.print(1000, 1, "x"); })
                                   << "Erro #05 - (IMPRIMIR) Posição inválida: linha 1000, coluna 1...";
        QTest::newRow("column 0") << Action([](MatrixPrinter& p) { p.open(); p.printNumber(5, 0, "00", 1); })
                                  << "Erro #05 - (IMPRIMIR) Posição inválida: linha 5, coluna 0...";
        // Column 97 lies past the 96-column grid; the same check applies to the end column of a
        // rule.
        QTest::newRow("column 97") << Action([](MatrixPrinter& p) { p.open(); p.printRight(5, 97, "x"); })
                                   << "Erro #05 - (IMPRIMIR) Posição inválida: linha 5, coluna 97...";
        QTest::newRow("rule past the edge") << Action([](MatrixPrinter& p) { p.open(); p.doubleRule(45, 1, 97); })
                                            << "Erro #05 - (LINHA) Posição inválida: linha 45, coluna 97...";
    }
    void refusals()
    {
        QFETCH(Action, action);
        QFETCH(QString, message);
        MatrixPrinter printer(MatrixSetup::impressaoOS());
        printer.setOutput(MatrixPrinter::Output::None);
        // Each bad call shows exactly one error dialog, captioned for the OS form, and leaves
        // every page empty.
        action(printer);
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->last().text, message);
        QCOMPARE(m_dialogs->last().caption, QStringLiteral("Impressão de OS"));
        QCOMPARE(m_dialogs->last().icon, shell::Icon::Error);
        for (const MatrixPage& page : printer.document().pages)
            QVERIFY(page.items.isEmpty());
    }

    void lineBelowThePageIsKeptNotDrawn()
    {
        MatrixPrinter printer(smallSetup());
        printer.setOutput(MatrixPrinter::Output::None);
        printer.open();
        // A line below the page is accepted without a dialog and stored as an item, but it is not
        // drawn, so the plain text holds none of it.
        QVERIFY(printer.print(999, 1, "x"));
        printer.close();
        QVERIFY(m_dialogs->shown.isEmpty());
        QCOMPARE(printer.document().pages[0].items.size(), 1);
        QCOMPARE(printer.document().plainText(), QStringLiteral("\n"));
    }

    void escPBytes()
    {
        MatrixPrinter printer(smallSetup());
        printer.setOutput(MatrixPrinter::Output::None);
        printer.open();
        printer.print(1, 1, "ORÇAMENTO", MatrixStyle{.bold = true});
        printer.printRight(1, 20, "Nº 7");
        printer.print(3, 3, "ok", MatrixStyle{.pitch = Pitch::P17});
        printer.print(3, 10, "fim");
        printer.close();

        // The expected bytes are built in the encoder's order. A document prefix comes first. Each
        // item then brings reset and pitch sequences, its style sequence and its text, with blanks
        // to reach its column. A line end follows each printed line, and a form feed closes the
        // page.
        const QByteArray reset = QByteArray::fromHex("1b50 1214 1b35 1b46 1b2d30");
        const QByteArray pica = QByteArray::fromHex("121b4d");
        QByteArray expected = QByteArray::fromHex("1b40 1b32 1b4304");
        expected += reset + pica + QByteArray::fromHex("1b45") + "ORCAMENTO"; // bold
        // "Nº 7" ends at 20 and so starts at 17. After ORÇAMENTO ends at 9, seven blanks fill
        // columns 10 to 16.
        expected += reset + pica + "       " + "No 7\r\n";                  // back to plain to move on
        expected += "\r\n";
        // "ok" starts at column 3, so two blanks come before it.
        expected += reset + pica + "  " + reset + QByteArray::fromHex("1b50 1b0f") + "ok";
        expected += QByteArray::fromHex("1b24 2d00"); // column 10 after condensed text: 45/60 inch
        expected += reset + pica + "fim\r\n";
        expected += "\f";
        QCOMPARE(EscPEncoder::encode(printer.document()).toHex(' '), expected.toHex(' '));
    }

    void transliteration()
    {
        // Accented letters become their bare letters and ordinal indicators become a and o. A
        // character with no such form becomes '?'.
        QCOMPARE(EscPEncoder::transliterate(QStringLiteral("ÁÉÍÓÚ àâãç ÇÕÜ ª º €")),
                 QByteArray("AEIOU aaac COU a o ?"));
    }

    // The preview opens on close, offscreen, with its caption, at 100%, and saves what it shows.
    void previewSavesPdfAndText()
    {
        QTemporaryDir dir;
        MatrixPrinter printer(MatrixSetup::orcamentoRecibo());
        // No output is set here, so close opens the preview.
        printer.open();
        printer.print(1, 1, "ORÇAMENTO", MatrixStyle{.bold = true, .pitch = Pitch::Expanded});
        printer.newPage();
        printer.print(1, 1, "segunda página");
        printer.close();

        QPointer<MatrixPreview> preview = printer.preview();
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->windowTitle(), QStringLiteral("Orçamento e Recibo de OS"));
        QCOMPARE(preview->zoom(), 100);
        QCOMPARE(preview->pageCount(), 2);
        // A page past the end is ignored. Clamping to the range would have shown page 2.
        preview->showPage(5);
        QCOMPARE(preview->currentPage(), 1);
        preview->setZoom(150);
        QCOMPARE(preview->zoom(), 150);

        // Two names are queued and consumed in order, first by savePdf and then by saveText.
        m_dialogs->fileNames << dir.filePath("os.pdf") << dir.filePath("os.txt");
        QVERIFY(preview->savePdf());
        QVERIFY(preview->saveText());
        QFile pdf(dir.filePath("os.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QFile text(dir.filePath("os.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        // The text export writes one line per used line and a form feed between pages, in UTF-8
        // with accents kept.
        QCOMPARE(QString::fromUtf8(text.readAll()), QStringLiteral("ORÇAMENTO\n\fsegunda página\n"));

        // A new printout does not disturb the copy the open preview shows.
        printer.setOutput(MatrixPrinter::Output::None);
        // This run has its output set to None, so it opens no second preview; the open one keeps
        // its own two pages.
        printer.open();
        printer.close();
        QCOMPARE(preview->document().pageCount(), 2);
        preview->close();
        // The preview deletes itself on close; QTRY waits for the deferred deletion to clear the
        // QPointer.
        QTRY_VERIFY(!preview);
    }

    // A sample OS form for people to look at in the build folder.
    void writesSample()
    {
        // The sample mixes every pitch, style and colour with numbers, rules and a box on the OS
        // grid.
        MatrixPrinter printer(MatrixSetup::impressaoOS());
        printer.setOutput(MatrixPrinter::Output::None);
        printer.open();
        const MatrixStyle bold12{.bold = true, .pitch = Pitch::P12};
        const QString dashed(96, u'-');
        printer.print(1, 1, "ASSISTÊNCIA TÉCNICA MORVEK", bold12);
        // formatMask with the eight-zero mask writes 1234 as 00001234 directly after the label.
        printer.printRight(1, 96, "ORDEM DE SERVIÇO Nº" + formatMask("00000000", 1234), bold12);
        printer.print(2, 1, "RUA DAS FLORES ,123 - CENTRO - CAMPINAS - SP", MatrixStyle{.pitch = Pitch::P17});
        printer.printRight(2, 96, "DATA/HORA...: 05/05/2025 - 09:30", bold12);
        printer.print(3, 1, "CNPJ: 12.345.678/0001-90 INSCRIÇÃO ESTADUAL: 123.456.789.110", MatrixStyle{.pitch = Pitch::P17});
        printer.printRight(3, 96, "PREV.ENTREGA: 12/05/2025 - 18:00", bold12);
        printer.printRight(4, 96, "EMITIDO POR: ANA", MatrixStyle{.bold = true});
        printer.print(5, 1, dashed);
        printer.print(6, 1, "COD. CLIENTE:", MatrixStyle{.bold = true});
        printer.printNumber(6, 14, "0000000", 77);
        printer.print(7, 1, "NOME CLIENTE:", MatrixStyle{.bold = true});
        printer.print(7, 14, "JOSÉ DA SILVA");
        printer.printCentred(9, 48, "GARANTIA DE FÁBRICA", MatrixStyle{.bold = true, .pitch = Pitch::Expanded, .color = MatrixColor::Red});
        printer.box(10, 53, 12, 80, MatrixColor::Blue);
        printer.printCentred(11, 65, "NÚMERO DA OS: 1234", MatrixStyle{.bold = true, .color = MatrixColor::Blue});
        printer.print(13, 1, "CÓDIGO", bold12);
        printer.print(13, 10, "DESCRIÇÃO", bold12);
        printer.print(13, 69, "VALOR", bold12);
        printer.print(13, 88, "VL. TOTAL", bold12);
        printer.print(14, 1, "00042", MatrixStyle{.pitch = Pitch::P12});
        printer.print(14, 10, "TROCA DE CAPACITOR", MatrixStyle{.italic = true, .underline = true});
        printer.printNumber(14, 65, "##,##0.00", Decimal::fromCents(123456));
        printer.printNumber(14, 87, "##,##0.00", Decimal::fromCents(123456));
        printer.print(15, 1, "pitch 10 0123456789", MatrixStyle{.pitch = Pitch::P10});
        printer.print(16, 1, "pitch 15 0123456789", MatrixStyle{.pitch = Pitch::P15});
        printer.print(17, 1, "pitch 20 0123456789", MatrixStyle{.pitch = Pitch::P20});
        printer.print(44, 10, "1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 12/05/2025 <<<", MatrixStyle{.bold = true});
        printer.doubleRule(45, 1, 96);
        printer.printCentred(89, 48, "2ª VIA EMPRESA", MatrixStyle{.bold = true});
        printer.close();

        QDir().mkpath(MORVEK_SAMPLES_DIR);
        // matrixPages turns the document into the page source shared by the PDF writer and the
        // renderer.
        const PageSource pages = matrixPages(printer.document());
        QVERIFY(writePdf(pages, MORVEK_SAMPLES_DIR "/matrix-sample.pdf", "Impressão de OS"));
        QVERIFY(renderPage(pages, 0, 100).save(MORVEK_SAMPLES_DIR "/matrix-sample.png"));
        // The raw file receives the encoder's bytes page by page.
        QVERIFY(writeRaw(EscPEncoder::pages(printer.document()), MORVEK_SAMPLES_DIR "/matrix-sample.prn", nullptr));
    }
};

QTEST_MAIN(TestMatrixPrinter)
#include "test_matrixprinter.moc"
