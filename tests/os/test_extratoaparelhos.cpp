/*
 * Tests the device extract. extratoAparelho finds orders by serial number, ignoring spaces stored
 * in the serial, and it caps its list with a flag. TfrmExtratoAparelhos runs that search through
 * db::BackgroundSearch after a pause in typing, keeping only the newest text's rows. The window
 * takes its first text from the clipboard, colours delivered orders, copies the selected rows and
 * builds a report. The database and the clipboard are cleared before every test.
 */
#include "os/extratos.h"
#include "os/janelas.h"
#include "os/tfrmextratoaparelhos.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/backgroundsearch.h"
#include "db/sql.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace os;
using testsupport::coluna;
using testsupport::ScriptedDialogs;

class TestExtratoAparelhos : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("extratoaparelhos"));
        os::registraJanelas();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        // The window reads the clipboard when it opens, so clearing it keeps earlier text from
        // becoming the first search.
        QApplication::clipboard()->clear();
    }

    // typing never waits for the server, and the rows shown at the end are the
    // last text's, whatever older searches were still on their way
    void digitacaoMostraOUltimoTexto()
    {
        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('ANA')"));
        const int marca = int(db::insert(QStringLiteral("INSERT INTO cadmarcas (marca) VALUES ('LG')")));
        const int tipo = int(db::insert(QStringLiteral("INSERT INTO cadaparelho (aparelho) VALUES ('TV')")));
        QMap<QString, qlonglong> ordens;
        // "AB C1" holds a space, which the search must ignore when matching the typed "ABC".
        for (const char* serie : {"AB C1", "ABD2", "XY9"})
            ordens[QString::fromLatin1(serie)] = db::insert(
                QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, dtpedido, numeroserie, codmarca, cadaparelho) "
                               "VALUES (?, 'S', 'A', CURRENT_DATE, ?, ?, ?)"),
                {cli, QString::fromLatin1(serie), marca, tipo});

        TfrmExtratoAparelhos w;
        w.show();
        // With an empty box the window lists all three orders.
        QCOMPARE(coluna(w.DBGrid1, 1).size(), 3);
        QTest::keyClicks(w.Edit1, QStringLiteral("ABD"));
        // the keys were taken at once; the rows follow after a pause in typing
        QVERIFY(w.buscando());
        // Straight after typing, a search is pending but the grid still holds the old three rows.
        QCOMPARE(coluna(w.DBGrid1, 1).size(), 3);
        // Waiting past the pause lets the "ABD" search start. The text then changes to "ABC" while
        // that search may still be running.
        QTest::qWait(db::BackgroundSearch::kPauseMs + 20);
        QTest::keyClick(w.Edit1, Qt::Key_Backspace);
        QTest::keyClicks(w.Edit1, QStringLiteral("C"));
        // QTRY_COMPARE polls until the grid holds the rows for "ABC": only "AB C1", because its
        // stored space is ignored.
        QTRY_COMPARE(coluna(w.DBGrid1, 1), QStringList{QString::number(ordens.value(QStringLiteral("AB C1")))});
        QTest::qWait(2 * db::BackgroundSearch::kPauseMs);
        // Twice the pause later, no older result for "ABD" has replaced those rows.
        QCOMPARE(coluna(w.DBGrid1, 1), QStringList{QString::number(ordens.value(QStringLiteral("AB C1")))});
        QCOMPARE(w.lblAparelho->text(), QStringLiteral("TV"));
    }

    void extratoDoAparelho()
    {
        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('JOAO')"));
        const int marca = int(db::insert(QStringLiteral("INSERT INTO cadmarcas (marca) VALUES ('SONY')")));
        // a device kind whose warranty supplier is not registered
        const int semFornecedor = int(db::insert(QStringLiteral("INSERT INTO cadaparelho (aparelho, codfornec) VALUES ('TV', 0)")));
        // recent dates: a delivery older than 90 days takes another colour
        const QDate hoje = QDate::currentDate();
        // Each order opened 12 days ago with a forecast 4 days ago. A null fatura leaves it
        // unbilled.
        auto os = [&](const QString& serie, const QString& status, const QVariant& fatura) {
            return db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, osgarantia, dtpedido, dtprevisao, "
                                             "dtfatura, numeroserie, modelo, codmarca, cadaparelho, defeito) "
                                             "VALUES (?, 'S', ?, 'N', ?, ?, ?, ?, 'KDL', ?, ?, 'NÃO LIGA')"),
                              {cli, status, hoje.addDays(-12), hoje.addDays(-4), fatura, serie, marca, semFornecedor});
        };
        const qlonglong entregue = os(QStringLiteral("ABC 123"), QStringLiteral("F"), hoje.addDays(-2));
        const qlonglong aberta = os(QStringLiteral("ABC123"), QStringLiteral("A"), QVariant(QMetaType(QMetaType::QDate)));
        os(QStringLiteral("XYZ 9"), QStringLiteral("A"), QVariant(QMetaType(QMetaType::QDate)));

        // stored spaces are ignored, typed ones are not
        struct Caso { QString digitado; int achados; };
        // "ABC123" and "ABC1" match both the stored "ABC 123" and "ABC123". The typed "ABC 123"
        // keeps its space and matches nothing, while "XYZ9" finds "XYZ 9".
        for (const Caso& c : {Caso{QStringLiteral("ABC123"), 2}, Caso{QStringLiteral("ABC 123"), 0},
                              Caso{QStringLiteral("ABC1"), 2}, Caso{QStringLiteral("XYZ9"), 1}, Caso{QStringLiteral("Q"), 0}})
            QCOMPARE(extratoAparelho(c.digitado).size(), c.achados);

        QApplication::clipboard()->setText(QStringLiteral("ABC123"));
        QVERIFY(shell::WindowRegistry::instance().tem(QStringLiteral("RelExtAaparelho")));
        TfrmExtratoAparelhos w;
        w.show();
        // The text on the clipboard became the first search.
        QCOMPARE(w.Edit1->text(), QStringLiteral("ABC123"));
        // The delivered order comes first, then the open one.
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{QString::number(entregue), QString::number(aberta)}));
        // billed 10 days after arrival and 2 after the forecast; unbilled: 0 and 0
        QCOMPARE(coluna(w.DBGrid1, 7), (QStringList{QStringLiteral("10"), QStringLiteral("0")}));
        // The delivered order was billed 2 days after its forecast, since -2 - (-4) = 2.
        QCOMPARE(coluna(w.DBGrid1, 8), (QStringList{QStringLiteral("2"), QStringLiteral("0")}));
        QCOMPARE(w.lblMarca->text(), QStringLiteral("SONY"));
        // the delivered row is blue with white text even while selected
        auto* m = static_cast<QStandardItemModel*>(w.DBGrid1->model());
        QCOMPARE(m->item(0, 0)->background().color(), QColor(0, 0, 255));
        QCOMPARE(m->item(0, 0)->foreground().color(), QColor(Qt::white));
        w.DBGrid1->setCurrentIndex(m->index(0, 0));
        QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {},
                          w.DBGrid1->visualRect(m->index(0, 1)).center());
        // Clicking a row fills the status label for that order.
        QCOMPARE(w.lblSituacao->text(), QStringLiteral("Esta 'OS' já está entregue ao cliente."));

        // copying takes every selected row
        w.DBGrid1->selectAll();
        QTest::keyClick(w.DBGrid1, Qt::Key_C, Qt::ControlModifier);
        const QStringList copiadas = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(copiadas.size(), 2);
        // Each row is copied as one line of tab-separated cells, starting with the serial and the
        // order number.
        QVERIFY(copiadas[1].startsWith(QStringLiteral("ABC123\t%1\t").arg(aberta)));

        // The report header shows the first row's serial as stored, with its space, along with its
        // brand, model, device and fault.
        const reports::ReportDocument doc = w.relatorio().layout();
        const QStringList t = doc.texts(1);
        for (const QString& e : {QStringLiteral("Relatório de Extrato de Aparelho"), QStringLiteral("Detalhes do Aparelho:"),
                                 QStringLiteral("Nº de Série: ABC 123"), QStringLiteral("Marca: SONY"),
                                 QStringLiteral("Modelo: KDL"), QStringLiteral("Aparelho: TV"), QStringLiteral("NÃO LIGA"),
                                 hoje.addDays(-2).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Página 1 de 1")})
            QVERIFY2(t.contains(e), qPrintable(e));
        // The report has one detail band per listed order.
        QCOMPARE(doc.bandsNamed(QStringLiteral("detail")).size(), 2);
    }

    // The OS window keeps the brand as typed and no device codes: such orders are
    // found by their serial with the brand typed, next to older ones that have codes.
    void osDaJanelaDeOS()
    {
        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('RITA')"));
        const int marca = int(db::insert(QStringLiteral("INSERT INTO cadmarcas (marca) VALUES ('SONY')")));
        const int tipo = int(db::insert(QStringLiteral("INSERT INTO cadaparelho (aparelho) VALUES ('TV')")));
        const qlonglong antiga = db::insert(
            QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, dtpedido, numeroserie, modelo, codmarca, cadaparelho) "
                           "VALUES (?, 'S', 'F', CURRENT_DATE - INTERVAL 9 DAY, 'XB 100', 'KDL', ?, ?)"),
            {cli, marca, tipo});
        // This order has only a typed brand and model, with no codmarca or cadaparelho.
        const qlonglong nova = db::insert(
            QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, dtpedido, numeroserie, modelo, Marca) "
                           "VALUES (?, 'S', 'A', CURRENT_DATE, 'XB100', 'TV 32', 'PHILCO')"),
            {cli});
        TfrmExtratoAparelhos w;
        w.show();
        w.Edit1->setText(QStringLiteral("XB100"));
        // Edit1Change is called directly and fills the grid at once, without waiting for the
        // typing pause.
        w.Edit1Change();
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{QString::number(antiga), QString::number(nova)}));
        // For the older order, the brand comes from the code in cadmarcas.
        QCOMPARE(w.linhas().at(0).value(QStringLiteral("marca")).toString(), QStringLiteral("SONY"));
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
        QCOMPARE(w.lblMarca->text(), QStringLiteral("PHILCO"));
        QCOMPARE(w.lblModelo->text(), QStringLiteral("TV 32"));
        // The new order has no device code, so no device name is shown.
        QCOMPARE(w.lblAparelho->text(), QString());
        QVERIFY(w.lblMais->isHidden());
    }

    // A list cut at its limit says so and how to narrow it.
    void listaCortadaAvisa()
    {
        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('LOJA')"));
        // MariaDB's seq_1_to_N table inserts kLimiteAparelho + 1 orders with serials AA1, AA2 and
        // so on.
        db::exec(QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, dtpedido, numeroserie, Marca) "
                                "SELECT %1, 'S', 'A', CURRENT_DATE, CONCAT('AA', seq), 'LG' FROM seq_1_to_%2")
                     .arg(cli)
                     .arg(kLimiteAparelho + 1));
        bool cortada = false;
        // With a limit of 2 the list is cut to two rows and cortada is set.
        QCOMPARE(extratoAparelho(QStringLiteral("AA"), 2, &cortada).size(), 2);
        QVERIFY(cortada);
        QCOMPARE(extratoAparelho(QStringLiteral("AA1"), kLimiteAparelho, &cortada).size(), 111); // 1, 10-19, 100-199
        QVERIFY(!cortada);
        TfrmExtratoAparelhos w;
        w.show();
        w.Edit1->setText(QStringLiteral("AA"));
        w.Edit1Change();
        // The window caps its list at kLimiteAparelho and asks the user to type more of the
        // serial.
        QCOMPARE(w.linhas().size(), kLimiteAparelho);
        QVERIFY(w.lblMais->isVisible());
        QVERIFY(w.lblMais->text().contains(QStringLiteral("Digite mais do número de série")));
        w.Edit1->setText(QStringLiteral("AA2"));
        w.Edit1Change();
        // "AA2" matches fewer rows than the limit, so the warning goes away.
        QVERIFY(w.lblMais->isHidden());
    }
};

// TestExtratoAparelhos is declared with Q_OBJECT in this .cpp, so its generated moc file is
// included here.
QTEST_MAIN(TestExtratoAparelhos)
#include "test_extratoaparelhos.moc"
