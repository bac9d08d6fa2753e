/*
 * Runs billing from several desk processes at once against one database. The checks are that each
 * order is billed exactly once, that stock decrements add up exactly, and that no desk fails under
 * lock contention or after its connection is killed. trabalho is registered with CAIXAS_MAIN as
 * the work a desk does for an operation and a key. caixas::corrida spreads the order keys over six
 * desks and returns how many were done, how many failed and the error texts. The test's own
 * connection then checks the rows with SQL.
 */
#include "caixas.h"
#include "fixtures.h"
#include "sales/faturamento.h"

#include <QApplication>
#include <QMap>

using namespace sales;
using namespace fixture;

namespace {

// Only a Faturado result counts as done, so a desk that finds the order already billed reports
// false; any operation other than faturar is never done.
bool trabalho(const QString& operacao, const QString& chave)
{
    if (operacao == QLatin1String("faturar"))
        return faturaPedido(chave.toLongLong(), {QStringLiteral("3"), QStringLiteral("CAIXA")}) == Faturamento::Faturado;
    return false;
}

// A product's stock as the database's decimal text, for example 940.000, so that comparisons are
// exact string matches.
QString estoque(int codprod)
{
    return texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {codprod});
}

} // namespace

class TestFaturamentoConcorrencia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { caixas::preparaBanco(QStringLiteral("faturamento_concorrencia")); }
    void init() { testsupport::resetDatabase(); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    // Six desks bill the same forty orders, each in its own order of work.
    void variosCaixasFaturamCadaPedidoUmaVez()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        QList<int> bens;
        for (int i = 0; i < 4; ++i)
            bens << produto(QStringLiteral("S"), QStringLiteral("1000"));
        const int servico = produto(QStringLiteral("N"), QStringLiteral("0"));
        // Expected decrement per product in thousandths of a unit, so half units add up without
        // rounding: a line of 2.5 adds 2500.
        QMap<int, qint64> baixa; // thousandths
        QMap<qlonglong, int> linhas;
        QStringList chaves;
        for (int p = 0; p < 40; ++p) {
            // Order values 1.25, 2.25 up to 40.25 let the final sum check compare the titles
            // against the orders.
            const qlonglong ped = pedido(cli, QStringLiteral("%1.25").arg(p + 1));
            // Order p gets p % 3 + 1 stocked lines rotating over the four products, plus one
            // service line; for p = 2 that means quantities 1.5, 2.5 and 3.5 on products 2, 3 and
            // 0, so linhas records 4 movements.
            for (int l = 0; l <= p % 3; ++l) {
                const int prod = bens.at((p + l) % bens.size());
                item(ped, cli, prod, QStringLiteral("%1.5").arg(l + 1));
                baixa[prod] += (l + 1) * 1000 + 500;
            }
            item(ped, cli, servico, QStringLiteral("1"));
            linhas[ped] = p % 3 + 2;
            chaves << QString::number(ped);
        }

        // Six desks race over the 40 keys; there must be no failures and exactly 40 billings done,
        // one per order.
        const caixas::Desfecho d = caixas::corrida(QStringLiteral("faturar"), chaves, 6);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        QCOMPARE(d.feitos, 40);

        for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
            const qlonglong ped = it.key();
            QVERIFY(!db::scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped=?"), {ped}).isNull());
            // Exactly one pending title per order: a second desk billing the same order would have
            // added another.
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND parcela=0 AND acertado='N'"), {ped}), 1);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=?"), {ped}), 1);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM extratoitens WHERE numped=?"), {ped}), it.value());
            QCOMPARE(texto(QStringLiteral("SELECT AlteracoesOS FROM pedido WHERE numped=?"), {ped}).count(QStringLiteral("Alterado por")), 1);
        }
        for (int prod : std::as_const(bens)) {
            // Each product started at 1000 units, or 1,000,000 thousandths; the remainder is
            // written as whole units, a dot and three zero-padded digits, so 996500 becomes
            // 996.500.
            const qint64 resto = 1000 * 1000 - baixa.value(prod);
            QCOMPARE(estoque(prod), QStringLiteral("%1.%2").arg(resto / 1000).arg(resto % 1000, 3, 10, QLatin1Char('0')));
        }
        QCOMPARE(estoque(servico), QStringLiteral("0.000"));
        // The totals of titles and orders match only if each order produced one title of its own
        // value.
        QCOMPARE(texto(QStringLiteral("SELECT SUM(vlliq) FROM contasreceber")),
                 texto(QStringLiteral("SELECT SUM(vlliquido) FROM pedido")));
    }

    // Many desks on a few hot products: every order is billed once, the stock
    // is exact, and no desk gives up (no deadlock reaches anyone).
    void produtosDisputadosPorVariosCaixas()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        QList<int> quentes;
        for (int i = 0; i < 3; ++i)
            quentes << produto(QStringLiteral("S"), QStringLiteral("1000"));
        QStringList chaves;
        QMap<int, int> baixa;
        for (int p = 0; p < 60; ++p) {
            const qlonglong ped = pedido(cli, QStringLiteral("10.00"));
            // each order takes the hot products in another order: the classic deadlock
            for (int l = 0; l < 3; ++l) {
                // The step is 2 for even orders and 1 for odd ones, so p = 0 takes products 0, 2,
                // 1 and p = 1 takes 1, 2, 0; both steps are coprime to 3, so every order takes
                // each hot product once, and each product ends at 1000 - 60 = 940.000.
                const int prod = quentes.at((p + l * (p % 2 ? 1 : 2)) % 3);
                item(ped, cli, prod, QStringLiteral("1"));
                ++baixa[prod];
            }
            chaves << QString::number(ped);
        }
        const caixas::Desfecho d = caixas::corrida(QStringLiteral("faturar"), chaves, 6);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        QCOMPARE(d.feitos, 60);
        // Sixty titles and no unbilled order confirm that the done count is not inflated by double
        // billing.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), 60);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE dtfatura IS NULL")), 0);
        for (int prod : std::as_const(quentes))
            QCOMPARE(estoque(prod), QStringLiteral("%1.000").arg(1000 - baixa.value(prod)));
    }

    // The desk's connection is killed while billing waits for a product row:
    // the server drops the half-done work with the session, and the desk, back
    // on a new link, bills the order once from the start.
    void conexaoDerrubadaNoMeioDoFaturamento()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const int a = produto(QStringLiteral("S"), QStringLiteral("10"));
        const int b = produto(QStringLiteral("S"), QStringLiteral("10"));
        const qlonglong ped = pedido(cli, QStringLiteral("99.90"));
        item(ped, cli, a, QStringLiteral("1"));
        item(ped, cli, b, QStringLiteral("2"));

        // A second named connection takes a row lock on product b, so the desk's billing blocks
        // when it reaches that product.
        const QString trava = QStringLiteral("trava");
        QString erro;
        QVERIFY2(db::Database::open(testsupport::serverSettings(caixas::banco()), &erro, trava), qPrintable(erro));
        db::exec(QStringLiteral("START TRANSACTION"), {}, trava);
        db::exec(QStringLiteral("SELECT * FROM cadprod WHERE codprod=? FOR UPDATE"), {b}, trava);

        auto desk = caixas::abreCaixa(QStringLiteral("faturar"), QString::number(ped));
        desk->write("vai\n");
        QVariant vitima;
        // Polls for up to 10 seconds for the desk's session in the server's process list,
        // recognised by its query on cadprod that is waiting on the lock; that session id is the
        // one that gets killed.
        QVERIFY(QTest::qWaitFor([&] {
            vitima = db::scalar(QStringLiteral("SELECT id FROM information_schema.processlist "
                                               "WHERE db=DATABASE() AND info LIKE 'SELECT codprod FROM cadprod%'"));
            return vitima.isValid();
        }, 10000));
        // Mid-billing indeed: the claim is held by the desk's open transaction.
        QVERIFY(db::scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped=?"), {ped}).isNull());
        // Kills the desk's server session and then releases the lock; the desk must recover on its
        // own, exit with code 0 and print 1 within 20 seconds.
        db::exec(QStringLiteral("KILL %1").arg(vitima.toLongLong()));
        db::exec(QStringLiteral("ROLLBACK"), {}, trava);
        db::Database::close(trava);
        QVERIFY(desk->waitForFinished(20000));
        QCOMPARE(desk->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(desk->readAllStandardOutput()).trimmed(), QStringLiteral("1"));

        // The order ends up billed once from the start: one title, two movements, stocks of 10 - 1
        // = 9.000 and 10 - 2 = 8.000, one history line, and a further attempt gives JaFaturado.
        QVERIFY(!db::scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped=?"), {ped}).isNull());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM extratoitens")), 2);
        QCOMPARE(estoque(a), QStringLiteral("9.000"));
        QCOMPARE(estoque(b), QStringLiteral("8.000"));
        QCOMPARE(texto(QStringLiteral("SELECT AlteracoesOS FROM pedido WHERE numped=?"), {ped}).count(QStringLiteral("Alterado por")), 1);
        QCOMPARE(faturaPedido(ped, {QStringLiteral("3"), QStringLiteral("CAIXA")}), Faturamento::JaFaturado);
    }
};

// Registers the test class together with trabalho, the function run for each operation and key.
CAIXAS_MAIN(TestFaturamentoConcorrencia, trabalho)
#include "test_faturamento_concorrencia.moc"
