/*
 * Calls the service-order functions of the os module directly against a test database, with no
 * windows. It covers creating an order, adding and removing lines, discounts, saving, cancelling,
 * deleting, and the client, product and technician searches. Each test makes its own products,
 * clients and orders through the helpers at the top, calls the functions, then reads pedido,
 * pedidoitens, cadprod and cadcliente back with SQL. Refusals arrive as Recusa exceptions, and
 * each refusal case also checks that nothing was written. Amounts are compared as the strings the
 * server returns, so their scale and their cut to cents are part of what is tested.
 */
#include "os/itensos.h"
#include "os/ordemservico.h"
#include "os/procurasos.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QtTest>

using namespace os;

namespace {

// Whole pedido row for one order; the cancel and delete tests expect an empty map once the order
// is gone.
QVariantMap pedido(qlonglong numped)
{
    return db::row(QStringLiteral("SELECT * FROM pedido WHERE numped=?"), {numped});
}

// Runs a scalar query and returns its value as text, so decimals keep the column's scale, such as
// '10.000' for stock.
QString campo(const QString& sql, const QVariantList& params = {})
{
    return db::scalar(sql, params).toString();
}

// goods (revenda 'S') or service ('N'), list price, cost, commission %, fractioning
int criaProduto(const QString& revenda, const QString& punit, const QString& pcusto = QStringLiteral("0"),
                const QString& percomis = QStringLiteral("0"), const QString& fracionamento = QString(),
                const QString& estoque = QStringLiteral("10"))
{
    // The description is 'ITEM ' plus the price, so procuraProdutos('ITEM') matches every product
    // made here; an empty fractioning is stored as NULL and stock starts at 10 unless given.
    return int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, und, punit, pcusto, percomis,"
                                         " vlcomissao, TipoFracionamento, qtestoque) VALUES (?,?,?,?,?,?,?,?,?)"),
                          {QStringLiteral("ITEM ") + punit, revenda, QStringLiteral("UN"), punit, pcusto, percomis,
                           QStringLiteral("0.5"), fracionamento.isEmpty() ? QVariant() : QVariant(fracionamento),
                           estoque}));
}

qlonglong criaCliente(const QString& nome = QStringLiteral("JOSÉ DA SILVA"))
{
    return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, fantasia) VALUES (?, '')"), {nome});
}

// Loads an order's stored header and swaps in another client for save calls; carregaOS is
// dereferenced, so the order must exist.
Cabecalho cabecalhoCom(qlonglong numped, qlonglong codcli)
{
    Cabecalho c = *carregaOS(numped);
    c.codcli = codcli;
    return c;
}

// Shortcut for insereItem; empty price and technician strings pass through as typed, and the tests
// show an empty price takes the product's list price and an empty technician is stored as 0.
qlonglong insere(qlonglong numped, qlonglong codcli, int codprod, const QString& qt, const QString& punit = {},
                 const QString& codfunc = {})
{
    return insereItem({numped, codcli, codprod, qt, punit, codfunc});
}

} // namespace

class TestOrdemServico : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("ordemservico")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    // Three delivery days are set before each test, so the forecast date in novaOSComPadroes is
    // today plus 3.
    void init()
    {
        testsupport::resetDatabase();
        db::execute(QStringLiteral("UPDATE cadparametos SET qtdediasentregaservico=3"));
    }

    void novaOSComPadroes()
    {
        // Two orders made in a row get consecutive numbers.
        const qlonglong a = novaOS(QStringLiteral("7"));
        const qlonglong b = novaOS(QStringLiteral("7"));
        QCOMPARE(b, a + 1);
        const QVariantMap p = pedido(a);
        QCOMPARE(p.value("tipoos").toString(), QStringLiteral("S"));
        QCOMPARE(p.value("status").toString(), QStringLiteral("A"));
        QCOMPARE(p.value("osgarantia").toString(), QStringLiteral("N"));
        QCOMPARE(p.value("voltagem").toString(), QStringLiteral("220V"));
        QCOMPARE(p.value("Estatistica").toString(), QStringLiteral("S"));
        QCOMPARE(p.value("comanda").toInt(), 0);
        QCOMPARE(p.value("codusur").toString(), QStringLiteral("7"));
        QCOMPARE(p.value("vlliquido").toString(), QStringLiteral("0.00"));
        QCOMPARE(p.value("dtpedido").toDate(), QDate::currentDate());
        QCOMPARE(p.value("dtprevisao").toDate(), QDate::currentDate().addDays(3));
        QCOMPARE(p.value("HrPrevEntrega").toString(), QStringLiteral("00:00:00"));
        QVERIFY(p.value("dtfatura").isNull());
    }

    // Each row is one line insertion, and expected values are truncated, never rounded. For '3 x
    // 0,333': 3 × 0.333 = 0.999 gives vlliq 0.99; 10% of that is 0.099, giving 0.09; and 0.09 /
    // 0.99 gives the order's 9.0909%.
    void insercaoTruncaECalculaComissao_data()
    {
        QTest::addColumn<QString>("fracionamento");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("punit");
        QTest::addColumn<QString>("percomis");
        QTest::addColumn<QString>("qtGravada");
        QTest::addColumn<QString>("vlliq");
        QTest::addColumn<QString>("vlcomissao");
        QTest::addColumn<QString>("percComiss");
        QTest::newRow("3 x 10,00 a 10%") << "" << "3" << "10" << "10" << "3.000" << "30.00" << "3.00" << "10.0000";
        QTest::newRow("3 x 0,333") << "" << "3" << "0.333" << "10" << "3.000" << "0.99" << "0.09" << "9.0909";
        // 1.13 has no exact binary form and is held just below 1.13, so cutting a floating-point
        // product to cents would lose a cent; the expected 1.13 requires the decimal value to be
        // kept.
        QTest::newRow("1,13 nao perde centavo") << "" << "1" << "1.13" << "0" << "1.000" << "1.13" << "0.00"
                                                << "0.0000";
        QTest::newRow("1,5 x 2,90") << "" << "1.5" << "2.9" << "0" << "1.500" << "4.35" << "0.00" << "0.0000";
        // 33.33 × 7.5% = 2.49975 is cut to 2.49, and 2.49 / 33.33 gives the 7.4707 stored on the
        // order.
        QTest::newRow("7,5% de 33,33") << "" << "1" << "33.33" << "7.5" << "1.000" << "33.33" << "2.49"
                                       << "7.4707";
        // MEIA quantities: 1.3 goes down to 1, 1.5 stays and 1.7 goes up to 2, and the line value
        // follows the stored quantity, e.g. 2 × 10 = 20.00.
        QTest::newRow("MEIA 1,3 vira 1") << "MEIA" << "1.3" << "10" << "0" << "1.000" << "10.00" << "0.00"
                                         << "0.0000";
        QTest::newRow("MEIA 1,5 fica") << "MEIA" << "1.5" << "10" << "0" << "1.500" << "15.00" << "0.00"
                                       << "0.0000";
        QTest::newRow("MEIA 1,7 vira 2") << "MEIA" << "1.7" << "10" << "0" << "2.000" << "20.00" << "0.00"
                                         << "0.0000";
        // INTEIRO keeps a whole 2; 2 × 0.335 = 0.67 exactly.
        QTest::newRow("INTEIRO 2") << "INTEIRO" << "2" << "0.335" << "0" << "2.000" << "0.67" << "0.00"
                                   << "0.0000";
    }
    void insercaoTruncaECalculaComissao()
    {
        QFETCH(QString, fracionamento);
        QFETCH(QString, qt);
        QFETCH(QString, punit);
        QFETCH(QString, percomis);
        QFETCH(QString, qtGravada);
        QFETCH(QString, vlliq);
        QFETCH(QString, vlcomissao);
        QFETCH(QString, percComiss);
        // The product's list price 12.3456 and cost 4.4444 differ from the typed price, so vlliq
        // follows the typed price while ptabela, vlbruto and vlcusto follow the product.
        const int prod = criaProduto(QStringLiteral("S"), QStringLiteral("12.3456"), QStringLiteral("4.4444"),
                                     percomis, fracionamento);
        const qlonglong cli = criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        const qlonglong item = insere(os, cli, prod, qt, punit);
        const QVariantMap l = db::row(QStringLiteral("SELECT * FROM pedidoitens WHERE coditem=?"), {item});
        QCOMPARE(l.value("qt").toString(), qtGravada);
        QCOMPARE(l.value("vlliq").toString(), vlliq);
        QCOMPARE(l.value("vlcomissao").toString(), vlcomissao);
        QCOMPARE(l.value("ptabela").toString(), QStringLiteral("12.3456"));
        // Expected gross and cost values are computed by the server with TRUNCATE on the stored
        // quantity, so the check uses the same cut to cents.
        QCOMPARE(l.value("vlbruto").toString(),
                 campo(QStringLiteral("SELECT TRUNCATE(12.3456*?,2)"), {qtGravada}));
        QCOMPARE(l.value("vlcusto").toString(), campo(QStringLiteral("SELECT TRUNCATE(4.4444*?,2)"), {qtGravada}));
        QCOMPARE(l.value("codfunc").toInt(), 0);
        QCOMPARE(l.value("xUND").toString(), QStringLiteral("UN"));
        QCOMPARE(l.value("Estatistica").toString(), QStringLiteral("S"));
        QCOMPARE(l.value("codcli").toLongLong(), cli);
        // With one line and no discount, the order's total, net and commission equal the line's,
        // and PercComiss is the commission as a percentage of the net.
        const QVariantMap p = pedido(os);
        QCOMPARE(p.value("vltotal").toString(), vlliq);
        QCOMPARE(p.value("vlliquido").toString(), vlliq);
        QCOMPARE(p.value("vlcomissao").toString(), vlcomissao);
        QCOMPARE(p.value("PercComiss").toString(), percComiss);
        // Inserting a line stamps today as the product's last sale date.
        QCOMPARE(campo(QStringLiteral("SELECT dtultvenda FROM cadprod WHERE codprod=?"), {prod}),
                 QDate::currentDate().toString(Qt::ISODate));
    }

    // Each row is a case insertItem must refuse; the message is checked by its prefix only.
    void insercaoRecusada_data()
    {
        QTest::addColumn<QString>("fracionamento");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("codfunc");
        QTest::addColumn<bool>("semCliente");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("tecnico desconhecido") << "" << "1" << "999" << false << "Técnico/Responsável 999";
        QTest::newRow("tecnico nao numerico") << "" << "1" << "X1" << false << "Técnico/Responsável X1";
        QTest::newRow("sem cliente") << "" << "1" << "" << true << "Informe o Cliente por favor";
        QTest::newRow("quantidade zero") << "" << "0" << "" << false << "Por favor, digite um valor válido";
        QTest::newRow("INTEIRO fracionado") << "INTEIRO" << "1.5" << "" << false << "Por favor, digite um valor";
        // MEIA turns 0.3 into 0, which is refused like a typed zero.
        QTest::newRow("MEIA 0,3 vira zero") << "MEIA" << "0.3" << "" << false << "Por favor, digite um valor";
    }
    void insercaoRecusada()
    {
        QFETCH(QString, fracionamento);
        QFETCH(QString, qt);
        QFETCH(QString, codfunc);
        QFETCH(bool, semCliente);
        QFETCH(QString, mensagem);
        const int prod = criaProduto(QStringLiteral("S"), QStringLiteral("10"), QStringLiteral("1"),
                                     QStringLiteral("10"), fracionamento);
        // A client code of 0 stands for no client.
        const qlonglong cli = semCliente ? 0 : criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        try {
            insere(os, cli, prod, qt, {}, codfunc);
            QFAIL("inserted");
        } catch (const Recusa& r) {
            QVERIFY2(r.texto().startsWith(mensagem), qPrintable(r.texto()));
        }
        // A refusal must leave no line, no last sale date and a zero order total.
        QCOMPARE(campo(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")), QStringLiteral("0"));
        QVERIFY(db::scalar(QStringLiteral("SELECT dtultvenda FROM cadprod WHERE codprod=?"), {prod}).isNull());
        QCOMPARE(pedido(os).value("vltotal").toString(), QStringLiteral("0.00"));
    }

    void tecnicoConhecidoEVazio()
    {
        // A service priced 50 with 10% commission; ANA is flagged to receive commission.
        const int prod = criaProduto(QStringLiteral("N"), QStringLiteral("50"), QStringLiteral("0"),
                                     QStringLiteral("10"));
        const qlonglong func =
            db::insert(QStringLiteral("INSERT INTO cadfunc (nome, recebecomissao, tipovendedor) VALUES ('ANA','S','I')"));
        const qlonglong cli = criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        // The first line names ANA; the second leaves the technician empty, which is stored as 0
        // and joins to no name.
        insere(os, cli, prod, QStringLiteral("1"), {}, QString::number(func));
        insere(os, cli, prod, QStringLiteral("2"), {}, QString());
        const QList<QVariantMap> linhas = linhasOS(os);
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0].value("nome").toString(), QStringLiteral("ANA"));
        QCOMPARE(linhas[0].value("vlliq").toString(), QStringLiteral("50.00"));
        QCOMPARE(linhas[1].value("codfunc").toInt(), 0);
        QCOMPARE(linhas[1].value("nome").toString(), QString());
        // Commission is charged on both lines whether or not a technician is named: 10% of 50 plus
        // 10% of 100 = 15.00.
        QCOMPARE(campo(QStringLiteral("SELECT SUM(vlcomissao) FROM pedidoitens WHERE numped=?"), {os}),
                 QStringLiteral("15.00"));
        // ANA's name comes back because she is set to receive commission.
        QCOMPARE(nomeTecnicoComissionado(int(func)), QStringLiteral("ANA"));
    }

    void totaisPorProdutosEServicos()
    {
        // A part (revenda 'S', price 10, cost 6) and a service (revenda 'N', price 50) are counted
        // in separate totals.
        const int peca = criaProduto(QStringLiteral("S"), QStringLiteral("10"), QStringLiteral("6"));
        const int servico = criaProduto(QStringLiteral("N"), QStringLiteral("50"), QStringLiteral("0"));
        const qlonglong cli = criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        const qlonglong l1 = insere(os, cli, peca, QStringLiteral("2"));
        // The service gets a typed price of 45.5, so servicos is 45.50 rather than the list price
        // of 50.
        const qlonglong l2 = insere(os, cli, servico, QStringLiteral("1"), QStringLiteral("45.5"));
        Totais t = totaisOS(os);
        QCOMPARE(t.produtos, QStringLiteral("20.00"));
        QCOMPARE(t.servicos, QStringLiteral("45.50"));
        QCOMPARE(t.bruto, QStringLiteral("65.50"));
        QCOMPARE(t.liquido, QStringLiteral("65.50"));
        QVariantMap p = pedido(os);
        QCOMPARE(p.value("vltotal").toString(), QStringLiteral("65.50"));
        // Cost is 2 × 6 = 12.00, also kept with four decimals in vlpcustovendareal.
        QCOMPARE(p.value("vlcusto").toString(), QStringLiteral("12.00"));
        QCOMPARE(p.value("vlpcustovendareal").toString(), QStringLiteral("12.0000"));

        // Each removal recalculates the order; once no lines remain, every money column is back to
        // zero.
        excluiItem(os, l1);
        QCOMPARE(totaisOS(os).produtos, QStringLiteral("0.00"));
        QCOMPARE(pedido(os).value("vltotal").toString(), QStringLiteral("45.50"));
        excluiItem(os, l2);
        p = pedido(os);
        for (const char* col : {"vltotal", "vlliquido", "vldesconto", "vlcusto", "vlcomissao"})
            QCOMPARE(p.value(col).toString(), QStringLiteral("0.00"));
        QCOMPARE(totaisOS(os).bruto, QStringLiteral("0.00"));
        // deleting lines touches neither stock nor the last-sale date
        QCOMPARE(campo(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {peca}),
                 QStringLiteral("10.000"));
    }

    void descontos()
    {
        // Price 50, cost 20, commission 10%: one line gives a total of 50.00 and a commission of
        // 5.00.
        const int prod = criaProduto(QStringLiteral("S"), QStringLiteral("50"), QStringLiteral("20"),
                                     QStringLiteral("10"));
        const qlonglong cli = criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        insere(os, cli, prod, QStringLiteral("1"));

        // A value discount returns the matching percentage, since 5 of 50 is 10%. The net becomes
        // 45.00, and the 5.00 commission is restated as 5 / 45 = 11.1111%.
        QCOMPARE(aplicaValorDesconto(os, QStringLiteral("5")), QStringLiteral("10.0000"));
        QVariantMap p = pedido(os);
        QCOMPARE(p.value("vldesconto").toString(), QStringLiteral("5.00"));
        QCOMPARE(p.value("vlliquido").toString(), QStringLiteral("45.00"));
        QCOMPARE(p.value("PercComiss").toString(), QStringLiteral("11.1111"));
        QCOMPARE(totaisOS(os).liquido, QStringLiteral("45.00"));

        // A percentage discount returns the value instead: 20% of 50 is 10.00, leaving a net of
        // 40.00.
        QCOMPARE(aplicaPercentualDesconto(os, QStringLiteral("20")), QStringLiteral("10.00"));
        p = pedido(os);
        QCOMPARE(p.value("percdesconto").toString(), QStringLiteral("20.0000"));
        QCOMPARE(p.value("vlliquido").toString(), QStringLiteral("40.00"));

        // a percentage cut to cents: 33,33% of 50,00 = 16,665
        QCOMPARE(aplicaPercentualDesconto(os, QStringLiteral("33.33")), QStringLiteral("16.66"));

        // a line inserted after the discount keeps it
        insere(os, cli, prod, QStringLiteral("1"));
        // The discount stays at its value of 16.66 rather than its rate: 100.00 − 16.66 = 83.34,
        // whereas 33.33% of the new total would be 33.33.
        p = pedido(os);
        QCOMPARE(p.value("vltotal").toString(), QStringLiteral("100.00"));
        QCOMPARE(p.value("vlliquido").toString(), QStringLiteral("83.34"));

        // net total 0: percentages 0, nothing divided by zero
        QCOMPARE(aplicaValorDesconto(os, QStringLiteral("100")), QStringLiteral("100.0000"));
        // A value discount of 100 on a total of 100 returns 100%, and the net drops to 0.00.
        p = pedido(os);
        QCOMPARE(p.value("vlliquido").toString(), QStringLiteral("0.00"));
        QCOMPARE(p.value("PercComiss").toString(), QStringLiteral("0.0000"));
        QCOMPARE(p.value("perlucroreal").toString(), QStringLiteral("0.0000"));

        // above the total: refused, nothing changes
        QVERIFY_THROWS_EXCEPTION(Recusa, aplicaValorDesconto(os, QStringLiteral("100.01")));
        QVERIFY_THROWS_EXCEPTION(Recusa, aplicaPercentualDesconto(os, QStringLiteral("100.5")));
        // Both refused calls leave the 100.00 discount that was set before them.
        QCOMPARE(pedido(os).value("vldesconto").toString(), QStringLiteral("100.00"));
    }

    void salvarGravaVisitasERecalcula()
    {
        // 3 × 0.333 = 0.999, so the correct line value is 0.99.
        const int prod = criaProduto(QStringLiteral("S"), QStringLiteral("0.333"));
        const qlonglong func = db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES ('BETO')"));
        const qlonglong cli = criaCliente();
        const qlonglong os1 = novaOS(QStringLiteral("1"));
        insere(os1, cli, prod, QStringLiteral("3"));
        // a line value that went astray is brought back to qt x price, cut to cents
        db::execute(QStringLiteral("UPDATE pedidoitens SET vlliq=1.00"));
        // Status 'O' lets the test check that saving puts the order back to 'A'.
        db::execute(QStringLiteral("UPDATE pedido SET status='O' WHERE numped=?"), {os1});
        Cabecalho c = cabecalhoCom(os1, cli);
        c.codfunc = int(func);
        c.marca = QStringLiteral("philco");
        // Saving copies codfunc into tecnico, stores the brand in upper case and rebuilds vlliq
        // and vlorigin from quantity times price.
        salvaOS(c);
        QVariantMap p = pedido(os1);
        QCOMPARE(p.value("status").toString(), QStringLiteral("A"));
        QCOMPARE(p.value("tecnico").toLongLong(), func);
        QCOMPARE(p.value("Marca").toString(), QStringLiteral("PHILCO"));
        QCOMPARE(p.value("vltotal").toString(), QStringLiteral("0.99"));
        QCOMPARE(campo(QStringLiteral("SELECT vlliq FROM pedidoitens")), QStringLiteral("0.99"));
        QCOMPARE(campo(QStringLiteral("SELECT vlorigin FROM pedidoitens")), QStringLiteral("0.99"));
        const QVariantMap cl = db::row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli=?"), {cli});
        // The first save stamps both the last visit and the first service with today.
        QCOMPARE(cl.value("dtultvisita").toDate(), QDate::currentDate());
        QCOMPARE(cl.value("dtprimeiroservico").toDate(), QDate::currentDate());

        // a second OS moves the last visit only
        db::execute(QStringLiteral("UPDATE cadcliente SET dtultvisita='2020-01-02', dtprimeiroservico='2020-01-01'"));
        // With both dates already set, saving a second order moves dtultvisita to today and leaves
        // dtprimeiroservico at its old value.
        const qlonglong os2 = novaOS(QStringLiteral("1"));
        salvaOS(cabecalhoCom(os2, cli));
        const QVariantMap c2 = db::row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli=?"), {cli});
        QCOMPARE(c2.value("dtultvisita").toDate(), QDate::currentDate());
        QCOMPARE(c2.value("dtprimeiroservico").toDate(), QDate(2020, 1, 1));

        // without client: refused
        const qlonglong os3 = novaOS(QStringLiteral("1"));
        // carregaOS gives os3's header with no client, which salvaOS refuses.
        QVERIFY_THROWS_EXCEPTION(Recusa, salvaOS(*carregaOS(os3)));
    }

    void cancelarNaoDeixaNada()
    {
        const int prod = criaProduto(QStringLiteral("S"), QStringLiteral("10"));
        const qlonglong cli = criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        const qlonglong outra = novaOS(QStringLiteral("1"));
        insere(os, cli, prod, QStringLiteral("2"));
        insere(os, cli, prod, QStringLiteral("1"));
        insere(outra, cli, prod, QStringLiteral("1"));
        // Cancelling removes this order and its own lines, leaves the other order's line, and
        // leaves stock at 10.
        cancelaOS(os);
        QVERIFY(pedido(os).isEmpty());
        QCOMPARE(campo(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {os}), QStringLiteral("0"));
        QCOMPARE(campo(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {outra}),
                 QStringLiteral("1"));
        QCOMPARE(campo(QStringLiteral("SELECT qtestoque FROM cadprod")), QStringLiteral("10.000"));
    }

    // faturada marks the order as billed before the delete; excluida is whether the delete must
    // succeed.
    void excluirDevolveSoOQueOFaturamentoTirou_data()
    {
        QTest::addColumn<bool>("faturada");
        QTest::addColumn<bool>("excluida");
        QTest::newRow("aberta") << false << true;
        // billed and reopened: its receivable and stock movements point at it, so it stays whole
        QTest::newRow("faturada e reaberta") << true << false;
    }
    void excluirDevolveSoOQueOFaturamentoTirou()
    {
        QFETCH(bool, faturada);
        QFETCH(bool, excluida);
        const int peca = criaProduto(QStringLiteral("S"), QStringLiteral("10"));
        const int servico = criaProduto(QStringLiteral("N"), QStringLiteral("30"));
        const qlonglong cli = criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        insere(os, cli, peca, QStringLiteral("2"));
        insere(os, cli, peca, QStringLiteral("3.5"));
        insere(os, cli, servico, QStringLiteral("1"));
        if (faturada) {
            // Simulates billing: a billing date, stock taken for the 2 + 3.5 = 5.5 parts sold, and
            // a receivable pointing at the order.
            db::execute(QStringLiteral("UPDATE pedido SET dtfatura=CURRENT_DATE, status='A' WHERE numped=?"), {os});
            db::execute(QStringLiteral("UPDATE cadprod SET qtestoque=qtestoque-5.5 WHERE codprod=?"), {peca});
            db::execute(QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq) VALUES (?,?,0,85)"),
                        {os, cli});
        }
        // An open order is deleted with its lines; a billed one is refused with a fixed message
        // and kept whole.
        if (excluida) {
            excluiOS(os);
        } else {
            try {
                excluiOS(os);
                QFAIL("a billed order was deleted");
            } catch (const Recusa& r) {
                QCOMPARE(r.texto(), QStringLiteral("Este pedido já passou pelo caixa e não pode ser excluído."));
            }
        }
        QCOMPARE(pedido(os).isEmpty(), excluida);
        QCOMPARE(campo(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")), excluida ? QStringLiteral("0") : QStringLiteral("3"));
        // stock is never touched by a delete
        QCOMPARE(campo(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {peca}),
                 faturada ? QStringLiteral("4.500") : QStringLiteral("10.000"));
        // The service's stock stays at 10 in both cases, and the part's stays at what billing
        // left: 10 − 5.5 = 4.5.
        QCOMPARE(campo(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {servico}),
                 QStringLiteral("10.000"));
        QCOMPARE(campo(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=?"), {os}),
                 faturada ? QStringLiteral("1") : QStringLiteral("0"));
        // Deleting an order that is already gone is refused.
        if (excluida)
            QVERIFY_THROWS_EXCEPTION(Recusa, excluiOS(os));
    }

    // A code that names no client never reaches the order nor its lines.
    void clienteInexistenteRecusado()
    {
        const int prod = criaProduto(QStringLiteral("S"), QStringLiteral("10"));
        const qlonglong os = novaOS(QStringLiteral("1"));
        // A code 100 past the newest client, taken to name nobody.
        const qlonglong fantasma = criaCliente() + 100;
        // Every entry point that takes a client refuses it, and the order's codcli stays NULL.
        QVERIFY_THROWS_EXCEPTION(Recusa, insere(os, fantasma, prod, QStringLiteral("1")));
        QVERIFY_THROWS_EXCEPTION(Recusa, salvaOS(cabecalhoCom(os, fantasma)));
        QVERIFY_THROWS_EXCEPTION(Recusa, salvaCabecalho(cabecalhoCom(os, fantasma)));
        QVERIFY_THROWS_EXCEPTION(Recusa, entraCliente(os, fantasma));
        QVERIFY(pedido(os).value("codcli").isNull());
        QCOMPARE(campo(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")), QStringLiteral("0"));
    }

    // Withdrawn products are neither found nor offered nor added.
    void produtoExcluidoNaoEntra()
    {
        const int peca = criaProduto(QStringLiteral("S"), QStringLiteral("10"));
        const int servico = criaProduto(QStringLiteral("N"), QStringLiteral("30"));
        const int vivo = criaProduto(QStringLiteral("N"), QStringLiteral("40"));
        // Only vivo stays active; a part is withdrawn along with a service so that both product
        // kinds are covered.
        db::execute(QStringLiteral("UPDATE cadprod SET Excluido='S' WHERE codprod IN (?,?)"), {peca, servico});
        const qlonglong cli = criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        // produto finds no withdrawn product, and the service list, the search and insertion all
        // leave it out or refuse it.
        QVERIFY(!produto(peca));
        QVERIFY(produto(vivo));
        auto codigos = [](const QList<QVariantMap>& l) {
            QList<int> r;
            for (const auto& m : l)
                r << m.value(QStringLiteral("codprod")).toInt();
            return r;
        };
        QCOMPARE(codigos(listaServicos()), QList<int>{vivo});
        QCOMPARE(codigos(procuraProdutos(QStringLiteral("ITEM"))), QList<int>{vivo});
        QVERIFY_THROWS_EXCEPTION(Recusa, insere(os, cli, peca, QStringLiteral("1")));
        QVERIFY_THROWS_EXCEPTION(Recusa, insere(os, cli, servico, QStringLiteral("1")));
        QCOMPARE(campo(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")), QStringLiteral("0"));
    }

    // Saving an edited order that was in another status logs the move back to 'A'.
    void salvarRegistraVoltaParaAberta()
    {
        const qlonglong cli = criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        // The order is set to status 'O' with a client, so the save changes its status.
        db::execute(QStringLiteral("UPDATE pedido SET status='O', codcli=? WHERE numped=?"), {cli, os});
        // The second argument is the user named in the log line.
        salvaOS(cabecalhoCom(os, cli), QStringLiteral("ANA"));
        const QString log = pedido(os).value("AlteracoesOS").toString();
        QVERIFY2(log.startsWith(QStringLiteral("Alterado por ANA dia ")), qPrintable(log));
        QVERIFY(log.endsWith(QStringLiteral(" para \"OS Aprovada para o Conserto\" foi feito apartir da abertura de \"OS\".")));
        // already 'A': no second line
        salvaOS(cabecalhoCom(os, cli), QStringLiteral("ANA"));
        QCOMPARE(pedido(os).value("AlteracoesOS").toString(), log);
    }

    void outraEstacaoFaturouOuExcluiu()
    {
        const int prod = criaProduto(QStringLiteral("S"), QStringLiteral("10"));
        const qlonglong cli = criaCliente();
        const qlonglong os = novaOS(QStringLiteral("1"));
        const qlonglong item = insere(os, cli, prod, QStringLiteral("1"));
        // Billing by another station is simulated straight in the table; every change this module
        // offers must then be refused.
        db::execute(QStringLiteral("UPDATE pedido SET dtfatura=CURRENT_DATE, status='F' WHERE numped=?"), {os});
        QVERIFY_THROWS_EXCEPTION(Recusa, insere(os, cli, prod, QStringLiteral("1")));
        QVERIFY_THROWS_EXCEPTION(Recusa, excluiItem(os, item));
        QVERIFY_THROWS_EXCEPTION(Recusa, aplicaValorDesconto(os, QStringLiteral("1")));
        QVERIFY_THROWS_EXCEPTION(Recusa, salvaOS(cabecalhoCom(os, cli)));
        QVERIFY_THROWS_EXCEPTION(Recusa, cancelaOS(os));
        QVERIFY_THROWS_EXCEPTION(Recusa, abreParaEdicao(os));
        // The line and status 'F' survive all the refused calls.
        QCOMPARE(campo(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")), QStringLiteral("1"));
        QCOMPARE(pedido(os).value("status").toString(), QStringLiteral("F"));
    }

    // One row per device of the matching clients, as the grouping over every
    // order gives, whichever way the clients are reached; a client without any
    // service order is found by name on a row of its own.
    void procuraPorAparelhoIgualAoAgrupamento()
    {
        // cliente inserts a client by name, NULL allowed; os below inserts an order that uses the
        // serial as the chassis too, with type 'S' unless given.
        auto cliente = [](const QVariant& nome) {
            return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES (?)"), {nome});
        };
        auto os = [](qlonglong codcli, const QString& marca, const QString& serie, const QString& tipo = QStringLiteral("S")) {
            db::insert(QStringLiteral("INSERT INTO pedido (tipoos, codcli, Marca, numeroserie, numchassi) VALUES (?,?,?,?,?)"),
                       {tipo, codcli, marca, serie, serie});
        };
        const qlonglong ana = cliente(QStringLiteral("ANA SAMPAIO"));
        os(ana, QStringLiteral("LG"), QStringLiteral("A1"));
        os(ana, QStringLiteral("PHILIPS"), QStringLiteral("A2"));
        os(cliente(QStringLiteral("BRUNO")), QStringLiteral("SAMSUNG"), QStringLiteral("B1"));
        os(cliente(QStringLiteral("Bruno")), QStringLiteral("SAMSUNG"), QStringLiteral("B2")); // same name to the server
        // A client with a NULL name can only be found through its device.
        os(cliente(QVariant(QMetaType(QMetaType::QString))), QStringLiteral("SAMSUNG"), QStringLiteral("N1"));
        os(cliente(QStringLiteral("JOSE SAMPAIO")), QStringLiteral("LG"), QStringLiteral("J1"));
        os(cliente(QStringLiteral("ZECA")), QStringLiteral("SAMPLER"), QStringLiteral("Z1"));
        const qlonglong carla = cliente(QStringLiteral("CARLA"));
        // CARLA's two orders share chassis C1 and fall into one group, so they make one row.
        os(carla, QStringLiteral("SAMSUNG"), QStringLiteral("C1"));
        os(carla, QStringLiteral("SAMSUNG"), QStringLiteral("C1"));
        // DANI's only order is type 'N', which the join leaves out, so a SAMSUNG search does not
        // reach DANI through it.
        os(cliente(QStringLiteral("DANI")), QStringLiteral("SAMSUNG"), QStringLiteral("D1"), QStringLiteral("N"));
        // SAMUEL has no order and SAMIRA only a type 'N' one; both must come back by name on a row
        // without a device.
        cliente(QStringLiteral("SAMUEL SEM OS"));
        os(cliente(QStringLiteral("SAMIRA SO VENDA")), QStringLiteral("LG"), QStringLiteral("V1"), QStringLiteral("N"));
        // 205 more clients, each with one order of brand 'X', push searches such as 'COMUM' past
        // the 200-row limit.
        db::exec(QStringLiteral("INSERT INTO cadcliente (cliente) SELECT CONCAT('COMUM ', LPAD(seq, 3, '0')) FROM seq_1_to_205"));
        db::exec(QStringLiteral("INSERT INTO pedido (tipoos, codcli, Marca) SELECT 'S', codcli, 'X' FROM cadcliente "
                                "WHERE cliente LIKE 'COMUM%'"));

        // Flattens each result row to 'codcli|cliente|numeroserie|marca' so whole lists can be
        // compared.
        auto linhas = [](const QList<QVariantMap>& rows) {
            QStringList l;
            for (const auto& r : rows)
                l << QStringList{r.value("codcli").toString(), r.value("cliente").toString(),
                                 r.value("numeroserie").toString(), r.value("marca").toString()}
                         .join(u'|');
            return l;
        };
        // SAMP: two clients by name, one by device
        for (const QString& texto : {QStringLiteral("SAM"), QStringLiteral("SAMP"), QStringLiteral("COMUM"),
                                     QStringLiteral("A"), QStringLiteral("NADA"), QStringLiteral("PHIL")}) {
            const QString like = QStringLiteral("%") + texto + QStringLiteral("%");
            // Reference rows: clients matched by name or fantasy name, or by brand, model or
            // serial on a type 'S' order, grouped per chassis, client and plate, ordered by name,
            // code and serial, and cut at 200.
            const QStringList esperado = linhas(db::rows(
                QStringLiteral("SELECT c.codcli, MAX(c.cliente) cliente, MAX(p.numeroserie) numeroserie, MAX(p.Marca) marca"
                               " FROM cadcliente c LEFT JOIN pedido p ON c.codcli=p.codcli AND p.tipoos='S'"
                               " WHERE (c.cliente LIKE ? OR c.fantasia LIKE ? OR p.Marca LIKE ? OR p.modelo LIKE ?"
                               " OR p.numeroserie LIKE ?) GROUP BY p.numchassi, c.codcli, p.placa"
                               " ORDER BY cliente, c.codcli, numeroserie LIMIT 200"),
                {like, like, like, like, like}));
            // through the clients found, and walking all clients a few at a time
            for (const auto& [poucos, lote] : {std::pair{2000, 5000}, std::pair{1, 7}, std::pair{1, 1}}) {
                // Each parameter pair runs the search a different way, and each must return
                // exactly the reference rows.
                QStringList achado = linhas(procuraClientesChassi(texto, poucos, lote));
                // one client's devices come in no set order
                std::stable_sort(achado.begin(), achado.end(), [](const QString& a, const QString& b) {
                    // The sort key is name, then numeric code, then serial, the same order the
                    // reference query asks for.
                    const auto x = a.split(u'|'), y = b.split(u'|');
                    return std::make_tuple(x[1], x[0].toLongLong(), x[2]) < std::make_tuple(y[1], y[0].toLongLong(), y[2]);
                });
                QCOMPARE(achado, esperado);
            }
        }
    }

    void procurasComAspas()
    {
        // Names with an apostrophe check that search text reaches the server as data and not as
        // part of the SQL.
        const qlonglong davila = criaCliente(QStringLiteral("JOÃO D'AVILA"));
        criaCliente(QStringLiteral("MARIA"));
        const QList<QVariantMap> r = procuraClientes(QStringLiteral("D'AV"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].value("codcli").toLongLong(), davila);
        // A text built of quotes and OR matches no one, and an empty text lists both clients.
        QCOMPARE(procuraClientes(QStringLiteral("' OR '1'='1")).size(), 0);
        QCOMPARE(procuraClientes(QString()).size(), 2);

        const qlonglong os = novaOS(QStringLiteral("1"));
        // The model holds a double quote and the serial is in upper case.
        db::execute(QStringLiteral("UPDATE pedido SET codcli=?, Marca='PHILCO', modelo='TV 29\"', numeroserie='SN-1'"
                                   " WHERE numped=?"),
                    {davila, os});
        QCOMPARE(procuraClientesChassi(QStringLiteral("29\"")).value(0).value("codcli").toLongLong(), davila);
        // Lowercase 'sn-1' still finds SN-1.
        QCOMPARE(procuraClientesChassi(QStringLiteral("sn-1")).size(), 1);
        // a client without any service order is found too
        QCOMPARE(procuraClientesChassi(QStringLiteral("MARIA")).size(), 1);

        // The apostrophe is doubled inside this SQL literal, so the stored name is ZÉ D'OESTE.
        db::execute(QStringLiteral("INSERT INTO cadfunc (nome) VALUES ('ZÉ D''OESTE')"));
        QCOMPARE(procuraTecnicos(QStringLiteral("D'O")).size(), 1);
        criaProduto(QStringLiteral("N"), QStringLiteral("1"));
        criaProduto(QStringLiteral("S"), QStringLiteral("2"));
        // listaServicos returns only the revenda 'N' product, while procuraProdutos finds both
        // through their 'ITEM' description.
        QCOMPARE(listaServicos().size(), 1);
        QCOMPARE(procuraProdutos(QStringLiteral("ITEM")).size(), 2);
    }
};

QTEST_MAIN(TestOrdemServico)
#include "test_ordemservico.moc"
