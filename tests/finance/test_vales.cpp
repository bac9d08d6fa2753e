/*
 * Tests employee advances. Granting one writes the advance and a payable that is already paid.
 * Corrections rewrite that same payable. Settling it writes one receivable on the same account.
 * The tests also drive the grant and settlement windows through scripted dialogs. Each test starts
 * from a reset database that `init` configures with an advance account, a cash currency and a
 * logged-in user, so every test relies on that slot running first.
 */
#include "finance/contaspagar.h"
#include "finance/fluxocaixa.h"
#include "finance/tfrmbaixavales.h"
#include "finance/tfrminclusaovale.h"
#include "finance/vales.h"
#include "shell/session.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace finance;
using testsupport::ScriptedDialogs;

namespace {
// Operator code and name match the session user that `init` sets, so the settlement records
// "CAIXA" as the user who settled it.
const sales::Operador kOperador{QStringLiteral("7"), QStringLiteral("CAIXA")};
// Key of the expense account that `init` creates for each test. The tests compare the `codconta`
// of payables and receivables against it.
int contaVale = 0;

// Inserts an employee and returns the key that `db::insert` gives back, so tests can link advances
// and read back the name in histories.
int funcionario(const QString& nome)
{
    return int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES (?)"), {nome}));
}

// The amount is in cents: 15050 is read back as "150.50". The default due date is computed on each
// call, ten days after today.
Vale vale(int codfunc, qint64 valor, const QDate& venc = QDate::currentDate().addDays(10))
{
    Vale v;
    v.codfunc = codfunc;
    v.dtvenc = venc;
    v.valor = valor;
    v.historico = QStringLiteral("ADIANTAMENTO");
    return v;
}

// Shortcut for single-value integer queries, mostly `COUNT(*)` checks.
int conta(const QString& sql, const QVariantList& p = {})
{
    return db::scalar(sql, p).toInt();
}
} // namespace

class TestVales : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    // The database is created once for the whole class. Each test only resets it in `init`.
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("vales")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    // Runs before each test. Reset first, then install the scripted dialogs, then configure.
    // Parameters and session values feed directly into the asserted rows: `moedadinheiro=1`
    // becomes the payable's `moeda` "1", and `CaixaLogado` "1" becomes `codcaixa` 1.
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        // The account is inserted before `cadparametos` is pointed at it, so `contavale` always
        // holds an existing key.
        contaVale = int(db::insert(QStringLiteral("INSERT INTO cadcontagerencial (descricao, codgrupoconta, despesa) "
                                                  "VALUES ('ADIANTAMENTOS', 2, 'S')")));
        db::execute(QStringLiteral("UPDATE cadparametos SET contavale=?, moedadinheiro=1"), {contaVale});
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA");
        shell::sessao().CaixaLogado = QStringLiteral("1");
    }

    // A grant with no previous state (`std::nullopt`) leaves the advance open ("N"), dated today.
    // It also creates one payable already paid today for the full amount, booked on the advance
    // account.
    void concessaoLancaUmPagamento()
    {
        const int joao = funcionario(QStringLiteral("JOAO"));
        const qlonglong cod = gravaVale(vale(joao, 15050), std::nullopt, kOperador, QStringLiteral("1"));
        const QVariantMap v = db::row(QStringLiteral("SELECT * FROM vale WHERE codvale=?"), {cod});
        QCOMPARE(v.value(QStringLiteral("codconta")).toInt(), 2);
        QCOMPARE(v.value(QStringLiteral("quitado")).toString(), QStringLiteral("N"));
        QCOMPARE(v.value(QStringLiteral("dtvale")).toDate(), QDate::currentDate());
        const QVariantMap p = db::row(QStringLiteral("SELECT * FROM contaspagar"));
        // 15050 cents is stored as the decimal "150.50" in both `valor` and `vlpago`.
        QCOMPARE(p.value(QStringLiteral("valor")).toString(), QStringLiteral("150.50"));
        QCOMPARE(p.value(QStringLiteral("vlpago")).toString(), QStringLiteral("150.50"));
        QCOMPARE(p.value(QStringLiteral("codconta")).toInt(), contaVale);
        QCOMPARE(p.value(QStringLiteral("quitado")).toString(), QStringLiteral("S"));
        QCOMPARE(p.value(QStringLiteral("dtpagamento")).toDate(), QDate::currentDate());
        QCOMPARE(p.value(QStringLiteral("codfunc")).toInt(), joao);
        QCOMPARE(p.value(QStringLiteral("moeda")).toString(), QStringLiteral("1"));
        QCOMPARE(p.value(QStringLiteral("codcaixa")).toInt(), 1);
        // The history is built from the employee's name, not from the advance's own history
        // "ADIANTAMENTO".
        QCOMPARE(p.value(QStringLiteral("historico")).toString(), QStringLiteral("LANÇAMENTO REF. VALE DO FUNCIONARIO JOAO"));
    }

    // Correcting an advance twice leaves it with one payable, of the last amount.
    void correcaoNaoLancaOutroPagamento()
    {
        // Two employees, so the second correction can move the advance to MARIA and the payable's
        // history must follow.
        const int joao = funcionario(QStringLiteral("JOAO"));
        const int maria = funcionario(QStringLiteral("MARIA"));
        const qlonglong cod = gravaVale(vale(joao, 10000), std::nullopt, kOperador, QStringLiteral("1"));
        auto lido = lerVale(cod);
        Vale v = *lido;
        v.valor = 12000;
        // A correction passes the state read back by `lerVale`, and `gravaVale` returns the same
        // code instead of creating a new advance.
        QCOMPARE(gravaVale(v, lido, kOperador, QStringLiteral("1")), cod);
        lido = lerVale(cod);
        v = *lido;
        v.codfunc = maria;
        v.valor = 8000;
        QCOMPARE(gravaVale(v, lido, kOperador, QStringLiteral("1")), cod);
        // Two corrections (100.00 to 120.00, then to 80.00) still leave a single payable.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 1);
        const QVariantMap p = db::row(QStringLiteral("SELECT * FROM contaspagar"));
        QCOMPARE(p.value(QStringLiteral("valor")).toString(), QStringLiteral("80.00"));
        QCOMPARE(p.value(QStringLiteral("vlpago")).toString(), QStringLiteral("80.00"));
        QCOMPARE(p.value(QStringLiteral("historico")).toString(), QStringLiteral("LANÇAMENTO REF. VALE DO FUNCIONARIO MARIA"));

        // a correction read before the settlement writes nothing
        const auto antes = lerVale(cod);
        // Settling after `antes` was read makes that read stale. `gravaVale` then returns 0 and
        // changes neither the advance nor its payable, both still 80.00.
        QCOMPARE(quitaVale(cod, kOperador, QStringLiteral("1")), BaixaVale::Quitado);
        v = *antes;
        v.valor = 99900;
        QCOMPARE(gravaVale(v, antes, kOperador, QStringLiteral("1")), qlonglong(0));
        QCOMPARE(db::scalar(QStringLiteral("SELECT valor FROM vale")).toString(), QStringLiteral("80.00"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT valor FROM contaspagar")).toString(), QStringLiteral("80.00"));
    }

    // An advance granted on an earlier day and corrected today: that day's
    // payment stays, the difference is a correction of today.
    void correcaoDeDiaAnteriorEMovimentoDoDia()
    {
        // The grant and its payable are moved three days back with direct SQL, so the corrections
        // below fall on a different day from the original payment.
        const QDate antes = QDate::currentDate().addDays(-3);
        const QDate hoje = QDate::currentDate();
        const int joao = funcionario(QStringLiteral("JOAO"));
        const qlonglong cod = gravaVale(vale(joao, 10000), std::nullopt, kOperador, QStringLiteral("1"));
        db::execute(QStringLiteral("UPDATE vale SET dtvale=? WHERE codvale=?"), {antes, cod});
        db::execute(QStringLiteral("UPDATE contaspagar SET dtlancamento=?, dtvencimento=?, dtpagamento=? WHERE codvale=?"),
                    {antes, antes, antes, cod});
        // 100.00 corrected to 120.00, then to 90.00, each time from a fresh `lerVale`.
        for (const qint64 novo : {qint64(12000), qint64(9000)}) {
            auto lido = lerVale(cod);
            Vale v = *lido;
            v.valor = novo;
            QCOMPARE(gravaVale(v, lido, kOperador, QStringLiteral("1")), cod);
        }
        const QVariantMap p = db::row(QStringLiteral("SELECT * FROM contaspagar"));
        QCOMPARE(p.value(QStringLiteral("valor")).toString(), QStringLiteral("90.00"));
        QCOMPARE(p.value(QStringLiteral("vlpago")).toString(), QStringLiteral("90.00"));
        // The payable shows the final amount but keeps the original payment date.
        QCOMPARE(p.value(QStringLiteral("dtpagamento")).toDate(), antes);
        // The earlier day still shows only the original outflow of 100.00 (-10000 cents).
        QCOMPARE(fluxoDeCaixa(antes, antes).resultado, std::optional<qint64>(-10000));
        const FluxoCaixa dia = fluxoDeCaixa(hoje, hoje);
        // Today holds the two corrections as separate movements: 100 to 120 is -2000, then 120 to
        // 90 is +3000, so the result is +1000.
        QCOMPARE(dia.resultado, std::optional<qint64>(1000)); // -20,00 then +30,00
        QCOMPARE(dia.movimentos.size(), 2);
        QVERIFY(dia.movimentos.first().historico.startsWith(QStringLiteral("CORREÇÃO: ")));
        // the advance's payable is corrected through the advance, not reversed apart
        QCOMPARE(estornaPagamento(p.value(QStringLiteral("coddebito")).toLongLong(), 0, QStringLiteral("X"), kOperador),
                 Estorno::NaoEstornavel);
    }

    // Settling twice returns `JaQuitado` the second time and leaves exactly one receivable.
    void quitacaoUmaVez()
    {
        const int joao = funcionario(QStringLiteral("JOAO"));
        const qlonglong cod = gravaVale(vale(joao, 5000), std::nullopt, kOperador, QStringLiteral("1"));
        QCOMPARE(quitaVale(cod, kOperador, QStringLiteral("1")), BaixaVale::Quitado);
        QCOMPARE(quitaVale(cod, kOperador, QStringLiteral("1")), BaixaVale::JaQuitado);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), 1);
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM contasreceber"));
        QCOMPARE(r.value(QStringLiteral("vlliq")).toString(), QStringLiteral("50.00"));
        QCOMPARE(r.value(QStringLiteral("vltotal")).toString(), QStringLiteral("50.00"));
        // The receivable is created already settled ("S"), on the same account as the payable, for
        // the advance's full amount.
        QCOMPARE(r.value(QStringLiteral("acertado")).toString(), QStringLiteral("S"));
        QCOMPARE(r.value(QStringLiteral("codconta")).toInt(), contaVale);
        QCOMPARE(r.value(QStringLiteral("dtquitacao")).toDate(), QDate::currentDate());
        QCOMPARE(r.value(QStringLiteral("historico")).toString(), QStringLiteral("LANÇAMENTO REF. VALE DO FUNCIONARIO JOAO"));
        const QVariantMap v = db::row(QStringLiteral("SELECT * FROM vale"));
        QCOMPARE(v.value(QStringLiteral("quitado")).toString(), QStringLiteral("S"));
        QCOMPARE(v.value(QStringLiteral("nomeusurbaixa")).toString(), QStringLiteral("CAIXA"));
    }

    // Drives the grant window as a user would. The exit handlers return false and show a message
    // when validation fails.
    void janelaConcede()
    {
        const int joao = funcionario(QStringLiteral("JOAO"));
        TfrmInclusaoVale w;
        w.show();
        w.btnNovo->click();
        w.edtCodFunc->setText(QString::number(joao));
        // Leaving the code field looks up the employee and shows the name.
        QVERIFY(w.edtCodFuncExit());
        QCOMPARE(w.lblNome->text(), QStringLiteral("JOAO"));
        // The due date is checked both when empty and when before today. Today itself is accepted.
        QVERIFY(!w.edtDtVencExit());
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, informe um vencimento"));
        w.edtDtVenc->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(!w.edtDtVencExit());
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, informe um vencimento que seja maior ou igual à data atual"));
        w.edtDtVenc->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(w.edtDtVencExit());
        // The amount is typed with a comma as the decimal separator, Brazilian style.
        w.edtValor->setText(QStringLiteral("150,50"));

        // history empty: nothing saved, the four fields painted
        dialogs->answers = {true};
        w.btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, verifique os campos em destaques e veja se estão preenchidos"));
        QCOMPARE(w.memHistorico->palette().color(QPalette::Base), QColor(Qt::cyan));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM vale")), 0);

        w.memHistorico->setPlainText(QStringLiteral("ADIANTAMENTO"));
        // Scripts the confirmation dialog's answer as yes.
        dialogs->answers = {true};
        w.btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Vale gravado com sucesso!"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM vale")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 1);

        // correcting it through the window keeps one payable
        const qlonglong cod = db::scalar(QStringLiteral("SELECT codvale FROM vale")).toLongLong();
        // Selects the saved advance in the window's list before editing, so the save is treated as
        // a correction.
        testsupport::escolhe(w, cod);
        w.btnAlterar->click();
        w.edtValor->setText(QStringLiteral("200,00"));
        dialogs->answers = {true};
        w.btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Vale gravado com sucesso!"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 1);
        // The window's correction updates the existing payable to 200.00 instead of adding a
        // second one.
        QCOMPARE(db::scalar(QStringLiteral("SELECT vlpago FROM contaspagar")).toString(), QStringLiteral("200.00"));
    }

    // Granting lists the earliest due first, settling the latest due first.
    void ordemDasListasEBaixaPelaJanela()
    {
        // Two advances with different due dates. The empty last argument is accepted by
        // `gravaVale` here.
        const int joao = funcionario(QStringLiteral("JOAO"));
        const qlonglong cedo = gravaVale(vale(joao, 1000, QDate::currentDate()), std::nullopt, kOperador, {});
        const qlonglong tarde = gravaVale(vale(joao, 2000, QDate::currentDate().addDays(30)), std::nullopt, kOperador, {});
        TfrmInclusaoVale inclusao;
        // The grant window's list is ordered by earliest due date, so `cedo` comes before `tarde`.
        QCOMPARE(testsupport::coluna(inclusao.DBGrid1, 0), (QStringList{QString::number(cedo), QString::number(tarde)}));

        TfrmBaixaVales w;
        w.show();
        // The settlement window puts the latest due date on top, and the value label shows that
        // row's 20,00.
        QCOMPARE(w.DBGrid1->item(0, 0)->text(), QString::number(tarde));
        QCOMPARE(w.lblValor->text(), QStringLiteral("20,00"));
        // Answering no to the confirmation cancels: nothing is settled and the cancellation
        // message is shown.
        dialogs->answers = {false};
        w.btnQuitarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("A operação foi cancelada com sucesso."));
        dialogs->answers = {true};
        w.btnQuitarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Vale quitado com sucesso."));
        // After settling, the grid reloads without the settled advance, so only `cedo` remains.
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        QCOMPARE(w.DBGrid1->item(0, 0)->text(), QString::number(cedo));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), 1);
    }
};

// Generates `main` for this test class. The `.moc` include is needed because `Q_OBJECT` is
// declared in this .cpp file.
QTEST_MAIN(TestVales)
#include "test_vales.moc"
