/*
 * Checks the cash-flow report over settled receivables, paid payables and employee advances,
 * through both the fluxoDeCaixa function and the TfrmFluxoDeCaixa window that lists and prints it.
 * The helpers insert already-settled titles straight into the tables, using one date for launch,
 * due and settlement. Each inserted row is then expected once, on that date, signed by its
 * direction. Each test starts from a reset database, fresh scripted dialogs and a session for user
 * 7. Amounts in Movimento and FluxoCaixa results are in cents.
 */
#include "finance/fluxocaixa.h"
#include "finance/tfrmfluxodecaixa.h"
#include "finance/vales.h"
#include "shell/session.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace finance;
using testsupport::ScriptedDialogs;

namespace {
// Fixed period for the report. Tests place movements on both ends and on the days just outside to
// check inclusion.
const QDate kD1(2025, 3, 1);
const QDate kD2(2025, 3, 31);
const sales::Operador kOperador{QStringLiteral("7"), QStringLiteral("CAIXA")};

// Inserts a receivable already settled (acertado 'S') on quando, in currency 1. vltotal stays null
// unless given, as for a card receipt whose net is vlliq.
qlonglong recebido(const QDate& quando, const QString& vlliq, const QVariant& codconta = 1,
                   const QVariant& vltotal = {})
{
    return db::insert(QStringLiteral("INSERT INTO contasreceber (parcela, dtfaturamento, dtvencimento, dtquitacao, vlliq, "
                                     "vltotal, moeda, codconta, acertado) VALUES ('1',?,?,?,?,?,1,?,'S')"),
                      {quando, quando, quando, vlliq, vltotal, codconta});
}

// Inserts a payable already paid in full on quando, with vlpago equal to valor and currency '1'.
qlonglong pago(const QDate& quando, const QString& vlpago, int codconta, const QString& historico = QStringLiteral("ALUGUEL"))
{
    return db::insert(QStringLiteral("INSERT INTO contaspagar (dtlancamento, dtvencimento, dtpagamento, valor, vlpago, "
                                     "moeda, historico, codconta, quitado) VALUES (?,?,?,?,?,'1',?,?,'S')"),
                      {quando, quando, quando, vlpago, vlpago, historico, codconta});
}

// Adds an expense account (despesa 'S') in group 2 and returns its code, used here to tag the card
// fee.
int conta(const QString& descricao)
{
    return int(db::insert(QStringLiteral("INSERT INTO cadcontagerencial (descricao, codgrupoconta, despesa) VALUES (?,2,'S')"),
                          {descricao}));
}

// Formats a date the way it is typed in the window's fields.
QString d(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

class TestFluxoCaixa : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("fluxocaixa")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA");
        shell::sessao().CaixaLogado = QStringLiteral("1");
    }

    // Receipts, a card settlement with its fee, a payment and an advance granted
    // and settled: each movement once, with its sign, both ends of the period included.
    void fluxoDeCaixaCadaMovimentoUmaVez()
    {
        const int taxa = conta(QStringLiteral("TAXA CARTAO"));
        recebido(kD1, QStringLiteral("100.00"));
        recebido(kD1.addDays(-1), QStringLiteral("999.00"));  // the day before: out
        recebido(kD2.addDays(1), QStringLiteral("888.00"));   // the day after: out
        // Card receipt settled at 97.01 net of 100.00 gross. Its 2.99 fee is a paid payable on the
        // fee account, so the flow shows +100.00 in and -2.99 out.
        recebido(kD2, QStringLiteral("97.01"), 1, QStringLiteral("100.00")); // card, settled net
        pago(kD2, QStringLiteral("2.99"), taxa, QStringLiteral("TAXA CARTAO VISA"));
        // kD1 plus nine days is 2025-03-10, with 1015.00 out.
        pago(kD1.addDays(9), QStringLiteral("1015.00"), 2);
        // Open titles with no settlement date must not appear.
        db::execute(QStringLiteral("INSERT INTO contaspagar (dtvencimento, valor, quitado) VALUES (?, 77.00, 'N')"), {kD1});
        db::execute(QStringLiteral("INSERT INTO contasreceber (dtvencimento, vlliq) VALUES (?, 66.00)"), {kD1});
        // an advance granted and settled today
        const int func = int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES ('JOAO')")));
        // Advance settings: account 2 and currency 1. The advance is granted and settled today.
        db::execute(QStringLiteral("UPDATE cadparametos SET contavale=2, moedadinheiro=1"));
        Vale v;
        v.codfunc = func;
        v.dtvenc = QDate::currentDate();
        v.valor = 5000;
        v.historico = QStringLiteral("ADIANTAMENTO");
        const qlonglong codvale = gravaVale(v, std::nullopt, kOperador, QStringLiteral("1"));
        QCOMPARE(quitaVale(codvale, kOperador, QStringLiteral("1")), BaixaVale::Quitado);

        // Movements come ordered by date. 10000 + 10000 - 101500 - 299 = -81799, i.e. -817.99.
        const FluxoCaixa f = fluxoDeCaixa(kD1, kD2);
        QStringList vistos;
        for (const Movimento& m : f.movimentos)
            vistos << m.dtmovimento.toString(Qt::ISODate) + QLatin1Char(' ') + m.tipo + QLatin1Char(' ')
                    + QString::number(m.valor);
        QCOMPARE(vistos, (QStringList{QStringLiteral("2025-03-01 E 10000"), QStringLiteral("2025-03-10 S -101500"),
                                      QStringLiteral("2025-03-31 E 10000"), QStringLiteral("2025-03-31 S -299")}));
        QCOMPARE(f.resultado, std::optional<qint64>(-81799));
        // Everything is in one currency, so its total equals the result.
        QCOMPARE(f.porMoeda.size(), 1);
        QCOMPARE(f.porMoeda.first().moeda, QStringLiteral("DINHEIRO"));
        QCOMPARE(f.porMoeda.first().valor, qint64(-81799));

        // Today holds the advance going out and its settlement coming back, summing to 0.
        const FluxoCaixa hoje = fluxoDeCaixa(QDate::currentDate(), QDate::currentDate());
        QCOMPARE(hoje.movimentos.size(), 2);
        QCOMPARE(hoje.resultado, std::optional<qint64>(0));

        // A start after the end gives no movements and no result at all, which is distinct from a
        // result of 0.
        const FluxoCaixa invertido = fluxoDeCaixa(kD2, kD1);
        QVERIFY(invertido.movimentos.isEmpty());
        QVERIFY(!invertido.resultado);
    }

    // A title with no history of its own is described by its order, instalment and client or supplier.
    void historicoDeTituloSemHistorico()
    {
        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('MARIA')"));
        const qlonglong fornec = db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor) VALUES ('ACME')"));
        const qlonglong rec = recebido(kD1, QStringLiteral("10.00"));
        // This receipt has no history, so its text is built from order 55, instalment 2/3 and
        // client MARIA. The next one keeps its VERBA, and the payment with an empty history is
        // named after its supplier.
        db::execute(QStringLiteral("UPDATE contasreceber SET codcli=?, numped=55, parcela='2/3' WHERE codrec=?"), {cli, rec});
        const qlonglong comHistorico = recebido(kD1, QStringLiteral("20.00"));
        db::execute(QStringLiteral("UPDATE contasreceber SET codcli=?, historico='VERBA' WHERE codrec=?"), {cli, comHistorico});
        const qlonglong pag = pago(kD1, QStringLiteral("5.00"), 2, QString());
        db::execute(QStringLiteral("UPDATE contaspagar SET codfornec=? WHERE coddebito=?"), {fornec, pag});
        QStringList historicos;
        for (const Movimento& m : fluxoDeCaixa(kD1, kD1).movimentos)
            historicos << m.historico;
        // Sorted because only the set of texts matters.
        historicos.sort();
        QCOMPARE(historicos, (QStringList{QStringLiteral("PAGAMENTO - ACME"),
                                          QStringLiteral("RECEBIMENTO PEDIDO 55 PARCELA 2/3 - MARIA"),
                                          QStringLiteral("VERBA")}));
    }

    void janelaFluxo()
    {
        recebido(kD1, QStringLiteral("100.00"));
        pago(kD2, QStringLiteral("30.00"), 2);
        TfrmFluxoDeCaixa w;
        // The grid model stays the same object across searches, so its row count is read after
        // each one.
        const QAbstractItemModel* grade = w.DBGrid1->model();
        // Before the first search nothing is listed and the result label is empty.
        QCOMPARE(grade->rowCount(), 0);
        QVERIFY(w.lblResultado1->text().isEmpty());
        w.d1->setText(d(kD1));
        w.d2->setText(d(kD2));
        w.btnPesquisaClick();
        QCOMPARE(grade->rowCount(), 2);
        QCOMPARE(grade->index(0, 0).data().toString(), QStringLiteral("01/03/2025"));
        // Row 1 is the payment, shown negative in Brazilian notation and painted red. The incoming
        // row has no foreground set.
        QCOMPARE(grade->index(1, 4).data().toString(), QStringLiteral("-30,00"));
        QCOMPARE(grade->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(!grade->index(0, 0).data(Qt::ForegroundRole).isValid());
        // The second grid sums by currency: 100,00 - 30,00 = 70,00.
        QCOMPARE(w.DBGrid2->rowCount(), 1);
        QCOMPARE(w.DBGrid2->item(0, 1)->text(), QStringLiteral("70,00"));
        QCOMPARE(w.lblResultado1->text(), QStringLiteral("R$ 70,00"));
        QCOMPARE(w.lblResultado2->text(), QStringLiteral("R$ 70,00"));

        // an impossible date keeps the lists
        w.d2->setText(QStringLiteral("31/02/2025"));
        // The impossible date brings a message, and the previous list stays.
        w.btnPesquisaClick();
        QCOMPARE(grade->rowCount(), 2);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, digite uma data válida."));

        // printed without a new search: the list shown, the period typed
        w.d2->setText(d(kD1));
        // The report takes its rows from the grid as it stands, two detail bands, and its period
        // from the fields, now kD1 to kD1. The issuer is the session user.
        const reports::ReportDocument doc = w.relatorio().layout();
        const QStringList textos = doc.texts(1);
        QVERIFY(textos.contains(QStringLiteral("Fluxo de Caixa do Período: 01/03/2025 a 01/03/2025")));
        QVERIFY(textos.contains(QStringLiteral("Emitente: CAIXA")));
        QVERIFY(textos.contains(QStringLiteral("-30,00")));
        QVERIFY(textos.contains(QStringLiteral("R$ 70,00")));
        QCOMPARE(doc.bandsNamed(QStringLiteral("detail")).size(), 2);
    }

};

QTEST_MAIN(TestFluxoCaixa)
#include "test_fluxocaixa.moc"
