/*
 * Tests the supplier price-list importer from start to finish against a test database. Each case
 * writes a spreadsheet or raw CSV bytes into a temporary folder. It then points the window's file
 * chooser at that file through a hook and presses the preview and import buttons with scripted
 * dialog answers. The helpers at the top build the standard five-column sheet, create suppliers
 * and query cadprod, so each test checks both the messages shown and the rows written. init resets
 * the database and reinstalls ScriptedDialogs and the chooser hook before every test. Some cases
 * call the reading and planning functions directly, without a window, to pin parsing rules and the
 * check for concurrent price changes.
 */
#include "planilhasdeteste.h"
#include "stock/importador.h"
#include "stock/tfrmimportador.h"
#include "stock/escolhaarquivo.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/entrada.h"
#include "db/sql.h"
#include "shell/windowregistry.h"
#include "stock/janelas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace stock;
using testsupport::ScriptedDialogs;
using planilhas::Linhas;

namespace {

// Header row of every generated sheet. The importer reads code, description, price, unit and model
// from columns A to E, as the cell names in linhaRuimNaoImportaNada confirm. That is why the tests
// index rows as [1] description, [2] price and [3] unit.
const QVariantList kCabecalho{QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("PREÇO"),
                              QStringLiteral("UN"), QStringLiteral("MODELO")};

// Counts product rows by default, or runs any other single-value query passed in. Most tests use
// it to prove that a refused import wrote nothing.
int conta(const QString& sql = QStringLiteral("SELECT COUNT(*) FROM cadprod"))
{
    return db::scalar(sql).toInt();
}

// Builds a header plus quantas product rows. Row i gets code P plus i zero-padded to five digits,
// description PEÇA i, price i + 0,25 and model MODELO (i mod 7). For i = 3 that is P00003, PEÇA 3,
// 3,25 and MODELO 3. Because the header is element 0, element i sits on spreadsheet line i + 1.
Linhas lista(int quantas)
{
    Linhas l{kCabecalho};
    for (int i = 1; i <= quantas; ++i)
        l << QVariantList{QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("PEÇA %1").arg(i),
                          double(i) + 0.25, QStringLiteral("UN"), QStringLiteral("MODELO %1").arg(i % 7)};
    return l;
}

// Inserts a supplier and returns its new key, which the tests pass to escolheFornecedor and use to
// filter cadprod.
qlonglong fornecedor(const QString& nome)
{
    return db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor) VALUES (?)"), {nome});
}

// Fetches a product by manufacturer code within one supplier, so equal codes under two suppliers
// stay apart.
QVariantMap produtoDoCodigo(const QString& codigo, qlonglong codfornec)
{
    return db::row(QStringLiteral("SELECT * FROM cadprod WHERE codfabricante=? AND codfornec=?"), {codigo, codfornec});
}

// Reads one column of the preview table as text, top to bottom. Every cell in the column must have
// an item, because item() is dereferenced directly.
QStringList colunaDaPrevia(const QTableWidget* g, int coluna)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->item(r, coluna)->text();
    return out;
}

// Writes exact bytes, for files whose separators, quoting or encoding must be controlled byte by
// byte. It returns true only when the file opened and every byte was written.
bool gravaBytes(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Each private slot is one QtTest case, and each slot ending in _data feeds its namesake one row
// at a time.
class TestImportador : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;
    QStringList escolhidos;  // the files the chooser answers, in turn
    // Created once with the test object and removed with it. Tests reuse fixed file names, so a
    // later write replaces the earlier file.
    QTemporaryDir dir;

    // Runs the window on the file for the supplier: choose it, then "Importar"
    // of the working area, confirming.
    void importa(TfrmImportador& w, const QString& arquivo, qlonglong codfornec, bool confirma = true)
    {
        // The supplier is chosen before the file, so the preview built by btnImportar already
        // knows whose products to compare with.
        QVERIFY(w.escolheFornecedor(codfornec));
        // Queues the single path the hooked chooser returns for the click below.
        escolhidos = {arquivo};
        w.btnImportar->click();
        // Proves the chooser's answer reached the window before the import runs.
        QCOMPARE(w.arquivo(), arquivo);
        // One yes-or-no answer for the import's confirmation; passing false exercises the refusal
        // path.
        dialogs->answers = {confirma};
        w.SpeedButton1->click();
    }

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("importador")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        escolhidos.clear();
        // escolheArquivo() hands back a settable hook. This one pops queued paths in order and
        // returns an empty QString once the queue is used up.
        stock::escolheArquivo() = [this](QWidget*, const QString&, const QString&, const QString&) {
            return escolhidos.isEmpty() ? QString() : escolhidos.takeFirst();
        };
    }

    // Prices read from a file follow the rule of typed amounts; a number the
    // spreadsheet stored as such is read as the number it is.
    void precoDaCelula_data()
    {
        // Each row gives the cell text, whether the cell held a real number, and either the
        // four-decimal result or the start of a refusal. Matching by prefix lets one column hold
        // both kinds.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<QString>("preco");  // machine form, or the start of the refusal
        QTest::newRow("vírgula") << "12,50" << false << "12.5000";
        QTest::newRow("milhar brasileiro") << "1.234,56" << false << "1234.5600";
        QTest::newRow("milhar com decimais") << "1.250,00" << false << "1250.0000";
        // A point followed by two digits is read as a decimal point: 12.50 gives 12.5000. In the
        // next row, 1.250 has three digits after the point, so it could be thousands or decimals
        // and is refused.
        QTest::newRow("ponto decimal") << "12.50" << false << "12.5000";
        QTest::newRow("milhar ou decimal") << "1.250" << false << "O campo Preço tem um número ambíguo";
        QTest::newRow("com R$") << "R$ 3,00" << false << "3.0000";
        QTest::newRow("quatro decimais") << "0,0525" << false << "0.0525";
        // With numero true the text is the number's own form, so its point is decimal.
        QTest::newRow("número da planilha") << "7.5" << true << "7.5000";
        QTest::newRow("seis decimais digitadas") << "12,345678" << false << "O campo Preço aceita no máximo 4 casas decimais.";
        // The limit of four decimals also holds for real numbers: 12.345678 from the sheet is
        // refused, not rounded.
        QTest::newRow("seis decimais na planilha") << "12.345678" << true << "O campo Preço aceita no máximo 4 casas decimais.";
        QTest::newRow("texto") << "12,3x" << false << "O campo Preço não tem um número válido: \"12,3x\".";
        QTest::newRow("duas vírgulas") << "1,2,3" << false << "O campo Preço não tem um número válido";
        QTest::newRow("negativo") << "-5,00" << false << "O campo Preço não pode ser negativo";
        QTest::newRow("grande demais") << "123456789012" << false << "O valor do campo Preço passa do limite";
    }
    void precoDaCelula()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QFETCH(QString, preco);
        QString obtido;
        try {
            // text(4) gives the machine form with four decimals. This is the same form the cadprod
            // price columns read back as in the other tests.
            obtido = stock::precoDaCelula(texto, numero, QStringLiteral("Preço")).text(4);
        } catch (const db::Recusa& r) {
            obtido = r.texto();
        }
        QVERIFY2(obtido.startsWith(preco), qPrintable(obtido));
    }

    // A short sheet with an empty row in the middle, in each format: one product
    // per row with data, nothing for the empty row, nothing past the last row;
    // the unit is read and the sale price is the cost plus the markup.
    void planilhaCurta_data()
    {
        QTest::addColumn<QString>("extensao");
        QTest::newRow("xls") << "xls";
        QTest::newRow("xlsx") << "xlsx";
        QTest::newRow("csv") << "csv";
    }
    void planilhaCurta()
    {
        QFETCH(QString, extensao);
        const qlonglong forn = fornecedor(QStringLiteral("DISTRIBUIDORA SUL"));
        const QString arquivo = dir.filePath(QStringLiteral("curta.") + extensao);
        // Row 2 holds a real number and a lower-case unit, and row 3 is empty. Row 4 has its price
        // as typed text and no unit or model, and row 5 has a code made only of digits.
        const Linhas linhas{kCabecalho,
                            {QStringLiteral("TR-2SC5200"), QStringLiteral("TRANSISTOR 2SC5200"), 12.5, QStringLiteral("pç"),
                             QStringLiteral("AMPLIFICADOR X")},
                            {},
                            {QStringLiteral("CAP-1000"), QStringLiteral("CAPACITOR; 1000UF"), QStringLiteral("1,35"), QVariant(),
                             QVariant()},
                            {QStringLiteral("123"), QStringLiteral("FUSÍVEL 2A"), 0.8, QStringLiteral("CX"), QStringLiteral("TV 29")}};
        QVERIFY(planilhas::grava(arquivo, linhas));
        registraJanelas();
        // The unique_ptr owns the dialog that the registry creates under the name Importador after
        // registraJanelas.
        std::unique_ptr<QDialog> criada(shell::WindowRegistry::instance().cria(QStringLiteral("Importador"), nullptr));
        auto* w = qobject_cast<TfrmImportador*>(criada.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Importador"));
        // Before any choice, the window points at a default lista.xls path.
        QVERIFY(w->arquivo().endsWith(QStringLiteral("/lista.xls")));
        // no count before there is something to count
        QVERIFY(w->ProgressBar1->isHidden());
        QVERIFY(!w->btnImportar->toolTip().isEmpty() && !w->SpeedButton1->toolTip().isEmpty());
        // Markup 50 makes sale = cost × 1,5, so 12,50 gives 18,75 and 1,35 gives 2,025.
        w->edtMarkup->setText(QStringLiteral("50"));
        importa(*w, arquivo, forn);
        // The empty row is skipped, not counted: three data rows give three new products.
        QCOMPARE(dialogs->lastText(), QStringLiteral("3 registros importados: 3 produtos novos e 0 preços de compra atualizados."));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("3 registros importados")));
        // The bar ends at the number of rows imported.
        QCOMPARE(w->ProgressBar1->value(), 3);

        const QList<QVariantMap> r = db::rows(QStringLiteral(
            "SELECT codfabricante, descricao, punit, pcompra, und, modelo, revenda, dtcadastro, codfornec FROM cadprod "
            "ORDER BY codprod"));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].value("codfabricante").toString(), QStringLiteral("TR-2SC5200"));
        QCOMPARE(r[0].value("descricao").toString(), QStringLiteral("TRANSISTOR 2SC5200"));
        QCOMPARE(r[0].value("pcompra").toString(), QStringLiteral("12.5000"));
        QCOMPARE(r[0].value("punit").toString(), QStringLiteral("18.7500"));
        // Units are stored upper-cased, so pç becomes PÇ.
        QCOMPARE(r[0].value("und").toString(), QStringLiteral("PÇ"));
        QCOMPARE(r[0].value("modelo").toString(), QStringLiteral("AMPLIFICADOR X"));
        QCOMPARE(r[1].value("descricao").toString(), QStringLiteral("CAPACITOR; 1000UF"));
        QCOMPARE(r[1].value("pcompra").toString(), QStringLiteral("1.3500"));
        QCOMPARE(r[1].value("punit").toString(), QStringLiteral("2.0300"));  // 2,025 to the cent
        // Blank model and unit cells are stored as NULL, not as empty text.
        QVERIFY(r[1].value("modelo").isNull());
        QVERIFY(r[1].value("und").isNull());
        // A code made of digits stays the text 123, with no number formatting.
        QCOMPARE(r[2].value("codfabricante").toString(), QStringLiteral("123"));
        QCOMPARE(r[2].value("descricao").toString(), QStringLiteral("FUSÍVEL 2A"));
        QCOMPARE(r[2].value("pcompra").toString(), QStringLiteral("0.8000"));
        QCOMPARE(r[2].value("und").toString(), QStringLiteral("CX"));
        // Every imported product gets revenda S, today's date and the chosen supplier.
        for (const QVariantMap& p : r) {
            QCOMPARE(p.value("revenda").toString(), QStringLiteral("S"));
            QCOMPARE(p.value("dtcadastro").toDate(), QDate::currentDate());
            QCOMPARE(p.value("codfornec").toLongLong(), forn);
        }
    }

    // The large-sheet case runs only for the two spreadsheet formats.
    void quinhentasLinhas_data()
    {
        QTest::addColumn<QString>("extensao");
        QTest::newRow("xls") << "xls";
        QTest::newRow("xlsx") << "xlsx";
    }
    void quinhentasLinhas()
    {
        QFETCH(QString, extensao);
        const qlonglong forn = fornecedor(QStringLiteral("DISTRIBUIDORA SUL"));
        const QString arquivo = dir.filePath(QStringLiteral("grande.") + extensao);
        // With 500 rows, the progress bar's maximum and final value must both equal the row count.
        QVERIFY(planilhas::grava(arquivo, lista(500)));
        TfrmImportador w;
        w.edtMarkup->setText(QStringLiteral("100"));
        importa(w, arquivo, forn);
        QCOMPARE(dialogs->lastText(), QStringLiteral("500 registros importados: 500 produtos novos e 0 preços de compra atualizados."));
        QCOMPARE(conta(), 500);
        QCOMPARE(w.ProgressBar1->maximum(), 500);
        QCOMPARE(w.ProgressBar1->value(), 500);
        // P00500 costs 500,25, and markup 100 doubles it to 1000,50.
        QCOMPARE(db::scalar(QStringLiteral("SELECT punit FROM cadprod WHERE codfabricante='P00500'")).toString(),
                 QStringLiteral("1000.5000"));
    }

    // Every bad row is named with its cell and nothing goes in, not even the
    // rows before them.
    void linhaRuimNaoImportaNada()
    {
        const qlonglong forn = fornecedor(QStringLiteral("DISTRIBUIDORA SUL"));
        Linhas l = lista(60);
        l[39][2] = QStringLiteral("12,3x");           // row 40
        l[44][1] = QString();                         // row 45: no description
        l[51][2] = QVariant();                        // row 52: no price
        l[54][2] = QStringLiteral("12,345678");       // row 55: more decimals than a price keeps
        l[56][0] = QStringLiteral("P00003");          // row 57: the code of row 4 again
        l[58][3] = QStringLiteral("CAIXAS");          // row 59: a unit longer than the column's 5
        const QString arquivo = dir.filePath(QStringLiteral("ruim.csv"));
        QVERIFY(planilhas::grava(arquivo, l));
        TfrmImportador w;
        w.edtMarkup->setText(QStringLiteral("50"));
        importa(w, arquivo, forn);
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        const QString t = dialogs->lastText();
        for (const char* esperado : {"Linha 40, célula C40: O campo Preço não tem um número válido: \"12,3x\".",
                                     "Linha 45, célula B45: a descrição está vazia",
                                     "Linha 52, célula C52: o preço está vazio",
                                     "Linha 55, célula C55: O campo Preço aceita no máximo 4 casas decimais.",
                                     "Linha 57, célula A57: o código P00003 já está na linha 4",
                                     "Linha 59, célula D59: o texto passa de 5 caracteres"})
            QVERIFY2(t.contains(QString::fromUtf8(esperado)), qPrintable(t));
        // Exactly six lines are named: the good rows add none, and each bad row is named once.
        QCOMPARE(t.count(QStringLiteral("Linha ")), 6);
        // Rows 2 to 39 are valid, yet none are written, because a single bad row blocks the whole
        // file.
        QCOMPARE(conta(), 0);
        QVERIFY(!w.windowTitle().contains(QStringLiteral("registros importados")));
    }

    // A newer table of the same supplier updates the purchase prices of the
    // products it has already, after showing old and new prices; the sale price
    // stays, and another supplier's products with the same codes are untouched.
    void novaTabelaAtualizaPrecos()
    {
        const qlonglong sul = fornecedor(QStringLiteral("DISTRIBUIDORA SUL"));
        const qlonglong norte = fornecedor(QStringLiteral("DISTRIBUIDORA NORTE"));
        TfrmImportador w;
        w.edtMarkup->setText(QStringLiteral("50"));
        const QString primeira = dir.filePath(QStringLiteral("primeira.xlsx"));
        QVERIFY(planilhas::grava(primeira, lista(3)));
        // Importing the same three-row sheet for two suppliers gives six products, with codes
        // P00001 to P00003 under each.
        importa(w, primeira, sul);
        importa(w, primeira, norte);
        QCOMPARE(conta(), 6);
        // a product that an import made before suppliers were recorded
        db::execute(QStringLiteral("UPDATE cadprod SET codfornec=NULL WHERE codfabricante='P00003' AND codfornec=?"), {sul});

        // Four rows: P00001 gets dearer, P00002 stays at 2,25, P00003 gets cheaper and P00004 is
        // new.
        Linhas nova = lista(4);
        nova[1][2] = 2.0;    // P00001: 1,25 -> 2,00
        nova[3][2] = 3.10;   // P00003: 3,25 -> 3,10, the product without supplier
        const QString segunda = dir.filePath(QStringLiteral("segunda.xlsx"));
        QVERIFY(planilhas::grava(segunda, nova));
        QVERIFY(w.escolheFornecedor(sul));
        escolhidos = {segunda};
        w.btnImportar->click();
        // Preview column 1 is the code, 4 the stored cost (empty for a new product), 5 the sheet's
        // price and 6 the verdict. P00003 shows its old 3,25 although its supplier was cleared, so
        // a product with no supplier is also matched by code.
        QCOMPARE(colunaDaPrevia(w.grdPrevia, 1), (QStringList{"P00001", "P00002", "P00003", "P00004"}));
        QCOMPARE(colunaDaPrevia(w.grdPrevia, 4), (QStringList{"1,25", "2,25", "3,25", ""}));
        QCOMPARE(colunaDaPrevia(w.grdPrevia, 5), (QStringList{"2,00", "2,25", "3,10", "4,25"}));
        QCOMPARE(colunaDaPrevia(w.grdPrevia, 6), (QStringList{"Preço de compra sobe", "Sem alteração",
                                                               "Preço de compra desce", "Produto novo"}));
        QCOMPARE(w.lblResumo->text(), QStringLiteral("1 produto novo, 2 preços de compra alterados, 1 sem alteração."));

        // "Não" changes nothing
        dialogs->answers = {false};
        w.SpeedButton1->click();
        // The question lists each change from the old to the new price in Brazilian format and
        // states the markup that new products will get.
        const QString pergunta = dialogs->lastText();
        QVERIFY2(pergunta.contains(QStringLiteral("P00001 PEÇA 1: de 1,25 para 2,00")), qPrintable(pergunta));
        QVERIFY(pergunta.contains(QStringLiteral("P00003 PEÇA 3: de 3,25 para 3,10")));
        QVERIFY(pergunta.contains(QStringLiteral("Produtos novos: 1 (preço de venda = custo + 50,00 %)")));
        // Answering no leaves all six rows and the old P00001 cost in place.
        QCOMPARE(conta(), 6);
        QCOMPARE(produtoDoCodigo(QStringLiteral("P00001"), sul).value("pcompra").toString(), QStringLiteral("1.2500"));

        dialogs->answers = {true};
        w.SpeedButton1->click();
        // Three records: the new product and the two changed costs. The unchanged row is not
        // counted.
        QCOMPARE(dialogs->lastText(), QStringLiteral("3 registros importados: 1 produto novo e 2 preços de compra atualizados."));
        QCOMPARE(conta(), 7);
        const QVariantMap p1 = produtoDoCodigo(QStringLiteral("P00001"), sul);
        QCOMPARE(p1.value("pcompra").toString(), QStringLiteral("2.0000"));
        // The first import priced P00001 at 1,25 × 1,5 = 1,875, stored as 1,88. The new cost of
        // 2,00 does not recompute it.
        QCOMPARE(p1.value("punit").toString(), QStringLiteral("1.8800"));  // the sale price is the cost sheet's
        // The lookup is by supplier sul, so updating the supplierless P00003 also gave it this
        // supplier.
        QCOMPARE(produtoDoCodigo(QStringLiteral("P00003"), sul).value("pcompra").toString(), QStringLiteral("3.1000"));
        // The new product is priced at 4,25 × 1,5 = 6,375, stored as 6,38.
        QCOMPARE(produtoDoCodigo(QStringLiteral("P00004"), sul).value("punit").toString(), QStringLiteral("6.3800"));
        // norte's P00001 keeps 1,25, because updates stay within the chosen supplier.
        QCOMPARE(produtoDoCodigo(QStringLiteral("P00001"), norte).value("pcompra").toString(), QStringLiteral("1.2500"));
        // After the import the preview is rebuilt against the database, so every row now shows no
        // change.
        QCOMPARE(colunaDaPrevia(w.grdPrevia, 6),
                 (QStringList{"Sem alteração", "Sem alteração", "Sem alteração", "Sem alteração"}));

        // the same table again: nothing to do
        w.SpeedButton1->click();
        // A third press with no queued answer gets a message instead of a question, and nothing is
        // written.
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("A tabela não traz produtos novos nem preços diferentes")));
        QCOMPARE(conta(), 7);
    }

    // A price changed by another desk between the preview and the import:
    // nothing is written, not even the new products.
    void precoAlteradoEmOutraEstacao()
    {
        const qlonglong sul = fornecedor(QStringLiteral("DISTRIBUIDORA SUL"));
        OpcoesImportacao o;
        o.codfornec = sul;
        o.markup = *Fixed::fromText(QStringLiteral("30"));
        struct {
            QList<LinhaPreco> linhas;
        } l;
        l.linhas = {LinhaPreco{2, QStringLiteral("A1"), QStringLiteral("PEÇA A"), QString(), QString(),
                               *Fixed::fromText(QStringLiteral("10"))}};
        // First run against an empty table: A1 is new, and markup 30 prices it at 10 × 1,3 = 13.
        QCOMPARE(importaLista(planejaImportacao(sul, l.linhas), o), ResultadoImportacao::Feita);
        QCOMPARE(produtoDoCodigo(QStringLiteral("A1"), sul).value("punit").toString(), QStringLiteral("13.0000"));

        l.linhas[0].preco = *Fixed::fromText(QStringLiteral("11"));
        l.linhas << LinhaPreco{3, QStringLiteral("B1"), QStringLiteral("PEÇA B"), QString(), QString(), *Fixed::fromText(QStringLiteral("5"))};
        // The plan is taken while A1 still costs 10. It holds A1's change to 11 and B1 as new.
        const PlanoImportacao plano = planejaImportacao(sul, l.linhas);
        QCOMPARE(plano.alterados.size(), 1);
        QCOMPARE(plano.novos.size(), 1);
        // Another station changes A1's cost after planning, so the stored cost no longer matches
        // what the plan saw.
        db::execute(QStringLiteral("UPDATE cadprod SET pcompra=10.5 WHERE codfabricante='A1'"));
        QCOMPARE(importaLista(plano, o), ResultadoImportacao::AlteradoEmOutraEstacao);
        QCOMPARE(produtoDoCodigo(QStringLiteral("A1"), sul).value("pcompra").toString(), QStringLiteral("10.5000"));
        // B1 was not inserted either, so new and changed products are written together or not at
        // all.
        QCOMPARE(conta(), 1);
    }

    // New products take the department's markup; without one the markup is
    // asked, and neither a cancelled nor a zero markup imports anything.
    void precoDeVendaDosNovos()
    {
        const qlonglong sul = fornecedor(QStringLiteral("DISTRIBUIDORA SUL"));
        // SOM carries a markup of 40; TV has none, so importing under TV must ask for one.
        const int som = int(db::insert(QStringLiteral("INSERT INTO caddepartamento (departamento, markup) VALUES ('SOM', 40)")));
        const int tv = int(db::insert(QStringLiteral("INSERT INTO caddepartamento (departamento) VALUES ('TV')")));
        const QString arquivo = dir.filePath(QStringLiteral("dois.csv"));
        QVERIFY(planilhas::grava(arquivo, lista(2)));

        TfrmImportador w;
        QVERIFY(w.escolheDepartamento(tv));
        QVERIFY(w.edtMarkup->text().isEmpty());
        // std::nullopt answers the markup prompt as cancelled, and nothing is imported.
        dialogs->inputs = {std::nullopt};
        importa(w, arquivo, sul);
        QCOMPARE(dialogs->last().kind, QStringLiteral("input"));
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("2 produtos novos precisam de preço de venda")));
        dialogs->inputs = {QStringLiteral("0")};
        // The file is still chosen, so pressing import again reuses it, and this time a zero
        // markup is refused.
        w.SpeedButton1->click();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Informe uma margem sobre o custo maior que zero")));
        QCOMPARE(conta(), 0);

        QVERIFY(w.escolheDepartamento(som));
        // Choosing a department that has a markup fills the field in Brazilian format.
        QCOMPARE(w.edtMarkup->text(), QStringLiteral("40,00"));
        dialogs->answers = {true};
        w.SpeedButton1->click();
        QCOMPARE(conta(), 2);
        const QVariantMap p = produtoDoCodigo(QStringLiteral("P00002"), sul);
        // P00002 costs 2,25, and 40 % gives 2,25 × 1,4 = 3,15. The product also takes the chosen
        // department.
        QCOMPARE(p.value("punit").toString(), QStringLiteral("3.1500"));
        QCOMPARE(p.value("coddepto").toInt(), som);
    }

    // A comma-separated file is read with its own separator; a decimal comma
    // left unquoted in it is named by line instead of shifting the columns.
    void separadorVirgula()
    {
        const qlonglong sul = fornecedor(QStringLiteral("DISTRIBUIDORA SUL"));
        const QString boa = dir.filePath(QStringLiteral("virgulas.csv"));
        // A comma-separated file with quoted fields: the comma in the description and the decimal
        // comma in 12,50 stay inside their cells.
        QVERIFY(gravaBytes(boa, "CODIGO,DESCRICAO,PRECO,UN,MODELO\r\nX1,\"CABO, 2M\",\"12,50\",UN,\r\nX2,PLUGUE,3,PC,\r\n"));
        TfrmImportador w;
        w.edtMarkup->setText(QStringLiteral("10"));
        importa(w, boa, sul);
        QCOMPARE(conta(), 2);
        QCOMPARE(produtoDoCodigo(QStringLiteral("X1"), sul).value("descricao").toString(), QStringLiteral("CABO, 2M"));
        QCOMPARE(produtoDoCodigo(QStringLiteral("X1"), sul).value("pcompra").toString(), QStringLiteral("12.5000"));

        const QString ruim = dir.filePath(QStringLiteral("virgulas-ruim.csv"));
        // The unquoted 1,25 splits into two fields, giving six fields against the header's five.
        QVERIFY(gravaBytes(ruim, "CODIGO,DESCRICAO,PRECO,UN,MODELO\r\nX3,FIO,1,25,UN,TV 29\r\n"));
        importa(w, ruim, sul);
        QVERIFY2(dialogs->lastText().contains(QStringLiteral("a linha 2 tem mais colunas que o cabeçalho")),
                 qPrintable(dialogs->lastText()));
        // The refused file adds nothing to the two products from the good file.
        QCOMPARE(conta(), 2);
    }

    // Files that would take the program's memory or be read wrongly without a
    // word are refused with what is wrong and where.
    void arquivoHostil_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("conteudo");  // empty: written by the test body
        QTest::addColumn<QString>("erro");         // the part of the message that must be there
        // A single cell addressed at column ZZZZZZ.
        QTest::newRow("coluna ZZZZZZ") << "coluna.xlsx" << QByteArray() << "tem dados além da coluna IV (na linha 1)";
        // One cell on row 50000000 is enough to pass the line limit, without the file holding that
        // many rows.
        QTest::newRow("linha 50 milhões") << "linha.xlsx" << QByteArray() << "passa de 100.000 linhas";
        QTest::newRow("csv com linhas demais") << "linhas.csv" << QByteArray() << "passa de 100.000 linhas";
        QTest::newRow("arquivo grande demais") << "grande.csv" << QByteArray() << "o importador lê arquivos de até 32 MB";
        QTest::newRow("colunas demais no csv") << "colunas.csv" << QByteArray() << "tem dados além da coluna IV (na linha 2)";
        QTest::newRow("byte do Windows num UTF-8")
            << "misto.csv" << QByteArray("COD;DESC;PRECO\r\nA;FUS\xc3\x8dVEL;1\r\nB;PE\xc7" "A;2\r\nC;CABO;3\r\nD;S\xd3;4\r\n")
            << "está em UTF-8, mas as linhas 3 e 5 têm caracteres que não são UTF-8";
        QTest::newRow("aspas sem fechar")
            << "aspas.csv" << QByteArray("COD;DESC;PRECO\r\nA;\"CABO;1\r\nB;FIO;2\r\nC;PLUGUE;3\r\n")
            << "as aspas abertas na linha 2 não se fecham até o fim do arquivo";
        QTest::newRow("aspas fora do lugar")
            << "aspas2.csv" << QByteArray("COD;DESC;PRECO\r\nA;\"CABO;1\r\nB;\"FIO\";2\r\n")
            << "aspas fora do lugar na linha 2";
    }
    void arquivoHostil()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, erro);
        const QString arquivo = dir.filePath(nome);
        // Inline contents go straight to disk; the other cases are built here according to their
        // file name.
        if (!conteudo.isEmpty()) {
            QVERIFY(gravaBytes(arquivo, conteudo));
        } else if (nome == QLatin1String("coluna.xlsx")) {
            QVERIFY(planilhas::gravaXlsxFolha(arquivo, QStringLiteral("<row r=\"1\"><c r=\"ZZZZZZ1\"><v>1</v></c></row>")));
        } else if (nome == QLatin1String("linha.xlsx")) {
            QVERIFY(planilhas::gravaXlsxFolha(arquivo, QStringLiteral("<row r=\"50000000\"><c r=\"A50000000\"><v>1</v></c></row>")));
        } else if (nome == QLatin1String("linhas.csv")) {
            // One line more than the line limit, with no header.
            QVERIFY(gravaBytes(arquivo, QByteArray("A;B;1\n").repeated(kMaxLinhasPlanilha + 1)));
        } else if (nome == QLatin1String("grande.csv")) {
            QFile f(arquivo);
            // resize fills the file with zero bytes to one byte past the size limit, so the size
            // alone triggers the refusal.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(kMaxBytesPlanilha + 1));
        } else if (nome == QLatin1String("colunas.csv")) {
            // Row 2 has kMaxColunasPlanilha fields ending in X, plus a final Y.
            QVERIFY(gravaBytes(arquivo, "A;B;C\r\n" + QByteArray("X;").repeated(kMaxColunasPlanilha) + "Y\r\n"));
        }
        // Read directly, without a window, so the refusal comes back in erro.
        const Planilha p = lePlanilha(arquivo);
        QVERIFY2(p.erro.contains(erro), qPrintable(p.erro));
        // A refused file yields no rows at all, not a partial read.
        QVERIFY(p.linhas.isEmpty());
    }

    // A number the spreadsheet keeps in exponent form is the number it means.
    void numeroEmNotacaoCientifica()
    {
        const QString arquivo = dir.filePath(QStringLiteral("expoente.xlsx"));
        // Only row 2 is written: code and description as inline strings, and the price as the
        // number 1.25E1.
        QVERIFY(planilhas::gravaXlsxFolha(
            arquivo, QStringLiteral("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>X1</t></is></c>"
                                    "<c r=\"B2\" t=\"inlineStr\"><is><t>CABO</t></is></c><c r=\"C2\"><v>1.25E1</v></c></row>")));
        const ListaDePrecos l = leListaDePrecos(arquivo);
        QVERIFY2(l.erros.isEmpty() && l.erroArquivo.isEmpty(), qPrintable(l.erros.join(u'\n') + l.erroArquivo));
        QCOMPARE(l.linhas.size(), 1);
        // 1.25E1 is 12,5, which reads back as 12.5000.
        QCOMPARE(l.linhas[0].preco.text(4), QStringLiteral("12.5000"));
    }

    // A file saved wholly in Windows-1252 is read in it, accents and all.
    void csvWindows1252()
    {
        const QString arquivo = dir.filePath(QStringLiteral("windows.csv"));
        // Both accented characters are single bytes that do not form UTF-8, so the whole file is
        // decoded as Windows-1252, unlike the mixed file in arquivoHostil.
        QVERIFY(gravaBytes(arquivo, "COD;DESC;PRECO\r\nA;FUS\xcdVEL;1\r\nB;PE\xc7" "A;2\r\n"));
        const Planilha p = lePlanilha(arquivo);
        QVERIFY2(p.erro.isEmpty(), qPrintable(p.erro));
        // celula counts rows and columns from 1, so row 2, column 2 is the first data line's
        // description.
        QCOMPARE(p.celula(2, 2), QStringLiteral("FUSÍVEL"));
        QCOMPARE(p.celula(3, 2), QStringLiteral("PEÇA"));
    }

    void arquivoAusenteOuInvalido()
    {
        const qlonglong sul = fornecedor(QStringLiteral("DISTRIBUIDORA SUL"));
        TfrmImportador w;
        QVERIFY(w.escolheFornecedor(sul));
        const QString ausente = dir.filePath(QStringLiteral("nao-existe.xls"));
        escolhidos = {ausente};
        w.btnImportar->click();
        // Choosing a missing file is reported at once, naming only the file name.
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("O arquivo nao-existe.xls não está na pasta escolhida, por favor, coloque-o e tente novamente"));
        // Importing anyway fails again, with the file not found.
        w.SpeedButton1->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Não foi encontrado o arquivo ")));

        const QString falso = dir.filePath(QStringLiteral("falso.xls"));
        // Text saved under an .xls name is refused as unreadable, and nothing is imported.
        QVERIFY(gravaBytes(falso, "isto não é uma planilha"));
        importa(w, falso, sul);
        QVERIFY2(dialogs->lastText().contains(QStringLiteral("não pôde ser lido")), qPrintable(dialogs->lastText()));
        QCOMPARE(conta(), 0);

        // without a supplier nothing can be matched: refused before reading
        const QString boa = dir.filePath(QStringLiteral("boa.csv"));
        QVERIFY(planilhas::grava(boa, lista(1)));
        // Code 0 clears the supplier, and escolheFornecedor still reports success.
        QVERIFY(w.escolheFornecedor(0));
        escolhidos = {boa};
        w.btnImportar->click();
        w.SpeedButton1->click();
        // The supplier check comes before the file is read, so even the valid file imports
        // nothing.
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Escolha o fornecedor da tabela de preços")));
        QCOMPARE(conta(), 0);
    }
};

QTEST_MAIN(TestImportador)
#include "test_importador.moc"
