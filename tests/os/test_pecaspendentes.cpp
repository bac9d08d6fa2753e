/*
 * Qt tests for the pending-parts control window, the list functions behind it (pecasAnaliticas,
 * pendenciasTecnico) and the technician pending list with its printed report. Before each test,
 * init() wipes the database and installs a fresh ScriptedDialogs. Queued inputs then answer the
 * date prompts in order, and last()/lastText() expose the latest message. The helpers loja() and
 * ordem() seed a customer, a supplier, two products and one-item orders. lista() brings a grid's
 * tab forward, waits until the window stops searching, and reads one column, so every list check
 * goes through it.
 */
#include "os/janelas.h"
#include "os/pecaspendentes.h"
#include "os/tfrmcontrolepecaspendentes.h"
#include "os/tfrmrelpendencias.h"
#include "reports/outputoptions.h"
#include "reports/pagepreview.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace os;
using testsupport::coluna;
using testsupport::quandoAbrir;
using testsupport::ScriptedDialogs;

namespace {

// Holds the ids of the rows seeded by loja(), so orders and items can point at them.
struct Loja {
    qlonglong cliente = 0;
    int fornecedor = 0;
    int tela = 0, placa = 0;
};

// Both products belong to the same supplier. Ids are narrowed to int except the customer's, which
// stays qlonglong as db::insert returns it.
Loja loja()
{
    Loja l;
    l.cliente = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('CARLOS')"));
    l.fornecedor = int(db::insert(QStringLiteral("INSERT INTO cadfornec (fantasia) VALUES ('SEMP')")));
    l.tela = int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, codfabricante, codfornec) VALUES ('TELA LCD', 'T-1', ?)"),
                            {l.fornecedor}));
    l.placa = int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, codfabricante, codfornec) VALUES ('PLACA', 'P-1', ?)"),
                             {l.fornecedor}));
    return l;
}

// Every order starts with status 'P' and protocol 77, and gets exactly one item. The quantity is
// passed as text and defaults to "1".
qlonglong ordem(const Loja& l, const QString& tipoos, const QString& garantia, const QDate& dtpedido, int codprod,
                const QString& qt = QStringLiteral("1"))
{
    // The protocol date is always one day after the order date, e.g. an order of 10/03/2026 gets
    // protocol date 11/03/2026.
    const qlonglong n = db::insert(
        QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, osgarantia, dtpedido, protocologarantia, "
                       "dtprotocologarantia) VALUES (?, ?, 'P', ?, ?, 77, ?)"),
        {l.cliente, tipoos, garantia, dtpedido, dtpedido.addDays(1)});
    db::insert(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt) VALUES (?, ?, ?)"), {n, codprod, qt});
    return n;
}

// Shows the grid's list (a hidden list is read when it is shown) and gives one column.
QStringList lista(TfrmControlePecasPendentes& w, QTableView* g, int c)
{
    // The two attended grids live on tabAtendidas and the rest on tabPendentes. Within a tab, the
    // summed grid is index 1 and the per-order grid is index 0.
    const bool atendidas = g == w.grdAtendAnalitica || g == w.grdAtendSintetica;
    QTabWidget* sub = atendidas ? w.tabAtendidas : w.tabPendentes;
    w.PageControl1->setCurrentWidget(sub);
    sub->setCurrentIndex(g == w.grdPendSintetica || g == w.grdAtendSintetica ? 1 : 0);
    // A search that does not finish within 10 s yields a placeholder row instead of a column, so
    // the caller's comparison fails rather than hanging.
    if (!QTest::qWaitFor([&w] { return !w.buscando(); }, 10000))
        return {QStringLiteral("(sem resposta)")};
    return coluna(g, c);
}

} // namespace

// dialogs is replaced in init() before each test, so inputs queued by one test never reach
// another.
class TestPecasPendentes : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    // The named database is created once for the whole run. Registering the windows is what makes
    // "OpPecasPendentes" known to the registry, as checked below.
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("pecaspendentes"));
        os::registraJanelas();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    // Resetting before each test means every test counts its rows from an empty set.
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // pending until the arrival is recorded, then attended; sales orders and
    // out-of-warranty orders never count
    void pendentesEAtendidas()
    {
        // Order a asks for two screens on 10/03 and order b for one board on 11/03. The order with
        // tipoos 'N' and the private order with status 'A' are the two that must stay out of every
        // list.
        const Loja l = loja();
        const QDate d(2026, 3, 10);
        const qlonglong a = ordem(l, QStringLiteral("S"), QStringLiteral("S"), d, l.tela, QStringLiteral("2"));
        const qlonglong b = ordem(l, QStringLiteral("S"), QStringLiteral("S"), d.addDays(1), l.placa);
        ordem(l, QStringLiteral("N"), QStringLiteral("S"), d, l.tela);
        // a private order no longer waiting for its part
        const qlonglong particular = ordem(l, QStringLiteral("S"), QStringLiteral("N"), d, l.tela);
        db::execute(QStringLiteral("UPDATE pedido SET status='A' WHERE numped=?"), {particular});
        QVERIFY(shell::WindowRegistry::instance().tem(QStringLiteral("OpPecasPendentes")));

        TfrmControlePecasPendentes w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Controle de Peças Pendentes"));
        // the newest orders first
        QCOMPARE(lista(w, w.grdPendAnalitica, 4), (QStringList{QString::number(b), QString::number(a)}));
        QVERIFY(lista(w, w.grdAtendAnalitica, 4).isEmpty());
        QCOMPARE(lista(w, w.grdPendSintetica, 1), (QStringList{QStringLiteral("PLACA"), QStringLiteral("TELA LCD")}));
        // Showing the per-order list again makes the label describe its current row, which is b,
        // the first row.
        lista(w, w.grdPendAnalitica, 4);
        QVERIFY(w.lblPendAtual->text().contains(QStringLiteral("Nº \"OS\": %1").arg(b)));
        QVERIFY(w.lblMais->isHidden());

        // the arrival of the selected order, dated as typed
        w.grdPendAnalitica->setCurrentIndex(w.grdPendAnalitica->model()->index(1, 0));
        QVERIFY(w.btnChegada->isEnabled());
        // The queued text answers the arrival-date prompt opened by the click.
        dialogs->inputs << QStringLiteral("15/03/2026");
        w.btnChegada->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Registrar chegada da peça"));
        QCOMPARE(lista(w, w.grdPendAnalitica, 4), QStringList{QString::number(b)});
        QCOMPARE(lista(w, w.grdAtendAnalitica, 4), QStringList{QString::number(a)});
        // The summed attended list shows the quantity 2 taken from order a's item.
        QCOMPARE(lista(w, w.grdAtendSintetica, 2), QStringList{QStringLiteral("2")});
        QCOMPARE(db::scalar(QStringLiteral("SELECT dtchegadapecareal FROM pedido WHERE numped=?"), {a}).toDate(),
                 QDate(2026, 3, 15));
        QVERIFY(db::scalar(QStringLiteral("SELECT AlteracoesOS FROM pedido WHERE numped=?"), {a})
                    .toString()
                    .contains(QStringLiteral("para \"Peça Chegou\" em 15/03/2026.")));

        // an impossible date writes nothing
        QCOMPARE(lista(w, w.grdPendAnalitica, 4), QStringList{QString::number(b)});
        dialogs->inputs << QStringLiteral("31/02/2026");
        w.btnChegada->click();
        // 31/02 does not exist, so the prompt is rejected and b stays pending with nothing
        // written.
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Data inválida")));
        QCOMPARE(lista(w, w.grdPendAnalitica, 4), QStringList{QString::number(b)});

        // filters: a text prefix in all four lists; dates inclusive
        w.rg->button(3)->click();
        // Typing alone starts a search, which is still running right after the keystrokes. "TELA"
        // matches a's product but not b's PLACA, so only the attended list keeps a row.
        QTest::keyClicks(w.edt, QStringLiteral("TELA"));
        QVERIFY(w.buscando());
        QVERIFY(lista(w, w.grdPendAnalitica, 4).isEmpty());
        QCOMPARE(lista(w, w.grdAtendAnalitica, 4), QStringList{QString::number(a)});
        w.rg->button(5)->click();
        // The date options leave the text box out of view.
        QVERIFY(!w.edt->isVisible() || w.edt->isHidden());
        // With 11/03 to 11/03, b (ordered 11/03) is listed and a (ordered 10/03) is not.
        w.d1->setText(QStringLiteral("11/03/2026"));
        w.d2->setText(QStringLiteral("11/03/2026"));
        w.btnProcurar->click();
        QCOMPARE(lista(w, w.grdPendAnalitica, 4), QStringList{QString::number(b)});
        QVERIFY(lista(w, w.grdAtendAnalitica, 4).isEmpty());
        // With option 6 and 11/03 to 12/03, a appears again: its protocol date 11/03 falls inside
        // the range, while its order date does not.
        w.rg->button(6)->click();
        w.d1->setText(QStringLiteral("11/03/2026"));
        w.d2->setText(QStringLiteral("12/03/2026"));
        w.btnProcurar->click();
        QCOMPARE(lista(w, w.grdPendAnalitica, 4), QStringList{QString::number(b)});
        QCOMPARE(lista(w, w.grdAtendAnalitica, 4), QStringList{QString::number(a)});
        w.d2->setText(QStringLiteral("99/99/2026"));
        // An invalid end date brings the error message, and the attended list keeps the result of
        // the previous search.
        w.btnProcurar->click();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Data inválida")));
        QCOMPARE(lista(w, w.grdAtendAnalitica, 4), QStringList{QString::number(a)});

        // a quote typed in a filter is only text
        QCOMPARE(pecasAnaliticas(false, {FiltroPecas::Cliente, QStringLiteral("X' OR '1'='1"), {}, {}}).size(), 0);
    }

    // two desks show the same pending part; both record its arrival: the first
    // writes, the second is told and changes nothing
    void duasEstacoes()
    {
        const Loja l = loja();
        const qlonglong n = ordem(l, QStringLiteral("S"), QStringLiteral("S"), QDate(2026, 3, 1), l.tela);
        TfrmControlePecasPendentes mesa1, mesa2;
        // Both windows load and select the same pending row before either writes, so the second
        // one works from a stale list.
        for (auto* w : {&mesa1, &mesa2})
            w->grdPendAnalitica->setCurrentIndex(w->grdPendAnalitica->model()->index(0, 0));
        dialogs->inputs << QStringLiteral("05/03/2026") << QStringLiteral("06/03/2026");
        // The first window takes 05/03 from the queue and the second takes 06/03.
        mesa1.btnChegadaClick();
        mesa2.btnChegadaClick();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("A chegada da peça desta \"OS\" já foi registrada")));
        // After the refusal the second window reloads: the order is gone from its pending list and
        // shown as attended.
        QVERIFY(lista(mesa2, mesa2.grdPendAnalitica, 4).isEmpty());
        QCOMPARE(lista(mesa2, mesa2.grdAtendAnalitica, 4), QStringList{QString::number(n)});
        // The stored date and the single history entry prove the second attempt wrote nothing.
        QCOMPARE(db::scalar(QStringLiteral("SELECT dtchegadapecareal FROM pedido WHERE numped=?"), {n}).toDate(),
                 QDate(2026, 3, 5));
        QCOMPARE(db::scalar(QStringLiteral("SELECT AlteracoesOS FROM pedido WHERE numped=?"), {n})
                     .toString()
                     .count(QStringLiteral("Peça Chegou")),
                 1);
    }

    // A private order put in "AGUARDANDO PEÇA" waits for its part like a warranty
    // one: it is listed, its arrival is recorded, and the technician's list shows
    // it as the OS window stores it (brand typed, no device codes).
    void particularAguardandoPeca()
    {
        const Loja l = loja();
        const int tec = int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES ('PAULO TECNICO')")));
        // osgarantia 'N' marks a private order. Status 'P' keeps it waiting for the part, and
        // dtprevisao is set to today so the technician query's range of yesterday to today
        // includes it.
        const qlonglong n = ordem(l, QStringLiteral("S"), QStringLiteral("N"), QDate::currentDate(), l.placa);
        db::execute(QStringLiteral("UPDATE pedido SET tecnico=?, Marca='PHILCO', modelo='TV 29', dtprevisao=CURRENT_DATE "
                                   "WHERE numped=?"),
                    {tec, n});
        TfrmControlePecasPendentes w;
        QCOMPARE(lista(w, w.grdPendAnalitica, 4), QStringList{QString::number(n)});
        QCOMPARE(lista(w, w.grdPendSintetica, 1), QStringList{QStringLiteral("PLACA")});
        // Shows the per-order list again after the summed one so its first row can be selected.
        lista(w, w.grdPendAnalitica, 4);
        w.grdPendAnalitica->setCurrentIndex(w.grdPendAnalitica->model()->index(0, 0));
        dialogs->inputs << QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        w.btnChegada->click();
        QVERIFY(lista(w, w.grdPendAnalitica, 4).isEmpty());
        QCOMPARE(lista(w, w.grdAtendAnalitica, 4), QStringList{QString::number(n)});

        const QList<QVariantMap> doTecnico = pendenciasTecnico(tec, TipoGarantia::Todos, QString(),
                                                                QDate::currentDate().addDays(-1), QDate::currentDate());
        QCOMPARE(doTecnico.size(), 1);
        QCOMPARE(doTecnico[0].value(QStringLiteral("numped")).toLongLong(), n);
        QCOMPARE(doTecnico[0].value(QStringLiteral("marca")).toString(), QStringLiteral("PHILCO"));
        // Status 'P' is reported as the label "AGUARDANDO PEÇA", and the brand comes from the
        // typed Marca field.
        QCOMPARE(doTecnico[0].value(QStringLiteral("status")).toString(), QStringLiteral("AGUARDANDO PEÇA"));
    }

    // A list cut at its limit keeps the newest orders and says that it was cut.
    void listaCortadaAvisa()
    {
        const Loja l = loja();
        const qlonglong velha = ordem(l, QStringLiteral("S"), QStringLiteral("S"), QDate(2026, 1, 1), l.tela);
        const qlonglong nova = ordem(l, QStringLiteral("S"), QStringLiteral("S"), QDate(2026, 2, 1), l.tela);
        bool cortada = false;
        // With a limit of 1, the February order nova is kept over the January one and the cut flag
        // is raised. With a limit of 2, both fit exactly and the flag is cleared.
        const QList<QVariantMap> uma = pecasAnaliticas(false, {}, 1, &cortada);
        QVERIFY(cortada);
        QCOMPARE(uma.value(0).value(QStringLiteral("numped")).toLongLong(), nova);
        QCOMPARE(pecasAnaliticas(false, {}, 2, &cortada).size(), 2);
        QVERIFY(!cortada);
        // Adds kLimitePecas more items to the old order through a 1..kLimitePecas sequence table,
        // so the per-order pending list exceeds the limit.
        db::exec(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt) SELECT %1, %2, 1 FROM seq_1_to_%3")
                     .arg(velha)
                     .arg(l.placa)
                     .arg(kLimitePecas));
        TfrmControlePecasPendentes w;
        // The window must be shown for isVisible() on the label to be meaningful.
        w.show();
        lista(w, w.grdPendAnalitica, 4);
        QVERIFY(w.lblMais->isVisible());
        QVERIFY(w.lblMais->text().startsWith(QStringLiteral("Mostrando só as primeiras 2.000 linhas")));
        // the summed list has two rows: nothing cut there
        lista(w, w.grdPendSintetica, 1);
        QVERIFY(!w.lblMais->isVisible());
    }

    void listaDoTecnico()
    {
        const Loja l = loja();
        const int tec = int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES ('PAULO TECNICO')")));
        db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES ('PEDRO SEM OS')"));
        const int marca = int(db::insert(QStringLiteral("INSERT INTO cadmarcas (marca) VALUES ('LG')")));
        const int aparelho = int(db::insert(QStringLiteral("INSERT INTO cadaparelho (aparelho) VALUES ('TV')")));
        const QDate hoje = QDate::currentDate();
        auto os = [&](const QString& status, const QString& garantia, const QDate& previsao) {
            return db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, osgarantia, dtpedido, dtprevisao, "
                                             "tecnico, codmarca, cadaparelho, numeroserie) VALUES (?, 'S', ?, ?, ?, ?, ?, ?, ?, 'SN1')"),
                              {l.cliente, status, garantia, hoje.addDays(-2), previsao, tec, marca, aparelho});
        };
        // Statuses A, O and P are listed; R, F and C are created only to be left out. A's forecast
        // is 5 days past, O's is 3 days ahead, and P's is today.
        const qlonglong a = os(QStringLiteral("A"), QStringLiteral("S"), hoje.addDays(-5));
        const qlonglong o = os(QStringLiteral("O"), QStringLiteral("N"), hoje.addDays(3));
        const qlonglong p = os(QStringLiteral("P"), QStringLiteral("S"), hoje);
        for (const char* s : {"R", "F", "C"})
            os(QString::fromLatin1(s), QStringLiteral("S"), hoje);

        TfrmRelPendencias escolha;
        // The selection grid lists only the technician who has orders, so the one without any is
        // absent.
        QCOMPARE(coluna(escolha.DBGrid1, 1), QStringList{QStringLiteral("PAULO TECNICO")});
        bool abriu = false;
        quandoAbrir<TfrmListaPendencias>([&](TfrmListaPendencias* w) {
            abriu = true;
            QCOMPARE(w->lblTecnico->text(), QStringLiteral("Técnico: PAULO TECNICO"));
            QCOMPARE(coluna(w->DBGrid1, 3), (QStringList{QString::number(a), QString::number(o), QString::number(p)}));
            QCOMPARE(coluna(w->DBGrid1, 4), (QStringList{QStringLiteral("AGUARDANDO ORÇAMENTO"),
                                                          QStringLiteral("AGUARDANDO APROVAÇÃO DO CLIENTE"),
                                                          QStringLiteral("AGUARDANDO PEÇA")}));
            // The days column is today minus the forecast, in two digits: 5 days late gives "05",
            // 3 days ahead gives "-03", and today gives "00".
            QCOMPARE(coluna(w->DBGrid1, 2), (QStringList{QStringLiteral("05"), QStringLiteral("-03"), QStringLiteral("00")}));
            QCOMPARE(w->lblQuantidade->text(), QStringLiteral("03"));
            // Button 0 keeps only warranty orders, dropping o, which has osgarantia 'N'.
            w->rgTipo->button(0)->click();
            QCOMPARE(coluna(w->DBGrid1, 3), (QStringList{QString::number(a), QString::number(p)}));
            QTest::keyClicks(w->Edit1, QStringLiteral("X"));
            // The count is polled because the filter does not apply at once.
            QTRY_COMPARE(w->lblQuantidade->text(), QStringLiteral("00"));
            w->Edit1->clear();
            // Clearing the box alone is not relied on to refresh, so the change handler is called
            // directly to bring both rows back.
            w->Edit1Change();
            const reports::ReportDocument doc = w->relatorio().layout();
            const QStringList t = doc.texts(1);
            for (const QString& e : {QStringLiteral("Relação de Pendências"), QStringLiteral("PAULO TECNICO"),
                                     QStringLiteral("Tipo: Em Garantia"), QStringLiteral("Página: 1 de 1"),
                                     QStringLiteral("Serial:"), QStringLiteral("EM GARANTIA")})
                QVERIFY2(t.contains(e), qPrintable(e));
            QVERIFY(t.contains(QStringLiteral("Período: ") + w->D1->text() + QStringLiteral(" a ") + w->D2->text()));
            // Two detail bands match the two warranty rows still listed.
            QCOMPARE(doc.bandsNamed(QStringLiteral("detail")).size(), 2);
            // "Imprimir" asks "Output Options" first; Preview shows the list
            quandoAbrir<reports::OutputOptions>([](reports::OutputOptions* o) {
                o->setDestination(reports::BandedReport::Destination::Preview);
                o->accept();
            });
            w->SpeedButton1->click();
            auto* previa = w->findChild<reports::PagePreview*>();
            QVERIFY(previa);
            QCOMPARE(previa->pageCount(), 1);
            previa->close();
        });
        escolha.DBGrid1->setCurrentIndex(escolha.DBGrid1->model()->index(0, 0));
        // Return on the selected technician opens the list window, where the handler above runs
        // its checks. abriu proves that it did run.
        QTest::keyClick(escolha.DBGrid1, Qt::Key_Return);
        QVERIFY(abriu);
    }
};

// Generates main(), which runs every private slot of the class with init() before each.
QTEST_MAIN(TestPecasPendentes)
#include "test_pecaspendentes.moc"
