/*
 * Exercises the payables module against a real test database, through the free functions that
 * list, read, save, pay, delete and reverse payables and through the two windows built on them:
 * the payables register and the payment window. A second named connection, opened once per run,
 * plays another desk. Each concurrency test reads a title through both connections and writes
 * through one. It then expects the stale copy's later write to come back as Alterado, JaPago or a
 * Recusa, with the row left untouched. Every test starts from a reset database, fresh scripted
 * dialogs and a session logged in as user 7 with the payment right. Amounts passed to the
 * functions are in cents, while rows read back show decimals.
 */
#include "finance/contaspagar.h"
#include "finance/fluxocaixa.h"
#include "finance/resultado.h"
#include "finance/tfrmbaixadetituloapagar.h"
#include "finance/tfrmcadastrocontasapagar.h"
#include "finance/tfrmpesquisabanco.h"
#include "stock/tfrmpesquisafornecedores.h"
#include "shell/session.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace finance;
using testsupport::ScriptedDialogs;

namespace {
// Connection name for the simulated second desk. Passing it to lerContaPagar, quitaContaPagar or
// gravaContaPagar routes that call through the connection opened in initTestCase.
const QString kOutra = QStringLiteral("outra_estacao");
// Operator matching the session user set in init, so codusurbaixa reads back as 7 and reversal
// rows show CAIXA.
const sales::Operador kOperador{QStringLiteral("7"), QStringLiteral("CAIXA")};

// Inserts a supplier with only its name and returns the generated key, used as codfornec in
// titulo.
qlonglong fornecedor(const QString& nome)
{
    return db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor) VALUES (?)"), {nome});
}

// Inserts an open payable ('N') on managerial account 2, launched today, with zero interest and
// discount; valor is a decimal string such as "10.00". The due date defaults to five days ahead,
// so the title is not overdue unless a test passes another date. Returns coddebito.
qlonglong titulo(qlonglong codfornec, const QString& valor, const QDate& venc = QDate::currentDate().addDays(5),
                 const QString& historico = QStringLiteral("ALUGUEL"))
{
    return db::insert(QStringLiteral("INSERT INTO contaspagar (codfornec, codconta, dtlancamento, dtvencimento, valor, "
                                     "vljuros, vldesconto, historico, quitado) VALUES (?,2,CURRENT_DATE,?,?,0,0,?,'N')"),
                      {codfornec, venc, valor, historico});
}

// Raw row read straight from the table, bypassing the module, so the tests check what was actually
// stored.
QVariantMap linha(qlonglong cod)
{
    return db::row(QStringLiteral("SELECT * FROM contaspagar WHERE coddebito=?"), {cod});
}

// Builds an unsaved payable for gravaContaPagar, with valor in cents, so novo(100) is 1.00.
// Supplier 0 and account 2 mirror what titulo stores.
ContaPagar novo(qint64 valor, const QString& historico = QStringLiteral("LUZ"))
{
    ContaPagar c;
    c.codfornec = 0;
    c.codconta = 2;
    c.dtvencimento = QDate::currentDate();
    c.valor = valor;
    c.historico = historico;
    return c;
}
} // namespace

// Each private slot is one test case. dialogs points at the scripted dialog recorder installed
// anew in init, which takes question answers from its answers list and records every message in
// shown.
class TestContasPagar : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    // Creates the test database once and opens the second connection under kOutra against it. A
    // failure stops the run with the server's error text.
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("contaspagar"));
        QString erro;
        QVERIFY2(db::Database::open(testsupport::serverSettings(QStringLiteral("morvek_contaspagar")), &erro, kOutra),
                 qPrintable(erro));
    }
    // Closes the kOutra connection before the database is torn down.
    void cleanupTestCase()
    {
        db::Database::close(kOutra);
        testsupport::tearDownDatabase();
    }
    // Runs before every test. Emptying the data keeps one test's titles out of another's lists,
    // and the opbaixacontaspagar right 'S' enables the payment button unless a test replaces
    // QueryLogin.
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA");
        shell::sessao().QueryLogin = {{QStringLiteral("opbaixacontaspagar"), QStringLiteral("S")}};
    }

    // Unpaid payables are listed whatever their supplier; paid ones are not.
    void listaIncluiFornecedorDesconhecido()
    {
        const qlonglong acme = fornecedor(QStringLiteral("ACME PECAS"));
        const qlonglong conhecido = titulo(acme, QStringLiteral("10.00"));
        // Codes 0 and 999 have no supplier row, yet both titles are expected in the list.
        const qlonglong semFornecedor = titulo(0, QStringLiteral("20.00"));
        const qlonglong inexistente = titulo(999, QStringLiteral("30.00"));
        const qlonglong pago = titulo(acme, QStringLiteral("40.00"));
        // Marks the fourth title paid directly in SQL, so only the other three remain open.
        db::execute(QStringLiteral("UPDATE contaspagar SET dtpagamento=CURRENT_DATE, quitado='S' WHERE coddebito=?"), {pago});

        QList<qlonglong> chaves;
        for (const QVariantMap& r : listaContasPagar())
            chaves << r.value(QStringLiteral("coddebito")).toLongLong();
        // Sorted because only the set of keys is checked, not the order the list returns.
        std::sort(chaves.begin(), chaves.end());
        QCOMPARE(chaves, (QList<qlonglong>{conhecido, semFornecedor, inexistente}));
        // The filter "ACM" leaves only the title whose supplier is ACME PECAS; the titles without
        // a supplier name drop out.
        const auto filtrada = listaContasPagar(QStringLiteral("ACM"));
        QCOMPARE(filtrada.size(), 1);
        QCOMPARE(filtrada.first().value(QStringLiteral("coddebito")).toLongLong(), conhecido);
    }

    // Each row is a payable gravaContaPagar must refuse: zero, negative, a value too large, and a
    // history of blanks only.
    void valoresRecusados_data()
    {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QString>("historico");
        QTest::newRow("zero") << qint64(0) << "LUZ";
        QTest::newRow("negativo") << qint64(-100) << "LUZ";
        QTest::newRow("grande demais") << qint64(1000000000000000LL) << "LUZ";
        QTest::newRow("sem histórico") << qint64(100) << "  ";
    }
    void valoresRecusados()
    {
        QFETCH(qint64, valor);
        QFETCH(QString, historico);
        // std::nullopt as the previous copy means a new insert. The refusal comes as a Recusa
        // exception, and nothing reaches the table.
        QVERIFY_THROWS_EXCEPTION(Recusa, gravaContaPagar(novo(valor, historico), std::nullopt, kOperador));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM contaspagar")).toInt(), 0);
    }

    void quitacaoGravaValorPago()
    {
        // Pagamento's leading fields are discount, interest, currency and bank, in that order,
        // with amounts in cents.
        const qlonglong cod = titulo(0, QStringLiteral("1000.00"));
        const auto lido = lerContaPagar(cod);
        QVERIFY(lido);
        QVERIFY_THROWS_EXCEPTION(Recusa, quitaContaPagar(*lido, {0, 0, 1, 77}, kOperador)); // unknown bank
        // 100001 cents is 1000.01, one cent above the 1000.00 title.
        QVERIFY_THROWS_EXCEPTION(Recusa, quitaContaPagar(*lido, {100001, 0, 1, 1}, kOperador)); // discount too big
        // Neither refusal marked the title paid.
        QVERIFY(linha(cod).value(QStringLiteral("dtpagamento")).isNull());

        // 1000.00 + 25.00 interest - 10.00 discount = 1015.00, stored as vlpago. No date is given,
        // so the payment is dated today.
        QCOMPARE(quitaContaPagar(*lido, {1000, 2500, 1, 1}, kOperador), Quitacao::Quitado);
        const QVariantMap r = linha(cod);
        QCOMPARE(r.value(QStringLiteral("vlpago")).toString(), QStringLiteral("1015.00"));
        QCOMPARE(r.value(QStringLiteral("vljuros")).toString(), QStringLiteral("25.00"));
        QCOMPARE(r.value(QStringLiteral("vldesconto")).toString(), QStringLiteral("10.00"));
        QCOMPARE(r.value(QStringLiteral("dtpagamento")).toDate(), QDate::currentDate());
        QCOMPARE(r.value(QStringLiteral("quitado")).toString(), QStringLiteral("S"));
        QCOMPARE(r.value(QStringLiteral("moeda")).toString(), QStringLiteral("1"));
        QCOMPARE(r.value(QStringLiteral("codbanco")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("codusurbaixa")).toInt(), 7);
        // paying again from what was read before changes nothing
        QCOMPARE(quitaContaPagar(*lido, {0, 0, 1, 1}, kOperador), Quitacao::JaPago);
        QCOMPARE(linha(cod).value(QStringLiteral("vlpago")).toString(), QStringLiteral("1015.00"));
        // A paid title cannot be deleted either, and excluiContaPagar reports JaPago from the same
        // stale copy.
        QCOMPARE(excluiContaPagar(*lido), ExclusaoPagar::JaPago);
    }

    // Two desks hold the same payable: whichever writes second is refused and
    // the first one's work stays as it was written.
    void edicaoEPagamentoEmDuasEstacoes()
    {
        // an edit started before the payment at the other desk
        const qlonglong a = titulo(0, QStringLiteral("100.00"));
        // editado is read on the main connection and pagoLa on the other one, which pays first.
        const auto editado = lerContaPagar(a);
        const auto pagoLa = lerContaPagar(a, kOutra);
        QCOMPARE(quitaContaPagar(*pagoLa, {0, 0, 1, 1}, kOperador, kOutra), Quitacao::Quitado);
        ContaPagar mudado = *editado;
        mudado.valor = 20000;
        // Saving the edit from the pre-payment copy returns 0 instead of the key, and the row
        // keeps the value and payment the other desk left.
        QCOMPARE(gravaContaPagar(mudado, editado, kOperador), qlonglong(0));
        QCOMPARE(linha(a).value(QStringLiteral("valor")).toString(), QStringLiteral("100.00"));
        QCOMPARE(linha(a).value(QStringLiteral("vlpago")).toString(), QStringLiteral("100.00"));

        // a payment started before the edit at the other desk
        const qlonglong b = titulo(0, QStringLiteral("100.00"));
        // Reversed order: aPagar is read here, while the other desk edits and saves first.
        const auto aPagar = lerContaPagar(b);
        const auto editadoLa = lerContaPagar(b, kOutra);
        ContaPagar corrigido = *editadoLa;
        corrigido.valor = 15000;
        // The other desk's save returns the key b, and the value becomes 150.00.
        QCOMPARE(gravaContaPagar(corrigido, editadoLa, kOperador, kOutra), b);
        // aPagar still holds 100.00, so its payment is refused with Alterado and the row stays
        // unpaid at the new value.
        QCOMPARE(quitaContaPagar(*aPagar, {0, 0, 1, 1}, kOperador), Quitacao::Alterado);
        const QVariantMap r = linha(b);
        QVERIFY(r.value(QStringLiteral("dtpagamento")).isNull());
        QCOMPARE(r.value(QStringLiteral("valor")).toString(), QStringLiteral("150.00"));
        // Deleting from the same stale copy is refused as well, and the row survives.
        QCOMPARE(excluiContaPagar(*aPagar), ExclusaoPagar::Alterado);
        QVERIFY(!linha(b).isEmpty());
    }

    void janelaIncluiEAltera()
    {
        const qlonglong acme = fornecedor(QStringLiteral("ACME"));
        TfrmCadastroContasAPagar w;
        w.show();
        // In navigation only Novo works; Salvar and the fields stay disabled until a new record
        // starts.
        QVERIFY(w.btnNovo->isEnabled() && !w.btnSalvar->isEnabled() && !w.edtValor->isEnabled());
        w.btnNovo->click();

        // nothing typed: nothing saved, the five fields painted
        w.btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, verifique se algum campo ficou sem ser preenchido."));
        QCOMPARE(w.edtHistorico->palette().color(QPalette::Base), QColor(Qt::cyan));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM contaspagar")).toInt(), 0);

        // Typing a supplier code and leaving the field puts the supplier's name in lblFornecedor.
        w.edtCodFornec->setText(QString::number(acme));
        w.edtCodFornecExit();
        QCOMPARE(w.lblFornecedor->text(), QStringLiteral("ACME"));
        // an overdue bill is asked about, kept only when the user says so
        w.edtDtVenc->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        // The first question is answered No, so leaving the date field returns false and the
        // overdue date is not accepted.
        dialogs->answers = {false};
        QVERIFY(!w.edtDtVencExit());
        QCOMPARE(dialogs->last().kind, QStringLiteral("question"));
        // After Yes the same date is not asked about again, so the next exit records no dialog.
        dialogs->answers = {true};
        QVERIFY(w.edtDtVencExit());
        dialogs->clear();
        QVERIFY(w.edtDtVencExit()); // asked once
        QVERIFY(dialogs->shown.isEmpty());
        // Brazilian notation, with a dot for thousands and a comma for decimals. It is stored as
        // 1234.56.
        w.edtValor->setText(QStringLiteral("1.234,56"));
        w.edtHistorico->setText(QStringLiteral("CONTA DE LUZ"));
        w.edtContaGerencial->setText(QStringLiteral("2"));
        // Account 2 resolves to its description from the seeded chart of accounts.
        w.edtContaGerencialExit();
        QCOMPARE(w.lblConta->text(), QStringLiteral("VALES DE FUNCIONÁRIOS"));
        w.btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("O registro foi salvo com sucesso."));
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM contaspagar"));
        QCOMPARE(r.value(QStringLiteral("valor")).toString(), QStringLiteral("1234.56"));
        // The confirmed overdue date is kept as typed, and the launch date is set to today.
        QCOMPARE(r.value(QStringLiteral("dtvencimento")).toDate(), QDate::currentDate().addDays(-1));
        QCOMPARE(r.value(QStringLiteral("codfornec")).toLongLong(), acme);
        QCOMPARE(r.value(QStringLiteral("dtlancamento")).toDate(), QDate::currentDate());
        // Column 5 of the grid shows the value formatted back in Brazilian notation,
        // right-aligned.
        QCOMPARE(testsupport::coluna(w.DBGrid1, 5), QStringList{QStringLiteral("1.234,56")});
        QCOMPARE(w.DBGrid1->model()->index(0, 5).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

        // a due date already past is kept when only the history changes
        const qlonglong antigo = titulo(acme, QStringLiteral("50.00"), QDate::currentDate().addDays(-30));
        TfrmCadastroContasAPagar w2;
        w2.show();
        // escolhe selects the row with this key in the window's grid.
        testsupport::escolhe(w2, antigo);
        w2.btnAlterar->click();
        QVERIFY(w2.btnSalvar->isEnabled());
        // Only the history changes; the old due date is left as it was and the save goes through.
        w2.edtHistorico->setText(QStringLiteral("ALUGUEL DE MAIO"));
        dialogs->clear();
        w2.btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("O registro foi salvo com sucesso."));
        QCOMPARE(linha(antigo).value(QStringLiteral("historico")).toString(), QStringLiteral("ALUGUEL DE MAIO"));
    }

    // Paid at another desk after the list was read: "Alterar" only tells so.
    void janelaAlterarPagoSoAvisa()
    {
        const qlonglong cod = titulo(0, QStringLiteral("50.00"));
        TfrmCadastroContasAPagar w;
        w.show();
        // The window lists the title before it is paid at the other desk.
        testsupport::escolhe(w, cod);
        QCOMPARE(quitaContaPagar(*lerContaPagar(cod, kOutra), {0, 0, 1, 1}, kOperador, kOutra), Quitacao::Quitado);
        // Alterar notices the later payment: it shows a warning and keeps the window in Navegando
        // with the fields disabled.
        w.btnAlterar->click();
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("Não posso fazer essa alteração pelo fato desse lançamento já está baixado."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção!"));
        QVERIFY(w.estado() == shell::RegistryWindow::Estado::Navegando);
        QVERIFY(!w.edtValor->isEnabled());
    }

    // The payables window offers the payment of the title shown, only where the profile allows it.
    void janelaOfereceBaixa()
    {
        const qlonglong cod = titulo(0, QStringLiteral("80.00"));
        // This title is due earlier, so it is listed first. escolhe picks cod by key rather than
        // taking the first row.
        titulo(0, QStringLiteral("10.00"), QDate::currentDate().addDays(-3)); // listed first
        TfrmCadastroContasAPagar w;
        w.show();
        testsupport::escolhe(w, cod);
        QVERIFY(w.btnBaixar->isEnabled());
        QString aberto;
        // quandoAbrir hooks the next payment window to open and records the title code it shows.
        testsupport::quandoAbrir<TfrmBaixaDeTituloAPagar>([&](TfrmBaixaDeTituloAPagar* b) { aberto = b->lblCodigo->text(); });
        w.btnBaixar->click();
        QCOMPARE(aberto, QString::number(cod));

        // Without the right, a newly built window has Baixar disabled even before being shown.
        shell::sessao().QueryLogin = {{QStringLiteral("opbaixacontaspagar"), QStringLiteral("N")}};
        TfrmCadastroContasAPagar semDireito;
        QVERIFY(!semDireito.btnBaixar->isEnabled());
    }

    // A payment typed while another desk pays the same title is refused.
    void janelaBaixa()
    {
        const qlonglong cod = titulo(0, QStringLiteral("1000.00"));
        const qlonglong outro = titulo(0, QStringLiteral("70.00"), QDate::currentDate().addDays(-2));
        // The second constructor argument is the title the payment window opens on.
        TfrmBaixaDeTituloAPagar w(nullptr, cod);
        w.show();
        QCOMPARE(w.lblValor->text(), QStringLiteral("1.000,00"));
        // outro, due two days ago, comes before cod, due in five, and is painted red for being
        // overdue.
        QCOMPARE(w.DBGrid1->item(0, 0)->text(), QString::number(outro)); // earliest due first, overdue in red
        QCOMPARE(w.DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red));
        // btnQuitarClick enters paying mode, where Sair is disabled until the payment is saved or
        // cancelled.
        w.btnQuitarClick();
        QVERIFY(w.pagando() && !w.btnSair->isEnabled());
        w.edtVlJuros->setText(QStringLiteral("25,00"));
        w.edtVlDesconto->setText(QStringLiteral("10,00"));
        // The paid amount recomputes as interest and discount change: 1.000,00 + 25,00 - 10,00 =
        // 1.015,00.
        QCOMPARE(w.edtVlPago->text(), QStringLiteral("1.015,00"));

        w.cbMoeda->setCurrentIndex(0);
        dialogs->clear();
        // With no bank, the save stops at this message before any confirmation question, so only
        // one dialog is recorded.
        w.btnSalvarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, selecione um banco para ser possível executar a baixa do título."));
        QCOMPARE(dialogs->shown.size(), 1); // no question asked
        // Bank code 1 resolves to its name as soon as the text is set, without leaving the field.
        w.edtCodBanco->setText(QStringLiteral("1"));
        QCOMPARE(w.lblBanco->text(), QStringLiteral("CAIXA"));
        dialogs->answers = {true};
        w.btnSalvarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Baixa concluída com sucesso."));
        QCOMPARE(linha(cod).value(QStringLiteral("vlpago")).toString(), QStringLiteral("1015.00"));
        QVERIFY(!w.pagando());

        // the other desk pays while this one types
        w.DBGrid1->setCurrentCell(0, 0);
        w.btnQuitarClick();
        QVERIFY(w.pagando());
        const auto la = lerContaPagar(outro, kOutra);
        // The other desk pays outro with 5,00 interest: 70.00 + 5.00 = 75.00.
        QCOMPARE(quitaContaPagar(*la, {0, 500, 1, 1}, kOperador, kOutra), Quitacao::Quitado);
        w.cbMoeda->setCurrentIndex(0);
        w.edtCodBanco->setText(QStringLiteral("1"));
        dialogs->answers = {true};
        // This desk's save is refused with its own message, the other desk's payment stays, and
        // the grid refreshes to no open titles.
        w.btnSalvarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Este título já foi quitado em outra estação; nada foi gravado."));
        QCOMPARE(linha(outro).value(QStringLiteral("vlpago")).toString(), QStringLiteral("75.00"));
        QCOMPARE(w.DBGrid1->rowCount(), 0);
    }

    // Paid in two parts, the second reversed: every payment and the reversal
    // is a movement of its own day, and the earlier day's cash stays as it was.
    void janelaPagaEmParteEEstorna()
    {
        const QDate hoje = QDate::currentDate();
        const QDate ontem = hoje.addDays(-1);
        const qlonglong cod = titulo(0, QStringLiteral("1000.00"));
        // Adds kDireitoOutraData, which lets the first part be dated yesterday.
        shell::sessao().QueryLogin = {{QStringLiteral("opbaixacontaspagar"), QStringLiteral("S")},
                                      {QString::fromLatin1(kDireitoOutraData), QStringLiteral("S")}};
        TfrmBaixaDeTituloAPagar w(nullptr, cod);
        w.show();
        // The paid amount is editable only in paying mode; with the date right, the date field is
        // editable too.
        QVERIFY(!w.edtVlPago->isEnabled());
        w.btnQuitarClick();
        QVERIFY(w.edtVlPago->isEnabled() && !w.edtVlPago->isReadOnly() && w.edtDtPagamento->isEnabled());
        QCOMPARE(w.edtVlPago->text(), QStringLiteral("1.000,00"));
        // Paying 400,00 of 1.000,00 leaves a balance of 600,00, and the title stays open with no
        // payment date.
        w.edtVlPago->setText(QStringLiteral("400,00"));
        w.edtDtPagamento->setText(ontem.toString(QStringLiteral("dd/MM/yyyy")));
        w.cbMoeda->setCurrentIndex(0);
        w.edtCodBanco->setText(QStringLiteral("1"));
        dialogs->answers = {true};
        w.btnSalvarClick();
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("Pagamento parcial gravado. O título continua em aberto com saldo de 600,00."));
        QCOMPARE(w.lblSaldo->text(), QStringLiteral("600,00"));
        QVERIFY(linha(cod).value(QStringLiteral("dtpagamento")).isNull());

        // the rest today, with interest
        w.btnQuitarClick();
        // The second Quitar suggests the remaining balance: 600,00 + 10,00 interest = 610,00.
        QCOMPARE(w.edtVlPago->text(), QStringLiteral("600,00"));
        w.edtVlJuros->setText(QStringLiteral("10,00"));
        QCOMPARE(w.edtVlPago->text(), QStringLiteral("610,00"));
        w.cbMoeda->setCurrentIndex(0);
        w.edtCodBanco->setText(QStringLiteral("1"));
        dialogs->answers = {true};
        w.btnSalvarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Baixa concluída com sucesso."));
        QVariantMap r = linha(cod);
        QCOMPARE(r.value(QStringLiteral("dtpagamento")).toDate(), hoje);
        QCOMPARE(r.value(QStringLiteral("vlpago")).toString(), QStringLiteral("1010.00"));
        QCOMPARE(r.value(QStringLiteral("vljuros")).toString(), QStringLiteral("10.00"));
        // Each part counts on its own day: -400.00 yesterday and -610.00 today. The company result
        // counts 400.00 + 610.00 = 1010.00 of expenses.
        QCOMPARE(fluxoDeCaixa(ontem, ontem).resultado, std::optional<qint64>(-40000));
        QCOMPARE(fluxoDeCaixa(hoje, hoje).resultado, std::optional<qint64>(-61000));
        QCOMPARE(resultadoEmpresa(ontem, hoje).totalDespesas, qint64(101000));

        // the paid title is still reachable, and its second payment is undone
        QCOMPARE(w.DBGrid1->rowCount(), 0);
        // Paid titles leave the list until chkPagos shows them. The second grid then lists the
        // title's two payments.
        w.chkPagos->setChecked(true);
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        QCOMPARE(w.DBGridPagamentos->rowCount(), 2);
        // Row 1 is today's payment. The reversal asks for confirmation and then for a reason
        // through an input dialog.
        w.DBGridPagamentos->setCurrentCell(1, 0);
        dialogs->answers = {true};
        dialogs->inputs = {QStringLiteral("JUROS DIGITADOS ERRADO")};
        w.btnEstornarClick();
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("Estorno concluído com sucesso. O valor estornado voltou a ficar em aberto."));
        // Reversing the 610.00 part reopens the title: vlpago drops back to 400.00, the balance is
        // 60000 cents, and it is unpaid.
        r = linha(cod);
        QVERIFY(r.value(QStringLiteral("dtpagamento")).isNull());
        QCOMPARE(r.value(QStringLiteral("quitado")).toString(), QStringLiteral("N"));
        QCOMPARE(r.value(QStringLiteral("vlpago")).toString(), QStringLiteral("400.00"));
        QCOMPARE(lerContaPagar(cod)->saldo(), qint64(60000));
        // Yesterday's cash is untouched. Today holds the payment and its reversal, -61000 + 61000
        // = 0.
        QCOMPARE(fluxoDeCaixa(ontem, ontem).resultado, std::optional<qint64>(-40000));
        const FluxoCaixa dia = fluxoDeCaixa(hoje, hoje);
        QCOMPARE(dia.movimentos.size(), 2);
        QCOMPARE(dia.resultado, std::optional<qint64>(0));
        // Movements in order are the first part, the second part now flagged estornado, and the
        // reversal of type E carrying the reason, operator and date.
        const QList<QVariantMap> movs = movimentosPagar(cod);
        QCOMPARE(movs.size(), 3);
        QCOMPARE(movs.at(1).value(QStringLiteral("estornado")).toString(), QStringLiteral("S"));
        QCOMPARE(movs.at(2).value(QStringLiteral("tipo")).toString(), QStringLiteral("E"));
        QCOMPARE(movs.at(2).value(QStringLiteral("motivo")).toString(), QStringLiteral("JUROS DIGITADOS ERRADO"));
        QCOMPARE(movs.at(2).value(QStringLiteral("nomeusur")).toString(), QStringLiteral("CAIXA"));
        QCOMPARE(movs.at(2).value(QStringLiteral("dtmovimento")).toDate(), hoje);
        // the same payment cannot be undone twice
        QCOMPARE(estornaPagamento(cod, movs.at(1).value(QStringLiteral("codmov")).toLongLong(), QStringLiteral("DE NOVO"),
                                  kOperador),
                 Estorno::JaEstornado);
        // A reason made only of blanks is refused with Recusa, even for a payment not yet
        // reversed.
        QVERIFY_THROWS_EXCEPTION(Recusa, estornaPagamento(cod, movs.at(0).value(QStringLiteral("codmov")).toLongLong(),
                                                          QStringLiteral("  "), kOperador));
    }

    // A payable paid before movements existed is reversed from what it recorded.
    void estornoDeTituloPagoSemMovimentos()
    {
        const QDate antes = QDate::currentDate().addDays(-10);
        const qlonglong cod = titulo(0, QStringLiteral("80.00"));
        // Payment written straight into the row ten days ago, 80.00 plus 5.00 interest, with no
        // movement rows.
        db::execute(QStringLiteral("UPDATE contaspagar SET dtpagamento=?, quitado='S', vlpago=85, vljuros=5, moeda='1', "
                                   "codbanco=1 WHERE coddebito=?"),
                    {antes, cod});
        // The cash flow still counts the -85.00 recorded on the row.
        QCOMPARE(fluxoDeCaixa(antes, antes).resultado, std::optional<qint64>(-8500));
        // movimentosPagar returns one movement built from the row's own payment fields.
        const QList<QVariantMap> movs = movimentosPagar(cod);
        QCOMPARE(movs.size(), 1);
        // Code 0 selects that recorded payment. The reversal is dated today, so the earlier day
        // stays at -85.00 and today gets +85.00.
        QCOMPARE(estornaPagamento(cod, 0, QStringLiteral("PAGO EM DUPLICIDADE"), kOperador), Estorno::Estornado);
        QCOMPARE(fluxoDeCaixa(antes, antes).resultado, std::optional<qint64>(-8500));
        QCOMPARE(fluxoDeCaixa(QDate::currentDate(), QDate::currentDate()).resultado, std::optional<qint64>(8500));
        // Reopened: the balance is back to the 80.00 value and vlpago is cleared.
        const auto agora = lerContaPagar(cod);
        QVERIFY(!agora->pago());
        QCOMPARE(agora->saldo(), qint64(8000));
        QVERIFY(!agora->vlpago.has_value());
    }

    // The payment date: today unless the profile may choose, never ahead.
    void dataDoPagamento_data()
    {
        // dias is the offset from today, direito whether the profile may pick another date, and
        // aceito whether quitaContaPagar accepts it.
        QTest::addColumn<int>("dias");
        QTest::addColumn<bool>("direito");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("hoje sem direito") << 0 << false << true;
        QTest::newRow("ontem sem direito") << -1 << false << false;
        QTest::newRow("ontem com direito") << -1 << true << true;
        QTest::newRow("amanhã com direito") << 1 << true << false;
    }
    void dataDoPagamento()
    {
        QFETCH(int, dias);
        QFETCH(bool, direito);
        QFETCH(bool, aceito);
        // Only the date right is set, with S or N from the row.
        shell::sessao().QueryLogin = {{QString::fromLatin1(kDireitoOutraData), direito ? QStringLiteral("S") : QStringLiteral("N")}};
        const qlonglong cod = titulo(0, QStringLiteral("50.00"));
        {
            // Scoped window: in paying mode the date field is enabled exactly when the right is
            // granted. It is cancelled and destroyed before the direct call below.
            TfrmBaixaDeTituloAPagar w(nullptr, cod);
            w.btnQuitarClick();
            QCOMPARE(w.edtDtPagamento->isEnabled(), direito);
            w.btnCancelarClick();
        }
        // quitaContaPagar applies the same rule to an explicit date: a past date only with the
        // right, and a future date never.
        Pagamento p{0, 0, 1, 1};
        p.data = QDate::currentDate().addDays(dias);
        if (!aceito) {
            QVERIFY_THROWS_EXCEPTION(Recusa, quitaContaPagar(*lerContaPagar(cod), p, kOperador));
            // A refused date leaves the title unpaid.
            QVERIFY(linha(cod).value(QStringLiteral("dtpagamento")).isNull());
            return;
        }
        QCOMPARE(quitaContaPagar(*lerContaPagar(cod), p, kOperador), Quitacao::Quitado);
        QCOMPARE(linha(cod).value(QStringLiteral("dtpagamento")).toDate(), p.data);
        // An accepted payment counts on its own date: -50.00.
        QCOMPARE(fluxoDeCaixa(p.data, p.data).resultado, std::optional<qint64>(-5000));
    }

    // Amounts a part payment refuses, and a part paid at another desk meanwhile.
    void pagamentoParcialRecusadoOuConcorrente()
    {
        const qlonglong cod = titulo(0, QStringLiteral("100.00"));
        const auto lido = lerContaPagar(cod);
        Pagamento p{0, 0, 1, 1};
        // Paid amounts of 0, -1 cent and 100.01 are refused against a 100.00 balance.
        for (qint64 v : {qint64(0), qint64(-1), qint64(10001)}) {
            p.vlpago = v;
            QVERIFY_THROWS_EXCEPTION(Recusa, quitaContaPagar(*lido, p, kOperador));
        }
        p.vljuros = 500; // 5,00 paid only covers the interest
        p.vlpago = 500;
        QVERIFY_THROWS_EXCEPTION(Recusa, quitaContaPagar(*lido, p, kOperador));
        // None of the refusals wrote a movement.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM movpagar")).toInt(), 0);

        Pagamento parte{0, 0, 1, 1};
        parte.vlpago = 3000;
        // 30.00 paid at the other desk leaves the title open, with the result Parcial.
        QCOMPARE(quitaContaPagar(*lerContaPagar(cod, kOutra), parte, kOperador, kOutra), Quitacao::Parcial);
        // lido still shows nothing paid, so its part payment is refused with Alterado.
        QCOMPARE(quitaContaPagar(*lido, parte, kOperador), Quitacao::Alterado);
        // A title with any part paid can no longer be deleted.
        QCOMPARE(excluiContaPagar(*lerContaPagar(cod)), ExclusaoPagar::JaPago);
        ContaPagar menor = *lerContaPagar(cod);
        menor.valor = 2000; // below what was already paid
        // Lowering the value to 20.00, below the 30.00 paid, is refused, and the paid part is
        // unchanged.
        QVERIFY_THROWS_EXCEPTION(Recusa, gravaContaPagar(menor, lerContaPagar(cod), kOperador));
        QCOMPARE(linha(cod).value(QStringLiteral("vlpago")).toString(), QStringLiteral("30.00"));
    }

    // A field's check does not stand between the user and Cancelar or a search
    // button: one click cancels, one click opens the lookup.
    void verificacaoNaoPrendeOsBotoes()
    {
        const qlonglong cod = titulo(0, QStringLiteral("10.00"));
        TfrmBaixaDeTituloAPagar w(nullptr, cod);
        w.show();
        // Waits for real activation so that focus and key events reach the fields.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.btnQuitarClick();
        w.edtCodBanco->setFocus();
        QTRY_VERIFY(w.edtCodBanco->hasFocus());
        // A bank code typed and not yet checked. The mouse click on Cancelar then moves focus out
        // of the field.
        QTest::keyClicks(w.edtCodBanco, QStringLiteral("7"));
        dialogs->clear();
        QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
        // Only the cancel message appears, with no complaint about the bank, and the window leaves
        // paying mode.
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Operação cancelada com sucesso."));
        QVERIFY(!w.pagando() && w.btnSair->isEnabled());

        // the bank has its search, F4 and "..."
        w.btnQuitarClick();
        w.edtCodBanco->clear();
        w.edtCodBanco->setFocus();
        QTRY_VERIFY(w.edtCodBanco->hasFocus());
        bool abriu = false;
        // When the bank search opens, a double click on its grid picks its current row, expected
        // to be bank 1.
        testsupport::quandoAbrir<TfrmPesquisaBanco>([&](TfrmPesquisaBanco* p) {
            abriu = true;
            p->DBGrid1DblClick();
        });
        // F4 in the bank field opens the search.
        QTest::keyClick(w.edtCodBanco, Qt::Key_F4);
        QVERIFY(abriu);
        QCOMPARE(w.edtCodBanco->text(), QStringLiteral("1"));
        QCOMPARE(w.lblBanco->text(), QStringLiteral("CAIXA"));
        w.btnCancelarClick();

        // the supplier search opens at once, without first saying the code is unknown
        TfrmCadastroContasAPagar c;
        c.show();
        QVERIFY(QTest::qWaitForWindowActive(&c));
        c.btnNovo->click();
        c.edtCodFornec->setFocus();
        QTRY_VERIFY(c.edtCodFornec->hasFocus());
        // 999 has no supplier row.
        QTest::keyClicks(c.edtCodFornec, QStringLiteral("999"));
        dialogs->clear();
        bool pesquisou = false;
        testsupport::quandoAbrir<stock::TfrmPesquisaFornecedores>([&](stock::TfrmPesquisaFornecedores*) { pesquisou = true; });
        // The real click takes focus from the supplier field, yet the search opens straight away.
        QTest::mouseClick(c.btnPesquisarFornecedor, Qt::LeftButton);
        QVERIFY(pesquisou);
        // No recorded dialog is the supplier not-found warning.
        for (const auto& m : std::as_const(dialogs->shown))
            QVERIFY2(!m.text.startsWith(QStringLiteral("Não foi encontrada esse fornecedor")), qPrintable(m.text));
    }
};

// Generates main, which creates the application object the windows need and runs each slot with
// init before it.
QTEST_MAIN(TestContasPagar)
#include "test_contaspagar.moc"
