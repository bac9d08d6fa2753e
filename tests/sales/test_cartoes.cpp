/*
 * Tests the settlement of card instalments. debitosCartao lists open card receivables,
 * cartoesAgrupados sums them by currency and fee, and quitaCartao settles one: it books the net
 * amount and a paid expense for the fee. TfrmControleCartoes does the same through its grids and
 * buttons. init resets the database before each slot, and every slot builds its own rows with the
 * fixture helpers. trabalho is the job each desk process runs when CAIXAS_MAIN starts the
 * executable with --caixa, so that several processes settle the same instalments at once.
 */
#include "caixas.h"
#include "fixtures.h"
#include "sales/cartoes.h"
#include "sales/tfrmcontrolecartoes.h"
#include "shell/session.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace sales;
using namespace fixture;

namespace {

// The operator passed to every settlement. Its code 5 and name CAIXA3 differ from the session user
// set in initTestCase, which shows whose data the expense row records.
const Operador kCaixa{QStringLiteral("5"), QStringLiteral("CAIXA3")};

// A key counts as done only when this call settled it. An instalment another desk already settled,
// or an unknown operation, gives false.
bool trabalho(const QString& operacao, const QString& chave)
{
    if (operacao == QLatin1String("cartao"))
        return quitaCartao(chave.toLongLong(), kCaixa).resultado == BaixaCartao::Baixado;
    return false;
}

// The shop's card parameters: cash currency 1, card bank and fee account.
int parametrosCartao()
{
    const int banco = int(db::insert(QStringLiteral("INSERT INTO cadbanco (banco) VALUES ('BANCO DOS CARTÕES')")));
    // quitaPeloLiquidoETaxaViraDespesaPaga later finds cash currency 1, this bank and account 33
    // on the settled rows.
    db::execute(QStringLiteral("UPDATE cadparametos SET moedadinheiro=1, bancorecebimentocartao=?, contaadmcartao=33"),
                {banco});
    return banco;
}

qlonglong parcelaCartao(int moeda, const QString& valor, const QString& taxa, const QDate& vencimento)
{
    // Each call makes a new client and a new order, so no two instalments share an order.
    const qlonglong cli = cliente(QStringLiteral("MARIA"));
    const qlonglong codrec = parcela(pedido(cli, valor), cli, moeda, valor, vencimento);
    // The fee is also stored on the instalment itself, apart from the currency's fee. In
    // agrupaPorFormaETaxaSomandoOsLiquidos one VISA instalment gets 4 while the currency says 3,
    // and it is grouped on its own.
    db::execute(QStringLiteral("UPDATE contasreceber SET txadministrativa=? WHERE codrec=?"), {taxa, codrec});
    return codrec;
}

} // namespace

class TestCartoes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        caixas::preparaBanco(QStringLiteral("cartoes"));
        // Code 7 here against 5 in kCaixa: the expense rows must carry kCaixa's values.
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA1");
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
    }
    void init()
    {
        // Each slot starts from a reset database and freshly installed scripted dialogs.
        testsupport::resetDatabase();
        testsupport::ScriptedDialogs::install();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void quitaPeloLiquidoETaxaViraDespesaPaga_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("liquido");
        QTest::addColumn<QString>("despesa");
        QTest::newRow("10,00 a 3%") << "10.00" << "3" << "9.70" << "0.30";
        QTest::newRow("100,00 a 2,99%") << "100.00" << "2.99" << "97.01" << "2.99";
        // 33.33 at 3% gives 32.3301, cut to 32.33. The fee is the remainder, 1.00, not 0.9999.
        QTest::newRow("33,33 a 3% corta") << "33.33" << "3" << "32.33" << "1.00";
        QTest::newRow("sem taxa") << "50.00" << "0" << "50.00" << "0.00";
    }
    void quitaPeloLiquidoETaxaViraDespesaPaga()
    {
        QFETCH(QString, valor);
        QFETCH(QString, taxa);
        QFETCH(QString, liquido);
        QFETCH(QString, despesa);
        const int banco = parametrosCartao();
        const int visa = moeda(QStringLiteral("VISA"), QStringLiteral("CC"), taxa);
        const qlonglong codrec = parcelaCartao(visa, valor, taxa, QDate::currentDate());

        const auto lista = debitosCartao();
        QCOMPARE(lista.size(), 1);
        // The list already shows the net value before anything is settled.
        QCOMPARE(lista.at(0).value("total").toString(), liquido);

        const QuitacaoCartao q = quitaCartao(codrec, kCaixa);
        QCOMPARE(q.resultado, BaixaCartao::Baixado);
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec=?"), {codrec});
        // vltotal keeps the gross value, while vlliq is overwritten with the net value.
        QCOMPARE(r.value("vltotal").toString(), valor);
        QCOMPARE(r.value("vlliq").toString(), liquido);
        QCOMPARE(r.value("dtquitacao").toDate(), QDate::currentDate());
        // Once settled, the instalment carries the cash currency, and both codbanco and codcaixa
        // carry the card bank from parametrosCartao.
        QCOMPARE(r.value("moeda").toInt(), 1);
        QCOMPARE(r.value("codbanco").toInt(), banco);
        QCOMPARE(r.value("codcaixa").toInt(), banco);

        const auto pagar = db::rows(QStringLiteral("SELECT * FROM contaspagar"));
        QCOMPARE(pagar.size(), 1);
        const QVariantMap p = pagar.at(0);
        QCOMPARE(p.value("valor").toString(), despesa);
        QCOMPARE(p.value("vlpago").toString(), despesa);
        // The currency name is appended to a fixed text with no space between them.
        QCOMPARE(p.value("historico").toString(),
                 QStringLiteral("LANÇAMENTO REF. TAXA ADMINISTRATIVA DE CARTÃO DE CRÉDITOVISA"));
        QCOMPARE(p.value("codconta").toInt(), 33);
        QCOMPARE(p.value("quitado").toString(), QStringLiteral("S"));
        QCOMPARE(p.value("moeda").toString(), QStringLiteral("1"));
        QCOMPARE(p.value("codcaixa").toInt(), banco);
        QCOMPARE(p.value("codusur").toInt(), 5);
        QCOMPARE(p.value("codusurbaixa").toInt(), 5);
        QCOMPARE(p.value("nomeusur").toString(), QStringLiteral("CAIXA3"));
        QCOMPARE(p.value("dtpagamento").toDate(), QDate::currentDate());

        // Settled, it leaves the lists; settling it again books nothing.
        QVERIFY(debitosCartao().isEmpty());
        QVERIFY(cartoesAgrupados().isEmpty());
        QCOMPARE(quitaCartao(codrec, kCaixa).resultado, BaixaCartao::JaBaixado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 1);
        QCOMPARE(texto(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec=?"), {codrec}), liquido);
    }

    void agrupaPorFormaETaxaSomandoOsLiquidos()
    {
        const int visa = moeda(QStringLiteral("VISA"), QStringLiteral("CC"), QStringLiteral("3"));
        const int master = moeda(QStringLiteral("MASTER"), QStringLiteral("CC"), QStringLiteral("3"));
        // CH is not a card type, so the cheque instalment stays out of both lists: that gives
        // three groups and four debits.
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const QDate d(2026, 3, 31);
        // 0,05 at 3% pays 0,04: two of them pay 0,08, not the cut of 0,097.
        parcelaCartao(visa, QStringLiteral("0.05"), QStringLiteral("3"), d);
        parcelaCartao(visa, QStringLiteral("0.05"), QStringLiteral("3"), d);
        parcelaCartao(visa, QStringLiteral("10.00"), QStringLiteral("4"), d.addDays(-30)); // fee changed between plans
        parcelaCartao(master, QStringLiteral("20.00"), QStringLiteral("3"), d.addDays(1));
        parcelaCartao(cheque, QStringLiteral("99.00"), QStringLiteral("3"), d);

        const auto todos = cartoesAgrupados();
        QCOMPARE(todos.size(), 3);
        QCOMPARE(todos.at(0).value("moeda").toString(), QStringLiteral("VISA"));
        // 10.00 at 4% nets 9.60 and forms its own group, which is expected first.
        QCOMPARE(todos.at(0).value("total").toString(), QStringLiteral("9.60"));
        QCOMPARE(todos.at(1).value("moeda").toString(), QStringLiteral("VISA"));
        QCOMPARE(todos.at(1).value("vlliq").toString(), QStringLiteral("0.10"));
        // total adds each instalment's cut net value, 0.0485 cut to 0.04 twice, while vlliq adds
        // the gross 0.05 twice.
        QCOMPARE(todos.at(1).value("total").toString(), QStringLiteral("0.08"));
        QCOMPARE(todos.at(2).value("moeda").toString(), QStringLiteral("MASTER"));
        QCOMPARE(debitosCartao().size(), 4);

        // The period is inclusive: March lists what is due on the 31st, not on 1 April.
        const PeriodoVencimento marco{QDate(2026, 3, 1), QDate(2026, 3, 31)};
        const auto noMes = cartoesAgrupados(marco);
        QCOMPARE(noMes.size(), 2);
        QCOMPARE(debitosCartao(marco).size(), 3);
    }

    void variosCaixasQuitamCadaParcelaUmaVez()
    {
        parametrosCartao();
        const int visa = moeda(QStringLiteral("VISA"), QStringLiteral("CC"), QStringLiteral("3"));
        QStringList chaves;
        for (int i = 0; i < 30; ++i)
            chaves << QString::number(parcelaCartao(visa, QStringLiteral("10.00"), QStringLiteral("3"), QDate::currentDate()));
        // Four desk processes take all 30 keys. Even desks go forwards and odd desks backwards, so
        // pairs reach the same instalment together.
        const caixas::Desfecho d = caixas::corrida(QStringLiteral("cartao"), chaves, 4);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        // Exactly 30 settlements. A double settlement would push feitos and the expense count
        // above 30.
        QCOMPARE(d.feitos, 30);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE dtquitacao IS NOT NULL AND vlliq=9.70 "
                                      "AND vltotal=10.00")),
                 30);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar WHERE valor=0.30")), 30);
        // 30 fees of 0.30 add up to 9.00.
        QCOMPARE(texto(QStringLiteral("SELECT SUM(valor) FROM contaspagar")), QStringLiteral("9.00"));
    }

    void janelaQuitaOSelecionadoEFiltraPeloPeriodo()
    {
        auto* dialogs = testsupport::ScriptedDialogs::install();
        parametrosCartao();
        const int visa = moeda(QStringLiteral("VISA"), QStringLiteral("CC"), QStringLiteral("3"));
        const qlonglong hoje = parcelaCartao(visa, QStringLiteral("10.00"), QStringLiteral("3"), QDate::currentDate());
        parcelaCartao(visa, QStringLiteral("20.00"), QStringLiteral("3"), QDate::currentDate().addMonths(2));

        TfrmControleCartoes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.grdDebitos->rowCount(), 2); // every open instalment at opening
        QCOMPARE(w.grdCartoes->rowCount(), 1);
        // Column 3 shows the group total in local format: 9.70 plus 19.40 for the 20.00 due later.
        QCOMPARE(w.grdCartoes->item(0, 3)->text(), QStringLiteral("29,10"));
        QTest::mouseClick(w.btnPesquisar, Qt::LeftButton); // today to today
        QCOMPARE(w.grdDebitos->rowCount(), 1);
        QCOMPARE(w.grdDebitos->item(0, 5)->text(), QStringLiteral("9,70"));

        // The scripted confirmation takes the answers in order, and false cancels the settlement.
        dialogs->answers << false;
        QTest::mouseClick(w.btnQuitar, Qt::LeftButton);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Operação cancelada com sucesso."));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 0);

        dialogs->answers << true;
        QTest::mouseClick(w.btnQuitar, Qt::LeftButton);
        // On success the confirmation question is the last dialog shown, so no message comes after
        // it.
        QCOMPARE(dialogs->lastText(), QStringLiteral("Deseja realmente baixar esse lançamento?"));
        QCOMPARE(w.grdDebitos->rowCount(), 0);
        QCOMPARE(texto(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec=?"), {hoje}), QStringLiteral("9.70"));

        // An impossible date keeps the lists as they were.
        w.edtPeriodo1->setText(QStringLiteral("31/02/2026"));
        // With an impossible start date, btnAtualizar leaves the grid as it was, and btnPesquisar
        // reports the date in a message.
        QTest::mouseClick(w.btnAtualizar, Qt::LeftButton);
        QCOMPARE(w.grdDebitos->rowCount(), 0);
        QTest::mouseClick(w.btnPesquisar, Qt::LeftButton);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Data inválida. Informe o período no formato dd/mm/aaaa."));
        QCOMPARE(w.grdDebitos->rowCount(), 0);
    }
};

CAIXAS_MAIN(TestCartoes, trabalho)
#include "test_cartoes.moc"
