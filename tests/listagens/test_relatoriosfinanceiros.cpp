/*
 * Checks the financial listings against a reset database. The helpers insert clients, a card
 * currency, receivables and payables, and each slot then opens a listing window or calls a listing
 * function. It reads one field per row through coluna and compares the rows, the total label and
 * the text in the report layout. initTestCase builds the database once, and init resets it and
 * installs ScriptedDialogs before every slot, so each slot starts from empty tables. Every date is
 * an offset from hoje.
 */
#include "listagens/financeirorel.h"
#include "listagens/janelasfinanceiro.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace listagens;
using testsupport::ScriptedDialogs;

namespace {

// Expected day counts such as 45 and 1 follow directly from the offsets added to this one value.
const QDate hoje = QDate::currentDate();

qlonglong cliente(const QString& nome)
{
    // Only the name is given, and the new client's key comes back from db::insert.
    return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES (?)"), {nome});
}
int cartao()
{
    // The currency of type 'CC' gives a receivable that is overdue yet kept out of the open-titles
    // listing.
    return int(db::insert(QStringLiteral("INSERT INTO cadmoeda (moeda, tipo) VALUES ('VISA', 'CC')")));
}
qlonglong titulo(qlonglong codcli, int moeda, const QString& valor, const QDate& vencimento,
                 const QVariant& quitacao = QVariant(QMetaType(QMetaType::QDate)))
{
    // The quitacao default is a null date, meaning unpaid. numped and parcela are fixed, and
    // dtfaturamento is 30 days before the due date: a title due hoje-45 is invoiced at hoje-75.
    return db::insert(QStringLiteral("INSERT INTO contasreceber (codcli, numped, parcela, vlliq, dtfaturamento, dtvencimento, "
                                     "dtquitacao, moeda) VALUES (?, 7, '1', ?, ?, ?, ?, ?)"),
                      {codcli, valor, vencimento.addDays(-30), vencimento, quitacao, moeda});
}
qlonglong pagar(const QVariant& codfornec, const QVariant& codfunc, const QString& valor, const QDate& vencimento,
                const QVariant& pagamento = QVariant(QMetaType(QMetaType::QDate)), const QString& historico = QStringLiteral("NF 10"),
                int codconta = 2)
{
    // vlpago is NULL while pagamento is null and equals valor otherwise, so each payable is either
    // fully open or fully paid. historico defaults to "NF 10" and codconta to 2.
    return db::insert(QStringLiteral("INSERT INTO contaspagar (codfornec, codfunc, valor, vlpago, dtvencimento, dtpagamento, "
                                     "historico, codconta) VALUES (?,?,?,?,?,?,?,?)"),
                      {codfornec, codfunc, valor, pagamento.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(valor),
                       vencimento, pagamento, historico, codconta});
}
QStringList coluna(const Tabela& t, const QString& campo)
{
    // Values stay in row order, so every comparison checks both the content and the order of the
    // listing.
    QStringList l;
    for (const Linha& r : t.linhas)
        l << r.value(campo).toString();
    return l;
}
void digitaPeriodo(TfrmListagem& w, const QDate& de, const QDate& ate)
{
    // Clearing both fields first keeps leftover text from mixing with the new digits. Each date is
    // then typed as eight digits, day month year, without separators.
    w.MaskEdit1->clear();
    w.MaskEdit2->clear();
    QTest::keyClicks(w.MaskEdit1, de.toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClicks(w.MaskEdit2, ate.toString(QStringLiteral("ddMMyyyy")));
}
// This null Int binds as SQL NULL, so a payable gets no supplier or employee code rather than 0.
const QVariant semCodigo = QVariant(QMetaType(QMetaType::Int));

} // namespace

class TestRelatoriosFinanceiros : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("relfinanceiros")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        // The reset comes before the dialogs are installed, so every slot begins with empty tables
        // and an empty dialog script.
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // Days overdue in calendar days across a month end; card titles overdue but not "open".
    void inadimplenciaETitulosAbertos()
    {
        const qlonglong joana = cliente("JOANA D'ARC"), bia = cliente("BIA");
        const int visa = cartao();
        // Joana's 100.10 is 45 days late. Bia has 20 on the card currency one day late, 30 already
        // paid and 40 due in three days.
        titulo(joana, 1, "100.10", hoje.addDays(-45));
        titulo(bia, visa, "20", hoje.addDays(-1));
        titulo(bia, 1, "30", hoje.addDays(-2), hoje); // paid
        titulo(bia, 1, "40", hoje.addDays(3));        // not due yet
        // paid in cash when its plan was written, settled at the cash closing: not open
        db::exec(QStringLiteral("INSERT INTO contasreceber (codcli, parcela, vlliq, dtfaturamento, dtvencimento, moeda, "
                                "moedaorig, acertado) VALUES (?, '1', '55.00', ?, ?, 1, '1', 'S')"),
                 {bia, hoje.addDays(-1), hoje.addDays(-1)});

        TfrmRelacaoInadimplencia w;
        w.show();
        const Tabela& t = w.DBGrid1->modelo->tabela();
        // Only unpaid, past-due titles appear, oldest first. Card titles count here: 100.10 + 20 =
        // 120.10.
        QCOMPARE(coluna(t, "cliente"), (QStringList{"JOANA D'ARC", "BIA"}));
        QCOMPARE(coluna(t, "dias"), (QStringList{"45", "1"}));
        QCOMPARE(w.DBGrid1->lblTotal->text(), QStringLiteral("Total Geral: R$ 120,10"));
        // The typed prefix includes the apostrophe, and it narrows both the rows and the total to
        // Joana alone.
        testsupport::digita(w.edtCliente, QStringLiteral("JOANA D'"));
        QCOMPARE(coluna(w.DBGrid1->modelo->tabela(), "cliente"), QStringList{"JOANA D'ARC"});
        QCOMPARE(w.DBGrid1->lblTotal->text(), QStringLiteral("Total Geral: R$ 100,10"));
        // Atualizar brings both rows back even though edtCliente still holds the typed prefix.
        w.btnAtualizar->click();
        QCOMPARE(w.DBGrid1->modelo->rowCount(), 2);

        // In the period hoje-60..hoje+5, the card title, the paid title and the settled cash title
        // are all left out. That leaves 100.10 overdue and 40.00 not yet due, which shows 0 days.
        const Tabela abertos = titulosEmAberto({hoje.addDays(-60), hoje.addDays(5)});
        QCOMPARE(coluna(abertos, "vlliq"), (QStringList{"100.10", "40.00"}));
        QCOMPARE(coluna(abertos, "dias"), (QStringList{"45", "0"})); // days overdue; none for a title not yet due

        TfrmRelTitulosAbertos a;
        a.show();
        digitaPeriodo(a, hoje.addDays(-60), hoje.addDays(5));
        a.btnPesquisarClick();
        // 100.10 + 40.00 = 140.10, written with a decimal comma in the label.
        QCOMPARE(a.DBGrid1->lblTotal->text(), QStringLiteral("Total Geral: R$ 140,10"));
        QCOMPARE(a.lblQuantidade->text(), QStringLiteral("Quantidade de Títulos: 2"));
        // The report's first page carries the count label and the same total as the grid.
        const reports::ReportDocument doc = a.relatorio().layout();
        QVERIFY(doc.findText(1, QStringLiteral("Quantidade de Títulos:")));
        QVERIFY(doc.findText(1, QStringLiteral("140,10")));
    }

    void liquidadosERecebimentoCaixa()
    {
        const qlonglong ana = cliente("ANA");
        // Two identical titles paid yesterday must give two rows and not be merged. The 99 was
        // paid nine days ago and falls outside hoje-2..hoje.
        titulo(ana, 1, "10", hoje.addDays(-5), hoje.addDays(-1));
        titulo(ana, 1, "10", hoje.addDays(-5), hoje.addDays(-1)); // the same again: two rows
        titulo(ana, 1, "99", hoje.addDays(-5), hoje.addDays(-9));
        const Tabela liq = titulosLiquidados({hoje.addDays(-2), hoje});
        QCOMPARE(coluna(liq, "vlliq"), (QStringList{"10.00", "10.00"}));

        // cash receipts of a day: instalments of a closed cash period only
        auto parcela = [&](const QString& p, const QString& v, const QVariant& encerrado) {
            // A null cxencerrado means the cash period is still open.
            db::exec(QStringLiteral("INSERT INTO contasreceber (codcli, parcela, vlliq, dtfaturamento, moeda, cxencerrado) "
                                    "VALUES (?,?,?,?,1,?)"),
                     {ana, p, v, hoje, encerrado});
        };
        parcela("1", "50", hoje);
        parcela("2", "25.5", hoje);
        parcela("0", "75.5", hoje);                                // the pending title itself
        parcela("3", "9", QVariant(QMetaType(QMetaType::QDate))); // cash still open
        TfrmRelacaoRecebimentoCaixa w;
        w.show();
        // The synthetic grid shows only the pending title, parcel 0. The analytical grid shows
        // parcels 1 and 2 (50 + 25.50 = 75.50). Parcel 3, from an open cash period, is in neither.
        QCOMPARE(coluna(w.gradeSintetico->modelo->tabela(), "vlliq"), QStringList{"75.50"});
        QCOMPARE(coluna(w.gradeAnalitico->modelo->tabela(), "vlliq"), (QStringList{"50.00", "25.50"}));
        QVERIFY(w.gradeAnalitico->lblTotal->text().startsWith(QStringLiteral("Total do Período R$ 75,50")));
        // relatorio(0) is the analytical layout and relatorio(1) the synthetic one.
        const reports::ReportDocument an = w.relatorio(0).layout();
        QVERIFY(an.findText(1, QStringLiteral("Relatório de Recebimento do Caixa - Analítico")));
        QVERIFY(an.findText(1, QStringLiteral("Data   de   Competência: ") + hoje.toString(QStringLiteral("dd/MM/yyyy"))));
        const reports::ReportDocument si = w.relatorio(1).layout();
        QVERIFY(si.findText(1, QStringLiteral("Página  1  de  1")));
        QVERIFY(si.findText(1, QStringLiteral("75,50")));
    }

    // A payable without supplier is listed; overdue rows in red; the total is the rows' sum.
    void contasAPagar()
    {
        const qlonglong f = db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor) VALUES ('ACME')"));
        // Open payables are 100, due yesterday, and 9.90 with no supplier, due today. The 500 is
        // paid and must not be listed.
        pagar(f, semCodigo, "100", hoje.addDays(-1));
        pagar(semCodigo, semCodigo, "9.90", hoje, QVariant(QMetaType(QMetaType::QDate)), QStringLiteral("TAXA DO CARTÃO"));
        pagar(f, semCodigo, "500", hoje, hoje); // paid
        TfrmRelacaoContasAPagar w;
        w.show();
        digitaPeriodo(w, hoje.addDays(-10), hoje);
        w.btnPesquisarClick();
        const Tabela& t = w.DBGrid1->modelo->tabela();
        // The payable with no supplier shows an empty supplier name. The total is 100 + 9.90 =
        // 109.90.
        QCOMPARE(coluna(t, "fornecedor"), (QStringList{"ACME", ""}));
        QCOMPARE(w.DBGrid1->lblTotal->text(), QStringLiteral("Total a pagar do período: R$ 109,90"));
        // Only the row past its due date is red. The row due today has no foreground colour at
        // all.
        QCOMPARE(w.DBGrid1->modelo->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!w.DBGrid1->modelo->index(1, 0).data(Qt::ForegroundRole).isValid());
    }

    // Two equal payments are two rows; a payment to no supplier, or to one no longer in the
    // registry, is listed under "Fornecedor não cadastrado": every tab has every payment.
    void contasPagas()
    {
        const qlonglong f = db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor) VALUES ('ACME')"));
        const int func = int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES ('JOAO')")));
        // Account 2 receives 50, 50, 30 (an employee) and 0.05 (supplier 9999, not registered),
        // and account 1 receives 5. The 700 was paid 40 days ago and is absent from every tab.
        pagar(f, semCodigo, "50", hoje, hoje);
        pagar(f, semCodigo, "50", hoje, hoje);
        pagar(semCodigo, func, "30", hoje, hoje, QStringLiteral("VALE"), 2);
        pagar(semCodigo, semCodigo, "5", hoje, hoje, QStringLiteral("TARIFA"), 1);
        pagar(9999, semCodigo, "0.05", hoje, hoje, QStringLiteral("FORNECEDOR EXCLUIDO"), 2);
        pagar(f, semCodigo, "700", hoje, hoje.addDays(-40));

        TfrmRelacaoContasPagas w;
        w.show();
        // The synthetic tab sums per account: 50 + 50 + 30 + 0.05 = 130.05 for account 2, then
        // 5.00 for account 1.
        QCOMPARE(coluna(w.gradeSintetico->modelo->tabela(), "vlpago"), (QStringList{"130.05", "5.00"}));
        QCOMPARE(coluna(w.gradeAnalitico->modelo->tabela(), "vlpago"),
                 (QStringList{"50.00", "50.00", "30.00", "0.05", "5.00"}));
        // A payment to an employee is listed under the employee's name. A null supplier and a
        // deleted supplier both fall under the same caption.
        QCOMPARE(coluna(w.gradeFornecedor->modelo->tabela(), "fornecedor"),
                 (QStringList{"ACME", "ACME", "JOAO", "Fornecedor não cadastrado", "Fornecedor não cadastrado"}));
        // All three tabs share the total 130.05 + 5 = 135.05.
        QCOMPARE(w.gradeSintetico->lblTotal->text(), QStringLiteral("Total Geral do Período: R$ 135,05"));
        QCOMPARE(w.gradeAnalitico->lblTotal->text(), QStringLiteral("Total Geral do Período: R$ 135,05"));
        QCOMPARE(w.gradeFornecedor->lblTotal->text(), QStringLiteral("Total Geral do Período: R$ 135,05"));

        const reports::ReportDocument forn = w.relatorio(2).layout();
        QVERIFY(forn.findText(1, QStringLiteral("Relação de Contas Pagas por Fornecedor")));
        QVERIFY(forn.findText(1, QStringLiteral("Conta:")));
        QVERIFY(forn.findText(1, QStringLiteral("VALE")));
    }

    // A three-page listing: the page text counts the pages, the title repeats, the closing
    // band prints once, after the last row; wrapped "Histórico:" lines under each row.
    void listagemDeTresPaginas()
    {
        const qlonglong f = db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor) VALUES ('ACME')"));
        // This uses MariaDB's sequence table to insert 200 payables of 1.25, named PARCELA 1 to
        // PARCELA 200.
        db::exec(QStringLiteral("INSERT INTO contaspagar (codfornec, valor, dtvencimento, historico, codconta) "
                                "SELECT ?, 1.25, ?, CONCAT('PARCELA ', seq), 2 FROM seq_1_to_200"),
                 {f, hoje});
        TfrmRelacaoContasAPagar w;
        w.show();
        const reports::ReportDocument muitas = w.relatorio().layout();
        // With more than three pages, pages 1 and 2 are certainly full, so their detail bands give
        // the rows that fit per page.
        QVERIFY(muitas.pageCount() > 3);
        int porPagina[2] = {0, 0};
        for (const reports::PlacedBand& b : muitas.bandsNamed("detail"))
            if (b.page <= 2)
                ++porPagina[b.page - 1];
        // One more than two full pages forces exactly one row onto page 3. For example, 30 rows
        // per page gives 61 rows to keep.
        const int manter = porPagina[0] + porPagina[1] + 1;
        // The LIMIT is wrapped in derived table x because MariaDB refuses LIMIT directly inside an
        // IN subquery. The lowest manter codes are kept.
        db::exec(QStringLiteral("DELETE FROM contaspagar WHERE coddebito NOT IN "
                                "(SELECT coddebito FROM (SELECT coddebito FROM contaspagar ORDER BY coddebito LIMIT ?) x)"),
                 {manter});
        // The grid holds what was last queried, so it has to be searched again to see the
        // deletions.
        w.btnPesquisarClick();
        QCOMPARE(w.DBGrid1->modelo->rowCount(), manter);

        const reports::ReportDocument doc = w.relatorio().layout();
        QCOMPARE(doc.pageCount(), 3);
        QVERIFY(doc.findText(2, QStringLiteral("Página 2 de 3")));
        QVERIFY(doc.findText(3, QStringLiteral("Relação de Contas a Pagar")));
        QVERIFY(doc.findText(3, QStringLiteral("Vencimento"))); // headings on every page
        // The closing band appears once, on the last page, below the last detail row.
        const QList<reports::PlacedBand> fecho = doc.bandsNamed("closing");
        QCOMPARE(fecho.size(), 1);
        QCOMPARE(fecho.first().page, 3);
        QVERIFY(fecho.first().top > doc.bandsNamed("detail").last().top);
        // 1.25 is held as 125 with two decimals. With 61 rows that is 7625, formatted as 76,25.
        const QString total = reports::formatMask(QStringLiteral("##,##0.00"), reports::Decimal{125LL * manter, 2});
        QVERIFY(doc.findText(3, total));
        // The Histórico line and the first row's text are printed on page 1.
        QVERIFY(doc.findText(1, QStringLiteral("Histórico:")));
        QVERIFY(doc.findText(1, QStringLiteral("PARCELA 1")));
    }
};

QTEST_MAIN(TestRelatoriosFinanceiros)
#include "test_relatoriosfinanceiros.moc"
