/*
 * Tests the product cost calculation at two levels. formulas and memoriaNaoPassaDeUmProdutoAOutro
 * call calculaCusto directly on a PlanilhaCusto with a MemoriaCusto and compare the results as
 * two-decimal text. The other tests drive TfrmCalculoDeCustos against a test database: they type
 * into its fields, press its buttons, and read back both the widgets and the cadprod columns.
 * initTestCase sets up the database and the logged-in user once; init resets the database and
 * installs ScriptedDialogs before each test, through which the tests read the form's messages.
 */
#include "stock/calculocustos.h"
#include "stock/tfrmcalculodecustos.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/session.h"
#include "shell/windowregistry.h"
#include "stock/janelas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace stock;
using testsupport::ScriptedDialogs;

namespace {

// Dereferences the parse result unchecked, so it is only for literals that parse, such as "10".
Fixed f(const char* t)
{
    return *Fixed::fromText(QString::fromLatin1(t));
}

// Inserts a resale product with the given stock and returns the value the insert yields, which the
// tests use as codprod; the other columns keep their defaults, so a fresh product reads punit
// 0.0000.
int produto(const QString& descricao, const QString& estoque = QStringLiteral("10"))
{
    return int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, qtestoque) VALUES (?, 'S', ?)"),
                          {descricao, estoque}));
}

// Reads one cadprod column as text. The column name is spliced into the SQL, so only column names
// belong there; decimal columns come back with four places, e.g. "93.1500".
QString coluna(int codprod, const QString& c)
{
    return db::scalar(QStringLiteral("SELECT %1 FROM cadprod WHERE codprod=?").arg(c), {codprod}).toString();
}

// Types into a form field and leaves it through campoExit, which validates and recomputes; QVERIFY
// fails the test when the exit refuses the text.
void digita(TfrmCalculoDeCustos& w, const QString& c, const QString& valor)
{
    QLineEdit* e = w.campo(c);
    e->setText(valor);
    QVERIFY(w.campoExit(e));
}

} // namespace

// dialogs is replaced in init before each test; it records every message the form shows and
// answers its questions from answers.
class TestCalculoCustos : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("calculocustos"));
        // The form stamps these on save: loginusuariocusto and usuariocusto are checked against
        // GERENTE and 4.
        shell::sessao().UsuarioLogado = QStringLiteral("GERENTE");
        shell::sessao().CodUsuarioLogado = QStringLiteral("4");
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        // The reset runs before each test so that rows written by one test don't reach the next.
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // Each row's 13 inputs fill the PlanilhaCusto fields in the order of campos in formulas, and
    // its 15 outputs are compared in the order of valores.
    void formulas_data()
    {
        // inputs: pcompra, %cred icms, %cred pis/cofins, %ipi, frete, %cred icms frete,
        //         punit, %deb icms, %deb pis/cofins, %iss, %custo op, %comissao, menor preco
        QTest::addColumn<QStringList>("entrada");
        // outputs: vlcredicms, vlcredpiscofins, vlipi, vlcredicmsfrete, pcusto, vldebicms, vldebpiscofins,
        //          vliss, vlcustooperacional, vlcomissao, lucrozero, vllucro, perlucro, vllucromenpreco, perclucromenorpreco
        QTest::addColumn<QStringList>("saida");
        // Credits are 12% and 9.25% of 100, IPI adds 10, and the freight credit is 12% of 5 =
        // 0.60, so cost = 100-12-9.25+10+5-0.60 = 93.15. On 300 the debits are 54, 27.75, 30 and
        // 15, so lucrozero = 219.90 and profit = 80.10, or 26.70%. At the lowest price, 250-219.90
        // = 30.10, which is 12.04% of 250.
        QTest::newRow("nota com frete e preço de venda")
            << QStringList{"100", "12", "9.25", "10", "5", "12", "300", "18", "9.25", "0", "10", "5", "250"}
            << QStringList{"12.00", "9.25", "10.00", "0.60", "93.15", "54.00", "27.75", "0.00", "30.00", "15.00",
                           "219.90", "80.10", "26.70", "30.10", "12.04"};
        // With no freight, its 12% credit is 0. Cost is 50-9 = 41 and a profit of 39 on 80 is
        // 48.75%, while a lowest price of 0 gives -41 and a 0% margin.
        QTest::newRow("frete zero apaga o crédito do frete")
            << QStringList{"50", "18", "0", "0", "0", "12", "80", "0", "0", "0", "0", "0", "0"}
            << QStringList{"9.00", "0.00", "0.00", "0.00", "41.00", "0.00", "0.00", "0.00", "0.00", "0.00", "41.00",
                           "39.00", "48.75", "-41.00", "0.00"};
        // Rounded cents, e.g. 7% of 33.33 is 2.3331, shown as 2.33.
        QTest::newRow("centavos arredondados como mostrados")
            << QStringList{"33.33", "7", "3.65", "5", "1.11", "7", "59.9", "17", "3.65", "2", "8.5", "3", "55"}
            << QStringList{"2.33", "1.22", "1.67", "0.08", "32.48", "10.18", "2.19", "1.20", "5.09", "1.80", "52.94",
                           "6.96", "11.62", "2.06", "3.75"};
        // Negative inputs count as zero: cost and all debits are 0, so the whole price of 20 is
        // profit (100%), and a lowest price of -3 yields 0 and 0%.
        QTest::newRow("taxas negativas contam como zero")
            << QStringList{"-10", "-5", "0", "0", "0", "0", "20", "-1", "0", "0", "0", "0", "-3"}
            << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                           "20.00", "100.00", "0.00", "0.00"};
    }
    void formulas()
    {
        QFETCH(QStringList, entrada);
        QFETCH(QStringList, saida);
        PlanilhaCusto p;
        Fixed* campos[] = {&p.pcompra, &p.perccredicms, &p.perccredpiscofins, &p.percipi, &p.vlfrete,
                           &p.percredicmsfrete, &p.punit, &p.percdebicms, &p.percdebpiscofins, &p.iss,
                           &p.percustoop, &p.percomis, &p.vlmenorpreco};
        // Every entry must parse, since fromText is dereferenced unchecked.
        for (int i = 0; i < entrada.size(); ++i)
            *campos[i] = *Fixed::fromText(entrada.at(i));
        MemoriaCusto m;
        const ResultadoCusto r = calculaCusto(p, m);
        const Fixed* valores[] = {&r.vlcredicms, &r.vlcredpiscofins, &r.vlipi, &r.vlcredicmsfrete, &r.pcusto,
                                  &r.vldebicms, &r.vldebpiscofins, &r.vliss, &r.vlcustooperacional, &r.vlcomissao,
                                  &r.lucrozero, &r.vllucro, &r.perlucro, &r.vllucromenpreco, &r.perclucromenorpreco};
        QStringList obtido;
        for (const Fixed* v : valores)
            obtido << v->text(2);
        QCOMPARE(obtido, saida);
        // comissionado is S exactly when the commission value is positive.
        QCOMPARE(r.comissionado(), r.vlcomissao.isPositive() ? QStringLiteral("S") : QStringLiteral("N"));
    }

    // A sale-side rate left empty shows what was computed for it before on
    // the same product, a typed 0 is a rate of 0; another product starts clean.
    void memoriaNaoPassaDeUmProdutoAOutro()
    {
        PlanilhaCusto p;
        p.pcompra = f("10");
        p.punit = f("100");
        p.percomis = f("5");
        MemoriaCusto m;
        // The first calculation gives 5% of 100 = 5.00, which m keeps for later calls.
        QCOMPARE(calculaCusto(p, m).vlcomissao.text(2), QStringLiteral("5.00"));
        p.percomis = Fixed();
        // An empty rate flagged in taxaVazia takes its value back from m, so both the commission
        // and the rate come back as 5.00.
        p.taxaVazia[MemoriaCusto::Comissao] = true;
        QCOMPARE(calculaCusto(p, m).vlcomissao.text(2), QStringLiteral("5.00"));
        QCOMPARE(calculaCusto(p, m).percomis.text(2), QStringLiteral("5.00"));
        // The same empty Fixed without the flag counts as a typed 0, so there is no commission.
        p.taxaVazia[MemoriaCusto::Comissao] = false;
        QCOMPARE(calculaCusto(p, m).vlcomissao.text(2), QStringLiteral("0.00"));
        p.percomis = f("5");
        calculaCusto(p, m);
        // After limpa, an empty rate finds nothing in m, so the commission is 0 and comissionado
        // is N.
        m.limpa();
        p.taxaVazia[MemoriaCusto::Comissao] = true;
        const ResultadoCusto r = calculaCusto(p, m);
        QCOMPARE(r.vlcomissao.text(2), QStringLiteral("0.00"));
        QCOMPARE(r.comissionado(), QStringLiteral("N"));
    }

    // Billing lowers the stock while the sheet is open: saving writes prices
    // and costs and leaves the stock as billing left it.
    void salvarNaoMexeNoEstoque()
    {
        const int a = produto(QStringLiteral("TRANSISTOR"), QStringLiteral("10"));
        // The window is built by name through the registry, which needs the stock windows
        // registered first; the unique_ptr owns it.
        registraJanelas();
        std::unique_ptr<QDialog> criada(shell::WindowRegistry::instance().cria(QStringLiteral("OpCalculoCustos"), nullptr));
        auto* w = qobject_cast<TfrmCalculoDeCustos*>(criada.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Cálculo de Custo"));
        w->show();
        // The form opens on the only product; stock shows three decimals with a comma, and the
        // price stays locked until Alterar.
        QCOMPARE(w->produto(), a);
        QCOMPARE(w->edtQtEstoque->text(), QStringLiteral("10,000"));
        QVERIFY(!w->campo(QStringLiteral("punit"))->isEnabled());
        // Editing disables Sair and enables Salvar; the stock field must not be editable, whether
        // it is disabled or read-only.
        w->btnAlterar->click();
        QVERIFY(w->editando() && !w->btnSair->isEnabled() && w->btnSalvar->isEnabled());
        QVERIFY(!w->edtQtEstoque->isEnabled() || w->edtQtEstoque->isReadOnly());

        digita(*w, QStringLiteral("pcompra"), QStringLiteral("100,00"));
        digita(*w, QStringLiteral("perccredicms"), QStringLiteral("12"));
        digita(*w, QStringLiteral("perccredpiscofins"), QStringLiteral("9,25"));
        digita(*w, QStringLiteral("percipi"), QStringLiteral("10"));
        digita(*w, QStringLiteral("vlfrete"), QStringLiteral("5"));
        digita(*w, QStringLiteral("percredicmsfrete"), QStringLiteral("12"));
        // Cost is recomputed as each field is left, giving 93.15 as in the first formulas row.
        QCOMPARE(w->campo(QStringLiteral("pcusto"))->text(), QStringLiteral("93,15"));
        digita(*w, QStringLiteral("punit"), QStringLiteral("300"));
        digita(*w, QStringLiteral("percdebicms"), QStringLiteral("18"));
        digita(*w, QStringLiteral("percdebpiscofins"), QStringLiteral("9,25"));
        digita(*w, QStringLiteral("percustoop"), QStringLiteral("10"));
        digita(*w, QStringLiteral("percomis"), QStringLiteral("5"));
        digita(*w, QStringLiteral("vlmenorpreco"), QStringLiteral("250"));
        QCOMPARE(w->campo(QStringLiteral("lucrozero"))->text(), QStringLiteral("219,90"));
        QCOMPARE(w->campo(QStringLiteral("perlucro"))->text(), QStringLiteral("26,70"));
        QCOMPARE(w->campo(QStringLiteral("perclucromenorpreco"))->text(), QStringLiteral("12,04"));

        // the cash desk bills 3 units meanwhile
        db::execute(QStringLiteral("UPDATE cadprod SET qtestoque=qtestoque-3 WHERE codprod=?"), {a});
        w->btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Alteração salva com sucesso."));
        QVERIFY(!w->editando());
        // The saved stock is 7.000, as billing left it, not the 10 the form loaded; the form then
        // shows the reloaded 7,000.
        QCOMPARE(coluna(a, QStringLiteral("qtestoque")), QStringLiteral("7.000"));
        QCOMPARE(coluna(a, QStringLiteral("pcusto")), QStringLiteral("93.1500"));
        QCOMPARE(coluna(a, QStringLiteral("punit")), QStringLiteral("300.0000"));
        QCOMPARE(coluna(a, QStringLiteral("vlcomissao")), QStringLiteral("15.0000"));
        QCOMPARE(coluna(a, QStringLiteral("comissionado")), QStringLiteral("S"));
        // The user and code come from the session set in initTestCase, and dtultcusto is today's
        // date.
        QCOMPARE(coluna(a, QStringLiteral("loginusuariocusto")), QStringLiteral("GERENTE"));
        QCOMPARE(coluna(a, QStringLiteral("usuariocusto")), QStringLiteral("4"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT dtultcusto FROM cadprod WHERE codprod=?"), {a}).toDate(),
                 QDate::currentDate());
        QCOMPARE(w->edtQtEstoque->text(), QStringLiteral("7,000"));
    }

    // Every figure follows typing: changing "Menor Preço" or the sale price
    // updates the profits before the field is left, and the typed text stays.
    void figurasAcompanhamADigitacao()
    {
        const int a = produto(QStringLiteral("TRANSISTOR"));
        TfrmCalculoDeCustos w;
        w.show();
        w.btnAlterarClick();
        const std::pair<const char*, const char*> folha[] = {
            {"pcompra", "100,00"}, {"perccredicms", "12"}, {"perccredpiscofins", "9,25"}, {"percipi", "10"},
            {"vlfrete", "5"}, {"percredicmsfrete", "12"}, {"punit", "300"}, {"percdebicms", "18"},
            {"percdebpiscofins", "9,25"}, {"percustoop", "10"}, {"percomis", "5"}, {"vlmenorpreco", "250"}};
        for (const auto& [c, v] : folha)
            digita(w, QString::fromLatin1(c), QString::fromUtf8(v));
        // These are the same figures as the first formulas row: 250-219.90 = 30.10, which is
        // 12.04%.
        QCOMPARE(w.campo(QStringLiteral("vllucromenpreco"))->text(), QStringLiteral("30,10"));
        QCOMPARE(w.campo(QStringLiteral("perclucromenorpreco"))->text(), QStringLiteral("12,04"));

        QLineEdit* menor = w.campo(QStringLiteral("vlmenorpreco"));
        menor->setFocus();
        menor->selectAll();
        // keyClicks types without leaving the field, so the figures must already follow the text:
        // 200-219.90 = -19.90, which is -9.95% of 200.
        QTest::keyClicks(menor, QStringLiteral("200,00"));
        QCOMPARE(menor->text(), QStringLiteral("200,00"));
        QCOMPARE(w.campo(QStringLiteral("vllucromenpreco"))->text(), QStringLiteral("-19,90"));
        QCOMPARE(w.campo(QStringLiteral("perclucromenorpreco"))->text(), QStringLiteral("-9,95"));

        QLineEdit* preco = w.campo(QStringLiteral("punit"));
        preco->setFocus();
        preco->selectAll();
        // The debits on 250 total 105.625, and lucrozero rounds 93.15+105.625 to 198.78. Profit is
        // 250-198.78 = 51.22 (20.49%), and at the lowest price 200-198.78 = 1.22 (0.61%).
        QTest::keyClicks(preco, QStringLiteral("250"));
        QCOMPARE(preco->text(), QStringLiteral("250"));
        // debits on 250: ICMS 45,00, PIS/Cofins 23,13, operating cost 25,00, commission 12,50
        QCOMPARE(w.campo(QStringLiteral("vldebicms"))->text(), QStringLiteral("45,00"));
        QCOMPARE(w.campo(QStringLiteral("lucrozero"))->text(), QStringLiteral("198,78"));
        QCOMPARE(w.campo(QStringLiteral("vllucro"))->text(), QStringLiteral("51,22"));
        QCOMPARE(w.campo(QStringLiteral("perlucro"))->text(), QStringLiteral("20,49"));
        QCOMPARE(w.campo(QStringLiteral("vllucromenpreco"))->text(), QStringLiteral("1,22"));
        QCOMPARE(w.campo(QStringLiteral("perclucromenorpreco"))->text(), QStringLiteral("0,61"));
        // half a number leaves no stale figure
        QTest::keyClick(preco, Qt::Key_Backspace);
        QTest::keyClick(preco, Qt::Key_Backspace);
        QTest::keyClick(preco, Qt::Key_Backspace);
        QTest::keyClicks(preco, QStringLiteral("-"));
        QVERIFY(w.campo(QStringLiteral("perlucro"))->text().isEmpty());
        QTest::keyClick(preco, Qt::Key_Backspace);
        // Retyping 250 brings the figures back.
        QTest::keyClicks(preco, QStringLiteral("250"));
        QCOMPARE(w.campo(QStringLiteral("perlucro"))->text(), QStringLiteral("20,49"));

        // The saved columns match what was typed and shown, with four decimal places.
        w.btnSalvarClick();
        QCOMPARE(coluna(a, QStringLiteral("vlmenorpreco")), QStringLiteral("200.0000"));
        QCOMPARE(coluna(a, QStringLiteral("perclucromenorpreco")), QStringLiteral("0.6100"));
        QCOMPARE(coluna(a, QStringLiteral("perlucro")), QStringLiteral("20.4900"));
    }

    // A commission, ISS or operating-cost rate typed back to 0 is a rate of
    // 0: the rate computed before on the product does not come back.
    void taxaDigitadaZero_data()
    {
        // Each row names a rate field and the value field computed from it.
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("valor");
        QTest::newRow("comissão") << "percomis" << "vlcomissao";
        QTest::newRow("ISS") << "iss" << "vliss";
        QTest::newRow("custo operacional") << "percustoop" << "vlcustooperacional";
    }
    void taxaDigitadaZero()
    {
        QFETCH(QString, taxa);
        QFETCH(QString, valor);
        const int a = produto(QStringLiteral("TRANSISTOR"));
        TfrmCalculoDeCustos w;
        w.show();
        w.btnAlterarClick();
        // With a cost of 0, a 5% rate on 100 makes the value 5, and lucrozero is 5 as well, since
        // that is the only debit.
        digita(w, QStringLiteral("punit"), QStringLiteral("100"));
        digita(w, taxa, QStringLiteral("5"));
        QCOMPARE(w.campo(valor)->text(), QStringLiteral("5,00"));
        QCOMPARE(w.campo(QStringLiteral("lucrozero"))->text(), QStringLiteral("5,00"));
        // Typing 0 is reformatted to 0,00 and zeroes both the value and lucrozero instead of
        // recalling the earlier 5.
        digita(w, taxa, QStringLiteral("0"));
        QCOMPARE(w.campo(taxa)->text(), QStringLiteral("0,00"));
        QCOMPARE(w.campo(valor)->text(), QStringLiteral("0,00"));
        QCOMPARE(w.campo(QStringLiteral("lucrozero"))->text(), QStringLiteral("0,00"));
        w.btnSalvarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Alteração salva com sucesso."));
        QCOMPARE(coluna(a, taxa), QStringLiteral("0.0000"));
        QCOMPARE(coluna(a, valor), QStringLiteral("0.0000"));
        // comissionado is N in every row, the ISS and operating-cost rows included.
        QCOMPARE(coluna(a, QStringLiteral("comissionado")), QStringLiteral("N"));
    }

    // Another desk saves a price of the product between "Alterar" and "Salvar":
    // this sheet writes nothing and shows the current values.
    void outraEstacaoAlterouOPreco()
    {
        const int a = produto(QStringLiteral("TRANSISTOR"));
        TfrmCalculoDeCustos w;
        w.show();
        w.btnAlterarClick();
        digita(w, QStringLiteral("punit"), QStringLiteral("40"));
        // Another station's price arrives after Alterar, so saving finds the row changed.
        db::execute(QStringLiteral("UPDATE cadprod SET punit=55 WHERE codprod=?"), {a});
        w.btnSalvarClick();
        // The form warns under Atenção and writes nothing: punit stays 55, the field reloads as
        // 55,00, and editing ends.
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QVERIFY(dialogs->lastText().contains(QStringLiteral("alterado em outra estação")));
        QCOMPARE(coluna(a, QStringLiteral("punit")), QStringLiteral("55.0000"));
        QCOMPARE(w.campo(QStringLiteral("punit"))->text(), QStringLiteral("55,00"));
        QVERIFY(!w.editando());
    }

    // A commission computed on one product does not show up on the next.
    void outroProdutoComecaLimpo()
    {
        const int a = produto(QStringLiteral("A PRIMEIRO"));
        const int b = produto(QStringLiteral("B SEGUNDO"));
        TfrmCalculoDeCustos w;
        w.show();
        // The form opens on product a.
        QCOMPARE(w.produto(), a);
        w.btnAlterarClick();
        digita(w, QStringLiteral("punit"), QStringLiteral("100"));
        digita(w, QStringLiteral("percomis"), QStringLiteral("5"));
        QCOMPARE(w.campo(QStringLiteral("vlcomissao"))->text(), QStringLiteral("5,00"));
        // Cancel writes nothing, so punit stays at 0.0000.
        w.btnCancelarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Alteração cancelada com sucesso."));
        QCOMPARE(coluna(a, QStringLiteral("punit")), QStringLiteral("0.0000"));

        w.PageControl1->setCurrentWidget(w.tabListagem);
        // Typing in the search box narrows the listing to product b alone.
        QTest::keyClicks(w.Edit1, QStringLiteral("b s"));
        QCOMPARE(testsupport::coluna(w.DBGrid1, 0), QStringList{QString::number(b)});
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
        // Double-clicking the row loads b and switches to the details tab.
        w.DBGrid1DblClick();
        QCOMPARE(w.produto(), b);
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        w.btnAlterarClick();
        digita(w, QStringLiteral("punit"), QStringLiteral("200"));
        // A typed 0 commission stays 0 on b instead of bringing back the 5 computed on a.
        digita(w, QStringLiteral("percomis"), QStringLiteral("0"));
        QCOMPARE(w.campo(QStringLiteral("vlcomissao"))->text(), QStringLiteral("0,00"));
        w.btnSalvarClick();
        QCOMPARE(coluna(b, QStringLiteral("comissionado")), QStringLiteral("N"));
        QCOMPARE(coluna(b, QStringLiteral("vlcomissao")), QStringLiteral("0.0000"));
    }

    // More decimals or more digits than the column keeps are refused with the
    // field's name, the typed text stays, and nothing is saved.
    void valorAlemDaColunaRecusado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // The limits follow the columns: 4 decimals, 5 integer digits for rates and 11 for the
        // purchase price.
        QTest::newRow("preço com 5 decimais") << "punit" << "10,12345"
                                             << "O campo Pr. Unitário aceita no máximo 4 casas decimais.";
        QTest::newRow("taxa com 5 decimais") << "percomis" << "5,00001"
                                            << "O campo % Comissão aceita no máximo 4 casas decimais.";
        QTest::newRow("taxa grande demais") << "percdebicms" << "123.456,00"
                                           << "O valor do campo % Déb. ICMS passa do limite de 99.999,9999.";
        QTest::newRow("compra grande demais") << "pcompra" << "12345678901234"
                                             << "O valor do campo Pr. Compra passa do limite de 99.999.999.999,9999.";
    }
    void valorAlemDaColunaRecusado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        const int a = produto(QStringLiteral("TRANSISTOR"));
        TfrmCalculoDeCustos w;
        w.show();
        w.btnAlterarClick();
        // A valid price is typed first, so the later refusal is what blocks the save.
        digita(w, QStringLiteral("punit"), QStringLiteral("40"));
        QLineEdit* e = w.campo(campo);
        e->setText(texto);
        // campoExit is expected to refuse here, so it is not wrapped in QVERIFY; the refusal shows
        // the message and keeps the typed text.
        w.campoExit(e);
        QCOMPARE(dialogs->lastText(), mensagem);
        QCOMPARE(e->text(), texto);
        // Saving repeats the same message, stays in edit mode and writes nothing, not even the
        // valid price of 40.
        w.btnSalvarClick();
        QCOMPARE(dialogs->lastText(), mensagem);
        QVERIFY(w.editando());
        QCOMPARE(e->text(), texto);
        QCOMPARE(coluna(a, QStringLiteral("punit")), QStringLiteral("0.0000"));
    }

    void precoZeroPedeValor()
    {
        produto(QStringLiteral("TRANSISTOR"));
        TfrmCalculoDeCustos w;
        w.show();
        w.btnAlterarClick();
        // Both fields are emptied; an empty price counts as zero.
        w.campo(QStringLiteral("punit"))->setText(QString());
        w.campo(QStringLiteral("vlmenorpreco"))->setText(QString());
        // A yes is scripted for the question that follows, and edtPUnitExit returns false.
        dialogs->answers = {true};
        QVERIFY(!w.edtPUnitExit());
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação"));
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("Não se pode deixar esse valor igual a zero. Deseja informar um valor válido agora?"));
        // Leaving the price also rewrites the empty lowest price as 0,00.
        QCOMPARE(w.campo(QStringLiteral("vlmenorpreco"))->text(), QStringLiteral("0,00"));

        // Non-numeric text is refused with the field's label and the quoted text, and editing
        // continues.
        w.campo(QStringLiteral("percomis"))->setText(QStringLiteral("abc"));
        w.campoExit(w.campo(QStringLiteral("percomis")));
        QCOMPARE(dialogs->lastText(), QStringLiteral("O campo % Comissão não tem um número válido: \"abc\"."));
        QVERIFY(w.editando());
    }
};

// QTEST_MAIN builds the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestCalculoCustos)
#include "test_calculocustos.moc"
