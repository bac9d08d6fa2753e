/*
 * Tests the receipt of open receivable titles: `titulosEmAberto` lists them with their overdue
 * days and filters, and `quitaTitulo` records one payment, once only, with its cash register and
 * currency. The last test races several cashiers over the same titles. `initTestCase` prepares the
 * database once through `caixas::preparaBanco`, and `init` resets it before every test. The
 * function `trabalho` is handed to `CAIXAS_MAIN`, and each racing cashier runs it for every key.
 */
#include "caixas.h"
#include "fixtures.h"
#include "sales/recebimento.h"

#include <QApplication>

using namespace sales;
using namespace fixture;

namespace {

// The code "5" is what the receipt must store as the receiving user, checked as `codusurbaixa`
// below.
const Operador kCaixa{QStringLiteral("5"), QStringLiteral("CAIXA3")};

// Maps a racing cashier's operation name and key to real work. Only "quitar" does anything: it
// settles the title on register "1", and it counts as done only when the result is `Baixada`. Any
// other name returns false.
bool trabalho(const QString& operacao, const QString& chave)
{
    if (operacao == QLatin1String("quitar"))
        return quitaTitulo(chave.toLongLong(), QStringLiteral("1"), kCaixa) == Baixa::Baixada;
    return false;
}

} // namespace

class TestRecebimento : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { caixas::preparaBanco(QStringLiteral("recebimento")); }
    void init() { testsupport::resetDatabase(); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void chequeVencidoOntemEhRecebidoInteiro()
    {
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const int especie = moeda(QStringLiteral("ESPÉCIE"), QStringLiteral("D"));
        // These settings decide the outcome checked further down. The payment's currency becomes
        // this cash currency instead of the title's cheque, and the account becomes 12.
        db::execute(QStringLiteral("UPDATE cadparametos SET moedadinheiro=?, contavendamerc=12"), {especie});
        // The new `cadbanco` row is the cash register. Its generated key is stored as both
        // `codbanco` and `codcaixa` on payment.
        const int caixa = int(db::insert(QStringLiteral("INSERT INTO cadbanco (banco) VALUES ('CAIXA 2')")));
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("250.00"));
        // The title fell due yesterday, so the listing must show it as 1 day overdue.
        const qlonglong codrec = parcela(ped, cli, cheque, QStringLiteral("250.00"), QDate::currentDate().addDays(-1));

        const auto lista = titulosEmAberto();
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.at(0).value("dias").toInt(), 1);
        QCOMPARE(lista.at(0).value("moeda").toString(), QStringLiteral("CHEQUE"));

        QVERIFY(caixaValido(QString::number(caixa)));
        QCOMPARE(quitaTitulo(codrec, QString::number(caixa), kCaixa), Baixa::Baixada);
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec=?"), {codrec});
        QCOMPARE(r.value("moeda").toInt(), especie);
        QCOMPARE(r.value("dtquitacao").toDate(), QDate::currentDate());
        QCOMPARE(r.value("codconta").toInt(), 12);
        QCOMPARE(r.value("codbanco").toInt(), caixa);
        QCOMPARE(r.value("codcaixa").toInt(), caixa);
        QCOMPARE(r.value("codusurbaixa").toInt(), 5);
        // After a payment the register is not yet closed, no interest is charged, and the net
        // amount equals the face value of 250.00.
        QVERIFY(r.value("cxencerrado").isNull());
        QCOMPARE(r.value("vlliq").toString(), QStringLiteral("250.00"));
        QVERIFY(r.value("txjuros").isNull());
        QVERIFY(titulosEmAberto().isEmpty());
        // Received once: a second "Quitar" on a stale list changes nothing.
        QCOMPARE(quitaTitulo(codrec, QStringLiteral("1"), kCaixa), Baixa::JaBaixada);
        // The stale second attempt passed register "1". The stored register is still the first
        // payment's, which proves nothing was rewritten.
        QCOMPARE(db::scalar(QStringLiteral("SELECT codcaixa FROM contasreceber WHERE codrec=?"), {codrec}).toInt(), caixa);
    }

    void semParametroVaiParaODinheiro()
    {
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong codrec = parcela(pedido(cli, QStringLiteral("10.00")), cli, cheque, QStringLiteral("10.00"),
                                         QDate::currentDate().addDays(3));
        // Days are counted from the due date, so a title due in 3 days shows -3.
        QCOMPARE(titulosEmAberto().at(0).value("dias").toInt(), -3);
        QCOMPARE(quitaTitulo(codrec, QString(), kCaixa), Baixa::Baixada);
        // No currency parameter is set after the reset, so the payment goes to currency 1. An
        // empty register string leaves `codcaixa` NULL rather than 0.
        QCOMPARE(db::scalar(QStringLiteral("SELECT moeda FROM contasreceber WHERE codrec=?"), {codrec}).toInt(), 1);
        QVERIFY(db::scalar(QStringLiteral("SELECT codcaixa FROM contasreceber WHERE codrec=?"), {codrec}).isNull());
        // An empty code is refused, and so is a code with no `cadbanco` row ("99").
        QVERIFY(!caixaValido(QString()));
        QVERIFY(!caixaValido(QStringLiteral("99")));
    }

    void cartaoEVerbaNaoSaoListados()
    {
        const int cartao = moeda(QStringLiteral("VISA"), QStringLiteral("CC"));
        const int verba = moeda(QStringLiteral("VERBA"), QStringLiteral("VB"));
        const int promissoria = moeda(QStringLiteral("PROMISSÓRIA"), QStringLiteral("PR"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"), QStringLiteral("123.456.789-09"));
        const qlonglong outro = cliente(QStringLiteral("JOSÉ"), QStringLiteral("987.654.321-00"));
        const qlonglong ped = pedido(cli, QStringLiteral("30.00"));
        parcela(ped, cli, cartao, QStringLiteral("10.00"), QDate::currentDate());
        parcela(ped, cli, verba, QStringLiteral("10.00"), QDate::currentDate());
        parcela(ped, cli, promissoria, QStringLiteral("10.00"), QDate::currentDate());
        parcela(pedido(outro, QStringLiteral("5.00")), outro, promissoria, QStringLiteral("5.00"), QDate::currentDate().addDays(-2));

        // Card ("CC") and "VB" titles are left out, so only the two promissory titles are listed.
        QCOMPARE(titulosEmAberto().size(), 2);
        // The CPF filter matches on a prefix. "123.4" matches only MARIA, and of her three titles
        // only the promissory one is listed.
        const auto porCpf = titulosEmAberto(FiltroTitulos::Cpf, QStringLiteral("123.4"));
        QCOMPARE(porCpf.size(), 1);
        QCOMPARE(porCpf.at(0).value("moeda").toString(), QStringLiteral("PROMISSÓRIA"));
        QCOMPARE(titulosEmAberto(FiltroTitulos::Nome, QStringLiteral("JO")).size(), 1);
        // Neither client was given a CNPJ, so any CNPJ search finds nothing.
        QCOMPARE(titulosEmAberto(FiltroTitulos::Cnpj, QStringLiteral("1")).size(), 0);
        // JOSÉ's title, due two days ago, comes ahead of MARIA's, which is due today.
        QCOMPARE(titulosEmAberto().at(0).value("cliente").toString(), QStringLiteral("JOSÉ"));
    }

    void variosCaixasRecebemCadaTituloUmaVez()
    {
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        QStringList chaves;
        for (int i = 0; i < 30; ++i)
            chaves << QString::number(parcela(pedido(cli, QStringLiteral("10.00")), cli, cheque, QStringLiteral("10.00"),
                                              QDate::currentDate()));
        // Five cashiers work through the same 30 keys at once. Each title must be settled by
        // exactly one of them, and the others must not count as failures.
        const caixas::Desfecho d = caixas::corrida(QStringLiteral("quitar"), chaves, 5);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        QCOMPARE(d.feitos, 30);
        // All 30 titles end up paid today in currency 1, because this test sets no cash-currency
        // parameter.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE dtquitacao=CURRENT_DATE AND moeda=1")), 30);
    }
};

// Wires the class and `trabalho` into the cashier-race harness's entry point.
CAIXAS_MAIN(TestRecebimento, trabalho)
#include "test_recebimento.moc"
