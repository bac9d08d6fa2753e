/*
 * Tests the sales analyses over a fixed March 2025 period: ABC rankings of products and clients,
 * sales by product, client and salesperson, commissions, rejected periods, and sales by payment
 * type with their charts. Helpers insert billed orders (status 'F') and their items directly. Each
 * check compares a result table's columns in row order against data placed just inside or just
 * after the period. The windows are driven by typing the period and calling their search handlers,
 * then inspecting grids, charts and laid-out reports.
 */
#include "listagens/janelasvendas.h"
#include "listagens/vendasrel.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace listagens;
using testsupport::ScriptedDialogs;

namespace {

// `d1` and `d2` bound the period. Data placed on `d2.addDays(1)` must stay out of every result.
const QDate d1(2025, 3, 1);
const QDate d2(2025, 3, 31);
const Periodo marco{d1, d2};

// Products are inserted with `revenda` 'S'.
int produto(const QString& descricao)
{
    return int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda) VALUES (?, 'S')"), {descricao}));
}
int funcionario(const QString& nome)
{
    return int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES (?)"), {nome}));
}
qlonglong cliente(const QString& nome)
{
    return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES (?)"), {nome});
}
// A billed order (service order when tipoos is 'S') with its net value.
qlonglong pedido(qlonglong codcli, const QDate& fatura, const QString& vlliquido, const QString& tipoos = QStringLiteral("N"))
{
    return db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, dtfatura, vlliquido) VALUES (?,?,'F',?,?)"),
                      {codcli, tipoos, fatura, vlliquido});
}
// When no salesperson is given, a typed null integer is bound so `codfunc` is stored as NULL.
// Commission defaults to "0".
void item(qlonglong numped, int codprod, const QString& qt, const QString& vlliq, const QVariant& codfunc = {},
          const QString& comissao = QStringLiteral("0"))
{
    db::exec(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, vlliq, codfunc, vlcomissao) VALUES (?,?,?,?,?,?)"),
             {numped, codprod, qt, vlliq, codfunc.isValid() ? codfunc : QVariant(QMetaType(QMetaType::Int)), comissao});
}

// Collects one field of every row as text, in row order, so tests can assert both the values and
// their ranking.
QStringList coluna(const Tabela& t, const QString& campo)
{
    QStringList l;
    for (const Linha& r : t.linhas)
        l << r.value(campo).toString();
    return l;
}

// Clears both masked fields first so nothing from an earlier period remains, then types the digits
// key by key as a user would.
void digitaPeriodo(TfrmListagem& w, const QString& de, const QString& ate)
{
    w.MaskEdit1->clear();
    w.MaskEdit2->clear();
    QTest::keyClicks(w.MaskEdit1, de);
    QTest::keyClicks(w.MaskEdit2, ate);
}

} // namespace

class TestAnalisesVendas : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("analisesvendas")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    // Runs before each test: a clean database and fresh scripted dialogs.
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // Values 50/30/15/5 of 100: cumulative 50, 80, 95, 100 -> A, A, B, C. By quantity the
    // ranking follows the units, whatever the value.
    void abcProdutos()
    {
        const qlonglong c = cliente("ANA");
        const int a = produto("A"), b = produto("B"), cc = produto("C"), d = produto("D");
        // One 100.00 order holds the four items: 50, 30, 15 and 5.
        const qlonglong p = pedido(c, d2, "100");
        item(p, a, "1", "50");
        item(p, b, "2", "30");
        item(p, cc, "3", "15");
        // D has the most units (40) but the smallest value, so it ranks first by quantity and last
        // by value.
        item(p, d, "40", "5");
        item(pedido(c, d2.addDays(1), "999"), b, "1", "999"); // billed the day after: out

        const Tabela v = listagens::abcProdutos(marco, OrdemABC::Valor);
        QCOMPARE(coluna(v, "descricao"), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(coluna(v, "classe"), (QStringList{"A", "A", "B", "C"}));
        QCOMPARE(coluna(v, "percacum"), (QStringList{"50.00", "80.00", "95.00", "100.00"}));
        const Tabela q = listagens::abcProdutos(marco, OrdemABC::Quantidade);
        QCOMPARE(coluna(q, "descricao"), (QStringList{"D", "C", "B", "A"}));

        TfrmABCProdutos w;
        w.show();
        digitaPeriodo(w, "01032025", "31032025");
        w.rbValor->click();
        w.btnPesquisarClick();
        QCOMPARE(coluna(w.DBGrid1->modelo->tabela(), "descricao"), (QStringList{"A", "B", "C", "D"}));
        // the ABC curve plots the grid's cumulative shares by rank
        QCOMPARE(w.serieCurva->count(), 4);
        // Curve points are (rank, cumulative percent), with ranks counted from 1: the second
        // product is at 80.
        QCOMPARE(w.serieCurva->at(1), QPointF(2, 80));
        // The laid-out report is checked on page 1 for its title, its page count and a value in
        // Brazilian format.
        const reports::ReportDocument doc = w.relatorio().layout();
        QVERIFY(doc.findText(1, QStringLiteral("Relatório de ABC de Produtos")));
        QVERIFY(doc.findText(1, QStringLiteral("Página 1 de 1")));
        QVERIFY(doc.findText(1, QStringLiteral("50,00")));
    }

    // ANA has one 300.00 order and BIA two of 100.00. By value ANA leads. By quantity, counted as
    // visits, BIA leads with 2.
    void abcClientes()
    {
        const qlonglong ana = cliente("ANA"), bia = cliente("BIA");
        pedido(ana, d1, "300", "S"); // a service order counts as a sale
        pedido(bia, d1, "100");
        pedido(bia, d2, "100");
        const Tabela v = listagens::abcClientes(marco, OrdemABC::Valor);
        QCOMPARE(coluna(v, "cliente"), (QStringList{"ANA", "BIA"}));
        QCOMPARE(coluna(v, "vlliquido"), (QStringList{"300.00", "200.00"}));
        const Tabela q = listagens::abcClientes(marco, OrdemABC::Quantidade);
        QCOMPARE(coluna(q, "cliente"), (QStringList{"BIA", "ANA"}));
        QCOMPARE(coluna(q, "visitas"), (QStringList{"2", "1"}));
    }

    // A line without salesperson is on every tab, and every tab sums to the shared total.
    void vendasMesmasLinhasMesmoTotal()
    {
        const qlonglong ana = cliente("ANA"), bia = cliente("BIA");
        const int tela = produto("TELA"), cabo = produto("CABO");
        const int joao = funcionario("JOAO");
        // A 150.00 service order with two items, one of them without a salesperson. With the 10.01
        // order on `d2`, the period's total is 160.01. The 7.00 order falls the day after and is
        // left out.
        const qlonglong os = pedido(ana, d1, "150", "S");
        item(os, tela, "1", "100", joao, "5");
        item(os, cabo, "2", "50"); // no salesperson
        item(pedido(bia, d2, "10.01"), cabo, "1", "10.01", joao, "0.50");
        item(pedido(bia, d2.addDays(1), "7"), cabo, "1", "7", joao, "1");

        TfrmRelacaoVendas w;
        w.show();
        digitaPeriodo(w, "01032025", "31032025");
        w.btnPesquisarClick();
        QCOMPARE(w.total().text(), QStringLiteral("160.01"));
        for (auto* g : {w.gradeProduto, w.gradeClientes, w.gradeFuncionarios}) {
            QCOMPARE(g->modelo->tabela().soma("vlliq").rounded(2).text(), QStringLiteral("160.01"));
            QCOMPARE(g->lblTotal->text(), QStringLiteral("Total: R$ 160,01"));
        }
        // The item without a salesperson forms its own row with an empty name, so the by-employee
        // tab still sums to 160.01.
        QCOMPARE(coluna(w.gradeFuncionarios->modelo->tabela(), "nome"), (QStringList{"", "JOAO"}));
        // CABO sums 2 + 1 units, with three decimals.
        QCOMPARE(coluna(w.gradeProduto->modelo->tabela(), "qt"), (QStringList{"3.000", "1.000"}));

        // each tab prints its own report, column titles on the first page only, total once
        const QStringList titulos{"Relação de Vendas por Produtos", "Relatório de Vendas por Clientes",
                                  "Relatório de Vendas por Funcionário"};
        for (int i = 0; i < 3; ++i) {
            const reports::ReportDocument doc = w.relatorio(i).layout();
            QVERIFY(doc.findText(1, titulos[i]));
            QVERIFY(doc.findText(1, QStringLiteral("160,01")));
            // The closing band appears exactly once, so the total is printed once per report.
            QCOMPARE(doc.bandsNamed("closing").size(), 1);
        }

        // commission: paid or not, per salesperson; the total is the rows' sum
        TfrmRelacaoComissao c;
        c.show();
        QCOMPARE(c.DBGrid1->modelo->rowCount(), 0); // no search at opening
        digitaPeriodo(c, "01032025", "31032025");
        c.btnPesquisarClick();
        // Commissions 5.00 + 0.50 = 5.50. The 1.00 commission on the order after the period is
        // excluded.
        QCOMPARE(coluna(c.DBGrid1->modelo->tabela(), "vlcomissao"), QStringList{"5.50"});
        QCOMPARE(c.DBGrid1->lblTotal->text(), QStringLiteral("Total: R$ 5,50"));
    }

    // Each row pairs a typed period with a fragment of the expected warning and the field that
    // must get focus back: an empty start, an impossible date, and a start after the end.
    void periodoRecusado_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("trecho");
        QTest::addColumn<int>("campo");  // the date the focus goes back to: 1 or 2
        QTest::newRow("vazia") << "" << "31032025" << "Data inicial" << 1;
        QTest::newRow("impossível") << "01032025" << "30022025" << "30/02/2025" << 2;
        QTest::newRow("invertida") << "31032025" << "01032025" << "posterior" << 1;
    }
    // A valid search runs first so the grid holds one row, then the dialog log is cleared, so
    // exactly one warning is counted and the grid is shown to survive the rejected search.
    void periodoRecusado()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, trecho);
        QFETCH(int, campo);
        item(pedido(cliente("ANA"), d1, "10"), produto("X"), "1", "10");
        TfrmRelacaoVendas w;
        w.show();
        digitaPeriodo(w, "01032025", "31032025");
        w.btnPesquisarClick();
        QCOMPARE(w.gradeProduto->modelo->rowCount(), 1);
        dialogs->clear();
        digitaPeriodo(w, de, ate);
        w.btnPesquisarClick();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QVERIFY2(dialogs->lastText().contains(trecho), qPrintable(dialogs->lastText()));
        QCOMPARE(w.gradeProduto->modelo->rowCount(), 1); // the list stays
        // Focus can move after the dialog closes, so `QTRY_COMPARE` retries until the expected
        // field has it.
        QTRY_COMPARE(w.focusWidget(), campo == 1 ? w.MaskEdit1 : w.MaskEdit2);
    }

    // The pie has one slice per grid row, with its value; the tooltip gives value and share.
    void tipoPagamentoPizza()
    {
        const qlonglong ana = cliente("ANA");
        // A second currency, so the grid groups sales by payment type.
        const int cartao = int(db::insert(QStringLiteral("INSERT INTO cadmoeda (moeda, tipo) VALUES ('CARTAO', 'CC')")));
        // a title of a billed order
        auto receber = [&](int moeda, const QString& v, const QDate& d) {
            const qlonglong ped = db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, dtpedido, dtfatura, "
                                                            "vlliquido) VALUES (?, 'N', 'F', ?, ?, ?)"),
                                             {ana, d, d, v});
            db::exec(QStringLiteral("INSERT INTO contasreceber (codcli, numped, parcela, vlliq, dtfaturamento, moeda, moedaorig, "
                                    "codconta) VALUES (?, ?, '1', ?, ?, 1, ?, ?)"),
                     {ana, ped, v, d, QString::number(moeda), moeda == 1 ? QVariant(1) : QVariant(QMetaType(QMetaType::Int))});
        };
        // an ad hoc receivable is not a sale
        db::exec(QStringLiteral("INSERT INTO contasreceber (codcli, parcela, vlliq, dtfaturamento, moeda, moedaorig, avulso) "
                                "VALUES (?, '1', '300', ?, 1, '1', 'S')"),
                 {ana, d1});
        receber(1, "75", d1);
        receber(cartao, "20", d1);
        receber(cartao, "5", d2);
        // This sale falls the day after the period and is out.
        receber(1, "1000", d2.addDays(1));

        TfrmRelatorioVendasTipoPagamento w;
        w.show();
        digitaPeriodo(w, "01032025", "31032025");
        w.btnPesquisarClick();
        const Tabela& t = w.DBGrid1->modelo->tabela();
        // CARTAO has 20 + 5 = 25.00 in two sales and DINHEIRO has 75.00 in one. The 300.00 ad hoc
        // receivable is not counted.
        QCOMPARE(coluna(t, "moeda"), (QStringList{"CARTAO", "DINHEIRO"}));
        QCOMPARE(coluna(t, "qtvendas"), (QStringList{"2", "1"}));
        QCOMPARE(w.serie->count(), t.linhas.size());
        for (int i = 0; i < t.linhas.size(); ++i)
            QCOMPARE(w.serie->slices().at(i)->value(), t.linhas[i].value("vlliq").toDouble());
        // The card share is 25 / (25 + 75) = 25%.
        QCOMPARE(w.serie->slices().at(0)->label(), QStringLiteral("CARTAO: R$ 25,00 (25,00%)"));

        // daily sales: only receivables booked to an account; one point per grid row
        TfrmProjecaoVendas p;
        p.show();
        digitaPeriodo(p, "01032025", "31032025");
        p.btnPesquisarClick();
        const Tabela& dias = p.DBGrid1->modelo->tabela();
        // Only the 75.00 cash receivable has an account, so the daily projection has a single day.
        QCOMPARE(coluna(dias, "vlliq"), QStringList{"75.00"});
        QCOMPARE(p.serie->count(), 1);
        QCOMPARE(p.serie->at(0).y(), 75.0);
        // The x value is milliseconds since the epoch, which converts back to `d1`.
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(p.serie->at(0).x())).date(), d1);
        QCOMPARE(p.lblTotal->text(), QStringLiteral("R$ 75,00"));
    }
};

// Generates `main` for this test class. The `.moc` include is needed because `Q_OBJECT` is
// declared in this .cpp file.
QTEST_MAIN(TestAnalisesVendas)
#include "test_analisesvendas.moc"
