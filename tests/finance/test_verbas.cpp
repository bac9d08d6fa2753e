/*
 * Tests supplier allowances, which are receivables booked on a dedicated allowance account in an
 * allowance currency. `listaVerbas` lists the open ones, `baixaVerba` settles one into the cash
 * currency, and `sales::encerraCaixa` later closes it. The tests also drive `TfrmBaixaVerba`,
 * which lists, filters, settles and enters allowances. `init` creates the account, bank and
 * currency 3 and points the parameters at them before each test.
 */
#include "finance/tfrmbaixaverba.h"
#include "sales/recebimento.h"
#include "finance/verbas.h"
#include "sales/faturamento.h"
#include "shell/session.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace finance;
using testsupport::ScriptedDialogs;

namespace {
// Operator code "7" is what settlement stores in `codusurbaixa`.
const sales::Operador kOperador{QStringLiteral("7"), QStringLiteral("CAIXA")};
int contaVerba = 0;

// Inserts an open receivable (`acertado` 'N') in currency 3, billed today. The amount is a decimal
// string. Whether it counts as an allowance depends only on `codconta`.
qlonglong titulo(qlonglong codcli, int codconta, const QString& valor, const QDate& venc = QDate::currentDate())
{
    return db::insert(QStringLiteral("INSERT INTO contasreceber (codcli, parcela, vlliq, dtfaturamento, dtvencimento, "
                                     "moeda, codconta, acertado) VALUES (?,'1',?,CURRENT_DATE,?,3,?,'N')"),
                      {codcli, valor, venc, codconta});
}
} // namespace

class TestVerbas : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("verbas")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    // Runs before each test. Settlement and listing read the account, bank and currencies from
    // `cadparametos`.
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        contaVerba = int(db::insert(QStringLiteral("INSERT INTO cadcontagerencial (descricao, codgrupoconta, despesa) "
                                                   "VALUES ('VERBA DE FORNECEDORES', 1, 'N')")));
        const int banco = int(db::insert(QStringLiteral("INSERT INTO cadbanco (banco) VALUES ('BANCO VERBAS')")));
        // Currency 3 is inserted with an explicit code because `moedaverba=3` and `titulo` both
        // use that number.
        db::execute(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (3, 'VERBA', 'VB')"));
        db::execute(QStringLiteral("UPDATE cadparametos SET contaverbafornec=?, moedadinheiro=1, "
                                   "bancorecebeverbafornec=?, moedaverba=3"),
                    {contaVerba, banco});
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
    }

    // Settled once, listed once among the period's receipts, closed once.
    void baixaContadaUmaVez()
    {
        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('DISTRIBUIDORA X')"));
        const qlonglong verba = titulo(cli, contaVerba, QStringLiteral("300.00"));
        // A title on a different account, used to show that only allowance-account titles are
        // listed and settled.
        const qlonglong outra = titulo(cli, 1, QStringLiteral("80.00"));
        QCOMPARE(listaVerbas().size(), 1);
        QCOMPARE(listaVerbas().first().value(QStringLiteral("codrec")).toLongLong(), verba);

        QCOMPARE(baixaVerba(verba, kOperador), BaixaVerba::Baixada);
        QCOMPARE(baixaVerba(verba, kOperador), BaixaVerba::JaBaixada);
        // A non-allowance title is refused with the same `JaBaixada` result as one already
        // settled.
        QCOMPARE(baixaVerba(outra, kOperador), BaixaVerba::JaBaixada); // not an allowance
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec=?"), {verba});
        QCOMPARE(r.value(QStringLiteral("acertado")).toString(), QStringLiteral("S"));
        // Settling moves the title from the allowance currency 3 to the cash currency 1 and stamps
        // today and the user.
        QCOMPARE(r.value(QStringLiteral("moeda")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("dtquitacao")).toDate(), QDate::currentDate());
        QCOMPARE(r.value(QStringLiteral("codusurbaixa")).toInt(), 7);
        QVERIFY(listaVerbas().isEmpty());

        // the next closing takes it, keeping its account; the other title stays in the open period
        sales::encerraCaixa();
        // Closing stamps the settled allowance with today's closing date.
        QCOMPARE(db::scalar(QStringLiteral("SELECT cxencerrado FROM contasreceber WHERE codrec=?"), {verba}).toDate(),
                 QDate::currentDate());
        // The 8000 cents asserted equal the other 80.00 title, so the 300.00 allowance is not part
        // of this total. Its account is left unchanged by the closing.
        QCOMPARE(sales::recebidosTotal(), qint64(8000));
        QCOMPARE(db::scalar(QStringLiteral("SELECT codconta FROM contasreceber WHERE codrec=?"), {verba}).toInt(), contaVerba);
    }

    // Two allowances for different clients. Typing "BE" filters the grid to BETA's row, which
    // shows its amount in Brazilian format.
    void janela()
    {
        const qlonglong a = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('ALFA')"));
        const qlonglong b = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('BETA')"));
        titulo(a, contaVerba, QStringLiteral("10.00"));
        const qlonglong vb = titulo(b, contaVerba, QStringLiteral("20.00"));
        TfrmBaixaVerba w;
        w.show();
        QCOMPARE(w.DBGrid1->rowCount(), 2);
        w.edtNome->setText(QStringLiteral("BE"));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        QCOMPARE(w.DBGrid1->item(0, 1)->text(), QStringLiteral("20,00"));
        dialogs->answers = {true};
        // After a confirmed settlement the grid reloads empty, and the title gets a settlement
        // date.
        w.BaixarVerbaClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Verba baixada com sucesso."));
        QCOMPARE(w.DBGrid1->rowCount(), 0);
        QVERIFY(!db::scalar(QStringLiteral("SELECT dtquitacao FROM contasreceber WHERE codrec=?"), {vb}).isNull());
    }

    // An allowance is entered in the same window: an empty list says where
    // they come from, the new one is listed, booked on the allowance account
    // and never offered at the cash desk.
    void janelaLancaVerba()
    {
        // Starts with no allowances, so the empty-list label is visible and points to the "Nova
        // Verba" tab. The account label ends with the configured account's name.
        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('DISTRIBUIDORA X')"));
        TfrmBaixaVerba w;
        w.show();
        QVERIFY(w.lblVazia->isVisible());
        QVERIFY(w.lblVazia->text().contains(QStringLiteral("Nova Verba")));
        QVERIFY(w.lblConta->text().endsWith(QStringLiteral("VERBA DE FORNECEDORES")));
        w.PageControl1->setCurrentWidget(w.tabNova);
        w.edtCodCli->setText(QString::number(cli));
        QCOMPARE(w.lblCliente->text(), QStringLiteral("DISTRIBUIDORA X"));
        // The Brazilian format "1.250,40" is parsed as 1250.40 and shown back the same way in the
        // grid.
        w.edtValor->setText(QStringLiteral("1.250,40"));
        w.edtHistorico->setText(QStringLiteral("BONIFICAÇÃO DE MAIO"));
        // Saving without a due date shows a message and inserts nothing.
        w.btnGravar->click(); // no due date
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, informe o vencimento da verba."));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM contasreceber")).toInt(), 0);
        w.edtVencimento->setText(QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        w.btnGravar->click();
        QVERIFY(dialogs->lastText().endsWith(QStringLiteral("lançada com sucesso.")));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        QCOMPARE(w.DBGrid1->item(0, 1)->text(), QStringLiteral("1.250,40"));
        QVERIFY(!w.lblVazia->isVisible());
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM contasreceber"));
        QCOMPARE(r.value(QStringLiteral("codconta")).toInt(), contaVerba);
        // The new allowance keeps currency 3, which is why `sales::titulosEmAberto` does not offer
        // it.
        QCOMPARE(r.value(QStringLiteral("moeda")).toInt(), 3);
        QCOMPARE(r.value(QStringLiteral("historico")).toString(), QStringLiteral("BONIFICAÇÃO DE MAIO"));
        QVERIFY(sales::titulosEmAberto().isEmpty());
    }
};

QTEST_MAIN(TestVerbas)
#include "test_verbas.moc"
