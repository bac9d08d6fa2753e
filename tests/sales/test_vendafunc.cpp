/*
 * Tests the employee-purchase flow against a database that is reset before each test, calling the
 * domain functions (new order, add line, finish, cancel) and driving the TfrmVendaFunc window.
 * Each test builds employees and products with the helpers below. It then checks the order and its
 * lines, the advance (vale) and paid payable that finishing creates, and the stock decrease.
 * Finishing, cancelling and adding lines must follow the order's state: a finished order takes no
 * more lines and cannot be cancelled, and an order holds only one employee. Dialog answers are
 * queued on the scripted dialogs before the click that asks.
 */
#include "fixtures.h"
#include "people/recusa.h"
#include "sales/tfrmvendafunc.h"
#include "sales/vendafunc.h"
#include "shell/session.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace sales;
using namespace fixture;
using testsupport::ScriptedDialogs;

namespace {

// Operator passed to every domain call here; its code and name differ from the session user set in
// initTestCase.
const Operador kCaixa{QStringLiteral("5"), QStringLiteral("CAIXA3")};

int funcionario(const QString& nome)
{
    // Employees created here have recebecomissao 'N'; the generated key is returned as the
    // employee code.
    return int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome, recebecomissao) VALUES (?, 'N')"), {nome}));
}

int produtoComPreco(const QString& revenda, const QString& preco, const QString& estoque = QStringLiteral("10"))
{
    // The fixture product gets its list price and its lowest price set to the same value, with a
    // cost of 5 per unit. With a 15.00 product, for example, a 12.50 line sits under the lowest
    // price.
    const int p = produto(revenda, estoque);
    db::execute(QStringLiteral("UPDATE cadprod SET punit=?, pcusto=5, vlmenorpreco=? WHERE codprod=?"), {preco, preco, p});
    return p;
}

// Types into the field as a clerk does and leaves it with Tab.
void digitaESai(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

ItemFunc linhaFunc(int codfunc, int codprod, const QString& preco, const QString& qt)
{
    // The dereferences assume each literal parses as a decimal; the helper is only fed well-formed
    // numbers.
    return {codfunc, codprod, *reports::Decimal::fromText(preco), *reports::Decimal::fromText(qt)};
}

} // namespace

class TestVendaFunc : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        // The schema is created once for the whole suite, and the logged-in session user is set
        // before any window or order reads it.
        testsupport::setUpDatabase(QStringLiteral("vendafunc"));
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA1");
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
    }
    void init()
    {
        // A fresh database and freshly installed scripted dialogs per test keep queued answers,
        // shown messages and rows from leaking between tests.
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void duasUnidadesViramValeEDespesaPaga()
    {
        const int joao = funcionario(QStringLiteral("JOÃO"));
        const int bem = produtoComPreco(QStringLiteral("S"), QStringLiteral("15.00"));
        const qlonglong ped = novoPedidoFunc(kCaixa);
        // under the lowest price: accepted for the shop's own people
        const TotaisVenda t = incluiItemFunc(ped, linhaFunc(joao, bem, QStringLiteral("12.50"), QStringLiteral("2")), kCaixa);
        QCOMPARE(t.vlliq, QStringLiteral("25.00"));
        QCOMPARE(t.vlbruto, QStringLiteral("30.00"));

        const QVariantMap l = db::row(QStringLiteral("SELECT * FROM pedidoitens WHERE numped=?"), {ped});
        // Lines of an employee purchase carry a fixed comanda number and name the employee in
        // codfuncdeb, leaving the salesperson column null.
        QCOMPARE(l.value("comanda").toInt(), 999999);
        QCOMPARE(l.value("codfuncdeb").toInt(), joao);
        QVERIFY(l.value("codfunc").isNull());
        QCOMPARE(l.value("vlcomissao").toString(), QStringLiteral("0.00"));
        QCOMPARE(l.value("vlcusto").toString(), QStringLiteral("10.00"));
        const QVariantMap p = db::row(QStringLiteral("SELECT * FROM pedido WHERE numped=?"), {ped});
        QCOMPARE(p.value("dtfatura").toDate(), QDate::currentDate());
        QCOMPARE(p.value("codfuncdeb").toInt(), joao);
        QCOMPARE(p.value("vlliquido").toString(), QStringLiteral("25.00"));
        QCOMPARE(p.value("vldesconto").toString(), QStringLiteral("5.00"));
        // billed at once: the cash desk never lists it
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE dtfatura IS NULL")), 0);

        // Finishing creates one unpaid advance against the employee for the net total. It also
        // creates one payable already paid in full, linked to that advance.
        QCOMPARE(finalizaCompraFunc(ped, kCaixa), FimCompra::Finalizada);
        const QVariantMap v = db::row(QStringLiteral("SELECT * FROM vale"));
        QCOMPARE(v.value("codfunc").toInt(), joao);
        QCOMPARE(v.value("valor").toString(), QStringLiteral("25.00"));
        QCOMPARE(v.value("quitado").toString(), QStringLiteral("N"));
        QCOMPARE(v.value("codconta").toInt(), 2);
        QCOMPARE(v.value("dtvenc").toDate(), QDate::currentDate());
        QCOMPARE(v.value("historico").toString(), QStringLiteral(" - CONSUMO DA LOJA REF. PEDIDO %1").arg(ped));
        const QVariantMap cp = db::row(QStringLiteral("SELECT * FROM contaspagar"));
        QCOMPARE(cp.value("valor").toString(), QStringLiteral("25.00"));
        QCOMPARE(cp.value("vlpago").toString(), QStringLiteral("25.00"));
        QCOMPARE(cp.value("codconta").toInt(), 2);
        QCOMPARE(cp.value("quitado").toString(), QStringLiteral("S"));
        QCOMPARE(cp.value("moeda").toString(), QStringLiteral("1"));
        QCOMPARE(cp.value("codbanco").toInt(), 1);
        QCOMPARE(cp.value("historico").toString(),
                 QStringLiteral("LANÇAMENTO REF. VALE DO FUNCIONARIO JOÃO - CONSUMO DA LOJA"));
        // the payable follows its advance when the advance is corrected
        QCOMPARE(cp.value("codvale").toLongLong(), v.value("codvale").toLongLong());
        // Stock drops at finishing from 10 to 8, for the two units sold.
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {bem}), QStringLiteral("8.000"));
    }

    void duasLinhasDoMesmoProdutoBaixamAsDuasEFinalizaUmaVez()
    {
        const int joao = funcionario(QStringLiteral("JOÃO"));
        const int bem = produtoComPreco(QStringLiteral("S"), QStringLiteral("3.00"));
        const int servico = produtoComPreco(QStringLiteral("N"), QStringLiteral("40.00"), QStringLiteral("0"));
        const qlonglong ped = novoPedidoFunc(kCaixa);
        incluiItemFunc(ped, linhaFunc(joao, bem, QStringLiteral("3.00"), QStringLiteral("2")), kCaixa);
        incluiItemFunc(ped, linhaFunc(joao, bem, QStringLiteral("2.50"), QStringLiteral("3")), kCaixa);
        incluiItemFunc(ped, linhaFunc(joao, servico, QStringLiteral("40.00"), QStringLiteral("1")), kCaixa);
        // 3.00 x 2 + 2.50 x 3 + 40.00 x 1 = 6.00 + 7.50 + 40.00 = 53.50.
        QCOMPARE(texto(QStringLiteral("SELECT vlliquido FROM pedido WHERE numped=?"), {ped}), QStringLiteral("53.50"));

        QCOMPARE(finalizaCompraFunc(ped, kCaixa), FimCompra::Finalizada);
        // A second finish is reported as already finished and creates no second advance or
        // payable, as the counts below confirm.
        QCOMPARE(finalizaCompraFunc(ped, kCaixa), FimCompra::JaFinalizada);
        // Both lines of the same good are taken out of stock, 10 - 2 - 3 = 5. The product created
        // with revenda 'N' and stock 0 stays at 0.
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {bem}), QStringLiteral("5.000"));
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {servico}), QStringLiteral("0.000"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM vale")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 1);
        QCOMPARE(texto(QStringLiteral("SELECT valor FROM vale")), QStringLiteral("53.50"));
        // finished: no more lines, no cancelling
        try {
            incluiItemFunc(ped, linhaFunc(joao, bem, QStringLiteral("1.00"), QStringLiteral("1")), kCaixa);
            QFAIL("a finished purchase took a line");
        } catch (const people::Recusa&) {
        }
        QVERIFY(!cancelaCompraFunc(ped));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {ped}), 3);
    }

    void outroFuncionarioNaoEntraNoMesmoPedido()
    {
        const int joao = funcionario(QStringLiteral("JOÃO"));
        const int maria = funcionario(QStringLiteral("MARIA"));
        const int bem = produtoComPreco(QStringLiteral("S"), QStringLiteral("3.00"));
        const qlonglong ped = novoPedidoFunc(kCaixa);
        // An order with no lines cannot be finished.
        QCOMPARE(finalizaCompraFunc(ped, kCaixa), FimCompra::SemItens);
        incluiItemFunc(ped, linhaFunc(joao, bem, QStringLiteral("3.00"), QStringLiteral("1")), kCaixa);
        try {
            incluiItemFunc(ped, linhaFunc(maria, bem, QStringLiteral("3.00"), QStringLiteral("1")), kCaixa);
            QFAIL("a second employee was charged on the same purchase");
        } catch (const people::Recusa& r) {
            QCOMPARE(r.texto(), QStringLiteral("Esse pedido já está lançado para outro funcionário."));
        }
        // An unfinished order can be cancelled, which deletes the order row and all of its lines.
        QVERIFY(cancelaCompraFunc(ped));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedido")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")), 0);
    }

    void janelaFinalizaEVoltaAoOcioso()
    {
        const int joao = funcionario(QStringLiteral("JOÃO"));
        const int bem = produtoComPreco(QStringLiteral("S"), QStringLiteral("12.50"));
        TfrmVendaFunc w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Finishing stays disabled until an order is started with Novo.
        QVERIFY(!w.btnFinalizar->isEnabled());
        QTest::mouseClick(w.btnNovo, Qt::LeftButton);
        QVERIFY(w.numped() > 0);

        w.edtCodfunc->setText(QStringLiteral("999"));
        // The unknown code 999 opens the employee lookup; the script rejects it, so leaving the
        // field fails and shows the warning checked next.
        testsupport::quandoAbrir<TfrmPesqFuncVend>([](TfrmPesqFuncVend* p) { p->reject(); });
        QVERIFY(!w.edtCodfuncExit());
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente"));
        w.edtCodfunc->setText(QString::number(joao));
        QVERIFY(w.edtCodfuncExit());
        QCOMPARE(w.lblNomeFunc->text(), QStringLiteral("JOÃO"));
        // back from the lookup the window takes the keyboard again
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        digitaESai(w.edtCodigo, QString::number(bem));
        // The product's price is shown in the locale format with a decimal comma.
        QCOMPARE(w.edtPr->text(), QStringLiteral("12,50"));
        digitaESai(w.edtQt, QStringLiteral("2"));
        w.edtPr->setFocus();
        w.edtPr->selectAll();
        QTest::keyClicks(w.edtPr, QStringLiteral("12,5"));
        // A comma typed into the price field ends up in the field as a dot.
        QCOMPARE(w.edtPr->text(), QStringLiteral("12.5"));
        QTest::keyClick(w.edtPr, Qt::Key_Tab);
        QVERIFY(w.btnIncluir->isEnabled());
        // The price typed equals the list price, so the discount percentage reads zero.
        QCOMPARE(w.edtPerDesc->text(), QStringLiteral("0,00"));
        QTest::mouseClick(w.btnIncluir, Qt::LeftButton);
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        // 12.50 x 2 = 25.00.
        QCOMPARE(w.lblTotalComDesconto->text(), QStringLiteral("R$ 25,00"));
        QVERIFY(!w.edtCodfunc->isEnabled()); // the employee stays once a line is in

        const qlonglong ped = w.numped();
        // The queued true answers the confirmation that Finalizar asks before recording.
        dialogs->answers << true;
        QTest::mouseClick(w.btnFinalizar, Qt::LeftButton);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Pedido gravado com sucesso."));
        // After finishing, the window is back to idle: Novo is enabled again and Finalizar is
        // disabled.
        QVERIFY(!w.entrando());
        QVERIFY(!w.btnFinalizar->isEnabled());
        QVERIFY(w.btnNovo->isEnabled());
        QTest::mouseClick(w.btnFinalizar, Qt::LeftButton); // idle: nothing happens
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM vale")), 1);
        QCOMPARE(texto(QStringLiteral("SELECT valor FROM vale")), QStringLiteral("25.00"));
        QCOMPARE(texto(QStringLiteral("SELECT status FROM pedido WHERE numped=?"), {ped}), QStringLiteral("F"));
    }
};

QTEST_MAIN(TestVendaFunc)
#include "test_vendafunc.moc"
