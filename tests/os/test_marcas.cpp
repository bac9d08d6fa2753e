/*
 * Drives the brand, payment-form and device registry windows through their buttons against a test
 * database. ScriptedDialogs answers each confirmation in place of a user and records every message
 * shown. Each test seeds or clears tables, clicks Novo, Salvar, Alterar or Excluir, then reads the
 * result back with SQL and from the grid. Deletion is checked both when an order in pedido names
 * the record, which must keep the row and show kEmUso, and when nothing does. The last test builds
 * windows by name through the shell's window registry.
 */
#include "os/aparelhos.h"
#include "os/janelas.h"
#include "os/formaspagamento.h"
#include "os/marcas.h"
#include "os/tfrmbuscafornecgarantiaaparelho.h"
#include "os/tfrmcadastrodeaparelhos.h"
#include "os/tfrmcadformapagamento.h"
#include "os/tfrmcadmarca.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/janelas.h"

#include "db/sql.h"
#include "db/upgrade.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using testsupport::escolhe;
using testsupport::coluna;
using testsupport::quandoAbrir;

using namespace os;
using testsupport::ScriptedDialogs;

namespace {
// Refusal text the registry windows show when a delete hits a record that some order in pedido
// still names; compared verbatim.
const QString kEmUso = QStringLiteral(
    "Esse registro não pode ser apagado por conta de estar presente em algum pedido, caso queira ainda excluí-lo "
    "deve-se primeiro cancelar o pedido em questão.");

// Returns the integer key from a one-parameter lookup query, used to find the code a window just
// wrote by its description.
int codigoDe(const QString& sql, const QString& nome)
{
    return db::scalar(sql, {nome}).toInt();
}
} // namespace

class TestMarcas : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("marcas")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    // Runs before every test: cadmarcas and cadaparelho are emptied beyond the reset so each test
    // sees only the brands and devices it inserts, and ScriptedDialogs is installed again with its
    // pointer kept for queuing answers and checking shown messages.
    void init()
    {
        testsupport::resetDatabase();
        db::exec(QStringLiteral("DELETE FROM cadmarcas"));
        db::exec(QStringLiteral("DELETE FROM cadaparelho"));
        dialogs = ScriptedDialogs::install();
    }

    // The payment forms an OS offers: written here, refused while an order names one.
    void formaDePagamento()
    {
        // a shop without payment forms gets the usual ones once; one that has its own keeps them
        const QString passo = [] {
            // Picks the first upgrade step whose script mentions cadformapagamento; the QVERIFY
            // below fails the test if there is none.
            for (const db::UpgradeStep& s : db::upgradeSteps())
                if (s.script.contains(QStringLiteral("cadformapagamento")))
                    return s.script;
            return QString();
        }();
        QVERIFY(!passo.isEmpty());
        // Emptying the table first takes the script down the path for a shop with no forms;
        // running it twice must still leave five rows and a single 'À VISTA', so the second run
        // adds nothing.
        db::exec(QStringLiteral("DELETE FROM cadformapagamento"));
        db::runScript(passo);
        db::runScript(passo);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadformapagamento")).toInt(), 5);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadformapagamento WHERE Descricao='À VISTA'")).toInt(), 1);

        // Starts the window over an empty table so the grid later holds exactly the two forms
        // written here.
        db::exec(QStringLiteral("DELETE FROM cadformapagamento"));
        TfrmCadFormaPagamento w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Formas de Pagamento"));
        w.btnNovo->click();
        QTest::keyClicks(w.edtDescricao, QStringLiteral("30 DIAS"));
        w.btnSalvar->click();
        const int trinta = codigoDe(QStringLiteral("SELECT CodForma FROM cadformapagamento WHERE Descricao=?"),
                                    QStringLiteral("30 DIAS"));
        QVERIFY(trinta > 0);
        w.btnNovo->click();
        w.btnSalvar->click(); // no description: refused, nothing written
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, digite a descrição da forma de pagamento."));
        w.edtDescricao->setText(QStringLiteral("A VISTA"));
        w.btnSalvar->click();
        const int vista = codigoDe(QStringLiteral("SELECT CodForma FROM cadformapagamento WHERE Descricao=?"),
                                   QStringLiteral("A VISTA"));
        // An empty search text brings the full list back into the grid.
        w.edtPesquisa->setText(QString());
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{QStringLiteral("30 DIAS"), QStringLiteral("A VISTA")}));

        // Only '30 DIAS' is named by an order; the loop tries to delete both with 'Sim' queued for
        // each confirmation, so one delete is refused and the other goes through.
        db::insert(QStringLiteral("INSERT INTO pedido (CodForma, tipoos, status) VALUES (?, 'S', 'A')"), {trinta});
        for (const int codigo : {trinta, vista}) {
            escolhe(w, codigo);
            w.btnAlterar->click();
            dialogs->answers << true;
            w.btnExcluir->click();
        }
        QVERIFY(lerFormaPagamento(trinta).size() > 0);
        QVERIFY(lerFormaPagamento(vista).isEmpty());
        // The refusal is looked for among all shown messages, because the delete of 'A VISTA' runs
        // after it and shows its own.
        bool recusou = false;
        for (const auto& m : dialogs->shown)
            recusou |= m.text == kEmUso;
        QVERIFY(recusou);

        // Registering the module's windows must make the payment-form window reachable by name.
        os::registraJanelas();
        QVERIFY(shell::WindowRegistry::instance().tem(QStringLiteral("CadFormaPagamento")));
    }

    void marca()
    {
        // Three brands sharing the 'PH' prefix give the search something to narrow.
        db::exec(QStringLiteral("INSERT INTO cadmarcas (marca) VALUES ('PHILCO'), ('PHILIPS'), ('SONY')"));
        TfrmCadMarca w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Marcas"));
        QCOMPARE(w.PageControl1->tabText(w.PageControl1->indexOf(w.tabListagem)), QStringLiteral("Listagem das Marcas"));
        // Before any record is picked only creation is possible: editing, deleting and the name
        // field are all off.
        QVERIFY(!w.btnAlterar->isEnabled() && !w.btnExcluir->isEnabled() && !w.edtMarca->isEnabled());

        // Novo jumps to the details tab and, while the new record is open, blocks deleting,
        // starting another one and leaving the window.
        w.btnNovo->click();
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(!w.btnExcluir->isEnabled() && !w.btnNovo->isEnabled() && !w.btnSair->isEnabled());
        QTest::keyClicks(w.edtMarca, QStringLiteral("PHOENIX"));
        w.btnSalvar->click();
        // Saving writes the row, shows its new key in lblCodigo and turns Salvar off and Novo back
        // on.
        const int phoenix = codigoDe(QStringLiteral("SELECT codmarca FROM cadmarcas WHERE marca=?"), QStringLiteral("PHOENIX"));
        QVERIFY(phoenix > 0);
        QCOMPARE(w.lblCodigo->text(), QString::number(phoenix));
        QVERIFY(!w.btnSalvar->isEnabled() && w.btnNovo->isEnabled());

        // 'PHI' leaves out PHOENIX while 'PH' lists all three brands, so the grid follows the
        // search text.
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("PHI"));
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{QStringLiteral("PHILCO"), QStringLiteral("PHILIPS")}));
        w.edtPesquisa->setText(QStringLiteral("PH"));
        QCOMPARE(coluna(w.DBGrid1, 1).size(), 3);

        // Picking a row opens its details: Alterar is offered but Excluir stays off until editing
        // starts.
        escolhe(w, phoenix);
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.btnAlterar->isEnabled() && !w.btnExcluir->isEnabled());
        w.btnAlterar->click();
        QVERIFY(w.btnExcluir->isEnabled());
        w.edtMarca->setText(QStringLiteral("PHOENIX AUDIO"));
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT marca FROM cadmarcas WHERE codmarca=?"), {phoenix}).toString(),
                 QStringLiteral("PHOENIX AUDIO"));

        // a brand an order names stays
        const int philco = codigoDe(QStringLiteral("SELECT codmarca FROM cadmarcas WHERE marca=?"), QStringLiteral("PHILCO"));
        // An order naming PHILCO makes its delete the refused case; the search is set back to 'PH'
        // so that row is in the grid to pick.
        db::insert(QStringLiteral("INSERT INTO pedido (codmarca, tipoos, status) VALUES (?, 'S', 'A')"), {philco});
        w.edtPesquisa->setText(QStringLiteral("PH"));
        escolhe(w, philco);
        w.btnAlterar->click();
        // 'Sim' answers the confirmation; the refusal then comes as a second message captioned
        // 'Informação', and the window falls back to browsing with the record kept.
        dialogs->answers << true;
        w.btnExcluir->click();
        // Nothing earlier in this test opened a dialog, so the first message shown is the delete
        // confirmation.
        QCOMPARE(dialogs->shown.first().text, QStringLiteral("Tem certeza de que quer apagar esse registro?"));
        QCOMPARE(dialogs->shown.first().caption, QStringLiteral("Atenção!"));
        QCOMPARE(dialogs->last().text, kEmUso);
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação"));
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Navegando);
        QVERIFY(!w.btnExcluir->isEnabled());
        QVERIFY(lerMarca(philco).size() > 0);

        // "Não" keeps everything; "Sim" on an unused brand deletes it
        escolhe(w, phoenix);
        // Clearing the script isolates this delete: with 'Não' only the question appears and the
        // window stays in editing mode.
        w.btnAlterar->click();
        dialogs->clear();
        dialogs->answers << false;
        w.btnExcluir->click();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Alterando);
        // 'Sim' on PHOENIX, which no order names, deletes it, shows the success message, returns
        // to browsing with Alterar off and drops its key from the grid's first column.
        dialogs->answers << true;
        w.btnExcluir->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Registro apagado com sucesso!"));
        QVERIFY(lerMarca(phoenix).isEmpty());
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Navegando);
        QVERIFY(!w.btnAlterar->isEnabled());
        QVERIFY(!coluna(w.DBGrid1, 0).contains(QString::number(phoenix)));
    }

    void aparelhoComFornecedorDeGarantia()
    {
        // Only SAMSUNG and SONY are warranty suppliers ('S'); COMUM is a supplier whose code the
        // warranty check must not accept.
        const qlonglong comum = db::insert(
            QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia, fornecgarantia) VALUES ('COMUM LTDA', 'COMUM', 'N')"));
        db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia, fornecgarantia) VALUES ('SAMSUNG SA', 'SAMSUNG', 'S')"));
        const qlonglong sony = db::insert(
            QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia, fornecgarantia) VALUES ('SONY BRASIL', 'SONY', 'S')"));
        TfrmCadastroDeAparelhos w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Aparelhos"));
        w.btnNovo->click();
        QTest::keyClicks(w.edtAparelho, QStringLiteral("TELEVISOR"));

        // not a warranty supplier: "Não" keeps the code as typed
        w.edtCodFornec->setText(QString::number(comum));
        dialogs->answers << false;
        // edtCodFornecExit is called directly; with a code that names no warranty supplier it asks
        // whether to open the lookup, and 'Não' leaves the field alone.
        w.edtCodFornecExit();
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Não foi encontrado esse fornecedor de garantia nos registros atuais, deseja procurar "
                                "em uma lista agora?"));
        QCOMPARE(w.edtCodFornec->text(), QString::number(comum));

        // "Sim" opens the lookup of warranty suppliers; the pick comes back and is checked
        dialogs->answers << true;
        // The lookup window is driven from the callback quandoAbrir runs when that window opens;
        // its grid contents are copied out so they can be compared after it closes.
        QStringList todos, filtrados;
        quandoAbrir<TfrmBuscaFornecGarantiaAparelho>([&](TfrmBuscaFornecGarantiaAparelho* b) {
            QCOMPARE(b->windowTitle(), QStringLiteral("Procura Fornecedor de Garantia"));
            todos = coluna(b->DBGrid1, 1);
            // Typing 'SO' narrows the list to SONY, which then sits in row 0 for the clicks below.
            QTest::keyClicks(b->edtPesquisa, QStringLiteral("SO"));
            filtrados = coluna(b->DBGrid1, 1);
            const QPoint ponto = b->DBGrid1->visualRect(b->DBGrid1->model()->index(0, 1)).center();
            // the item view takes a double click only on the row it saw pressed
            QTest::mouseClick(b->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
            QTest::mouseDClick(b->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
        });
        // An empty code names no warranty supplier either, so leaving the field asks again and the
        // queued 'Sim' opens the lookup.
        w.edtCodFornec->clear();
        w.edtCodFornecExit();
        // The unfiltered lookup lists only the 'S' suppliers, and only the two questions were
        // shown, so taking the pick back opened no message.
        QCOMPARE(todos, (QStringList{QStringLiteral("SAMSUNG"), QStringLiteral("SONY")}));
        QCOMPARE(filtrados, QStringList{QStringLiteral("SONY")});
        QCOMPARE(w.edtCodFornec->text(), QString::number(sony));
        QCOMPARE(w.lblFornecedor->text(), QStringLiteral("SONY"));
        QCOMPARE(dialogs->shown.size(), 2);
        QTest::keyClicks(w.edtDiasGarantia, QStringLiteral("90"));
        w.btnSalvar->click();
        // Saving stores the picked supplier and the typed warranty days on the cadaparelho row.
        const QVariantMap a = db::row(QStringLiteral("SELECT * FROM cadaparelho WHERE aparelho='TELEVISOR'"));
        QCOMPARE(a.value(QStringLiteral("codfornec")).toLongLong(), sony);
        QCOMPARE(a.value(QStringLiteral("diasdegarantia")).toInt(), 90);

        // an order with this device kind blocks its deletion
        const int cod = a.value(QStringLiteral("codaparelho")).toInt();
        // excluiAparelho is checked directly: an order naming the device yields EmUso, and once
        // that order is gone the window's delete succeeds.
        db::insert(QStringLiteral("INSERT INTO pedido (cadaparelho, tipoos, status) VALUES (?, 'S', 'A')"), {cod});
        QCOMPARE(excluiAparelho(cod), Exclusao::EmUso);
        db::exec(QStringLiteral("DELETE FROM pedido"));
        escolhe(w, cod);
        // Picking the row reloads the supplier's name into lblFornecedor from the stored code.
        QCOMPARE(w.lblFornecedor->text(), QStringLiteral("SONY"));
        w.btnAlterar->click();
        dialogs->answers << true;
        w.btnExcluir->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Registro apagado com sucesso!"));
        QVERIFY(lerAparelho(cod).isEmpty());
    }

    void registradas()
    {
        // Registering this module's windows lets the shell build them by name; each unique_ptr
        // owns a window created without a parent.
        registraJanelasMarcas();
        auto& r = shell::WindowRegistry::instance();
        // Each registered name must yield its own window class, which qobject_cast confirms.
        std::unique_ptr<QDialog> m(r.cria(QStringLiteral("CadMarcas"), nullptr));
        QVERIFY(qobject_cast<TfrmCadMarca*>(m.get()));
        std::unique_ptr<QDialog> a(r.cria(QStringLiteral("CadAparelho"), nullptr));
        QVERIFY(qobject_cast<TfrmCadastroDeAparelhos*>(a.get()));
    }
};

QTEST_MAIN(TestMarcas)
#include "test_marcas.moc"
