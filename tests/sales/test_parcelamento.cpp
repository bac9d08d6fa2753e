/*
 * Qt Test suite for turning a pending receivable into an installment plan. Installments are staged
 * with adicionaParcela, read back through parcelasPreparadas and totaisParcelas, then
 * concluiParcelamento writes them as numbered contasreceber rows, removes the parcela-0 pending
 * title and empties cadformapag. Each test starts from a reset database and builds its client,
 * order and title through pendenteDe, then checks tables with conta, texto and db::rows. The final
 * test runs conclusions concurrently through caixas::corrida, whose workers call trabalho with
 * keys built here; CAIXAS_MAIN binds the class to that worker.
 */
#include "caixas.h"
#include "fixtures.h"
#include "sales/dinheiro.h"
#include "sales/parcelamento.h"

#include <QApplication>

using namespace sales;
using namespace fixture;

namespace {

// The operator's code "4" and name "CAIXA2" are checked on every concluded row as codusur and
// nomeusur.
const Operador kCaixa{QStringLiteral("4"), QStringLiteral("CAIXA2")};

// Desk work: "numped:codcli:codrec" concludes that order's staged plan.
bool trabalho(const QString& operacao, const QString& chave)
{
    // The key must carry at least three colon-separated fields (order, client, title code), since
    // each is read with at().
    const QStringList p = chave.split(QLatin1Char(':'));
    // Only "concluir" is handled; any other operation, and any outcome other than Concluida,
    // reports false.
    if (operacao == QLatin1String("concluir"))
        return concluiParcelamento(p.at(0).toLongLong(), p.at(1).toLongLong(), {p.at(2).toLongLong()}, kCaixa)
            == Conclusao::Concluida;
    return false;
}

// Keys of one pending title: its client, its order and the receivable code of the parcela-0 row.
struct Pendente {
    qlonglong cli, ped, codrec;
};

Pendente pendenteDe(const QString& valor, qlonglong cli = 0)
{
    // The conciliation test depends on each defaulted call giving a separate client, so that its
    // third title stays out of the first client's list.
    if (cli == 0)
        cli = cliente(QStringLiteral("MARIA"));
    const qlonglong ped = pedido(cli, valor);
    // The pending title is created for the same value as the order.
    return {cli, ped, pendente(ped, cli, valor)};
}

} // namespace

class TestParcelamento : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { caixas::preparaBanco(QStringLiteral("parcelamento")); }
    // Resetting before each test lets the whole-table counts below start from zero.
    void init() { testsupport::resetDatabase(); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    // Amounts are in centavos: 30000 is 300.00 and each installment 10000 is 100.00.
    void tresParcelasDeCemEUmaQuartaRecusada()
    {
        const Pendente t = pendenteDe(QStringLiteral("300.00"));
        QDate venc(2025, 1, 10);
        for (int i = 1; i <= 3; ++i) {
            // Arguments are order, order total, installment number, due date, payment form 1 and
            // value.
            QCOMPARE(adicionaParcela(t.ped, 30000, i, venc, 1, 10000), Adicao::Adicionada);
            // Dates advance one month: 10/01, 10/02, 10/03.
            venc = sales::proximoVencimento(venc);
        }
        // A fourth 10000 would bring the sum to 40000, above 30000, so it is refused and not
        // stored.
        QCOMPARE(adicionaParcela(t.ped, 30000, 4, venc, 1, 10000), Adicao::Supera);
        const auto rows = parcelasPreparadas(t.ped);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).value("dtvencimento").toDate(), QDate(2025, 1, 10));
        QCOMPARE(rows.at(1).value("dtvencimento").toDate(), QDate(2025, 2, 10));
        QCOMPARE(rows.at(2).value("dtvencimento").toDate(), QDate(2025, 3, 10));
        // Form 1 reads back as "DINHEIRO".
        QCOMPARE(rows.at(0).value("forma").toString(), QStringLiteral("DINHEIRO"));
        // saldo is total minus sum: 30000 - 30000 = 0.
        const TotaisParcelas tot = totaisParcelas(t.ped, 30000);
        QCOMPARE(tot.quantidade, 3);
        QCOMPARE(tot.soma, 30000);
        QCOMPARE(tot.saldo, 0);

        QCOMPARE(concluiParcelamento(t.ped, t.cli, {t.codrec}, kCaixa), Conclusao::Concluida);
        // Ordering by parcela lets index i match installment i + 1.
        const auto parc = db::rows(QStringLiteral("SELECT * FROM contasreceber WHERE numped=? ORDER BY parcela"), {t.ped});
        QCOMPARE(parc.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(parc.at(i).value("parcela").toString(), QString::number(i + 1));
            QCOMPARE(parc.at(i).value("vlliq").toString(), QStringLiteral("100.00"));
            QCOMPARE(parc.at(i).value("acertado").toString(), QStringLiteral("S"));
            QCOMPARE(parc.at(i).value("moeda").toInt(), 1);
            QCOMPARE(parc.at(i).value("moedaorig").toString(), QStringLiteral("1"));
            QCOMPARE(parc.at(i).value("lote").toString(), QStringLiteral("0"));
            QCOMPARE(parc.at(i).value("codusur").toInt(), 4);
            QCOMPARE(parc.at(i).value("nomeusur").toString(), QStringLiteral("CAIXA2"));
            // Rows are marked acertado but carry no settlement date.
            QVERIFY(parc.at(i).value("dtquitacao").isNull());
        }
        // Conclusion leaves no staged rows behind.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 0);
    }

    void dinheiroECartaoComTaxa()
    {
        // Registers a card form with a 3.5 administrative rate.
        const int cartao = moeda(QStringLiteral("VISA"), QStringLiteral("CC"), QStringLiteral("3.5"));
        const Pendente t = pendenteDe(QStringLiteral("100.00"));
        QCOMPARE(adicionaParcela(t.ped, 10000, 1, QDate(2025, 3, 20), 1, 6000), Adicao::Adicionada);
        // Staged as number 2 but due on 5 March, before the cash installment's 20 March; after
        // conclusion it is parcela 1, so numbering follows due date.
        QCOMPARE(adicionaParcela(t.ped, 10000, 2, QDate(2025, 3, 5), cartao, 4000), Adicao::Adicionada);
        QCOMPARE(concluiParcelamento(t.ped, t.cli, {t.codrec}, kCaixa), Conclusao::Concluida);
        const auto parc = db::rows(QStringLiteral("SELECT * FROM contasreceber WHERE numped=? ORDER BY parcela"), {t.ped});
        QCOMPARE(parc.size(), 2);
        QCOMPARE(parc.at(0).value("moeda").toInt(), cartao);
        // The rate is stored with four decimals, and vlliq stays 40.00 with no deduction.
        QCOMPARE(parc.at(0).value("txadministrativa").toString(), QStringLiteral("3.5000"));
        QCOMPARE(parc.at(0).value("vlliq").toString(), QStringLiteral("40.00"));
        QCOMPARE(parc.at(1).value("moeda").toInt(), 1);
        QCOMPARE(parc.at(1).value("vlliq").toString(), QStringLiteral("60.00"));
    }

    // Day 31 clamps to the last day of a shorter month (29 in leap 2024), and December rolls into
    // the next year.
    void proximoVencimento_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("para");
        QTest::newRow("31/01") << QDate(2025, 1, 31) << QDate(2025, 2, 28);
        QTest::newRow("31/01 bissexto") << QDate(2024, 1, 31) << QDate(2024, 2, 29);
        QTest::newRow("10/12") << QDate(2025, 12, 10) << QDate(2026, 1, 10);
        QTest::newRow("31/03") << QDate(2025, 3, 31) << QDate(2025, 4, 30);
    }
    void proximoVencimento()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, para);
        QCOMPARE(sales::proximoVencimento(de), para);
    }

    void valoresInvalidosNaoEntram()
    {
        const Pendente t = pendenteDe(QStringLiteral("100.00"));
        // Zero, negative and an invalid date are all ValorInvalido.
        QCOMPARE(adicionaParcela(t.ped, 10000, 1, QDate(2025, 1, 1), 1, 0), Adicao::ValorInvalido);
        QCOMPARE(adicionaParcela(t.ped, 10000, 1, QDate(2025, 1, 1), 1, -500), Adicao::ValorInvalido);
        QCOMPARE(adicionaParcela(t.ped, 10000, 1, QDate(), 1, 500), Adicao::ValorInvalido);
        // Form 999 is not registered, so FormaInvalida.
        QCOMPARE(adicionaParcela(t.ped, 10000, 1, QDate(2025, 1, 1), 999, 500), Adicao::FormaInvalida);
        // 10001 exceeds the 10000 total by one centavo.
        QCOMPARE(adicionaParcela(t.ped, 10000, 1, QDate(2025, 1, 1), 1, 10001), Adicao::Supera);
        // None of the refused attempts left a staged row.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 0);
    }

    void excluiEDescarta()
    {
        const Pendente t = pendenteDe(QStringLiteral("100.00"));
        QCOMPARE(adicionaParcela(t.ped, 10000, 1, QDate(2025, 1, 1), 1, 5000), Adicao::Adicionada);
        QCOMPARE(adicionaParcela(t.ped, 10000, 2, QDate(2025, 2, 1), 1, 2500), Adicao::Adicionada);
        // codforma of the second staged installment, the 25.00 one.
        const qlonglong cod = parcelasPreparadas(t.ped).at(1).value("codforma").toLongLong();
        QVERIFY(excluiParcela(cod));
        // A second delete of the same code reports false.
        QVERIFY(!excluiParcela(cod));
        // After removal only 5000 of 10000 is covered, leaving 5000.
        QCOMPARE(totaisParcelas(t.ped, 10000).saldo, 5000);
        // "Sair" with a balance: the plan goes, the pending title stays.
        descartaParcelamento(t.ped);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 0);
        // Discarding leaves the parcela-0 title in place.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codrec=? AND parcela=0"), {t.codrec}), 1);
    }

    void conciliaSetentaETrinta()
    {
        const Pendente a = pendenteDe(QStringLiteral("70.00"));
        // Two titles, 70.00 and 30.00, for the same client; the third belongs to another client.
        const Pendente b = pendenteDe(QStringLiteral("30.00"), a.cli);
        const Pendente outroCliente = pendenteDe(QStringLiteral("55.00"));
        const auto titulos = titulosPendentesDoCliente(a.cli);
        QCOMPARE(titulos.size(), 2);
        qint64 valor = 0;
        QList<qlonglong> codigos;
        for (const QVariantMap& r : titulos) {
            valor += centavos(r.value("vlliq"));
            codigos << r.value("codrec").toLongLong();
        }
        QCOMPARE(valor, 10000);
        // One installment for the combined 10000 is staged on b's order.
        QCOMPARE(adicionaParcela(b.ped, valor, 1, QDate(2025, 1, 1), 1, 10000), Adicao::Adicionada);
        // Passing both codes settles both titles into the single row on b's order.
        QCOMPARE(concluiParcelamento(b.ped, a.cli, codigos, kCaixa), Conclusao::Concluida);

        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codcli=? AND parcela=0"), {a.cli}), 0);
        const auto parc = db::rows(QStringLiteral("SELECT * FROM contasreceber WHERE codcli=?"), {a.cli});
        QCOMPARE(parc.size(), 1);
        QCOMPARE(parc.at(0).value("numped").toLongLong(), b.ped);
        QCOMPARE(parc.at(0).value("vlliq").toString(), QStringLiteral("100.00"));
        // The other client's title is untouched.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codrec=?"), {outroCliente.codrec}), 1);
    }

    // Another desk concluded first: the title is gone and nothing is written.
    void tituloJaAcertadoNaoDuplica()
    {
        const Pendente t = pendenteDe(QStringLiteral("100.00"));
        QCOMPARE(adicionaParcela(t.ped, 10000, 1, QDate(2025, 1, 1), 1, 10000), Adicao::Adicionada);
        // Deleting the title stands in for another desk having settled it first.
        db::execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec=?"), {t.codrec});
        QCOMPARE(concluiParcelamento(t.ped, t.cli, {t.codrec}, kCaixa), Conclusao::TituloJaAcertado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), 0);
        // The staged row survives the refused conclusion.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 1);
    }

    void valorQueNaoConfereNaoConclui()
    {
        const Pendente t = pendenteDe(QStringLiteral("100.00"));
        QCOMPARE(adicionaParcela(t.ped, 10000, 1, QDate(2025, 1, 1), 1, 5000), Adicao::Adicionada);
        // Only 5000 of 10000 is staged, so the totals do not match.
        QCOMPARE(concluiParcelamento(t.ped, t.cli, {t.codrec}, kCaixa), Conclusao::ValorNaoConfere);
        const Pendente vazio = pendenteDe(QStringLiteral("10.00"));
        // An order with nothing staged cannot be concluded.
        QCOMPARE(concluiParcelamento(vazio.ped, vazio.cli, {vazio.codrec}, kCaixa), Conclusao::SemParcelas);
        // Both pending titles remain and the one staged row is kept.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE parcela=0")), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 1);
    }

    // Five desks conclude the same twenty plans.
    void variosCaixasConcluemCadaPlanoUmaVez()
    {
        QStringList chaves;
        QList<Pendente> todos;
        // Twenty 90.00 plans, each of two 45.00 installments.
        for (int i = 0; i < 20; ++i) {
            const Pendente t = pendenteDe(QStringLiteral("90.00"));
            QCOMPARE(adicionaParcela(t.ped, 9000, 1, QDate(2025, 1, 5), 1, 4500), Adicao::Adicionada);
            QCOMPARE(adicionaParcela(t.ped, 9000, 2, QDate(2025, 2, 5), 1, 4500), Adicao::Adicionada);
            chaves << QStringLiteral("%1:%2:%3").arg(t.ped).arg(t.cli).arg(t.codrec);
            todos << t;
        }
        // Five desks work the same twenty keys.
        const caixas::Desfecho d = caixas::corrida(QStringLiteral("concluir"), chaves, 5);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        QCOMPARE(d.feitos, 20);
        for (const Pendente& t : std::as_const(todos)) {
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND parcela=0"), {t.ped}), 0);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND acertado='S'"), {t.ped}), 2);
            // Exactly installments 1 and 2 per order, so no plan was written twice.
            QCOMPARE(texto(QStringLiteral("SELECT GROUP_CONCAT(parcela ORDER BY parcela) FROM contasreceber WHERE numped=?"), {t.ped}),
                     QStringLiteral("1,2"));
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 0);
        // 20 × 90.00 = 1800.00; any duplicate conclusion would push the sum higher.
        QCOMPARE(texto(QStringLiteral("SELECT SUM(vlliq) FROM contasreceber")), QStringLiteral("1800.00"));
    }
};

// Registers trabalho as the function each desk runs for a key.
CAIXAS_MAIN(TestParcelamento, trabalho)
#include "test_parcelamento.moc"
