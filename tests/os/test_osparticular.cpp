/*
 * Drives the order-of-service window TfrmOsParticular with keys, mouse clicks and direct slot
 * calls against a test database, then checks both its widgets and the rows it leaves in pedido,
 * pedidoitens, cadprod and cadcliente. Before each test, init resets the database and seeds one
 * client with a receivable, one technician, one half-unit part and one service, keeping their keys
 * in members that the tests read. ScriptedDialogs records each message shown and answers questions
 * and inputs from queues in order, so a test has to queue its answers before the action that asks.
 * Modal lookups are answered by callbacks from QTimer::singleShot or testsupport::quandoAbrir,
 * which run inside the lookup's own event loop after it opens. The last tests cover the chassis
 * client search, the calculator and the window registry.
 */
#include "os/itensos.h"
#include "os/janelas.h"
#include "os/ordemservico.h"
#include "os/procurasosjanelas.h"
#include "os/tfrmcalculadora.h"
#include "os/tfrmosparticular.h"
#include "reports/matrixpreview.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/session.h"
#include "shell/windowregistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace os;
using testsupport::ScriptedDialogs;

namespace {

// Returns the whole order row for one number; the tests read an empty map as proof that the order
// was deleted.
QVariantMap pedido(qlonglong numped)
{
    return db::row(QStringLiteral("SELECT * FROM pedido WHERE numped=?"), {numped});
}

// Can be null while no widget of the application holds focus, for example just after a modal
// lookup has closed, which is why the helpers below check for it.
QWidget* foco() { return QApplication::focusWidget(); }

// Presses Tab until the focus reaches the target, as a clerk would.
bool tabAte(QWidget* alvo, int max = 60)
{
    // Each pass presses Tab on whatever holds the focus, so the route follows the window's real
    // tab order and fires every exit handler on the way; after max passes it gives up and returns
    // false.
    for (int i = 0; i < max && foco() != alvo; ++i) {
        // a lookup that just closed leaves the window to be activated again
        if (!foco())
            QApplication::setActiveWindow(alvo->window());
        // Checked again because activating the window may not hand out focus at once; a pass with
        // no focus sends no key but still counts towards max.
        if (foco())
            QTest::keyClick(foco(), Qt::Key_Tab);
    }
    return foco() == alvo;
}

void digitaNoFoco(const QString& texto)
{
    QWidget* w = foco();
    // Selecting first makes the typed text replace what the field holds, such as a "0" left in the
    // product code, instead of being added to it.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    testsupport::digita(w, texto);
}

// Answers the next modal lookup: types the text, goes down to the grid, takes the first row.
void escolheNaProcura(const QString& texto)
{
    // The zero-delay timer runs only once events are processed, which happens inside the lookup's
    // modal loop after the caller opens it. The callback has to be queued before that opening
    // action, because a modal lookup blocks the call that opened it until it closes.
    QTimer::singleShot(0, [texto] {
        auto* p = qobject_cast<JanelaProcura*>(QApplication::activeModalWidget());
        // If no JanelaProcura is the active modal widget when the timer fires, nothing is typed
        // and any lookup that opens later stays open.
        if (!p)
            return;
        testsupport::digita(p->edtProcura, texto);
        // Down moves from the search field into the grid, and Return on the grid takes the current
        // row, the first one after the search.
        QTest::keyClick(p->edtProcura, Qt::Key_Down);
        QTest::keyClick(p->DBGrid1, Qt::Key_Return);
    });
}

// Closes the next modal lookup with Esc, choosing nothing.
void fechaProcura()
{
    // Esc is sent to the search field, so the lookup closes with no row chosen and the caller's
    // exit handler goes on without a code.
    QTimer::singleShot(0, [] {
        if (auto* p = qobject_cast<JanelaProcura*>(QApplication::activeModalWidget()))
            QTest::keyClick(p->edtProcura, Qt::Key_Escape);
    });
}

} // namespace

// Test fixture: init refills the database, the dialog script and the seeded keys before every test
// slot, so no test depends on another's rows.
class TestOsParticular : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;
    // Key of the client seeded in init; the client lookups in several tests are expected to land
    // on it.
    qlonglong cli = 0;
    qlonglong tecnico = 0;
    // Key of the part priced 10, commission 10% and stock 5; it is cast to int because the grid's
    // code column is compared with toInt.
    int peca = 0;
    int servico = 0;

    // The window must be active before keys are sent, because QTest::keyClick on the focus widget
    // only reaches a window that owns the focus.
    void abre(TfrmOsParticular& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private slots:
    // One database is set up for the whole run and torn down at the end; the per-test reset in
    // init keeps each test's rows apart.
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("osparticular")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        // Resetting here means that each key stored below belongs to rows made for this test
        // alone.
        testsupport::resetDatabase();
        // A fresh install starts with empty answer, input and shown lists, so counts such as
        // dialogs->shown.size() refer to this test only.
        dialogs = ScriptedDialogs::install();
        // Zero makes a new window open idle; the tests that set a number before building the
        // window get the Edicao or Consulta state instead.
        shell::sessao().NumOSEdicao = 0;
        shell::sessao().CodUsuarioLogado = QStringLiteral("3");
        // With two delivery days the expected forecast date is today plus 2, and with
        // AltPrecoUnitVenda='N' the tests expect the unit price field to be disabled.
        db::execute(QStringLiteral("UPDATE cadparametos SET qtdediasentregaservico=2, AltPrecoUnitVenda='N'"));
        // The doubled quote stores a single apostrophe, which is why lookups typed with "D'AV"
        // later find this client and its label reads JOSÉ D'AVILA.
        cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, fantasia, cidade) VALUES"
                                        " ('JOSÉ D''AVILA', 'ZÉ', 'LONDRINA')"));
        // A receivable for order 77 falling due seven days from today; the debts grid is expected
        // to show it as one row with "-7" in column 4.
        db::execute(QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, dtfaturamento, dtvencimento,"
                                   " vlliq) VALUES (77, ?, '1', CURRENT_DATE, CURRENT_DATE + INTERVAL 7 DAY, 12.5)"),
                    {cli});
        // A technician with commission enabled, later typed into edtCodfunc and expected on every
        // line saved with it.
        tecnico = db::insert(QStringLiteral("INSERT INTO cadfunc (nome, recebecomissao, tipovendedor)"
                                            " VALUES ('CARLOS', 'S', 'I')"));
        // Part priced 10 and costing 4, with 10% commission, MEIA fractioning and 5 in stock; the
        // final commission check of 1.00 is 10% of this line's 10,00 plus 0% of the service.
        peca = int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, und, punit, pcusto, percomis,"
                                             " TipoFracionamento, qtestoque) VALUES"
                                             " ('FLYBACK', 'S', 'UN', 10, 4, 10, 'MEIA', 5)")));
        // Service with revenda 'N' priced 50 at 0% commission; the tests expect its line drawn in
        // yellow and counted in the services total.
        servico = int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, und, punit, percomis)"
                                                " VALUES ('MAO DE OBRA', 'N', 'SV', 50, 0)")));
    }

    // Whole keyboard-only path: F2 new order, client, brand, technician, part, service, discount,
    // F5 save with the print question, F6 reprint, and Esc to close.
    void caminhoSoComTeclado()
    {
        TfrmOsParticular w;
        abre(w);
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Ocioso);
        QVERIFY(!w.btnSalvar->isEnabled());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);

        // If nothing holds the focus yet, the key is sent to the window itself so that its
        // shortcut still fires.
        QTest::keyClick(foco() ? foco() : &w, Qt::Key_F2);
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Novo);
        const qlonglong os = w.numped();
        QVERIFY(os > 0);
        // The order number is shown padded with zeros to seven digits, for example 42 becomes
        // "0000042".
        QCOMPARE(w.lblNumOS->text(), QStringLiteral("%1").arg(os, 7, 10, QLatin1Char('0')));
        // Forecast date is today plus the qtdediasentregaservico of 2 set in init, shown as
        // dd/MM/yyyy.
        QCOMPARE(w.edtDtPrevisao->text(), QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(foco(), w.edtCodCli);

        digitaNoFoco(QString::number(cli));
        // Return on the client code loads the client, fills the debts grid with the seeded
        // receivable and writes codcli into the order row right away, before any save.
        QTest::keyClick(foco(), Qt::Key_Return);
        QCOMPARE(w.lblCliente->text(), QStringLiteral("JOSÉ D'AVILA"));
        QCOMPARE(w.grdDebitos->model()->rowCount(), 1);
        QCOMPARE(w.grdDebitos->model()->index(0, 4).data().toString(), QStringLiteral("-7"));
        QCOMPARE(pedido(os).value("codcli").toLongLong(), cli);

        // The brand is typed in lower case; the saved row is later expected to hold "PHILCO".
        QVERIFY(tabAte(w.edtMarca));
        digitaNoFoco(QStringLiteral("philco"));
        QVERIFY(tabAte(w.edtCodfunc));
        digitaNoFoco(QString::number(tecnico));
        QTest::keyClick(foco(), Qt::Key_Return);
        QCOMPARE(w.lblNomeFunc->text(), QStringLiteral("CARLOS"));
        QCOMPARE(foco(), w.edtCodProd);

        // a part, 1,3 of a half-unit product becomes 1
        digitaNoFoco(QString::number(peca));
        // Return on a known product code fills the line and moves focus to quantity with 1 as
        // default and the price with three decimals, "10,000".
        QTest::keyClick(foco(), Qt::Key_Return);
        QCOMPARE(foco(), w.edtQt);
        QCOMPARE(w.edtQt->text(), QStringLiteral("1"));
        QCOMPARE(w.edtVlUnit->text(), QStringLiteral("10,000"));
        QVERIFY(!w.edtVlUnit->isEnabled());
        digitaNoFoco(QStringLiteral("1.3")); // the point is taken as a comma
        QCOMPARE(w.edtQt->text(), QStringLiteral("1,3"));
        QTest::keyClick(foco(), Qt::Key_Return);
        // Return on the quantity rounds the 1,3 typed above to the MEIA step, so the field reads
        // "1", and only then is Inserir enabled.
        QCOMPARE(w.edtQt->text(), QStringLiteral("1"));
        QVERIFY(w.btnInserir->isEnabled());
        // F1 inserts the line, returns focus to the product code and disables Inserir until
        // another product is loaded.
        QTest::keyClick(foco(), Qt::Key_F1);
        QCOMPARE(w.DBGrid1->model()->rowCount(), 1);
        QCOMPARE(foco(), w.edtCodProd);
        QVERIFY(!w.btnInserir->isEnabled());

        // a service, drawn on yellow
        digitaNoFoco(QString::number(servico));
        QTest::keyClick(foco(), Qt::Key_Return);
        QTest::keyClick(foco(), Qt::Key_F1);
        QCOMPARE(w.DBGrid1->model()->rowCount(), 2);
        // The service's row is searched for instead of assumed, so the check does not depend on
        // the order of rows in the grid.
        int linhaServico = -1;
        for (int r = 0; r < 2; ++r)
            if (w.DBGrid1->model()->index(r, 0).data().toInt() == servico)
                linhaServico = r;
        QVERIFY(linhaServico >= 0);
        QCOMPARE(w.DBGrid1->model()->index(linhaServico, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(Qt::yellow));
        // With two rows, 1 - linhaServico is the part's row, which must carry no background at
        // all.
        QVERIFY(!w.DBGrid1->model()->index(1 - linhaServico, 1).data(Qt::BackgroundRole).isValid());
        // Totals trace: part 1 × 10,00 plus service 1 × 50,00 gives 60,00 gross.
        QCOMPARE(w.lblTotProdutos->text(), QStringLiteral("10,00"));
        QCOMPARE(w.lblTotServicos->text(), QStringLiteral("50,00"));
        QCOMPARE(w.lblTotBruto->text(), QStringLiteral("60,00"));

        // discount amount; leaving the product code that holds "0" opens no lookup
        // the watcher outlives this test by up to two seconds: it writes into shared memory
        const auto abriuProcura = std::make_shared<bool>(false);
        // Sets the flag if any lookup opens while Tab passes the product code that holds "0" on
        // the way to the discount field.
        testsupport::quandoAbrir<JanelaProcura>([abriuProcura](JanelaProcura*) { *abriuProcura = true; });
        QVERIFY(tabAte(w.edtDescs));
        QVERIFY(!*abriuProcura);
        digitaNoFoco(QStringLiteral("6"));
        QTest::keyClick(foco(), Qt::Key_Tab);
        // A discount amount of 6 on 60,00 is shown as 10,00 percent, leaves 54,00 net and is
        // written to the order at once as "6.00".
        QCOMPARE(w.edtPercDesc->text(), QStringLiteral("10,00"));
        QCOMPARE(w.lblTotLiquido->text(), QStringLiteral("54,00"));
        QCOMPARE(pedido(os).value("vldesconto").toString(), QStringLiteral("6.00"));

        // save: confirm, then the printout question; cancelling the copies prints
        // nothing, without a word
        QVERIFY(!w.btnImprimir->isEnabled());
        // The first yes confirms the save and the second accepts printing; the empty optional then
        // cancels the copies input, which must print nothing.
        dialogs->answers << true << true;
        dialogs->inputs << std::optional<QString>();
        QTest::keyClick(foco(), Qt::Key_F5);
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Ocioso);
        bool gravada = false, perguntouImpressao = false;
        for (const auto& s : dialogs->shown) {
            gravada |= s.text == QLatin1String("OS gravada com sucesso.");
            perguntouImpressao |= s.text == QLatin1String("Deseja imprimir a OS agora?");
        }
        QVERIFY(gravada);
        QVERIFY(perguntouImpressao);
        // The copies input is the last dialog shown, so no message follows the cancel, and no
        // MatrixPreview child exists.
        QCOMPARE(dialogs->last().kind, QStringLiteral("input"));
        QVERIFY(w.findChildren<reports::MatrixPreview*>().isEmpty());

        // "Imprimir [F6]" prints the saved OS again: three copies, every line on each
        QVERIFY(w.btnImprimir->isEnabled());
        // Three copies: each one repeats the FLYBACK line, so it appears three times, while each
        // copy's own heading appears once.
        dialogs->inputs << QStringLiteral("3");
        QTest::keyClick(foco() ? foco() : &w, Qt::Key_F6);
        const auto previas = w.findChildren<reports::MatrixPreview*>();
        QCOMPARE(previas.size(), 1);
        const QString impresso = previas.first()->document().plainText();
        QCOMPARE(impresso.count(QStringLiteral("FLYBACK")), 3);
        QCOMPARE(impresso.count(QStringLiteral("1ª VIA CLIENTE")), 1);
        QCOMPARE(impresso.count(QStringLiteral("2ª VIA EMPRESA")), 1);
        QCOMPARE(impresso.count(QStringLiteral("3ª VIA EMPRESA")), 1);
        const QVariantMap p = pedido(os);
        // After the save the status is "A" and codusur holds the logged user "3" set in init.
        QCOMPARE(p.value("status").toString(), QStringLiteral("A"));
        QCOMPARE(p.value("Marca").toString(), QStringLiteral("PHILCO"));
        QCOMPARE(p.value("codusur").toString(), QStringLiteral("3"));
        QCOMPARE(p.value("tecnico").toLongLong(), tecnico);
        QCOMPARE(p.value("vltotal").toString(), QStringLiteral("60.00"));
        QCOMPARE(p.value("vlliquido").toString(), QStringLiteral("54.00"));
        QCOMPARE(p.value("vlcomissao").toString(), QStringLiteral("1.00"));
        // Saving also stamps the client's last visit with today's date.
        QCOMPARE(db::scalar(QStringLiteral("SELECT dtultvisita FROM cadcliente WHERE codcli=?"), {cli}).toDate(),
                 QDate::currentDate());
        // Both lines, part and service, carry the technician typed before them.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=? AND codfunc=?"),
                            {os, tecnico})
                     .toInt(),
                 2);
        // After a save the forecast date is locked, while Sair stays available.
        QVERIFY(!w.edtDtPrevisao->isEnabled());
        QVERIFY(w.btnSair->isEnabled());

        // Esc closes an order that is already saved without asking anything.
        QTest::keyClick(foco() ? foco() : &w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void edicaoPorNumOSEdicao()
    {
        // An order reopened by number through the session, with status 'O', a client, a model and
        // one service line, is expected to come up in Edicao state.
        const qlonglong os = novaOS(QStringLiteral("1"));
        insereItem({os, cli, servico, QStringLiteral("1"), {}, {}});
        db::execute(QStringLiteral("UPDATE pedido SET status='O', codcli=?, modelo='TV 29' WHERE numped=?"), {cli, os});
        shell::sessao().NumOSEdicao = os;
        TfrmOsParticular w;
        abre(w);
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Edicao);
        QCOMPARE(w.edtModelo->text(), QStringLiteral("TV 29"));
        QCOMPARE(w.lblCliente->text(), QStringLiteral("JOSÉ D'AVILA"));
        QCOMPARE(w.DBGrid1->model()->rowCount(), 1);
        // In Edicao the cancel, search and discount controls are disabled.
        QVERIFY(!w.btnCancelar->isEnabled());
        QVERIFY(!w.btnPesquisar->isEnabled());
        QVERIFY(!w.edtDescs->isEnabled());
        QVERIFY(w.btnSair->isEnabled()); // an order opened to look can be left
        // The first F5 is refused at the confirmation, so the status stays "O"; the second is
        // confirmed and the print question is declined, turning it into "A" and the window to
        // Ocioso.
        dialogs->answers << false; // "Tem certeza...?" No: nothing changes
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(pedido(os).value("status").toString(), QStringLiteral("O"));
        dialogs->answers << true << false;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(pedido(os).value("status").toString(), QStringLiteral("A"));
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Ocioso);
        // Leaving through Sair clears NumOSEdicao, so the next window opens as a new one.
        w.btnSairClick();
        QCOMPARE(shell::sessao().NumOSEdicao, 0);

        // a billed order does not open
        db::execute(QStringLiteral("UPDATE pedido SET status='F', dtfatura=CURRENT_DATE WHERE numped=?"), {os});
        shell::sessao().NumOSEdicao = os;
        TfrmOsParticular f;
        QCOMPARE(f.estado(), TfrmOsParticular::Estado::Ocioso);
        QVERIFY(dialogs->lastText().contains(QStringLiteral("já ter passada pelo caixa")));
    }

    // F9 cancels a new order once confirmed, removing the order and its lines; F3 deletes a new
    // order without asking.
    void cancelarEExcluir()
    {
        TfrmOsParticular w;
        abre(w);
        w.btnNovoClick();
        const qlonglong os = w.numped();
        w.edtCodCli->setText(QString::number(cli));
        w.edtCodCliExit();
        insereItem({os, cli, peca, QStringLiteral("2"), {}, {}});
        // Declining the cancel keeps the order in the database, and the window is expected to show
        // TabSheet3.
        dialogs->answers << false;
        QTest::keyClick(&w, Qt::Key_F9);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet3);
        QVERIFY(!pedido(os).isEmpty());
        dialogs->answers << true;
        // Confirmed, the cancel removes the order and every line, returns to Ocioso and empties
        // the client field.
        QTest::keyClick(&w, Qt::Key_F9);
        QVERIFY(pedido(os).isEmpty());
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")).toInt(), 0);
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Ocioso);
        QVERIFY(w.edtCodCli->text().isEmpty());

        // "Novo" again in the same window, then "Excluir" asks nothing
        QTest::keyClick(&w, Qt::Key_F2);
        const qlonglong os2 = w.numped();
        QVERIFY(os2 > os);
        insereItem({os2, cli, peca, QStringLiteral("2"), {}, {}});
        // The dialog count before F3 lets the test prove that deleting a new order asked nothing.
        const int perguntas = int(dialogs->shown.size());
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(int(dialogs->shown.size()), perguntas);
        QVERIFY(pedido(os2).isEmpty());
        // not billed: stock stays as it was
        QCOMPARE(db::scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {peca}).toString(),
                 QStringLiteral("5.000"));
    }

    // Line insertions refused for a missing client, a zero quantity and an unknown technician,
    // then a line accepted without a technician and removed through the grid menu.
    void recusasNaLinha()
    {
        TfrmOsParticular w;
        abre(w);
        w.btnNovoClick();
        const qlonglong os = w.numped();
        // without a client
        w.edtCodProd->setText(QString::number(peca));
        w.edtCodProdExit();
        w.btnInserirClick();
        // With a client missing, the message carries the "Lançamento de OS" caption and nothing is
        // inserted.
        QCOMPARE(dialogs->last().text, QStringLiteral("Informe o Cliente por favor"));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Lançamento de OS"));

        w.edtCodCli->setText(QString::number(cli));
        w.edtCodCliExit();
        // quantity 0
        w.edtQt->setText(QStringLiteral("0"));
        // edtQtExit returns false for quantity 0 and shows an error message, keeping the value
        // from being taken.
        QVERIFY(!w.edtQtExit());
        QCOMPARE(dialogs->last().text, QStringLiteral("Por favor, digite um valor válido para a quantidade desejada"));
        QCOMPARE(dialogs->last().icon, shell::Icon::Error);
        // unknown technician: refused, nothing written
        w.edtQt->setText(QStringLiteral("1"));
        // Technician 999 does not exist: the insert is refused with a message naming it, and
        // neither the lines nor the order's codfunc are written.
        w.edtCodfunc->setText(QStringLiteral("999"));
        w.btnInserirClick();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Técnico/Responsável 999")));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")).toInt(), 0);
        QCOMPARE(pedido(os).value("codfunc").toInt(), 0);
        // empty technician: a line without one
        w.edtCodfunc->clear();
        w.btnInserirClick();
        QCOMPARE(db::scalar(QStringLiteral("SELECT codfunc FROM pedidoitens")).toInt(), 0);
        QCOMPARE(w.DBGrid1->model()->rowCount(), 1);
        // deleting the line through the grid's menu
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
        dialogs->answers << true;
        w.ExcluirItem2->trigger();
        QCOMPARE(dialogs->last().text, QStringLiteral("Tem certeza de que quer excluir esse item?"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")).toInt(), 0);
        QCOMPARE(pedido(os).value("vltotal").toString(), QStringLiteral("0.00"));
    }

    // "Pesquisar Cliente [F4]" lists every client, those without any OS too; a
    // letter typed in the client code goes on in the search by name.
    void procuraDeClientes()
    {
        // A client with no orders at all, which the F4 lookup must still list.
        const qlonglong novo = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('BEATRIZ NOVA')"));
        TfrmOsParticular w;
        abre(w);
        w.btnNovoClick();
        // Queued before F4, because the modal lookup opened by F4 blocks the key press until it
        // closes.
        escolheNaProcura(QStringLiteral("BEATRIZ"));
        QTest::keyClick(foco() ? foco() : &w, Qt::Key_F4);
        QCOMPARE(w.edtCodCli->text(), QString::number(novo));
        QCOMPARE(w.lblCliente->text(), QStringLiteral("BEATRIZ NOVA"));
        QCOMPARE(pedido(w.numped()).value("codcli").toLongLong(), novo);

        TfrmOsParticular w2;
        abre(w2);
        w2.btnNovoClick();
        QCOMPARE(foco(), w2.edtCodCli);
        QString comecou;
        // The callback stores the text the lookup starts with, then takes its first row, here the
        // only client whose name starts with "j".
        testsupport::quandoAbrir<JanelaProcura>([&](JanelaProcura* p) {
            comecou = p->edtProcura->text();
            QTest::keyClick(p->edtProcura, Qt::Key_Down);
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        // A letter typed into the client code opens the lookup with that letter already in its
        // search field.
        QTest::keyClick(w2.edtCodCli, 'j');
        QCOMPARE(comecou, QStringLiteral("j"));
        QCOMPARE(w2.edtCodCli->text(), QString::number(cli));
        QCOMPARE(w2.lblCliente->text(), QStringLiteral("JOSÉ D'AVILA"));
    }

    // An unknown client code first warns under "Atenção!", then opens the client lookup; the row
    // chosen there becomes the order's client.
    void clienteDesconhecidoAbreAProcura()
    {
        TfrmOsParticular w;
        abre(w);
        w.btnNovoClick();
        w.edtCodCli->setText(QStringLiteral("99999"));
        // "D'AV" matches only the seeded client, so the first grid row is that client.
        escolheNaProcura(QStringLiteral("D'AV"));
        w.edtCodCliExit();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção!"));
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Esse código de cliente não foi encontrado")));
        QCOMPARE(w.edtCodCli->text(), QString::number(cli));
        QCOMPARE(w.lblCliente->text(), QStringLiteral("JOSÉ D'AVILA"));
        QCOMPARE(pedido(w.numped()).value("codcli").toLongLong(), cli);

        // an unknown product opens "Procura Itens"; taking a service fills the line
        w.edtCodProd->setText(QStringLiteral("4242"));
        escolheNaProcura(QStringLiteral("MAO"));
        w.edtCodProdExit();
        // Taking the service fills its code and price 50,000, but Inserir stays off until the
        // quantity is confirmed by edtQtExit.
        QCOMPARE(w.edtCodProd->text(), QString::number(servico));
        QCOMPARE(w.edtVlUnit->text(), QStringLiteral("50,000"));
        QVERIFY(!w.btnInserir->isEnabled());
        QVERIFY(w.edtQtExit());
        QVERIFY(w.btnInserir->isEnabled());
    }

    // Reopened after billing: shown read-only, F3 refused, nothing lost or orphaned, Esc closes.
    void osFaturadaReabertaSoParaConsulta()
    {
        // An order with a billing date and status 'A', stock set to 3, a receivable and an 'SP'
        // stock movement; the checks below prove that the refused delete touches none of it.
        const qlonglong os = novaOS(QStringLiteral("1"));
        insereItem({os, cli, peca, QStringLiteral("2"), {}, {}});
        db::execute(QStringLiteral("UPDATE pedido SET codcli=?, Marca='SONY', dtfatura=CURRENT_DATE, status='A'"
                                   " WHERE numped=?"),
                    {cli, os});
        db::execute(QStringLiteral("UPDATE cadprod SET qtestoque=3 WHERE codprod=?"), {peca});
        db::execute(QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq) VALUES (?,?,0,20)"),
                    {os, cli});
        db::execute(QStringLiteral("INSERT INTO extratoitens (codprod, codcli, qt, numped, tipo) VALUES (?,?,2,?,'SP')"),
                    {peca, cli, os});
        shell::sessao().NumOSEdicao = os;
        TfrmOsParticular w;
        abre(w);
        // A billed order opens in Consulta state, with a visible notice that it is for viewing
        // only.
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Consulta);
        QVERIFY(w.lblSituacao->isVisible());
        QVERIFY(w.lblSituacao->text().contains(QStringLiteral("somente para consulta")));
        QCOMPARE(w.edtMarca->text(), QStringLiteral("SONY"));
        QCOMPARE(w.DBGrid1->model()->rowCount(), 1);
        // Each listed field is disabled; its object name is printed if one is not, so the failing
        // widget can be seen.
        for (QWidget* x : std::initializer_list<QWidget*>{w.btnSalvar, w.edtMarca, w.edtCodCli, w.edtCodProd,
                                                          w.chkGarantia, w.LcPgto, w.memDefeito, w.edtNumSerie})
            QVERIFY2(!x->isEnabled(), qPrintable(x->objectName()));

        // F3 is refused with an error icon, and the order, its one line and the stock of 3.000 are
        // all kept.
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(dialogs->last().text, QStringLiteral("Este pedido já passou pelo caixa e não pode ser excluído."));
        QCOMPARE(dialogs->last().icon, shell::Icon::Error);
        QVERIFY(!pedido(os).isEmpty());
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {os}).toInt(), 1);
        QCOMPARE(db::scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {peca}).toString(),
                 QStringLiteral("3.000"));

        // Esc closes a read-only order without any new dialog, clears NumOSEdicao and keeps the
        // billing date.
        const int mostrados = int(dialogs->shown.size());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(int(dialogs->shown.size()), mostrados);
        QCOMPARE(shell::sessao().NumOSEdicao, 0);
        QCOMPARE(pedido(os).value("dtfatura").toDate(), QDate::currentDate());
    }

    // An unknown client code is never kept in the field nor written.
    void clienteDesconhecidoNaoFica()
    {
        TfrmOsParticular w;
        abre(w);
        w.btnNovoClick();
        const qlonglong os = w.numped();
        w.edtCodCli->setText(QStringLiteral("99999"));
        // Esc on the lookup leaves no client chosen, so the unknown code is cleared from the field
        // and codcli stays null.
        fechaProcura();
        w.edtCodCliExit();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Esse código de cliente não foi encontrado")));
        QVERIFY(w.edtCodCli->text().isEmpty());
        QVERIFY(pedido(os).value("codcli").isNull());
        // typed and saved at once (F5 without leaving the field): refused
        w.edtCodCli->setText(QStringLiteral("99999"));
        dialogs->answers << true;
        // A save with an unknown code typed but never left runs the same client check: the save is
        // refused, the state stays Novo and codcli stays null while the forecast date already
        // written is kept.
        w.btnSalvarClick();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Esse código de cliente não foi encontrado")));
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Novo);
        QVERIFY(pedido(os).value("codcli").isNull());
        QVERIFY(pedido(os).value("dtprevisao").isValid());

        // editing an order: the code goes back to its client
        db::execute(QStringLiteral("UPDATE pedido SET codcli=? WHERE numped=?"), {cli, os});
        shell::sessao().NumOSEdicao = os;
        TfrmOsParticular e;
        abre(e);
        e.edtCodCli->setText(QStringLiteral("99999"));
        fechaProcura();
        e.edtCodCliExit();
        QCOMPARE(e.edtCodCli->text(), QString::number(cli));
        QCOMPARE(e.lblCliente->text(), QStringLiteral("JOSÉ D'AVILA"));
    }

    // Sair, Esc and the close button leave an order as it was; a new one never saved goes away.
    void sairSemGravar_data()
    {
        // The column selects how the window is left; sai below sends the matching action.
        QTest::addColumn<int>("como"); // 0 Sair, 1 Esc, 2 close button
        QTest::newRow("Sair") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("fechar") << 2;
    }
    void sairSemGravar()
    {
        QFETCH(int, como);
        // One helper for the three exits, so each data row runs the same checks through a
        // different route.
        auto sai = [como](TfrmOsParticular& w) {
            if (como == 0)
                QTest::mouseClick(w.btnSair, Qt::LeftButton);
            else if (como == 1)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                w.close();
        };
        // The question expected when an edited order is left unsaved.
        const QString pergunta = QStringLiteral("Deseja sair sem gravar as alterações?");
        // An order with status 'O' and brand LG, opened for editing, has its brand changed to
        // SONY: answering no keeps the window open, yes closes it, and the row keeps "O" and "LG".
        const qlonglong os = novaOS(QStringLiteral("1"));
        db::execute(QStringLiteral("UPDATE pedido SET status='O', codcli=?, Marca='LG' WHERE numped=?"), {cli, os});
        {
            shell::sessao().NumOSEdicao = os;
            TfrmOsParticular w;
            abre(w);
            w.edtMarca->setText(QStringLiteral("SONY"));
            dialogs->answers << false;
            sai(w);
            QCOMPARE(dialogs->lastText(), pergunta);
            QVERIFY(w.isVisible());
            dialogs->answers << true;
            sai(w);
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(pedido(os).value("status").toString(), QStringLiteral("O"));
        QCOMPARE(pedido(os).value("Marca").toString(), QStringLiteral("LG"));
        {
            // only looked at: no question
            shell::sessao().NumOSEdicao = os;
            // Opened and left untouched, the order closes without any question and writes nothing
            // to AlteracoesOS.
            TfrmOsParticular w;
            abre(w);
            dialogs->clear();
            sai(w);
            QVERIFY(!w.isVisible());
            QVERIFY(dialogs->shown.isEmpty());
        }
        QCOMPARE(pedido(os).value("status").toString(), QStringLiteral("O"));
        QVERIFY(pedido(os).value("AlteracoesOS").toString().isEmpty());

        // new orders closed unsaved leave nothing, whether touched or not
        const qlonglong antes = db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedido")).toLongLong();
        {
            shell::sessao().NumOSEdicao = 0;
            TfrmOsParticular w;
            abre(w);
            w.btnNovoClick();
            sai(w);
            QVERIFY(!w.isVisible());
        }
        {
            TfrmOsParticular w;
            abre(w);
            w.btnNovoClick();
            w.edtCodCli->setText(QString::number(cli));
            w.edtCodCliExit();
            insereItem({w.numped(), cli, servico, QStringLiteral("1"), {}, {}});
            w.edtMarca->setText(QStringLiteral("SONY"));
            dialogs->answers << true;
            sai(w);
            QCOMPARE(dialogs->lastText(), pergunta);
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedido")).toLongLong(), antes);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")).toInt(), 0);
    }

    // A date or hour refused on saving takes the focus back, on its own page, and nothing is saved.
    void dataRecusadaVoltaAoCampo_data()
    {
        // Each row names a date or hour field and a value it must refuse on saving: day 31 of
        // February, hour 25, month 13 with day 00, day 32, and an incomplete "12/1".
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("previsão") << QStringLiteral("edtDtPrevisao") << QStringLiteral("31/02/2030");
        QTest::newRow("hora") << QStringLiteral("edtHrPrev") << QStringLiteral("25:00");
        QTest::newRow("compra") << QStringLiteral("edtDtCompra") << QStringLiteral("00/13/2024");
        QTest::newRow("chegada da peça") << QStringLiteral("edtDtChegadaPeca") << QStringLiteral("32/01/2024");
        QTest::newRow("nota da peça") << QStringLiteral("edtDtNfPeca") << QStringLiteral("12/1");
    }
    void dataRecusadaVoltaAoCampo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        TfrmOsParticular w;
        abre(w);
        QTest::keyClick(foco() ? foco() : &w, Qt::Key_F2);
        const qlonglong os = w.numped();
        digitaNoFoco(QString::number(cli));
        QTest::keyClick(foco(), Qt::Key_Return);
        insereItem({os, cli, servico, QStringLiteral("1"), {}, {}});
        // Found by object name, so one test body serves every field listed in the data rows.
        auto* ruim = w.findChild<QLineEdit*>(campo);
        QVERIFY(ruim);
        ruim->setText(texto);
        w.edtMarca->setText(QStringLiteral("SONY"));
        const QString status = pedido(os).value("status").toString();
        // Moving to TabSheet2 and focusing the product code means the save has to bring the
        // refused field back, and its page with it.
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        w.edtCodProd->setFocus();

        // One yes for the confirmation; the refusal is a warning naming the bad text, the field
        // gets the focus with its text selected, and neither status nor Marca is written.
        dialogs->answers << true;
        QTest::keyClick(foco(), Qt::Key_F5);
        QVERIFY2(dialogs->last().icon == shell::Icon::Warning, qPrintable(dialogs->lastText()));
        QVERIFY2(dialogs->lastText().contains(texto), qPrintable(dialogs->lastText()));
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Novo);
        QCOMPARE(foco(), ruim);
        QVERIFY(ruim->isVisible());
        QVERIFY(ruim->hasSelectedText());
        QCOMPARE(pedido(os).value("status").toString(), status);
        QVERIFY(pedido(os).value("Marca").toString().isEmpty());

        // corrected, it saves
        ruim->setText(QString());
        // Once the field is cleared the save goes through: yes to the confirmation, no to the
        // print question.
        dialogs->answers << true << false;
        QTest::keyClick(foco(), Qt::Key_F5);
        QCOMPARE(w.estado(), TfrmOsParticular::Estado::Ocioso);
        QCOMPARE(pedido(os).value("Marca").toString(), QStringLiteral("SONY"));
    }

    // Withdrawn products: their code opens the lookup as an unknown one would, and it does not list them.
    void produtoExcluidoNaoEntraNaOS()
    {
        // A product marked Excluido='S' is handled as unknown: its code opens the lookup, which
        // must not list it, and no line is filled.
        db::execute(QStringLiteral("UPDATE cadprod SET Excluido='S' WHERE codprod=?"), {servico});
        TfrmOsParticular w;
        abre(w);
        w.btnNovoClick();
        w.edtCodCli->setText(QString::number(cli));
        w.edtCodCliExit();
        bool abriu = false;
        QStringList listados;
        testsupport::quandoAbrir<JanelaProcura>([&](JanelaProcura* p) {
            abriu = true;
            // Column 0 of the lookup grid holds the product codes, compared below as strings.
            listados = testsupport::coluna(p->DBGrid1, 0);
        });
        w.edtCodProd->setText(QString::number(servico));
        w.edtCodProdExit();
        QVERIFY(abriu);
        QVERIFY(!listados.contains(QString::number(servico)));
        QVERIFY(!w.btnInserir->isEnabled());
        QVERIFY(w.lblDescricao->text().isEmpty());
    }

    // After a line the code holds "0": clicking elsewhere opens no lookup; a changed code does.
    void codigoZeroNaoAbreProcura()
    {
        TfrmOsParticular w;
        abre(w);
        w.btnNovoClick();
        w.edtCodCli->setText(QString::number(cli));
        w.edtCodCliExit();
        insereItem({w.numped(), cli, servico, QStringLiteral("1"), {}, {}});
        // After a line the code field holds "0"; clicking away from it, or from an empty code,
        // must open no lookup.
        w.edtCodProd->setText(QStringLiteral("0"));
        w.edtCodProd->setFocus();
        QCOMPARE(foco(), w.edtCodProd);
        // the watcher outlives this test by up to two seconds: it counts into shared memory
        const auto abertas = std::make_shared<int>(0);
        testsupport::quandoAbrir<JanelaProcura>([abertas](JanelaProcura*) { ++*abertas; });
        QTest::mouseClick(w.edtDescs, Qt::LeftButton);
        QCOMPARE(foco(), w.edtDescs);
        w.edtCodProd->setFocus();
        w.edtCodProd->clear();
        QTest::mouseClick(w.edtPercDesc, Qt::LeftButton);
        QCOMPARE(foco(), w.edtPercDesc);
        QCOMPARE(*abertas, 0);
        // a code the clerk typed is looked up on leaving
        w.edtCodProd->setFocus();
        // A real code typed and left by a mouse click is loaded straight away, filling the
        // description without a lookup.
        digitaNoFoco(QString::number(servico));
        QTest::mouseClick(w.edtDescs, Qt::LeftButton);
        QCOMPARE(w.lblDescricao->text(), QStringLiteral("MAO DE OBRA"));
        QCOMPARE(*abertas, 0);
    }

    // A payment condition picked with the mouse stays chosen and is saved.
    void condicaoEscolhidaComOMouse()
    {
        // The test expects row 1 of each combo to be CHEQUE and 30 DIAS once these rows exist.
        db::execute(QStringLiteral("INSERT INTO cadmoeda (moeda) VALUES ('CHEQUE')"));
        db::execute(QStringLiteral("INSERT INTO cadformapagamento (Descricao) VALUES ('A VISTA'), ('30 DIAS')"));
        TfrmOsParticular w;
        abre(w);
        w.btnNovoClick();
        // the client first: leaving an empty client code opens the client lookup
        w.edtCodCli->setText(QString::number(cli));
        w.edtCodCliExit();
        const QList<QComboBox*> listas = {w.LcCodPgto, w.LcPgto};
        for (QComboBox* c : listas) {
            QTest::mouseClick(c, Qt::LeftButton);
            QAbstractItemView* v = c->view();
            // Waits until the pop-up list is really on screen before clicking in it.
            QTRY_VERIFY(v->isVisible());
            // the pop-up ignores a release as quick as the click that opened it
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            const QModelIndex i = v->model()->index(1, 0);
            // Clicks the centre of row 1's rectangle in the view's viewport, as a mouse user
            // would.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
            QTRY_VERIFY(!v->isVisible());
            QCOMPARE(c->currentIndex(), 1);
        }
        QCOMPARE(w.LcCodPgto->currentText(), QStringLiteral("CHEQUE"));
        QCOMPARE(w.LcPgto->currentText(), QStringLiteral("30 DIAS"));
        // Yes to the confirmation and no to the print question; the saved CodMoeda must be the key
        // of CHEQUE.
        dialogs->answers << true << false;
        w.btnSalvarClick();
        QCOMPARE(pedido(w.numped()).value("CodMoeda").toInt(),
                 db::scalar(QStringLiteral("SELECT codmoeda FROM cadmoeda WHERE moeda='CHEQUE'")).toInt());
    }

    void colunasDaBuscaPorChassi()
    {
        // For each UsaChassi value a new search window is built: column 3 is visible only with "S"
        // and column 4 only with "N".
        for (const QString& usa : {QStringLiteral("S"), QStringLiteral("N")}) {
            db::execute(QStringLiteral("UPDATE paramgerais SET UsaChassi=?"), {usa});
            TfrmBuscaClienteChassi b;
            QCOMPARE(b.DBGrid1->isColumnHidden(3), usa != QLatin1String("S"));
            QCOMPARE(b.DBGrid1->isColumnHidden(4), usa == QLatin1String("S"));
        }
    }

    void calculadora()
    {
        TfrmCalculadora c;
        // Decimal comma input: 12,5 × 3 gives 37,5, and a division by zero shows "Erro" instead of
        // a number.
        QTest::keyClicks(&c, QStringLiteral("12,5*3="));
        QCOMPARE(c.edtVisor->text(), QStringLiteral("37,5"));
        QTest::keyClicks(&c, QStringLiteral("1/0="));
        QCOMPARE(c.edtVisor->text(), QStringLiteral("Erro"));
    }

    void registrada()
    {
        // After registration the window is known under the name "OpOSParticular".
        os::registraJanelasOS();
        QVERIFY(shell::WindowRegistry::instance().tem(QStringLiteral("OpOSParticular")));
    }
};

// Builds the QApplication and runs every private slot in order, with init before each; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOsParticular)
#include "test_osparticular.moc"
