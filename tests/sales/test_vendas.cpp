/*
 * Tests the counter-sale flow. It covers parsing of typed numbers, the values and commission of
 * one line, and the lowest-price rule under the shop parameter. It also drives the TfrmVendas
 * window by keyboard from client to finishing, then bills the order through faturaPedido. Other
 * tests cover the client and salesperson lookups, repeated products and deletion by product,
 * locking once billed, deletion and cancelling from the window, and the menu registration. The
 * database is reset and the scripted dialogs reinstalled before each test. Data-driven tests pair
 * a _data slot with the slot of the same name.
 */
#include "fixtures.h"
#include "people/recusa.h"
#include "sales/faturamento.h"
#include "sales/janelas.h"
#include "sales/procurasvenda.h"
#include "sales/tfrmvendas.h"
#include "sales/vendas.h"
#include "shell/session.h"
#include "shell/windowregistry.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace sales;
using namespace fixture;
using testsupport::ScriptedDialogs;

namespace {

// A good with list price, lowest price, cost and commission percentage.
int mercadoria(const QString& lista, const QString& menor, const QString& custo = QStringLiteral("6"),
               const QString& percomis = QStringLiteral("10"), const QString& estoque = QStringLiteral("7"))
{
    // Defaults: cost 6, commission 10 percent and stock 7. revenda is always 'S', so the product
    // is always a good.
    return int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, punit, vlmenorpreco, pcusto, percomis,"
                                         " qtestoque) VALUES ('CABO HDMI','S',?,?,?,?,?)"),
                          {lista, menor, custo, percomis, estoque}));
}

// A null especial leaves the employee without a special commission; recebe defaults to 'S', so the
// employee is offered as a salesperson.
int atendente(const QString& nome, const QVariant& especial = {}, const QString& recebe = QStringLiteral("S"))
{
    return int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome, recebecomissao, comissaoespecial) VALUES (?,?,?)"),
                          {nome, recebe, especial}));
}

void parametro(const QVariant& permite)
{
    // The UPDATE has no WHERE, so it sets the flag on every parameter row; a null QVariant stores
    // NULL.
    db::execute(QStringLiteral("UPDATE cadparametos SET permitevenderqqpreco=?"), {permite});
}

// The dereference assumes the literal parses; only fixed well-formed numbers are passed.
reports::Decimal dec(const char* t) { return *reports::Decimal::fromText(QString::fromLatin1(t)); }

QVariantMap linha(qlonglong numped)
{
    // Returns the first line of the order by coditem, or an empty map if the order has no lines.
    return db::row(QStringLiteral("SELECT * FROM pedidoitens WHERE numped=? ORDER BY coditem LIMIT 1"), {numped});
}

// Types into the field as a clerk does and leaves it with Tab.
void digitaESai(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

} // namespace

class TestVendas : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("vendas"));
        shell::sessao().UsuarioLogado = QStringLiteral("BALCAO");
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
    }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void numeroDigitado_data()
    {
        QTest::addColumn<QString>("texto");
        // Cases are read with four decimal places. Five significant decimals are refused, but
        // "1.50000" passes because the extra digits are zeros. Twelve integer digits are refused
        // while eleven are accepted. A comma is read as the decimal point, and a trailing point
        // yields the integer.
        QTest::addColumn<QString>("esperado"); // empty: refused
        QTest::newRow("inteiro") << "3" << "3";
        QTest::newRow("decimal") << "9.5" << "9.5";
        QTest::newRow("ponto final") << "12." << "12";
        QTest::newRow("casas demais") << "1.23456" << "";
        QTest::newRow("zeros além das casas") << "1.50000" << "1.5";
        QTest::newRow("vírgula") << "9,5" << "9.5";
        QTest::newRow("maior que a coluna") << "123456789012" << "";
        QTest::newRow("o maior que cabe") << "12345678901.5" << "12345678901.5";
        QTest::newRow("dois pontos") << "1.2.3" << "";
        QTest::newRow("letras") << "abc" << "";
        QTest::newRow("negativo") << "-1" << "";
        QTest::newRow("vazio") << "" << "";
    }
    void numeroDigitado()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        const auto d = numeroVenda(texto, 4);
        // A refused text gives an empty optional, compared here as an empty string.
        QCOMPARE(d ? d->text() : QString(), esperado);
    }

    // Prices, truncation and the commission source of one line.
    void valoresDaLinha_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QVariant>("especial");
        QTest::addColumn<QString>("vlbruto");
        QTest::addColumn<QString>("vlliq");
        QTest::addColumn<QString>("vldesc");
        QTest::addColumn<QString>("vlcomissao");
        // vldesc holds the discount percentage, not an amount: list 10, price 9.50 gives 5.00,
        // while the money discount is 20.00 - 19.00 = 1.00. The commission is 10 percent of net:
        // 19.00 x 0.10 = 1.90.
        QTest::newRow("desconto de 5%") << "10" << "9.50" << "2" << QVariant() << "20.00" << "19.00" << "5.00" << "1.90";
        // 3.333 x 3 = 9.999 is cut to 9.99, and the commission 0.999 is cut to 0.99.
        QTest::newRow("trunca, não arredonda") << "3.333" << "3,333" << "3" << QVariant() << "9.99" << "9.99" << "0.00"
                                               << "0.99";
        // A special commission of 5 replaces the product's 10 percent: 19.00 x 0.05 = 0.95.
        QTest::newRow("comissão especial") << "10" << "9.50" << "2" << QVariant(QStringLiteral("5")) << "20.00" << "19.00"
                                           << "5.00" << "0.95";
        // A special value of zero falls back to the product's percentage: 10.00 x 0.10 = 1.00.
        QTest::newRow("especial zero usa o produto") << "10" << "10" << "1" << QVariant(QStringLiteral("0")) << "10.00"
                                                     << "10.00" << "0.00" << "1.00";
        QTest::newRow("quantidade fracionada") << "10" << "10" << "1.5" << QVariant() << "15.00" << "15.00" << "0.00"
                                               << "1.50";
    }
    void valoresDaLinha()
    {
        QFETCH(QString, lista);
        QFETCH(QString, preco);
        QFETCH(QString, qt);
        QFETCH(QVariant, especial);
        QFETCH(QString, vlbruto);
        QFETCH(QString, vlliq);
        QFETCH(QString, vldesc);
        QFETCH(QString, vlcomissao);
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        // The lowest price is zero here so that no row of the table trips the lowest-price rule.
        const int prod = mercadoria(lista, QStringLiteral("0"));
        const int func = atendente(QStringLiteral("ANA"), especial);
        const qlonglong ped = novoPedidoVenda(operadorLogado());
        // The price is parsed with four decimals and the quantity with three, as the window does.
        const TotaisVenda t = incluiItem(ped, {cli, prod, func, *numeroVenda(preco, 4), *numeroVenda(qt, 3)}, operadorLogado());

        const QVariantMap l = linha(ped);
        QCOMPARE(l.value("vlbruto").toString(), vlbruto);
        QCOMPARE(l.value("vlliq").toString(), vlliq);
        QCOMPARE(l.value("vldesc").toString(), vldesc);
        QCOMPARE(l.value("vlcomissao").toString(), vlcomissao);
        QCOMPARE(l.value("codcli").toLongLong(), cli);
        QCOMPARE(l.value("codfunc").toInt(), func);
        QCOMPARE(l.value("dtpedido").toDate(), QDate::currentDate());
        const QVariantMap p = db::row(QStringLiteral("SELECT * FROM pedido WHERE numped=?"), {ped});
        // The order header carries the sum of its lines: gross in vltotal, plus net and
        // commission.
        QCOMPARE(p.value("vltotal").toString(), vlbruto);
        QCOMPARE(p.value("vlliquido").toString(), vlliq);
        QCOMPARE(p.value("vlcomissao").toString(), vlcomissao);
        QCOMPARE(t.vlliq, vlliq);
    }

    void menorPreco_data()
    {
        QTest::addColumn<QVariant>("permite");
        QTest::addColumn<bool>("aceita");
        // Only 'S' lets a price under the lowest one through; both 'N' and NULL refuse it.
        QTest::newRow("N") << QVariant(QStringLiteral("N")) << false;
        QTest::newRow("vazio") << QVariant() << false;
        QTest::newRow("S") << QVariant(QStringLiteral("S")) << true;
    }
    void menorPreco()
    {
        QFETCH(QVariant, permite);
        QFETCH(bool, aceita);
        parametro(permite);
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const int prod = mercadoria(QStringLiteral("10"), QStringLiteral("9"));
        const int func = atendente(QStringLiteral("ANA"));

        TfrmVendas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.btnNovo, Qt::LeftButton);
        digitaESai(w.edtCodCli, QString::number(cli));
        w.PageControl1->setCurrentWidget(w.tsItens);
        digitaESai(w.edtCodigo, QString::number(prod));
        digitaESai(w.edtQt, QStringLiteral("1"));
        digitaESai(w.edtCodfunc, QString::number(func));
        digitaESai(w.edtPr, QStringLiteral("8"));
        if (aceita) {
            QVERIFY(dialogs->shown.isEmpty());
            // Price 8 against list 10 is a 20 percent discount, shown without decimals.
            QCOMPARE(w.edtPerDesc->text(), QStringLiteral("20"));
            QVERIFY(w.btnIncluir->isEnabled());
            QTest::mouseClick(w.btnIncluir, Qt::LeftButton);
            QCOMPARE(linha(w.numped()).value("vlliq").toString(), QStringLiteral("8.00"));
        } else {
            QCOMPARE(dialogs->lastText(),
                     QStringLiteral("Esse preço está menor que o menor preço autorizado, ele não pode ser praticado."));
            QCOMPARE(dialogs->last().icon, shell::Icon::Warning);
            // On refusal, focus returns to the price field and the include button stays disabled.
            QCOMPARE(QApplication::focusWidget(), w.edtPr);
            QVERIFY(!w.btnIncluir->isEnabled());
            // the rule holds even if the window were bypassed
            QVERIFY_THROWS_EXCEPTION(people::Recusa,
                                     incluiItem(w.numped(), {cli, prod, func, dec("8"), dec("1")}, operadorLogado()));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")), 0);
        }
        dialogs->answers << true;
        // The queued true confirms cancelling, so the open order is removed before the window
        // closes.
        QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
    }

    // The whole counter path by keyboard: client, product, quantity, salesperson,
    // price typed with a comma, the line, the totals, finishing; then billing.
    void vendaPeloTeclado()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong velho = pedido(cli, QStringLiteral("50.00"));
        // The old order gets two 50.00 installments: one due three days ago and one due in five
        // days.
        db::execute(QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq, dtfaturamento, dtvencimento)"
                                   " VALUES (?,?,'1','50.00',CURRENT_DATE - INTERVAL 10 DAY, CURRENT_DATE - INTERVAL 3 DAY),"
                                   " (?,?,'2','50.00',CURRENT_DATE - INTERVAL 10 DAY, CURRENT_DATE + INTERVAL 5 DAY)"),
                    {velho, cli, velho, cli});
        const int prod = mercadoria(QStringLiteral("10"), QStringLiteral("9"));
        const int func = atendente(QStringLiteral("ANA"));

        TfrmVendas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(!w.edtCodCli->isEnabled());
        QVERIFY(!w.btnFinalizar->isEnabled());
        QTest::mouseClick(w.btnNovo, Qt::LeftButton);
        const QVariantMap p = db::row(QStringLiteral("SELECT * FROM pedido WHERE numped=?"), {w.numped()});
        // Novo inserts the order row at once, with the session user's code and today's date.
        QCOMPARE(p.value("osgarantia").toString(), QStringLiteral("N"));
        QCOMPARE(p.value("codusur").toString(), QStringLiteral("7"));
        QCOMPARE(p.value("dtpedido").toDate(), QDate::currentDate());
        QVERIFY(p.value("tipoos").toString() != QLatin1String("S"));
        // While an order is open, both Novo and Sair are disabled.
        QVERIFY(!w.btnNovo->isEnabled() && !w.btnSair->isEnabled());

        digitaESai(w.edtCodCli, QString::number(cli));
        QCOMPARE(w.edtNomeCliente->text(), QStringLiteral("MARIA"));
        // Column 4 of the titles grid shows 3 for the installment due three days ago and -5 for
        // the one due in five days.
        QCOMPARE(testsupport::coluna(w.grdTitulos, 4), (QStringList{QStringLiteral("3"), QStringLiteral("-5")}));

        // nothing to bill yet: the cash desk does not list the order
        QCOMPARE(pedidosNaoFaturados({}).size(), 1);

        w.PageControl1->setCurrentWidget(w.tsItens);
        // Moving to the items page locks the client field.
        QVERIFY(!w.edtCodCli->isEnabled());
        digitaESai(w.edtCodigo, QString::number(prod));
        QCOMPARE(w.lblPrecoUnitario->text(), QStringLiteral("10,00"));
        QCOMPARE(w.lblEstoque->text(), QStringLiteral("7,0"));
        QCOMPARE(w.lblMenorPreco->text(), QStringLiteral("9,00"));
        QCOMPARE(w.edtPr->text(), QStringLiteral("10,00"));
        // Entering a product fills its price, stock and lowest price, then moves focus to the
        // quantity.
        QCOMPARE(QApplication::focusWidget(), w.edtQt);
        digitaESai(w.edtQt, QStringLiteral("2"));
        digitaESai(w.edtCodfunc, QString::number(func));
        QCOMPARE(w.lblNomeFunc->text(), QStringLiteral("ANA"));
        w.edtPr->setFocus();
        w.edtPr->selectAll();
        QTest::keyClicks(w.edtPr, QStringLiteral("9,5"));
        QCOMPARE(w.edtPr->text(), QStringLiteral("9.5"));
        // Return in the price field computes the discount percentage, (10 - 9.5) / 10 = 5, and
        // moves focus to the include button.
        QTest::keyClick(w.edtPr, Qt::Key_Return);
        QCOMPARE(w.edtPerDesc->text(), QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), w.btnIncluir);
        QTest::keyClick(w.btnIncluir, Qt::Key_Return);
        QVERIFY2(dialogs->shown.isEmpty(), qPrintable(dialogs->lastText()));

        const QVariantMap l = linha(w.numped());
        QCOMPARE(texto(QStringLiteral("SELECT codcli FROM pedido WHERE numped=?"), {w.numped()}), QString::number(cli));
        QCOMPARE(l.value("punit").toString(), QStringLiteral("9.5000"));
        QCOMPARE(l.value("ptabela").toString(), QStringLiteral("10.0000"));
        // Cost is 6 x 2 = 12.00, while punit and ptabela keep four decimals.
        QCOMPARE(l.value("vlcusto").toString(), QStringLiteral("12.00"));
        QCOMPARE(testsupport::coluna(w.DBGrid1, 6), QStringList{QStringLiteral("19,00")});
        QCOMPARE(w.lblTotalComDesconto->text(), QStringLiteral("R$ 19,00"));
        QCOMPARE(w.lblTotalSemDesconto->text(), QStringLiteral("R$ 20,00"));
        // Totals: list 10 x 2 = 20.00, net 9.5 x 2 = 19.00, and a discount of 1.00.
        QCOMPARE(w.lblVlDesconto->text(), QStringLiteral("R$ 1,00"));
        QVERIFY(!w.btnIncluir->isEnabled());
        QVERIFY(w.edtCodigo->text().isEmpty());
        // After a line is recorded, the product field is cleared and takes focus for the next
        // line, with the include button disabled.
        QCOMPARE(QApplication::focusWidget(), w.edtCodigo);
        QCOMPARE(texto(QStringLiteral("SELECT dtultvenda FROM cadprod WHERE codprod=?"), {prod}),
                 QDate::currentDate().toString(Qt::ISODate));
        // recording the sale moves neither stock nor money
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {prod}), QStringLiteral("7.000"));
        // Only the two installments of the old order exist; no receivable is made before billing.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), 2);

        // the window cannot be left with the order half made
        w.close();
        // The close request is refused, leaving the window open while the order is in progress.
        QVERIFY(w.isVisible());
        dialogs->clear();
        dialogs->answers << true;
        QTest::mouseClick(w.btnFinalizar, Qt::LeftButton);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Pedido gravado com sucesso."));
        QVERIFY(w.btnNovo->isEnabled() && !w.btnFinalizar->isEnabled() && !w.edtCodigo->isEnabled());
        const QVariantMap c = db::row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli=?"), {cli});
        // Finishing stamps the client's last visit and first service with today's date.
        QCOMPARE(c.value("dtultvisita").toDate(), QDate::currentDate());
        QCOMPARE(c.value("dtprimeiroservico").toDate(), QDate::currentDate());

        const qlonglong numped = texto(QStringLiteral("SELECT MAX(numped) FROM pedido")).toLongLong();
        QCOMPARE(faturaPedido(numped, operadorLogado()), Faturamento::Faturado);
        // Billing takes the two units out of stock, 7 - 2 = 5, and records a receivable for the
        // 19.00 net.
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {prod}), QStringLiteral("5.000"));
        QCOMPARE(texto(QStringLiteral("SELECT vlliq FROM contasreceber WHERE numped=?"), {numped}), QStringLiteral("19.00"));
    }

    void clienteDesconhecidoAbreAProcura()
    {
        const qlonglong cli = cliente(QStringLiteral("JOANA DARC"));
        TfrmVendas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.btnNovo, Qt::LeftButton);
        // The lookup handler must be registered before typing the unknown code. The script
        // searches "JOA", moves to the first match and picks it with Return.
        testsupport::quandoAbrir<TfrmProcuraClientes>([](TfrmProcuraClientes* p) {
            QTest::keyClicks(p->edtProcura, QStringLiteral("JOA"));
            QTest::keyClick(p->edtProcura, Qt::Key_Down);
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        digitaESai(w.edtCodCli, QStringLiteral("999"));
        // The warning is the first dialog shown, before the lookup fills the client code and name.
        QCOMPARE(dialogs->shown.value(0).text,
                 QStringLiteral("Esse código de cliente não foi encontrado em nossos registros, por favor, pesquise em "
                                "nossos registros."));
        QCOMPARE(dialogs->shown.value(0).caption, QStringLiteral("Atenção!"));
        QCOMPARE(w.edtCodCli->text(), QString::number(cli));
        QCOMPARE(w.edtNomeCliente->text(), QStringLiteral("JOANA DARC"));
        dialogs->answers << true;
        QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
    }

    void quantidadeEAtendenteRecusados()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const int prod = mercadoria(QStringLiteral("10"), QStringLiteral("0"));
        const int semComissao = atendente(QStringLiteral("BIA"), {}, QStringLiteral("N"));
        TfrmVendas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.btnNovo, Qt::LeftButton);
        // typed, then straight to the other page: still checked
        w.edtCodCli->setFocus();
        QTest::keyClicks(w.edtCodCli, QString::number(cli));
        // The client code is typed without Tab; switching pages still validates it and fills the
        // name.
        w.PageControl1->setCurrentWidget(w.tsItens);
        QCOMPARE(w.edtNomeCliente->text(), QStringLiteral("MARIA"));
        QVERIFY(!w.edtCodCli->isEnabled());
        digitaESai(w.edtCodigo, QString::number(prod));
        // Zero, a malformed number and an empty field are each refused, with focus kept on the
        // quantity.
        for (const QString& qt : {QStringLiteral("0"), QStringLiteral("1.2.3"), QString()}) {
            dialogs->clear();
            digitaESai(w.edtQt, qt);
            QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, digite um valor válido para a quantidade desejada"));
            QCOMPARE(QApplication::focusWidget(), w.edtQt);
        }
        digitaESai(w.edtQt, QStringLiteral("1"));
        dialogs->clear();
        testsupport::quandoAbrir<TfrmPesquisaAtendente>([&](TfrmPesquisaAtendente* p) {
            // only employees receiving commission are offered
            QCOMPARE(p->DBGrid1->model()->rowCount(), 0);
        });
        // An employee who does not receive commission is treated as an unknown code.
        digitaESai(w.edtCodfunc, QString::number(semComissao));
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente"));
        QCOMPARE(w.focusWidget(), w.edtCodfunc);
        dialogs->answers << true;
        QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
    }

    void mesmoProdutoDuasVezesEExclusao()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const int prod = mercadoria(QStringLiteral("10"), QStringLiteral("0"));
        const int outro = mercadoria(QStringLiteral("4"), QStringLiteral("0"));
        const int func = atendente(QStringLiteral("ANA"));
        const qlonglong ped = novoPedidoVenda(operadorLogado());
        incluiItem(ped, {cli, prod, func, dec("9.5"), dec("2")}, operadorLogado());
        incluiItem(ped, {cli, prod, func, dec("10"), dec("1")}, operadorLogado());
        TotaisVenda t = incluiItem(ped, {cli, outro, func, dec("4"), dec("1")}, operadorLogado());
        // The second line of the same product keeps its own price: 10 x 1 = 10.00.
        QCOMPARE(db::rows(QStringLiteral("SELECT vlliq FROM pedidoitens WHERE numped=? AND codprod=? ORDER BY coditem"),
                          {ped, prod})
                     .value(1)
                     .value("vlliq")
                     .toString(),
                 QStringLiteral("10.00"));
        // Net is 9.5 x 2 + 10 + 4 = 33.00, gross 20 + 10 + 4 = 34.00, and the discount 1.00.
        QCOMPARE(t.vlliq, QStringLiteral("33.00"));
        QCOMPARE(t.vlbruto, QStringLiteral("34.00"));
        QCOMPARE(t.vldesconto, QStringLiteral("1.00"));

        // Deleting by product removes both lines of that product, leaving only the 4.00 line and
        // the recomputed header.
        t = excluiItem(ped, prod, operadorLogado());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {ped}), 1);
        QCOMPARE(t.vlliq, QStringLiteral("4.00"));
        QCOMPARE(texto(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped=?"), {ped}), QStringLiteral("4.00"));
    }

    void pedidoFaturadoNoCaixaNaoRecebeLinhas()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const int prod = mercadoria(QStringLiteral("10"), QStringLiteral("0"));
        const int func = atendente(QStringLiteral("ANA"));
        const qlonglong ped = novoPedidoVenda(operadorLogado());
        incluiItem(ped, {cli, prod, func, dec("10"), dec("1")}, operadorLogado());
        // Once billed, the order refuses both adding and deleting lines, and its lines and totals
        // are unchanged.
        QCOMPARE(faturaPedido(ped, operadorLogado()), Faturamento::Faturado);
        QVERIFY_THROWS_EXCEPTION(people::Recusa, incluiItem(ped, {cli, prod, func, dec("10"), dec("1")}, operadorLogado()));
        QVERIFY_THROWS_EXCEPTION(people::Recusa, excluiItem(ped, prod, operadorLogado()));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {ped}), 1);
        QCOMPARE(texto(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped=?"), {ped}), QStringLiteral("10.00"));
    }

    void excluirItemECancelarPelaJanela()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        // This salesperson has a special commission of 5.
        const int func = atendente(QStringLiteral("ANA"), QStringLiteral("5"));
        const int a = mercadoria(QStringLiteral("10"), QStringLiteral("0"));
        const int b = mercadoria(QStringLiteral("1234.5"), QStringLiteral("0"));
        const int c = mercadoria(QStringLiteral("3"), QStringLiteral("0"));
        TfrmVendas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.btnNovo, Qt::LeftButton);
        const qlonglong ped = w.numped();
        digitaESai(w.edtCodCli, QString::number(cli));
        w.PageControl1->setCurrentWidget(w.tsItens);
        for (int prod : {a, b, c}) {
            digitaESai(w.edtCodigo, QString::number(prod));
            digitaESai(w.edtQt, QStringLiteral("1"));
            digitaESai(w.edtCodfunc, QString::number(func));
            // Leaving the price field untouched keeps the list price, so each line sells at list.
            QTest::keyClick(w.edtPr, Qt::Key_Tab);
            QTest::mouseClick(w.btnIncluir, Qt::LeftButton);
        }
        QCOMPARE(w.DBGrid1->rowCount(), 3);
        // a salesperson with a special commission shows the totals masked
        QCOMPARE(w.lblTotalComDesconto->text(), QStringLiteral("R$ 1.247,50"));

        w.DBGrid1->setCurrentCell(1, 0);
        // The false answer declines the deletion, so all three rows remain.
        dialogs->answers << false;
        w.ExcluirItem->trigger();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Tem certeza de que quer excluir esse item?"));
        QCOMPARE(w.DBGrid1->rowCount(), 3);
        dialogs->answers << true;
        w.ExcluirItem->trigger();
        QCOMPARE(w.DBGrid1->rowCount(), 2);
        // Row 1 is the 1234.50 product, so the remaining total is 10 + 3 = 13.00.
        QCOMPARE(w.lblTotalComDesconto->text(), QStringLiteral("R$ 13,00"));

        dialogs->answers << false;
        QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
        // Declining the cancel keeps the items page and both lines.
        QCOMPARE(w.PageControl1->currentWidget(), w.tsItens);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {ped}), 2);
        dialogs->answers << true;
        QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Tem certeza de que quer cancelar o pedido?"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {ped}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped=?"), {ped}), 0);
        // After cancelling, the window is back to idle: Novo and Sair are enabled and Cancelar is
        // disabled.
        QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled() && !w.btnCancelar->isEnabled());
    }

    void acaoDoMenuRegistrada()
    {
        // Registration puts the counter-sale window under the key "OpVendas" in the shared window
        // registry.
        sales::registraJanelas();
        QVERIFY(shell::WindowRegistry::instance().tem(QStringLiteral("OpVendas")));
    }
};

QTEST_MAIN(TestVendas)
#include "test_vendas.moc"
