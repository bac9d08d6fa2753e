/*
 * Tests two order searches and the functions behind them. TfrmBuscaOS filters orders by client
 * name, CPF or CNPJ, and buscaOS caps its list with a flag for rows left out. TfrmProcuraOS lists
 * approved orders and can hand the chosen number to a caller's field. The helpers cliente and
 * pedido insert rows into a test database, which init resets before every test. The grid text is
 * read through coluna, so each check covers the displayed formatting as well as the rows.
 */
#include "os/buscaos.h"
#include "os/janelas.h"
#include "os/tfrmbuscaos.h"
#include "os/tfrmprocuraos.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/janelas.h"

#include "db/sql.h"
#include "shell/windowregistry.h"
#include "stock/tfrmconsultaprodutos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using testsupport::quandoAbrir;

using namespace os;

namespace {

// Reads the display text of column c for every row the grid's model holds. Dates and amounts come
// back as shown, and an empty model gives an empty list.
QStringList coluna(QTableView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// Inserts a client with an optional CPF and CNPJ and returns the key that db::insert reports. The
// tests use that key to find the client's orders in the grids.
qlonglong cliente(const QString& nome, const QString& cpf = {}, const QString& cnpj = {})
{
    return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, cpf, cnpj) VALUES (?, ?, ?)"),
                      {nome, cpf, cnpj});
}

// Inserts an order of tipoos 'S' for client codcli, with status "A" and value "10.00" unless
// given, and returns its number.
qlonglong pedido(qlonglong codcli, const QString& data, const QString& status = QStringLiteral("A"),
                 const QString& valor = QStringLiteral("10.00"))
{
    return db::insert(QStringLiteral("INSERT INTO pedido (tipoos, status, codcli, dtpedido, vlliquido)"
                                     " VALUES ('S', ?, ?, ?, ?)"),
                      {status, codcli, data, valor});
}

// Runs acao on the modal window of type T once it is up; closes it if acao left it open.
} // namespace

class TestBuscaOS : public QObject {
    Q_OBJECT

private slots:
    // The database is created once per run under this name, and cleanupTestCase removes it.
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("buscaos")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        // Every test starts from empty tables, so keys and row counts never depend on the order
        // the tests run in.
        testsupport::resetDatabase();
        testsupport::ScriptedDialogs::install();
    }

    // By name: every order of the clients whose name starts with the text, by
    // client name and then date; a quote in the text is just a character.
    void buscaOSPorNome()
    {
        // Both SILVA clients have names that start with the text typed later. D'AVILA SILVA only
        // contains it, and its name also holds a quote.
        const qlonglong b = cliente(QStringLiteral("SILVA BRUNO"), QStringLiteral("123.456.789-09"));
        const qlonglong a = cliente(QStringLiteral("SILVA ANA"));
        const qlonglong o = cliente(QStringLiteral("D'AVILA SILVA"));
        // This order has status F and a non-round value, so the checks below show that closed
        // orders are listed and how money is formatted.
        const qlonglong p1 = pedido(b, QStringLiteral("2025-02-01"), QStringLiteral("F"), QStringLiteral("1234.5"));
        const qlonglong p2 = pedido(a, QStringLiteral("2025-03-01"));
        const qlonglong p3 = pedido(a, QStringLiteral("2025-01-01"));
        const qlonglong p4 = pedido(o, QStringLiteral("2025-01-05"));

        TfrmBuscaOS w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Before any filter is chosen, the grid lists all four orders and the text box stays
        // disabled.
        QCOMPARE(coluna(w.DBGrid1, 0).size(), 4); // every order on opening
        QVERIFY(!w.edt->isEnabled());
        QCOMPARE(w.Label1->text(), QStringLiteral("Selecione um dos filtros ao lado"));

        QTest::mouseClick(w.rbNome, Qt::LeftButton);
        QVERIFY(w.edt->isEnabled());
        QCOMPARE(w.Label1->text(), QStringLiteral("Digite o Nome do Cliente:"));
        QTest::keyClicks(w.edt, QStringLiteral("silva"));
        // The box turns typed text to upper case, so "silva" is searched as "SILVA".
        QCOMPARE(w.edt->text(), QStringLiteral("SILVA"));
        // The list is sorted by client name, then by date. SILVA ANA's orders come first (p3 on
        // 01/01, then p2 on 01/03), then SILVA BRUNO's p1. D'AVILA SILVA is left out because the
        // match is on the start of the name.
        QCOMPARE(coluna(w.DBGrid1, 0), (QStringList{QString::number(p3), QString::number(p2), QString::number(p1)}));
        QCOMPARE(coluna(w.DBGrid1, 2), (QStringList{"01/01/2025", "01/03/2025", "01/02/2025"}));
        // Column 4 holds the value, so 1234.5 is shown as "1.234,50", with a dot for thousands and
        // a comma for decimals.
        QCOMPARE(coluna(w.DBGrid1, 4).last(), QStringLiteral("1.234,50"));

        w.edt->clear();
        // The quote is matched as a literal character, so only D'AVILA SILVA's order is found.
        QTest::keyClicks(w.edt, QStringLiteral("D'A"));
        QCOMPARE(coluna(w.DBGrid1, 0), QStringList{QString::number(p4)});
        QTest::keyClicks(w.edt, QStringLiteral("X"));
        QCOMPARE(coluna(w.DBGrid1, 0), QStringList());
        // Searching only reads, so the table still holds the four orders.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedido")).toInt(), 4);
    }

    // A list cut at its limit says so and how to narrow it; one that is whole says nothing.
    void limiteDaListaAvisa()
    {
        const qlonglong muitos = cliente(QStringLiteral("MUITAS OS"));
        const qlonglong outro = cliente(QStringLiteral("OUTRO"));
        // A recursive CTE counts 1 to kLimiteBuscaOS and inserts one order per number for MUITAS
        // OS. With OUTRO's order added below, the table holds one row more than the limit.
        db::exec(QStringLiteral("INSERT INTO pedido (tipoos, status, codcli, dtpedido, vlliquido)"
                                " SELECT 'S', 'A', ?, '2025-01-01', 1 FROM (WITH RECURSIVE n(i) AS"
                                " (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n) AS t"),
                 {muitos, kLimiteBuscaOS});
        pedido(outro, QStringLiteral("2025-01-02"));
        bool mais = false;
        // An empty name matches every client, so limit + 1 rows qualify. The list is cut at the
        // limit and mais is set.
        QCOMPARE(buscaOS(FiltroBuscaOS::Nome, QString(), &mais).size(), kLimiteBuscaOS);
        QVERIFY(mais);
        // Here exactly the limit qualifies, so mais stays false. The flag is raised only when rows
        // are really left out.
        QCOMPARE(buscaOS(FiltroBuscaOS::Nome, QStringLiteral("MUITAS"), &mais).size(), kLimiteBuscaOS);
        QVERIFY(!mais);  // exactly the limit: nothing left out

        TfrmBuscaOS w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window opens with the unfiltered list, so it shows the same cut list and the warning
        // label.
        QCOMPARE(w.DBGrid1->model()->rowCount(), kLimiteBuscaOS);
        QVERIFY(w.lblMais->isVisible());
        QVERIFY(w.lblMais->text().contains(QStringLiteral("há mais")));
        QVERIFY(w.lblMais->text().contains(QStringLiteral("restringir")));
        QTest::mouseClick(w.rbNome, Qt::LeftButton);
        QTest::keyClicks(w.edt, QStringLiteral("OUT"));
        // Column 1 holds the client code, so this shows that only OUTRO's order is left.
        QCOMPARE(coluna(w.DBGrid1, 1), QStringList{QString::number(outro)});
        // Once the list is whole again, the warning is hidden.
        QVERIFY(!w.lblMais->isVisible());
    }

    // CPF: choosing it empties the box and sets the mask; the typed prefix keeps its punctuation.
    void buscaOSPorCpfECnpj()
    {
        const qlonglong a = cliente(QStringLiteral("ANA"), QStringLiteral("123.456.789-09"));
        const qlonglong b = cliente(QStringLiteral("BETO"), QStringLiteral("123.999.000-01"));
        const qlonglong e = cliente(QStringLiteral("EMPRESA X"), QString(), QStringLiteral("11.222.333/0001-81"));
        const qlonglong pa = pedido(a, QStringLiteral("2025-01-01"));
        const qlonglong pb = pedido(b, QStringLiteral("2025-01-02"));
        const qlonglong pe = pedido(e, QStringLiteral("2025-01-03"));

        TfrmBuscaOS w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.rbNome, Qt::LeftButton);
        // "AN" is typed under the name filter first, so the next step can show that switching
        // filters discards it.
        QTest::keyClicks(w.edt, QStringLiteral("AN"));
        QTest::mouseClick(w.rbCpf, Qt::LeftButton);
        // Only the mask's literal characters are left, which shows that the earlier text was
        // cleared.
        QCOMPARE(w.edt->text(), QStringLiteral("..-"));
        QCOMPARE(w.edt->inputMask(), QStringLiteral("999.999.999-99;_"));
        QCOMPARE(w.Label1->text(), QStringLiteral("Digite o CPF do Cliente:"));
        // The box is 132 wide for a CPF and goes back to 320 for a name.
        QCOMPARE(w.edt->width(), 132);
        // The cursor is moved to the first mask position so the digits fill the mask from the
        // left.
        w.edt->setCursorPosition(0);
        QTest::keyClicks(w.edt, QStringLiteral("123"));
        // The prefix "123." matches both CPFs, which are listed in date order (pa, then pb).
        QCOMPARE(coluna(w.DBGrid1, 0), (QStringList{QString::number(pa), QString::number(pb)}));
        QTest::keyClicks(w.edt, QStringLiteral("45"));
        // With "123.45" only ANA's CPF 123.456.789-09 still matches.
        QCOMPARE(coluna(w.DBGrid1, 0), QStringList{QString::number(pa)});

        QTest::mouseClick(w.rbCnpj, Qt::LeftButton);
        QCOMPARE(w.Label1->text(), QStringLiteral("Digite o CNPJ do Cliente:"));
        w.edt->setCursorPosition(0);
        // The digits become "11.222" in the CNPJ mask, which matches EMPRESA X.
        QTest::keyClicks(w.edt, QStringLiteral("11222"));
        QCOMPARE(coluna(w.DBGrid1, 0), QStringList{QString::number(pe)});
        QTest::mouseClick(w.rbNome, Qt::LeftButton);
        // Going back to the name filter removes the mask and restores the wide box.
        QCOMPARE(w.edt->inputMask(), QString());
        QCOMPARE(w.edt->width(), 320);
    }

    void buscaOSRegistrada()
    {
        // This registers the search windows by name, so cria can build "OpBuscaOS" with no parent.
        // The unique_ptr owns each dialog it returns.
        os::registraJanelasBusca();
        std::unique_ptr<QDialog> w(shell::WindowRegistry::instance().cria(QStringLiteral("OpBuscaOS"), nullptr));
        QVERIFY(qobject_cast<TfrmBuscaOS*>(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Busca \"OS\""));
        // F7 of the main window and of the OS window
        std::unique_ptr<QDialog> c(shell::WindowRegistry::instance().cria(QStringLiteral("ConsultaProdutos"), nullptr));
        QVERIFY(qobject_cast<stock::TfrmConsultaProdutos*>(c.get()));
    }

    // Only approved orders; the text matches inside the name or exactly the number.
    void procuraOS()
    {
        // "LOJA 1234 LTDA" has a number in its name, and JOANA D'ARC has a quote, for the number
        // and quote cases below.
        const qlonglong ana = cliente(QStringLiteral("ANA MARIA"));
        const qlonglong num = cliente(QStringLiteral("LOJA 1234 LTDA"));
        const qlonglong quote = cliente(QStringLiteral("JOANA D'ARC"));
        const qlonglong p1 = pedido(ana, QStringLiteral("2025-01-01"));
        const qlonglong p2 = pedido(num, QStringLiteral("2025-01-02"));
        // This order has status F, so it must never appear in TfrmProcuraOS.
        pedido(ana, QStringLiteral("2025-01-03"), QStringLiteral("F"));
        const qlonglong p4 = pedido(quote, QStringLiteral("2025-01-04"));
        // Moving the auto-increment to 1234 makes the next order's number 1234. That lets the text
        // "1234" match both a client name and an order number.
        db::execute(QStringLiteral("ALTER TABLE pedido AUTO_INCREMENT = 1234"));
        const qlonglong p1234 = pedido(ana, QStringLiteral("2025-01-05"));
        QCOMPARE(p1234, 1234);

        // The window is never shown, because its grid is filled as soon as it is built.
        TfrmProcuraOS w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Procura de OS"));
        // This is every order except the one with status F.
        const QStringList todas{QString::number(p1), QString::number(p2), QString::number(p4), QStringLiteral("1234")};
        QCOMPARE(coluna(w.DBGrid1, 0), todas);
        QTest::keyClicks(w.edtbusca, QStringLiteral("1234"));
        // p2 matches because "1234" appears inside its client's name, and the order numbered 1234
        // matches by its own number.
        QCOMPARE(coluna(w.DBGrid1, 0), (QStringList{QString::number(p2), QStringLiteral("1234")}));
        w.edtbusca->clear();
        QCOMPARE(coluna(w.DBGrid1, 0), todas);
        QTest::keyClicks(w.edtbusca, QStringLiteral("maria"));
        // The search ignores case and matches inside the name, so "maria" finds ANA MARIA's two
        // approved orders.
        QCOMPARE(coluna(w.DBGrid1, 0), (QStringList{QString::number(p1), QStringLiteral("1234")}));
        w.edtbusca->clear();
        QTest::keyClicks(w.edtbusca, QStringLiteral("D'A"));
        QCOMPARE(coluna(w.DBGrid1, 0), QStringList{QString::number(p4)});
        // Column 3 shows the date as dd/MM/yyyy.
        QCOMPARE(coluna(w.DBGrid1, 3), QStringList{QStringLiteral("04/01/2025")});
        w.edtbusca->clear();
        QTest::keyClicks(w.edtbusca, QStringLiteral("ZZZ"));
        QCOMPARE(w.DBGrid1->model()->rowCount(), 0);
    }

    // A double click (or Enter) hands the number to the caller's field; Esc hands nothing.
    void procuraOSDevolveONumero()
    {
        const qlonglong c = cliente(QStringLiteral("ANA"));
        pedido(c, QStringLiteral("2025-01-01"));
        const qlonglong p2 = pedido(c, QStringLiteral("2025-01-02"));

        QLineEdit campo;
        // The lambda runs while abrePara has the search window open. It works the window as a user
        // would.
        quandoAbrir<TfrmProcuraOS>([](TfrmProcuraOS* w) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // Filtering to nothing and then clearing the box refills the grid, so row 1 is picked
            // from the full list again.
            QTest::keyClicks(w->edtbusca, QStringLiteral("ZZ"));
            w->edtbusca->clear();
            // Row 1 is the later order, p2.
            const QModelIndex segunda = w->DBGrid1->model()->index(1, 2);
            w->DBGrid1->setCurrentIndex(segunda);
            const QPoint ponto = w->DBGrid1->visualRect(segunda).center();
            // an item view opens a row only on a double click that follows a press on it
            QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
            QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
        });
        // abrePara returns true once a row was picked, and writes that order's number into campo.
        QVERIFY(TfrmProcuraOS::abrePara(&campo, nullptr));
        QCOMPARE(campo.text(), QString::number(p2));

        QLineEdit outro;
        bool fechou = false;
        quandoAbrir<TfrmProcuraOS>([&fechou](TfrmProcuraOS* w) {
            // fechou is read inside the lambda, while the window still exists, to see that Esc hid
            // it.
            QTest::keyClick(w->edtbusca, Qt::Key_Escape);
            fechou = !w->isVisible();
        });
        // Leaving with Esc makes abrePara return false and leaves the caller's field untouched.
        QVERIFY(!TfrmProcuraOS::abrePara(&outro, nullptr));
        QVERIFY(fechou);
        QCOMPARE(outro.text(), QString());
    }
};

// TestBuscaOS is declared with Q_OBJECT in this .cpp, so the generated moc file must be included
// here.
QTEST_MAIN(TestBuscaOS)
#include "test_buscaos.moc"
