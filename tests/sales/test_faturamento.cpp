/*
 * Exercises the sales module's billing, cancellation, order listing, cash-closing and typed-amount
 * functions directly against a test database, with no windows involved. The database is created
 * once per run and emptied before each test. Each test builds its own clients, products, orders
 * and items with the fixture helpers, then checks the resulting rows with SQL. Billing is checked
 * for its stock movements, its single receivable title, the service-order history line, its
 * refusal to bill twice, and its all-or-nothing outcome when an insert fails partway through.
 */
#include "fixtures.h"
#include "sales/cancelamento.h"
#include "sales/dinheiro.h"
#include "sales/faturamento.h"
#include "support/testdb.h"

#include <QtTest>

using namespace sales;
using namespace fixture;

namespace {
// Operator passed to every billing call in these tests; its code 7 and name CAIXA1 are what the
// checks later expect in stock movements and in the service-order closing fields.
const Operador kCaixa{QStringLiteral("7"), QStringLiteral("CAIXA1")};
}

class TestFaturamento : public QObject {
    Q_OBJECT

private slots:
    // The database is created once for the class, and init empties it before each test so that no
    // test sees another test's rows.
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("faturamento")); }
    void init() { testsupport::resetDatabase(); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    // An order with a stocked product (first argument S, stock 10, quantity 2) and a service (N,
    // stock 0, quantity 1); billing must write one movement per line and one title worth the
    // order's own value of 1234.56.
    void faturaBensEServico()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const int bem = produto(QStringLiteral("S"), QStringLiteral("10"));
        const int servico = produto(QStringLiteral("N"), QStringLiteral("0"));
        const qlonglong ped = pedido(cli, QStringLiteral("1234.56"));
        item(ped, cli, bem, QStringLiteral("2"));
        item(ped, cli, servico, QStringLiteral("1"));

        QCOMPARE(faturaPedido(ped, kCaixa), Faturamento::Faturado);

        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {bem}), QStringLiteral("8.000"));
        // The service keeps its stock at 0.000, yet a movement is still written for its line, as
        // the two-row count below requires.
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {servico}), QStringLiteral("0.000"));
        const auto movs = db::rows(QStringLiteral("SELECT * FROM extratoitens WHERE numped=? ORDER BY id"), {ped});
        QCOMPARE(movs.size(), 2);
        // Every movement carries type SP, the code and login from kCaixa, the order's client and
        // today's date.
        for (const QVariantMap& m : movs) {
            QCOMPARE(m.value("tipo").toString(), QStringLiteral("SP"));
            QCOMPARE(m.value("codusur").toInt(), 7);
            QCOMPARE(m.value("usuario").toString(), QStringLiteral("CAIXA1"));
            QCOMPARE(m.value("codcli").toLongLong(), cli);
            QCOMPARE(m.value("dtmov").toDate(), QDate::currentDate());
        }
        // Rows are ordered by id, so the first movement is the stocked product's line, and its
        // quantity of 2 is what took the stock from 10 to 8.
        QCOMPARE(movs.at(0).value("qt").toString(), QStringLiteral("2.000"));
        const auto titulos = db::rows(QStringLiteral("SELECT * FROM contasreceber WHERE numped=?"), {ped});
        QCOMPARE(titulos.size(), 1);
        // A title with parcela 0 and acertado N is the state the pending list reports, so the
        // order's title shows up there under the client's name.
        QCOMPARE(titulos.at(0).value("parcela").toString(), QStringLiteral("0"));
        QCOMPARE(titulos.at(0).value("vlliq").toString(), QStringLiteral("1234.56"));
        QCOMPARE(titulos.at(0).value("acertado").toString(), QStringLiteral("N"));
        QCOMPARE(titulos.at(0).value("codcli").toLongLong(), cli);
        QCOMPARE(titulos.at(0).value("dtfaturamento").toDate(), QDate::currentDate());
        // Once billed, the order leaves the unbilled list and its title enters the pending list.
        QVERIFY(pedidosNaoFaturados().isEmpty());
        const auto pendentes = titulosPendentes();
        QCOMPARE(pendentes.size(), 1);
        QCOMPARE(pendentes.at(0).value("cliente").toString(), QStringLiteral("MARIA"));
    }

    // Two lines of the same product must each lower the stock, so 10 - 2 - 3 leaves 5.000, and
    // they stay as two movements rather than merging into one.
    void duasLinhasDoMesmoProdutoBaixamAsDuas()
    {
        const qlonglong cli = cliente(QStringLiteral("JOÃO"));
        const int bem = produto(QStringLiteral("S"), QStringLiteral("10"));
        const qlonglong ped = pedido(cli, QStringLiteral("50.00"));
        item(ped, cli, bem, QStringLiteral("2"));
        item(ped, cli, bem, QStringLiteral("3"));
        QCOMPARE(faturaPedido(ped, kCaixa), Faturamento::Faturado);
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {bem}), QStringLiteral("5.000"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM extratoitens WHERE numped=?"), {ped}), 2);
    }

    // A service order (tipo S) in status R is closed by billing: its status becomes F, its billing
    // date and closing operator are set, and a line is added to the history it already held.
    void osFaturadaFicaFechadaComLinhaNoHistorico()
    {
        const qlonglong cli = cliente(QStringLiteral("JOSÉ"));
        const qlonglong os = pedido(cli, QStringLiteral("80.00"), QStringLiteral("S"), QStringLiteral("R"));
        // Seeds a history line so the test can check that billing appends after it with a CRLF
        // separator instead of overwriting it.
        db::execute(QStringLiteral("UPDATE pedido SET AlteracoesOS='linha anterior' WHERE numped=?"), {os});
        QCOMPARE(faturaPedido(os, kCaixa), Faturamento::Faturado);

        const QVariantMap p = db::row(QStringLiteral("SELECT * FROM pedido WHERE numped=?"), {os});
        QCOMPARE(p.value("status").toString(), QStringLiteral("F"));
        QCOMPARE(p.value("dtfatura").toDate(), QDate::currentDate());
        QCOMPARE(p.value("codfuncfechaos").toInt(), 7);
        QVERIFY(p.value("funcfechaos").toString().startsWith(QStringLiteral("Código: 7 Nome Usuário: CAIXA1 ")));
        // Splitting on CRLF must give exactly the old line followed by the new one; only the new
        // line's prefix (login and today's date in dd/MM/yyyy) and its fixed suffix are checked,
        // so its time part can vary.
        const QStringList linhas = p.value("AlteracoesOS").toString().split(QStringLiteral("\r\n"));
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas.at(0), QStringLiteral("linha anterior"));
        QVERIFY(linhas.at(1).startsWith(QStringLiteral("Alterado por CAIXA1 dia ")
                                        + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ")));
        QVERIFY(linhas.at(1).endsWith(QStringLiteral(" para \"OS Fechada\" foi feito apartir do faturamento no caixa.")));
    }

    // Billing the same order a second time returns JaFaturado and doubles nothing: stock stays at
    // 10 - 1 = 9.000, with one title, one movement and one history line; an order number that does
    // not exist, here ped + 1000, is reported as Excluido.
    void pedidoJaFaturadoNaoMudaNada()
    {
        const qlonglong cli = cliente(QStringLiteral("ANA"));
        const int bem = produto(QStringLiteral("S"), QStringLiteral("10"));
        const qlonglong ped = pedido(cli, QStringLiteral("10.00"));
        item(ped, cli, bem, QStringLiteral("1"));
        QCOMPARE(faturaPedido(ped, kCaixa), Faturamento::Faturado);
        QCOMPARE(faturaPedido(ped, kCaixa), Faturamento::JaFaturado);
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {bem}), QStringLiteral("9.000"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=?"), {ped}), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM extratoitens WHERE numped=?"), {ped}), 1);
        QCOMPARE(texto(QStringLiteral("SELECT AlteracoesOS FROM pedido WHERE numped=?"), {ped}).count(QStringLiteral("Alterado por")), 1);
        QCOMPARE(faturaPedido(ped + 1000, kCaixa), Faturamento::Excluido);
    }

    // Checks that billing is all-or-nothing: after the injected failure the order must be
    // unclaimed and still open, and no title, movement, stock change or history line may survive.
    void falhaNoMeioNaoDeixaNadaPelaMetade()
    {
        const qlonglong cli = cliente(QStringLiteral("ANA"));
        const int a = produto(QStringLiteral("S"), QStringLiteral("10"));
        const int b = produto(QStringLiteral("S"), QStringLiteral("10"));
        const qlonglong ped = pedido(cli, QStringLiteral("10.00"));
        item(ped, cli, a, QStringLiteral("1"));
        item(ped, cli, b, QStringLiteral("7"));
        // The second movement fails after the claim, the title, the stock and the first movement.
        db::exec(QStringLiteral("CREATE TRIGGER falha_mov BEFORE INSERT ON extratoitens FOR EACH ROW "
                                "BEGIN IF NEW.qt = 7 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha'; END IF; END"));
        // The database error must reach the caller as a db::Error exception rather than as a
        // result code.
        QVERIFY_THROWS_EXCEPTION(db::Error, faturaPedido(ped, kCaixa));
        // The trigger is dropped before the checks so that the final retry can insert the
        // quantity-7 movement.
        db::exec(QStringLiteral("DROP TRIGGER falha_mov"));

        QVERIFY(db::scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped=?"), {ped}).isNull());
        QCOMPARE(texto(QStringLiteral("SELECT status FROM pedido WHERE numped=?"), {ped}), QStringLiteral("A"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM extratoitens")), 0);
        // Both products started at 10, so a sum of 20.000 shows that neither decrement was kept.
        QCOMPARE(texto(QStringLiteral("SELECT SUM(qtestoque) FROM cadprod")), QStringLiteral("20.000"));
        QVERIFY(texto(QStringLiteral("SELECT COALESCE(AlteracoesOS,'') FROM pedido WHERE numped=?"), {ped}).isEmpty());
        // The retry succeeds, which shows the failed attempt left behind no claim that would make
        // the order look already billed.
        QCOMPARE(faturaPedido(ped, kCaixa), Faturamento::Faturado);
    }

    // The client filter matches only from the start of the name: MARIA D' (apostrophe included)
    // finds one order, while ARIA, which appears inside MARIA, finds none.
    void listaNaoFaturadosFiltraPeloInicioDoNome()
    {
        const qlonglong maria = cliente(QStringLiteral("MARIA D'ÁVILA"));
        const qlonglong jose = cliente(QStringLiteral("JOSÉ"));
        pedido(maria, QStringLiteral("1.00"));
        pedido(jose, QStringLiteral("2.00"));
        QCOMPARE(pedidosNaoFaturados().size(), 2);
        const auto r = pedidosNaoFaturados(QStringLiteral("MARIA D'"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.at(0).value("codcli").toLongLong(), maria);
        QCOMPARE(pedidosNaoFaturados(QStringLiteral("ARIA")).size(), 0);
    }

    // The open cash period counts the instalment titles but not the pending one: 60.00 in form 1
    // (shown as DINHEIRO) plus 40.00 and 5.00 in the card form gives 105.00, or 10500 cents, split
    // into two summary groups of 6000 and 4500 and three detail rows, while the 7.00 pending title
    // is left out.
    void encerraCaixaComDinheiroECartao()
    {
        const int cartao = moeda(QStringLiteral("VISA"), QStringLiteral("CC"), QStringLiteral("3.5"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("100.00"));
        const QDate mesQueVem = QDate::currentDate().addMonths(1);
        const qlonglong dinheiro = parcela(ped, cli, 1, QStringLiteral("60.00"), mesQueVem, 1);
        const qlonglong noCartao = parcela(ped, cli, cartao, QStringLiteral("40.00"), mesQueVem, 2);
        const qlonglong comConta = parcela(ped, cli, cartao, QStringLiteral("5.00"), mesQueVem, 3);
        // Gives one card title its own account 9, which closing must keep.
        db::execute(QStringLiteral("UPDATE contasreceber SET codconta=9 WHERE codrec=?"), {comConta});
        const qlonglong pend = pendente(pedido(cli, QStringLiteral("7.00")), cli, QStringLiteral("7.00"));

        QCOMPARE(recebidosTotal(), 10500);
        const auto sint = recebidosSinteticos();
        QCOMPARE(sint.size(), 2);
        QCOMPARE(sint.at(0).value("moeda").toString(), QStringLiteral("DINHEIRO"));
        QCOMPARE(centavos(sint.at(0).value("total")), 6000);
        QCOMPARE(centavos(sint.at(1).value("total")), 4500);
        QCOMPARE(recebidosAnaliticos().size(), 3);

        // Closing settles the cash title (today's dtquitacao, account 1) but only marks the card
        // titles as closed, leaves the pending title untouched, and afterwards the open-period
        // queries return nothing.
        encerraCaixa();

        const auto linha = [](qlonglong codrec) {
            return db::row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec=?"), {codrec});
        };
        QCOMPARE(linha(dinheiro).value("dtquitacao").toDate(), QDate::currentDate());
        QCOMPARE(linha(dinheiro).value("cxencerrado").toDate(), QDate::currentDate());
        QCOMPARE(linha(dinheiro).value("codconta").toInt(), 1);
        QVERIFY(linha(noCartao).value("dtquitacao").isNull());
        QCOMPARE(linha(noCartao).value("cxencerrado").toDate(), QDate::currentDate());
        QCOMPARE(linha(comConta).value("codconta").toInt(), 9);
        QVERIFY(linha(pend).value("cxencerrado").isNull());
        QVERIFY(linha(pend).value("dtquitacao").isNull());
        QVERIFY(recebidosAnaliticos().isEmpty());
        QVERIFY(recebidosSinteticos().isEmpty());
        QCOMPARE(recebidosTotal(), 0);
    }

    // Cancelling deletes the order and its three items but not another order's item; the stock is
    // checked to stay at its initial 10.000, and cancelling a second time reports NaoExiste.
    void cancelaPedidoComAsLinhas()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const int bem = produto(QStringLiteral("S"), QStringLiteral("10"));
        const qlonglong ped = pedido(cli, QStringLiteral("30.00"));
        const qlonglong outro = pedido(cli, QStringLiteral("30.00"));
        for (int i = 0; i < 3; ++i)
            item(ped, cli, bem, QStringLiteral("1"));
        item(outro, cli, bem, QStringLiteral("1"));

        QCOMPARE(cancelaPedido(ped), Cancelamento::Cancelado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped=?"), {ped}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {ped}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {outro}), 1);
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {bem}), QStringLiteral("10.000"));
        QCOMPARE(cancelaPedido(ped), Cancelamento::NaoExiste);
    }

    // Once an order is billed, cancellation refuses it with JaFaturado and leaves its row and item
    // in place.
    void pedidoFaturadoNaoSeCancela()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const int bem = produto(QStringLiteral("S"), QStringLiteral("10"));
        const qlonglong ped = pedido(cli, QStringLiteral("30.00"));
        item(ped, cli, bem, QStringLiteral("1"));
        QCOMPARE(faturaPedido(ped, kCaixa), Faturamento::Faturado);
        QCOMPARE(cancelaPedido(ped), Cancelamento::JaFaturado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped=?"), {ped}), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {ped}), 1);
    }

    // Both ends of the date range are inclusive: the orders of 1 May and 31 May come back, the
    // first-day one first, while 30 April and 1 June fall outside; type and status do not filter,
    // since the second order is a billed service order.
    void consultaIncluiOsDoisDias()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong primeiro = pedido(cli, QStringLiteral("1.00"), QStringLiteral("N"), QStringLiteral("A"), QDate(2025, 5, 1));
        const qlonglong ultimo = pedido(cli, QStringLiteral("1.00"), QStringLiteral("S"), QStringLiteral("F"), QDate(2025, 5, 31));
        pedido(cli, QStringLiteral("1.00"), QStringLiteral("N"), QStringLiteral("A"), QDate(2025, 6, 1));
        pedido(cli, QStringLiteral("1.00"), QStringLiteral("N"), QStringLiteral("A"), QDate(2025, 4, 30));
        const auto r = consultaPedidos(QDate(2025, 5, 1), QDate(2025, 5, 31));
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).value("numped").toLongLong(), primeiro);
        QCOMPARE(r.at(1).value("numped").toLongLong(), ultimo);
    }

    // Typed amounts in cents: 1.234,56 reads the dot as a thousands mark and the comma as
    // decimals, 12.5 takes the dot as a decimal point, 1.250 is refused because it could mean
    // either, three decimal places are refused, and an empty entry counts as zero.
    void valorDigitado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<qlonglong>("centavos"); // -1: refused
        QTest::newRow("vazio") << "" << 0LL;
        QTest::newRow("milhar") << "1.234,56" << 123456LL;
        QTest::newRow("virgula") << "100,5" << 10050LL;
        QTest::newRow("inteiro") << "300" << 30000LL;
        QTest::newRow("ponto decimal") << "12.5" << 1250LL;
        QTest::newRow("ambíguo") << "1.250" << -1LL;
        QTest::newRow("tres casas") << "1,005" << -1LL;
        QTest::newRow("letras") << "abc" << -1LL;
    }
    void valorDigitado()
    {
        QFETCH(QString, digitado);
        QFETCH(qlonglong, centavos);
        // A refused entry (empty optional) is mapped to -1, so accepted and refused cases compare
        // in one column.
        const auto v = sales::valorDigitado(digitado);
        QCOMPARE(v.has_value() ? *v : -1LL, centavos);
    }
};

QTEST_MAIN(TestFaturamento)
#include "test_faturamento.moc"
