/*
 * Covers the client and stock listings. It tests the Linha rows returned by linhas, the birthday
 * and no-visit queries, the client history with its order and item tabs, the stock filters with
 * their totals, and the price table. Rows are inserted with small helpers, then each query
 * function is called directly and its window is opened and driven by clicks and typing. The
 * printed layout is checked through relatorio().layout(). init empties the database and installs
 * scripted dialogs, so each test sees only its own rows and can read the messages shown.
 */
#include "listagens/clientesrel.h"
#include "listagens/consulta.h"
#include "listagens/estoquerel.h"
#include "listagens/janelasclientes.h"
#include "listagens/janelasestoque.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace listagens;
using testsupport::ScriptedDialogs;

namespace {

// Inserts a client and returns the new id. Both dates are passed to the statement as given, so
// callers use a null QDate variant for a client with no date.
qlonglong cliente(const QString& nome, const QVariant& nascimento, const QVariant& ultVisita = {})
{
    return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, dtnascimento, dtultvisita) VALUES (?,?,?)"),
                      {nome, nascimento, ultVisita});
}

// Collects one field of each row in order, so a whole list can be compared in one QCOMPARE.
QStringList nomes(const QList<Linha>& linhas, const QString& campo = QStringLiteral("cliente"))
{
    QStringList l;
    for (const Linha& r : linhas)
        l << r.value(campo).toString();
    return l;
}

// Quantity and price go in as strings such as "-2" or "80.5", and the database converts them.
int produto(const QString& descricao, const QString& revenda, const QString& qt, const QString& punit)
{
    return int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, qtestoque, punit) VALUES (?,?,?,?)"),
                          {descricao, revenda, qt, punit}));
}

} // namespace

class TestRelatoriosClientes : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("relclientes")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // Rows read from one result: a column set afterwards stays with its row, a changed column of
    // the statement too, and neither reaches the sibling rows or the result.
    void linhasDeUmResultado()
    {
        cliente(QStringLiteral("Ana"), QDate(1990, 5, 1));
        cliente(QStringLiteral("Bia"), QVariant(QMetaType(QMetaType::QDate)));
        QList<Linha> l = linhas(QStringLiteral("SELECT cliente, dtnascimento FROM cadcliente ORDER BY cliente"));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].first().toString(), QStringLiteral("Ana"));
        QVERIFY(l[1].value(QStringLiteral("dtnascimento")).isNull());
        // A name that is not in the row gives an invalid QVariant, while a NULL column gives a
        // valid null one.
        QVERIFY(!l[0].value(QStringLiteral("nada")).isValid());

        // This copy is taken before the changes, and it must still read the old values afterwards.
        const Linha antes = l[1];
        for (Linha& r : l)
            r.insert(QStringLiteral("classe"), r.value(QStringLiteral("cliente")).toString().left(1));
        l[0].insert(QStringLiteral("classe"), QStringLiteral("Z"));
        l[1].insert(QStringLiteral("cliente"), QStringLiteral("Beatriz"));
        QCOMPARE(l[0].value(QStringLiteral("classe")).toString(), QStringLiteral("Z"));
        QCOMPARE(l[1].value(QStringLiteral("classe")).toString(), QStringLiteral("B"));
        QCOMPARE(l[0].value(QStringLiteral("cliente")).toString(), QStringLiteral("Ana"));
        QCOMPARE(l[1].value(QStringLiteral("cliente")).toString(), QStringLiteral("Beatriz"));
        QVERIFY(l[1].value(QStringLiteral("dtnascimento")).isNull());
        QCOMPARE(antes.value(QStringLiteral("cliente")).toString(), QStringLiteral("Bia"));
        QVERIFY(!antes.value(QStringLiteral("classe")).isValid());
        const QVariantMap m = l[0].mapa();
        // mapa returns a QVariantMap, so its keys come out sorted, with the added column placed
        // among the statement's own columns.
        QCOMPARE(m.keys(), QStringList({QStringLiteral("classe"), QStringLiteral("cliente"), QStringLiteral("dtnascimento")}));
        QCOMPARE(m.value(QStringLiteral("dtnascimento")).toDate(), QDate(1990, 5, 1));
    }

    // Day and month compared as one value: ranges across a month and across the year end.
    void aniversariantes_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("um mês") << QDate(2025, 3, 1) << QDate(2025, 3, 31) << QStringList{"EVA"};
        QTest::newRow("cruza o mês") << QDate(2025, 1, 25) << QDate(2025, 2, 5) << QStringList{"ANA", "BIA"};
        // The end day 10 is smaller than the start day 20, so comparing days alone would find
        // nothing. Comparing month and day together still keeps both January and February
        // birthdays.
        QTest::newRow("dias 20 a 10") << QDate(2025, 1, 20) << QDate(2025, 2, 10) << QStringList{"ANA", "BIA"};
        // The range wraps over the year end and catches the late-December and early-January
        // birthdays. CAIO comes first because his birth year is earlier.
        QTest::newRow("cruza o ano") << QDate(2025, 12, 20) << QDate(2026, 1, 10) << QStringList{"CAIO", "DAVI"};
        // A one-day range matches one month and day, whatever the birth year.
        QTest::newRow("um dia") << QDate(2024, 2, 3) << QDate(2024, 2, 3) << QStringList{"BIA"};
    }
    void aniversariantes()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QStringList, esperados);
        cliente("ANA", QDate(1980, 1, 28));
        cliente("BIA", QDate(1990, 2, 3));
        cliente("CAIO", QDate(1975, 12, 25));
        cliente("DAVI", QDate(2000, 1, 5));
        cliente("EVA", QDate(1985, 3, 15));
        // A client with no birth date never appears in any range.
        cliente("FABIO", QVariant(QMetaType(QMetaType::QDate)));
        // ordered by the full birth date, year first
        QCOMPARE(nomes(listagens::aniversariantes(de, ate)), esperados);
    }

    void aniversariantesJanela()
    {
        cliente("ANA", QDate(1980, 1, 28));
        cliente("CAIO", QDate(1975, 12, 25));
        TfrmRelacaoAniversariantes w;
        w.show();
        QCOMPARE(w.DBGrid1->modelo->rowCount(), 2); // every client at opening
        // Each date is typed as eight digits, day first.
        QTest::keyClicks(w.MaskEdit1, QStringLiteral("20122025"));
        QTest::keyClicks(w.MaskEdit2, QStringLiteral("10012026"));
        w.btnPesquisar->click();
        QCOMPARE(nomes(w.DBGrid1->modelo->tabela().linhas), QStringList{"CAIO"});
        // odd records white on grey
        QCOMPARE(w.DBGrid1->modelo->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::gray));

        // an impossible date is refused by name and the list stays
        w.MaskEdit2->clear();
        // This day does not exist in February. The message names the field and repeats the typed
        // date, and the grid keeps its previous result.
        QTest::keyClicks(w.MaskEdit2, QStringLiteral("31022026"));
        w.btnPesquisar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QVERIFY(dialogs->lastText().contains(QStringLiteral("31/02/2026")));
        QVERIFY(dialogs->lastText().contains(QStringLiteral("Data final")));
        QCOMPARE(nomes(w.DBGrid1->modelo->tabela().linhas), QStringList{"CAIO"});

        // details of the row, and the next row
        w.DBGrid1DblClick();
        // Double-clicking the current row switches to the details tab and fills its fields, with
        // the birth date shown day first.
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QCOMPARE(w.detalhe("cliente")->text(), QStringLiteral("CAIO"));
        QCOMPARE(w.detalhe("dtnascimento")->text(), QStringLiteral("25/12/1975"));

        const reports::ReportDocument doc = w.relatorio().layout();
        QVERIFY(doc.findText(1, QStringLiteral("Relação de Aniversariantes")));
        QVERIFY(doc.findText(1, QStringLiteral("25/12/1975")));
        QVERIFY(doc.findText(1, QStringLiteral("Dt. Nascimento")));
    }

    void semMovimentacao()
    {
        const QDate hoje = QDate::currentDate();
        cliente("ANTIGO", {}, hoje.addDays(-91));
        cliente("NOVENTA", {}, hoje.addDays(-90));
        cliente("RECENTE", {}, hoje.addDays(-10));
        cliente("NUNCA VEIO", {}, QVariant(QMetaType(QMetaType::QDate)));
        cliente("HOJE", {}, hoje);

        TfrmRelatorioClientesSemMovimentacao w;
        w.show();
        // At opening the list holds the three clients with a past visit, oldest first. The client
        // who never came and the one seen today are left out.
        QCOMPARE(nomes(w.DBGrid1->modelo->tabela().linhas), (QStringList{"ANTIGO", "NOVENTA", "RECENTE"}));

        // a blank date: those last seen more than 90 calendar days ago, after saying so
        QTest::keyClicks(w.MaskEdit1, QStringLiteral("01012020"));
        w.btnPesquisar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Um dos campos de data não está preenchido, então irei mostrar dos "
                                                     "sem movimentação há mais de 90 dias"));
        QCOMPARE(dialogs->last().icon, shell::Icon::Information);
        QCOMPARE(nomes(w.DBGrid1->modelo->tabela().linhas), QStringList{"ANTIGO"});

        // When both dates are given, both ends are inclusive: the visits 90 and 10 days ago both
        // match.
        QCOMPARE(nomes(clientesSemMovimentacao(hoje.addDays(-90), hoje.addDays(-10))), (QStringList{"NOVENTA", "RECENTE"}));

        const reports::ReportDocument doc = w.relatorio().layout();
        QVERIFY(doc.findText(1, QStringLiteral("Relatório de Clientes Sem Movimentações")));
        QVERIFY(doc.findText(1, QStringLiteral("Página 1 de 1")));
        QVERIFY(doc.findText(1, QStringLiteral("Último   Serviço:")));
        QVERIFY(doc.findText(1, QStringLiteral("ANTIGO")));
    }

    void historico()
    {
        const qlonglong cli = cliente("JOANA D'ARC", {});
        const qlonglong outro = cliente("JOAO", {});
        const int p = produto("TELA", "S", "5", "100");
        const qlonglong faturado = db::insert(
            QStringLiteral("INSERT INTO pedido (codcli, tipoos, dtfatura, vlliquido) VALUES (?, 'S', CURRENT_DATE, 150)"), {cli});
        db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, vlliquido) VALUES (?, 'N', 80)"), {cli});
        // 1.5 units at 100 each give the 150 of the invoiced order.
        db::exec(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq) VALUES (?,?,1.5,100,150)"),
                 {faturado, p});

        TfrmRelHistoricoClientes w;
        w.show();
        // The client list stays empty until something is typed.
        QCOMPARE(w.DBGrid1->modelo->rowCount(), 0);
        // The typed part ends in the apostrophe, so the search must keep that character to find
        // the client.
        testsupport::digita(w.Edit1, QStringLiteral("JOANA D'"));
        QCOMPARE(nomes(w.DBGrid1->modelo->tabela().linhas), QStringList{"JOANA D'ARC"});
        w.DBGrid1->grid->setCurrentIndex(w.DBGrid1->modelo->index(0, 0));
        // Return on a client row opens that client's orders tab.
        QTest::keyClick(w.DBGrid1->grid, Qt::Key_Return);
        QCOMPARE(w.PageControl1->currentWidget(), w.DBGrid2->pagina);
        QCOMPARE(nomes(w.DBGrid2->modelo->tabela().linhas, "numped"), QStringList{QString::number(faturado)});
        // Column 3 shows the net value as currency, so 150 becomes R$ 150,00.
        QCOMPARE(w.DBGrid2->modelo->index(0, 3).data().toString(), QStringLiteral("R$ 150,00"));
        w.DBGrid2DblClick();
        QCOMPARE(w.PageControl1->currentWidget(), w.DBGrid3->pagina);
        QCOMPARE(nomes(w.DBGrid3->modelo->tabela().linhas, "descricao"), QStringList{"TELA"});
        // The item quantity 1.5 shows with a decimal comma.
        QCOMPARE(w.DBGrid3->modelo->index(0, 2).data().toString(), QStringLiteral("1,5"));

        QVERIFY(pedidosFaturados(outro).linhas.isEmpty());

        // newest order first
        const qlonglong antigo = db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, dtfatura, vlliquido) "
                                                           "VALUES (?, 'S', CURRENT_DATE - INTERVAL 30 DAY, 10)"),
                                            {cli});
        // The order invoiced 30 days ago comes after today's.
        QCOMPARE(nomes(pedidosFaturados(cli).linhas, "numped"), (QStringList{QString::number(faturado), QString::number(antigo)}));
        QVERIFY(!w.lblLimite->isVisible());
        // more clients than the list holds: it says so and how to narrow it
        db::exec(QStringLiteral("INSERT INTO cadcliente (cliente) SELECT CONCAT('JOSE ', LPAD(seq, 4, '0')) FROM seq_1_to_1001"));
        w.PageControl1->setCurrentWidget(w.DBGrid1->pagina);
        w.Edit1->setText(QStringLiteral("JOS"));
        // The list stops at kLinhasClientes rows, and the label says so, with the limit written
        // with a thousands point.
        QCOMPARE(w.DBGrid1->modelo->rowCount(), kLinhasClientes);
        QVERIFY(w.lblLimite->isVisible());
        QVERIFY(w.lblLimite->text().contains(QStringLiteral("1.000")));
        // Only JOSE 1000 and JOSE 1001 contain this text, so the list fits and the label hides.
        w.Edit1->setText(QStringLiteral("JOSE 1"));
        QVERIFY(!w.lblLimite->isVisible());
    }

    // The total is the sum of the listed rows; negative stock only under "Todos".
    void estoque_data()
    {
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QStringList>("produtos");
        QTest::addColumn<QString>("total");
        // Com Estoque lists only positive stock: 3 at 10 gives 30.
        QTest::newRow("Com Estoque") << int(FiltroEstoque::ComEstoque) << QStringList{"CABO"} << "R$ 30,00";
        QTest::newRow("Sem Estoque") << int(FiltroEstoque::SemEstoque) << QStringList{"FONTE"} << "R$ 0,00";
        QTest::newRow("Todos") << int(FiltroEstoque::Todos) << QStringList{"CABO", "CHAVE", "FONTE"} << "R$ 20,00";
    }
    void estoque()
    {
        QFETCH(int, filtro);
        QFETCH(QStringList, produtos);
        QFETCH(QString, total);
        produto("CABO", "S", "3", "10");
        produto("FONTE", "S", "0", "25");
        produto("CHAVE", "S", "-2", "5");
        produto("CONSERTO", "N", "4", "80");

        TfrmRelEstoque w;
        w.show();
        QVERIFY(w.rbComEstoque->isChecked());
        // Maps the data row's filter number to its radio button.
        QRadioButton* rb = filtro == int(FiltroEstoque::Todos) ? w.rbTodos
                         : filtro == int(FiltroEstoque::SemEstoque) ? w.rbSemEstoque : w.rbComEstoque;
        rb->click();
        QCOMPARE(nomes(w.DBGrid1->modelo->tabela().linhas, "descricao"), produtos);
        QCOMPARE(w.DBGrid1->lblTotal->text(), QStringLiteral("Total: ") + total);

        const reports::ReportDocument doc = w.relatorio().layout();
        // The layout must have one detail band per listed product and a single closing band.
        // total.mid(3) drops the "R$ " prefix before the total is looked up.
        QCOMPARE(doc.bandsNamed("detail").size(), produtos.size());
        QCOMPARE(doc.bandsNamed("closing").size(), 1);
        QVERIFY(doc.findText(1, total.mid(3)));
        QVERIFY(doc.findText(1, QStringLiteral("Vl Estoque")));
    }

    void precos()
    {
        produto("CABO", "S", "3", "10");
        produto("CONSERTO", "N", "4", "80.5");
        // tabelaPrecos puts the revenda 'N' row under services and the 'S' row under products,
        // while the window lists both together.
        QCOMPARE(nomes(tabelaPrecos(TipoTabelaPrecos::Servicos).linhas, "descricao"), QStringList{"CONSERTO"});
        QCOMPARE(nomes(tabelaPrecos(TipoTabelaPrecos::Produtos).linhas, "descricao"), QStringList{"CABO"});
        TfrmRelacaoPrecos w;
        w.show();
        QCOMPARE(nomes(w.DBGrid1->modelo->tabela().linhas, "descricao"), (QStringList{"CABO", "CONSERTO"}));
        const reports::ReportDocument doc = w.relatorio().layout();
        // The price 80.5 prints as R$ 80,50.
        QVERIFY(doc.findText(1, QStringLiteral("R$ 80,50")));
        // The print time line must appear exactly once on the first page.
        QVERIFY(doc.texts(1).filter(QStringLiteral("Impresso em ")).size() == 1);
    }

    // The code is right-aligned and the description left-aligned: a long code
    // must not run into the description, on the rows nor in the headings.
    void precosCodigoAfastadoDaDescricao()
    {
        // A six-digit code is inserted directly, so the code column must fit its widest value.
        db::execute(QStringLiteral("INSERT INTO cadprod (codprod, descricao, revenda, punit) VALUES (987654, 'CABO', 'S', 10)"));
        TfrmRelacaoPrecos w;
        w.show();
        const reports::ReportDocument doc = w.relatorio().layout();
        const std::pair<const char*, const char*> pares[] = {{"987654", "CABO"}, {"Código", "Descrição"}};
        for (const auto& [codigo, descricao] : pares) {
            const reports::PlacedElement* c = doc.findText(1, QString::fromUtf8(codigo));
            const reports::PlacedElement* d = doc.findText(1, QString::fromUtf8(descricao));
            QVERIFY(c && d);
            QVERIFY(c->align & Qt::AlignRight);
            // At least 3 mm must separate the right edge of the code from the left edge of the
            // description.
            QVERIFY2(d->rect.left() - c->rect.right() >= 3.0,
                     qPrintable(QStringLiteral("%1 ends at %2 mm, %3 starts at %4 mm")
                                    .arg(codigo).arg(c->rect.right()).arg(descricao).arg(d->rect.left())));
        }
    }
};

QTEST_MAIN(TestRelatoriosClientes)
#include "test_relatoriosclientes.moc"
