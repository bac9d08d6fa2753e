/*
 * Checks the company result, its window and its tie to the cash flow against a test database.
 * Helpers insert settled receivable and payable rows on given dates; resultadoEmpresa then sums
 * receipts and payments in a period into totals, a result and per-account shares. A card
 * settlement test checks that gross amount and fee each count once in both the result and
 * fluxoDeCaixa. The window test checks that its pie charts, grids, labels and printed reports show
 * the same figures.
 */
#include "finance/fluxocaixa.h"
#include "finance/resultado.h"
#include "finance/tfrmresultadoempresa.h"
#include "sales/cartoes.h"
#include "shell/session.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QTableWidget>
#include <QtTest>

using namespace finance;
using testsupport::ScriptedDialogs;

namespace {
// The whole of March: rows dated on these two days fall inside the period, and one dated a day
// after kD2 falls outside.
const QDate kD1(2025, 3, 1);
const QDate kD2(2025, 3, 31);

// One date serves as issue, due and settlement day; codconta defaults to 1, and an empty QVariant
// leaves the account null; vltotal defaults to null.
qlonglong recebido(const QDate& quando, const QString& vlliq, const QVariant& codconta = 1,
                   const QVariant& vltotal = {})
{
    return db::insert(QStringLiteral("INSERT INTO contasreceber (parcela, dtfaturamento, dtvencimento, dtquitacao, vlliq, "
                                     "vltotal, moeda, codconta, acertado) VALUES ('1',?,?,?,?,?,1,?,'S')"),
                      {quando, quando, quando, vlliq, vltotal, codconta});
}

// Writes the same amount as value and amount paid, marked as settled on that date.
qlonglong pago(const QDate& quando, const QString& vlpago, int codconta, const QString& historico = QStringLiteral("ALUGUEL"))
{
    return db::insert(QStringLiteral("INSERT INTO contaspagar (dtlancamento, dtvencimento, dtpagamento, valor, vlpago, "
                                     "moeda, historico, codconta, quitado) VALUES (?,?,?,?,?,'1',?,?,'S')"),
                      {quando, quando, quando, vlpago, vlpago, historico, codconta});
}

// Creates an account flagged as an expense in group 2, returning its code for the payments.
int conta(const QString& descricao)
{
    return int(db::insert(QStringLiteral("INSERT INTO cadcontagerencial (descricao, codgrupoconta, despesa) VALUES (?,2,'S')"),
                          {descricao}));
}

// Formats a date as the window's date fields expect it.
QString d(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

class TestResultado : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("resultado")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA");
        shell::sessao().CaixaLogado = QStringLiteral("1");
    }

    void resultado_data()
    {
        QTest::addColumn<qint64>("receitas");
        QTest::addColumn<qint64>("despesas");
        // custo is a percentage kept in hundredths; in the contas row 40000 paid over 100000
        // received gives 4000, that is 40.00 %.
        QTest::addColumn<qint64>("resultado");
        QTest::addColumn<qint64>("custo");
        QTest::addColumn<QStringList>("parcelas");
        // 700 sales + 300 advances received, 400 paid
        QTest::newRow("contas") << qint64(100000) << qint64(40000) << qint64(60000) << qint64(4000)
                                << QStringList{QStringLiteral("1 70000 7000"), QStringLiteral("2 30000 3000")};
        // a card instalment of 100,00 settled net 97,01: the fee counts once, among the payments
        QTest::newRow("cartao") << qint64(10000) << qint64(299) << qint64(9701) << qint64(299)
                                << QStringList{QStringLiteral("1 10000 10000")};
        // With no receipts the cost ratio is expected to be 0 rather than a division by zero.
        QTest::newRow("nada recebido") << qint64(0) << qint64(40000) << qint64(-40000) << qint64(0) << QStringList{};
    }
    void resultado()
    {
        QFETCH(qint64, receitas);
        QFETCH(qint64, despesas);
        QFETCH(qint64, resultado);
        QFETCH(qint64, custo);
        QFETCH(QStringList, parcelas);
        const QString caso = QString::fromLatin1(QTest::currentDataTag());
        if (caso == QLatin1String("contas")) {
            recebido(kD1, QStringLiteral("700.00"), 1);
            recebido(kD2, QStringLiteral("300.00"), 2);
            recebido(kD2, QStringLiteral("500.00"), QVariant()); // no account: not counted
            pago(kD1, QStringLiteral("400.00"), 2);
        } else if (caso == QLatin1String("cartao")) {
            recebido(kD1, QStringLiteral("97.01"), 1, QStringLiteral("100.00"));
            pago(kD1, QStringLiteral("2.99"), 2);
        } else {
            pago(kD1, QStringLiteral("400.00"), 2);
        }
        pago(kD2.addDays(1), QStringLiteral("5000.00"), 2); // after the period

        // Every row also has a 5000.00 payment dated after kD2, which no expected total includes.
        const Resultado r = resultadoEmpresa(kD1, kD2);
        QCOMPARE(r.totalReceitas, receitas);
        QCOMPARE(r.totalDespesas, despesas);
        QCOMPARE(r.resultado(), resultado);
        QCOMPARE(r.custoOperacional(), custo);
        QStringList vistas;
        for (const ContaResultado& c : r.receitas)
            vistas << QStringLiteral("%1 %2 %3").arg(c.codconta).arg(c.valor).arg(c.percentual);
        // Sorted because the order of accounts in r.receitas is not what this test checks.
        std::sort(vistas.begin(), vistas.end());
        QCOMPARE(vistas, parcelas);
    }

    // A card instalment settled by the card control: its gross amount is
    // received once and its fee paid once, in the result and in the cash flow.
    void cartaoQuitadoPeloControle()
    {
        const int taxa = conta(QStringLiteral("TAXA CARTAO"));
        const int visa = int(db::insert(QStringLiteral("INSERT INTO cadmoeda (moeda, tipo, txadministrativa) "
                                                       "VALUES ('VISA', 'CC', 2.99)")));
        db::execute(QStringLiteral("UPDATE cadparametos SET contaadmcartao=?, bancorecebimentocartao=1, moedadinheiro=1"),
                    {taxa});
        const qlonglong parcela = db::insert(
            QStringLiteral("INSERT INTO contasreceber (parcela, dtfaturamento, dtvencimento, vlliq, txadministrativa, "
                           "moeda, codconta, acertado) VALUES ('1/1', CURRENT_DATE, CURRENT_DATE, '100.00', 2.99, ?, 1, 'S')"),
            {visa});
        // With a 2.99 % rate on 100.00 the settlement is expected to produce a fee of 299 cents.
        const sales::QuitacaoCartao q = sales::quitaCartao(parcela, {QStringLiteral("7"), QStringLiteral("CAIXA")});
        QCOMPARE(q.resultado, sales::BaixaCartao::Baixado);
        QCOMPARE(q.taxa, qint64(299));

        const QDate hoje = QDate::currentDate();
        const Resultado r = resultadoEmpresa(hoje, hoje);
        // The gross 10000 counts as received and the 299 fee as paid, once each, so the result is
        // 9701.
        QCOMPARE(r.totalReceitas, qint64(10000));
        QCOMPARE(r.totalDespesas, qint64(299));
        QCOMPARE(r.resultado(), qint64(9701));
        const FluxoCaixa f = fluxoDeCaixa(hoje, hoje);
        // The cash flow holds exactly two movements for the day, the gross receipt and the fee,
        // with the same 9701 result.
        QCOMPARE(f.movimentos.size(), 2);
        QCOMPARE(f.resultado, std::optional<qint64>(9701));
    }

    // The pies show exactly what the grids list.
    void janelaResultadoGraficos()
    {
        recebido(kD1, QStringLiteral("700.00"), 1);
        recebido(kD2, QStringLiteral("300.00"), 2);
        pago(kD1, QStringLiteral("400.00"), 2);
        pago(kD1, QStringLiteral("123.45"), conta(QStringLiteral("ENERGIA")));
        TfrmResultadoEmpresa w;
        w.edtDt1->setText(d(kD1));
        w.edtDt2->setText(d(kD2));
        w.btnPesquisarClick();
        // 1000.00 received minus 523.45 paid gives 476,55; 523.45 over 1000.00 is 52.345 %, shown
        // as 52,35 %.
        QCOMPARE(w.lblResultado->text(), QStringLiteral("R$ 476,55"));
        QCOMPARE(w.lblCustoOperacional->text(), QStringLiteral("52,35 %"));
        for (const auto& [grade, serie] : {std::pair{w.grdReceitas, w.serieReceitas}, std::pair{w.grdDespesas, w.serieDespesas}}) {
            QCOMPARE(serie->count(), grade->rowCount());
            for (int i = 0; i < grade->rowCount(); ++i) {
                // Grid text such as 1.234,56 is turned into 1234.56 and both sides are compared in
                // whole cents to avoid floating-point mismatches.
                QString valor = grade->item(i, 2)->text();
                valor.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
                QCOMPARE(qRound64(serie->slices().at(i)->value() * 100), qRound64(valor.toDouble() * 100));
                QVERIFY(serie->slices().at(i)->label().startsWith(grade->item(i, 1)->text()));
            }
        }
        // the printed result has both sides, their totals and the period
        const reports::ReportDocument doc = w.relatorioDespesas().layout();
        // Texts of page 1 of the expenses report, searched for titles, both totals, the result,
        // the ratio and the period line.
        const QStringList textos = doc.texts(1);
        for (const QString& t : {QStringLiteral("Relatório do Resultado da Empresa"), QStringLiteral("RECEITAS"),
                                 QStringLiteral("DESPESAS"), QStringLiteral("ENERGIA"), QStringLiteral("523,45"),
                                 QStringLiteral("1.000,00"), QStringLiteral("476,55"), QStringLiteral("52,35 %"),
                                 QStringLiteral("Período: %1 a %2").arg(d(kD1), d(kD2))})
            QVERIFY2(textos.contains(t), qPrintable(t));
        QVERIFY(w.relatorioReceitas().layout().texts(1).contains(QStringLiteral("Período: %1 a %2").arg(d(kD1), d(kD2))));

        // payments and no receipts: no ratio to show
        w.edtDt1->setText(d(kD1.addDays(-400)));
        w.edtDt2->setText(d(kD1.addDays(-400)));
        // Inserted before the search so the period holds a payment and no receipt.
        pago(kD1.addDays(-400), QStringLiteral("10.00"), 2);
        w.btnPesquisarClick();
        // With nothing received the ratio cannot be computed, and the label shows a dash instead
        // of a percentage.
        QCOMPARE(w.lblCustoOperacional->text(), QStringLiteral("—"));
    }
};

QTEST_MAIN(TestResultado)
#include "test_resultado.moc"
