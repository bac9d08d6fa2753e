/*
 * Checks the list exporters by writing a fixed sample table to CSV and XLSX and reading each file
 * back. The CSV test compares the raw lines of the file. The XLSX test unpacks the workbook with
 * QuaZip and parses the shared strings, the first sheet and the styles with QXmlStreamReader, so
 * it can compare a cell's text, its type and its number format. Paths that cannot be written must
 * throw Recusa. The stock window's export button is driven through scripted file dialogs, and that
 * test also covers refusing an empty list.
 */
#include "listagens/exportacao.h"
#include "listagens/janelasestoque.h"
#include "listagens/periodo.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>

using namespace listagens;
using testsupport::ScriptedDialogs;

namespace {

// Six rows chosen so each export rule is hit. They hold a separator and quotes inside text, one
// null date, one row with no date key at all, and text starting with =, +, - or @. Amounts come as
// strings, ints and doubles, so both writers must normalise them; for example "37.8" must come out
// as 37,80 in CSV.
Tabela amostra()
{
    using T = Coluna::Tipo;
    Tabela t;
    t.colunas = {{"codigo", "Código", T::Inteiro}, {"nome", "Descrição"}, {"qt", "Qtde", T::Quantidade},
                 {"valor", "Valor", T::Valor}, {"dia", "Vencimento", T::Data}};
    t.linhas = {{{"codigo", 7}, {"nome", QStringLiteral("Ação; \"promoção\"")}, {"qt", "1.500"}, {"valor", "1234.56"},
                 {"dia", QDate(2025, 1, 31)}},
                {{"codigo", 8}, {"nome", QStringLiteral("=1+1")}, {"qt", "-2.000"}, {"valor", "-0.01"},
                 {"dia", QVariant(QMetaType(QMetaType::QDate))}},
                {{"codigo", 9}, {"nome", QStringLiteral("+55 11 4000-0000")}, {"qt", "3"}, {"valor", "37.8"}},
                {{"codigo", 10}, {"nome", QStringLiteral("-2+3")}, {"qt", "0.25"}, {"valor", 300}},
                {{"codigo", 11}, {"nome", QStringLiteral("@SOMA(A1)")}, {"qt", "1"}, {"valor", "0"}},
                {{"codigo", 12}, {"nome", QStringLiteral("A-1 = B+2")}, {"qt", "1"}, {"valor", 1234.5}}};
    return t;
}

// Returns one member of the archive, or an empty array when the archive or the member cannot be
// opened. The XML readers below then find no elements, so a missing part shows up as missing
// cells.
QByteArray leZip(const QString& zip, const QString& nome)
{
    QuaZip z(zip);
    if (!z.open(QuaZip::mdUnzip) || !z.setCurrentFile(nome))
        return {};
    QuaZipFile f(&z);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// One parsed sheet cell, holding the raw t and s attributes of the c element plus its value.
struct Celula {
    QString tipo;  // "s" shared string, "" number
    QString estilo;
    QString valor; // for a shared string, the string itself
};

// Cells of the first sheet by reference ("B2"), shared strings resolved.
QHash<QString, Celula> celulas(const QString& xlsx)
{
    // First pass: builds the shared string table in document order, so a cell's index can be
    // resolved later. An si element may hold several t runs, and these are joined into one string.
    QStringList compartilhadas;
    QXmlStreamReader ss(leZip(xlsx, "xl/sharedStrings.xml"));
    QString atual;
    while (!ss.atEnd()) {
        ss.readNext();
        if (ss.isStartElement() && ss.name() == QLatin1String("si"))
            atual.clear();
        else if (ss.isStartElement() && ss.name() == QLatin1String("t"))
            atual += ss.readElementText();
        else if (ss.isEndElement() && ss.name() == QLatin1String("si"))
            compartilhadas << atual;
    }
    // Second pass: each c start element resets the current cell from its attributes. The cell is
    // stored only when a v element follows, so a cell written without a value never enters the
    // hash.
    QHash<QString, Celula> r;
    QXmlStreamReader x(leZip(xlsx, "xl/worksheets/sheet1.xml"));
    QString ref;
    Celula c;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            c = {x.attributes().value("t").toString(), x.attributes().value("s").toString(), {}};
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            c.valor = x.readElementText();
            // For a shared string the v text is an index, so "0" picks the first si collected
            // above. An index out of range gives an empty string.
            if (c.tipo == QLatin1String("s"))
                c.valor = compartilhadas.value(c.valor.toInt());
            r.insert(ref, c);
        }
    }
    return r;
}

// number format code of each cell style index
QStringList formatosDosEstilos(const QString& xlsx)
{
    // Built-in number format ids have no numFmt element of their own, so 0 and 14 are seeded here.
    // Each numFmt element found in the file adds or overrides an entry.
    QHash<QString, QString> codigos{{"0", "General"}, {"14", "m/d/yyyy"}};
    QStringList estilos;
    QXmlStreamReader x(leZip(xlsx, "xl/styles.xml"));
    // numFmtId also appears on xf elements outside cellXfs. The flag limits collection to cellXfs,
    // whose order is the index that a cell's s attribute refers to.
    bool emXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            codigos.insert(x.attributes().value("numFmtId").toString(), x.attributes().value("formatCode").toString());
        else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
            emXfs = true;
        else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
            emXfs = false;
        else if (emXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
            estilos << codigos.value(x.attributes().value("numFmtId").toString());
    }
    return estilos;
}

} // namespace

class TestExportacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("exportacao")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void csvLidoDeVolta()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("lista.csv");
        exportaCsv(amostra(), caminho);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file must start with the UTF-8 byte order mark. Those three bytes are cut off before
        // the text is split on CRLF line ends.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(linhas.value(0), QStringLiteral("Código;Descrição;Qtde;Valor;Vencimento"));
        // A field holding the separator or a quote is quoted, and its inner quotes are doubled.
        // The quantity "1.500" prints as 1,5, so trailing zeros are dropped. The date prints day
        // first.
        QCOMPARE(linhas.value(1), QStringLiteral("7;\"Ação; \"\"promoção\"\"\";1,5;1234,56;31/01/2025"));
        // amounts always with two decimals; text that a spreadsheet would run as a formula stays text
        QCOMPARE(linhas.value(2), QStringLiteral("8;\"'=1+1\";-2;-0,01;"));
        // A null date in row 8 and a missing date key in row 9 both end the line with an empty
        // field.
        QCOMPARE(linhas.value(3), QStringLiteral("9;\"'+55 11 4000-0000\";3;37,80;"));
        QCOMPARE(linhas.value(4), QStringLiteral("10;\"'-2+3\";0,25;300,00;"));
        QCOMPARE(linhas.value(5), QStringLiteral("11;\"'@SOMA(A1)\";1;0,00;"));
        // A minus or plus sign inside the text, and not at its start, leaves the field unquoted
        // and without an apostrophe.
        QCOMPARE(linhas.value(6), QStringLiteral("12;A-1 = B+2;1;1234,50;"));
        // The count is the seven written lines plus the empty string after the last CRLF.
        QCOMPARE(linhas.size(), 8); // a final line break
    }

    void xlsxLidoDeVolta()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("lista.xlsx");
        exportaXlsx(amostra(), caminho, QStringLiteral("Relação de Estoque"));
        const QHash<QString, Celula> c = celulas(caminho);
        const QStringList formatos = formatosDosEstilos(caminho);
        QCOMPARE(c.value("A1").valor, QStringLiteral("Código"));
        // A2 has no t attribute, so the code was stored as a number, not as a string.
        QCOMPARE(c.value("A2").tipo, QString()); // numbers are numbers
        QCOMPARE(c.value("A2").valor, QStringLiteral("7"));
        QCOMPARE(c.value("B2").tipo, QStringLiteral("s"));
        QCOMPARE(c.value("B2").valor, QStringLiteral("Ação; \"promoção\""));
        QCOMPARE(c.value("B3").tipo, QStringLiteral("s")); // text that looks like a formula stays text
        // The sheet XML keeps the machine form with a point. The comma a user sees comes only from
        // the cell format.
        QCOMPARE(c.value("C2").valor, QStringLiteral("1.5"));
        QCOMPARE(c.value("D2").valor, QStringLiteral("1234.56"));
        // The cell's s attribute is an index into cellXfs, and it is looked up in the list
        // returned by formatosDosEstilos.
        QCOMPARE(formatos.value(c.value("D2").estilo.toInt()), QStringLiteral("#,##0.00"));
        QCOMPARE(c.value("D3").valor, QStringLiteral("-0.01"));
        // dates are day serials with a date format
        QCOMPARE(c.value("E2").valor.toInt(), int(QDate(1899, 12, 30).daysTo(QDate(2025, 1, 31))));
        QCOMPARE(formatos.value(c.value("E2").estilo.toInt()), QStringLiteral("dd/mm/yyyy"));
        // The null date in row 3 produced no v element, so celulas never stored E3.
        QVERIFY(!c.contains("E3")); // an empty date is an empty cell
    }

    void caminhoInvalidoRecusado()
    {
        // A folder that does not exist makes each writer throw Recusa. The third call goes through
        // exporta with a .txt name and is expected to throw as well.
        QVERIFY_THROWS_EXCEPTION(Recusa, exportaCsv(amostra(), "/nao/existe/lista.csv"));
        QVERIFY_THROWS_EXCEPTION(Recusa, exportaXlsx(amostra(), "/nao/existe/lista.xlsx"));
        QVERIFY_THROWS_EXCEPTION(Recusa, exporta(amostra(), "/tmp/lista.txt"));
    }

    // "Exportar" writes the grid shown to the file chosen; without an extension it is .xlsx.
    void janelaExporta()
    {
        // Only this test touches the stock table and the dialogs, so it resets the database and
        // installs the scripted dialogs itself.
        testsupport::resetDatabase();
        auto* dialogs = ScriptedDialogs::install();
        db::exec(QStringLiteral("INSERT INTO cadprod (descricao, revenda, qtestoque, punit) VALUES ('CABO', 'S', 3, 10)"));
        QTemporaryDir dir;
        TfrmRelEstoque w;
        w.show();
        // The two queued names answer the two save dialogs in order. The first name has no
        // extension, and the second asks for CSV.
        dialogs->fileNames << dir.filePath("estoque") << dir.filePath("estoque.csv");
        w.btnExportarClick();
        // The chosen name had no extension, so the window adds .xlsx.
        QVERIFY(QFile::exists(dir.filePath("estoque.xlsx")));
        // Column E of the data row holds the stock value: 3 in stock at 10 each gives 30.
        QCOMPARE(celulas(dir.filePath("estoque.xlsx")).value("E2").valor, QStringLiteral("30"));
        // A successful export ends with a message under this caption.
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação"));
        w.btnExportarClick();
        QFile f(dir.filePath("estoque.csv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The CSV holds the same product with comma decimals: quantity 3, unit price 10,00 and
        // value 30,00.
        QVERIFY(QString::fromUtf8(f.readAll()).contains(QStringLiteral("CABO;3;10,00;30,00")));

        // an empty list is not exported
        w.rbSemEstoque->click();
        // Clearing the recorded dialogs makes lastText refer only to the export that follows.
        dialogs->clear();
        w.btnExportarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Não há linhas na lista para exportar."));
    }
};

QTEST_MAIN(TestExportacao)
#include "test_exportacao.moc"
