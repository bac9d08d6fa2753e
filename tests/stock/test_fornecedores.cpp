/*
 * Exercises the supplier registry window, its client lookup and the supplier lookup other windows
 * open, against a test database reset before each test. Each test drives widgets directly with
 * QTest, then checks button states, the dialogs recorded by ScriptedDialogs and the rows left in
 * cadfornec. Modal lookups are scripted by registering a callback with quandoAbrir before the call
 * that opens them, because that call blocks until the lookup closes. Field exit handlers such as
 * edtCnpjExit are called directly and their boolean result asserted, instead of relying on focus
 * changes.
 */
#include "stock/fornecedores.h"
#include "stock/tfrmbuscaclientefornec.h"
#include "stock/tfrmcadastrofornecedores.h"
#include "stock/tfrmpesquisafornecedores.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/janelas.h"

#include "db/sql.h"
#include "shell/windowregistry.h"
#include "stock/janelas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using testsupport::escolhe;
using testsupport::coluna;
using testsupport::quandoAbrir;

using namespace stock;
using testsupport::ScriptedDialogs;

namespace {
// Expected warning texts, shared by the data rows and compared against the last recorded dialog
// both on field exit and on Salvar.
const QString kErroCnpj = QStringLiteral("Existe um erro do CNPJ informado");
const QString kErroCpf = QStringLiteral("Existe um erro do CPF informado");

// Runs acao on the lookup of type T once it is showing modally.
qlonglong fornecedor(const QString& nome, const QString& fantasia = {}, const QString& garantia = QStringLiteral("N"))
{
    // Seeds one cadfornec row with the given name, fantasy name and guarantee flag, and returns
    // the key db::insert reports, so tests can later pick or compare that supplier by code.
    return db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia, fornecgarantia) VALUES (?, ?, ?)"),
                      {nome, fantasia, garantia});
}
} // namespace

// Every test starts from an emptied database and a freshly installed ScriptedDialogs, so counts
// like shown.isEmpty() or COUNT(*) only see what that test did.
class TestFornecedores : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("fornecedores")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        // Reinstalled before each test so answers queued and dialogs recorded by one test never
        // leak into the next.
        dialogs = ScriptedDialogs::install();
    }

    // One row per document case; an empty erro means the number must be accepted both on exit and
    // on Salvar.
    void documentos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("erro");
        QTest::newRow("cnpj valido") << "edtCnpj" << "11222333000181" << "";
        // Only the last digit differs from the valid row, 1 becomes 2, so the final check digit no
        // longer matches.
        QTest::newRow("cnpj ultimo digito") << "edtCnpj" << "11222333000182" << kErroCnpj;
        // The thirteenth digit, 8 becomes 9, is altered instead, so the first check digit fails.
        QTest::newRow("cnpj primeiro digito") << "edtCnpj" << "11222333000191" << kErroCnpj;
        // A half-typed number must be rejected like a wrong one, not treated as empty.
        QTest::newRow("cnpj pela metade") << "edtCnpj" << "112223" << kErroCnpj;
        // Leaving the field blank is allowed and, per the Salvar branch below, stores NULL.
        QTest::newRow("cnpj vazio") << "edtCnpj" << "" << "";
        QTest::newRow("cpf valido") << "edtCpf" << "11144477735" << "";
        // Under the standard CPF rule the first nine digits weigh to 210, remainder 1 by 11, which
        // yields a check digit of 0; this row covers that branch.
        QTest::newRow("cpf digito zero") << "edtCpf" << "12345678909" << "";
        QTest::newRow("cpf errado") << "edtCpf" << "11144477736" << kErroCpf;
        QTest::newRow("cpf vazio") << "edtCpf" << "" << "";
    }
    // Leaving the field checks it; Salvar refuses a bad number and stores a good or empty one.
    void documentos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, erro);
        TfrmCadastroFornecedores w;
        w.show();
        w.btnNovo->click();
        QTest::keyClicks(w.edtFornecedor, QStringLiteral("fornecedor teste"));
        // Looks the field up by its object name, so the data column must hold the exact widget
        // name.
        auto* e = w.findChild<QLineEdit*>(campo);
        e->setFocus();
        // Moves the cursor to the start so the typed digits begin at the first position rather
        // than wherever focus placed the cursor.
        e->home(false);
        QTest::keyClicks(e, digitado);
        // Calls the matching exit check directly; it returns false when the number is refused.
        const bool ok = campo == QLatin1String("edtCnpj") ? w.edtCnpjExit() : w.edtCpfExit();
        QCOMPARE(ok, erro.isEmpty());
        if (!erro.isEmpty()) {
            // On refusal the warning text and the "Atenção" caption are both checked,
            // distinguishing it from other error dialogs.
            QCOMPARE(dialogs->last().text, erro);
            QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        } else {
            QVERIFY(dialogs->shown.isEmpty());
        }
        // Cleared so the check after Salvar sees only what Salvar itself shows.
        dialogs->clear();
        w.btnSalvar->click();
        // Reads the whole table; after the per-test reset it holds at most the row this test
        // saved.
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM cadfornec"));
        if (!erro.isEmpty()) {
            QCOMPARE(dialogs->last().text, erro);
            QVERIFY(r.isEmpty());
            // A refused save keeps the window in insert mode so the user can correct the number.
            QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Incluindo);
            return;
        }
        QCOMPARE(dialogs->last().text, QStringLiteral("Alteração gravada com sucesso"));
        // The CNPJ is stored in column cgc, the CPF in cpf.
        const QVariant gravado = r.value(campo == QLatin1String("edtCnpj") ? QStringLiteral("cgc") : QStringLiteral("cpf"));
        if (digitado.isEmpty())
            QVERIFY(gravado.isNull());
        else
            QCOMPARE(gravado.toString(), e->text());
    }

    void nomeObrigatorio()
    {
        TfrmCadastroFornecedores w;
        w.show();
        w.btnNovo->click();
        // Exit with an empty name fails and shows an error icon; Salvar then inserts nothing.
        QVERIFY(!w.edtFornecedorExit());
        QCOMPARE(dialogs->last().text, QStringLiteral("Por favor, digite o nome do fornecedor."));
        QCOMPARE(dialogs->last().icon, shell::Icon::Error);
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadfornec")).toInt(), 0);
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Incluindo);
    }

    void novoPesquisaAltera()
    {
        // Two suppliers are seeded first, so the count of 3 after the later edit proves Alterar
        // updated in place rather than inserting.
        fornecedor(QStringLiteral("ZETA PECAS"));
        fornecedor(QStringLiteral("D'AGUA ELETRONICA"));
        TfrmCadastroFornecedores w;
        w.show();
        QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled());
        QVERIFY(!w.btnAlterar->isEnabled() && !w.btnSalvar->isEnabled() && !w.btnExcluir->isEnabled());
        QVERIFY(!w.edtFornecedor->isEnabled());

        w.btnNovo->click();
        // Novo switches to the details tab and defaults the guarantee to "no", which hides its
        // panel.
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.rbGarantiaNao->isChecked());
        QVERIFY(!w.pnlGarantia->isVisibleTo(&w));
        QVERIFY(!w.btnSair->isEnabled() && !w.btnNovo->isEnabled());
        testsupport::digita(w.edtFornecedor, QStringLiteral("zênite componentes"));
        // Input is uppercased, accented letters included.
        QCOMPARE(w.edtFornecedor->text(), QStringLiteral("ZÊNITE COMPONENTES"));
        QTest::keyClicks(w.edtFantasia, QStringLiteral("zenite"));
        w.edtCnpj->home(false);
        QTest::keyClicks(w.edtCnpj, QStringLiteral("11222333000181"));
        w.edtTel1->home(false);
        QTest::keyClicks(w.edtTel1, QStringLiteral("1132345678"));
        QCOMPARE(w.edtTel1->text(), QStringLiteral("(11)3234-5678"));
        QTest::keyClicks(w.edtTelContato, QStringLiteral("11987654321"));  // a mobile's nine digits
        QCOMPARE(w.edtTelContato->text(), QStringLiteral("(11)98765-4321"));
        w.edtCep->home(false);
        QTest::keyClicks(w.edtCep, QStringLiteral("01310100"));
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Alteração gravada com sucesso"));
        QCOMPARE(dialogs->last().icon, shell::Icon::Information);
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Navegando);
        QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled());
        QVERIFY(!w.btnAlterar->isEnabled() && !w.btnSalvar->isEnabled() && !w.btnCancelar->isEnabled());
        QVERIFY(!w.edtFornecedor->isEnabled());

        // The lookup by 'ZENITE' works only because the fantasy name was uppercased on save as
        // well.
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM cadfornec WHERE fantasia='ZENITE'"));
        QCOMPARE(r.value(QStringLiteral("fornecedor")).toString(), QStringLiteral("ZÊNITE COMPONENTES"));
        QCOMPARE(r.value(QStringLiteral("cgc")).toString(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(r.value(QStringLiteral("cep")).toString(), QStringLiteral("01.310-100"));
        // Unlike cgc and cep, telephones are stored as bare digits even though the field shows
        // them formatted.
        QCOMPARE(r.value(QStringLiteral("tel1")).toString(), QStringLiteral("1132345678"));
        QCOMPARE(r.value(QStringLiteral("telcontato")).toString(), QStringLiteral("11987654321"));
        QVERIFY(r.value(QStringLiteral("cpf")).isNull());
        QCOMPARE(r.value(QStringLiteral("fornecgarantia")).toString(), QStringLiteral("N"));
        QCOMPARE(r.value(QStringLiteral("diasdepagamentoverba")).toInt(), 0);
        // A field never filled in is still saved as 0, not NULL.
        QVERIFY(!r.value(QStringLiteral("diasdepagamentoverba")).isNull());

        // the listing filters by the start of the name; a quote is just a quote
        w.edtPesquisa->clear();
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("z"));
        // The search field uppercases what is typed, like the name field.
        QCOMPARE(w.edtPesquisa->text(), QStringLiteral("Z"));
        // accents sort as their letters: ZÊN before ZET
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{QStringLiteral("ZÊNITE COMPONENTES"), QStringLiteral("ZETA PECAS")}));
        // The apostrophe must reach the filter as a literal character, matching only the supplier
        // that begins with it.
        w.edtPesquisa->setText(QStringLiteral("D'A"));
        QCOMPARE(coluna(w.DBGrid1, 1), QStringList{QStringLiteral("D'AGUA ELETRONICA")});
        w.edtPesquisa->setText(QStringLiteral("ZÊN"));
        // Column 9 of the grid shows the telephone formatted, though the table holds digits only.
        QCOMPARE(coluna(w.DBGrid1, 9), QStringList{QStringLiteral("(11)3234-5678")});

        // picking opens Dados with Alterar; Excluir never
        escolhe(w, r.value(QStringLiteral("codfornec")));
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.btnAlterar->isEnabled());
        // Excluir stays disabled both after picking and while editing.
        QVERIFY(!w.btnExcluir->isEnabled());
        QCOMPARE(w.edtTel1->text(), QStringLiteral("(11)3234-5678"));
        QCOMPARE(w.edtTelContato->text(), QStringLiteral("(11)98765-4321"));
        w.btnAlterar->click();
        QVERIFY(!w.btnExcluir->isEnabled());
        // Toggling the guarantee radio buttons shows and hides pnlGarantia each time.
        w.rbGarantiaSim->click();
        QVERIFY(w.pnlGarantia->isVisibleTo(&w));
        w.rbGarantiaNao->click();
        QVERIFY(!w.pnlGarantia->isVisibleTo(&w));
        w.rbGarantiaSim->click();
        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('JOAO DA SILVA')"));
        w.edtCodCli->setText(QString::number(cli));
        // Exiting the client code field resolves the code and writes the client's name into
        // lblCliente.
        w.edtCodCliExit();
        QCOMPARE(w.lblCliente->text(), QStringLiteral("JOAO DA SILVA"));
        QTest::keyClicks(w.edtDiasEntregaPeca, QStringLiteral("15"));
        // Selecting all first makes the typed text replace the name instead of appending to it.
        w.edtFornecedor->selectAll();
        QTest::keyClicks(w.edtFornecedor, QStringLiteral("zenite ltda"));
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadfornec")).toInt(), 3);
        const QVariantMap a = db::row(QStringLiteral("SELECT * FROM cadfornec WHERE codfornec=?"),
                                      {r.value(QStringLiteral("codfornec"))});
        QCOMPARE(a.value(QStringLiteral("fornecedor")).toString(), QStringLiteral("ZENITE LTDA"));
        QCOMPARE(a.value(QStringLiteral("fornecgarantia")).toString(), QStringLiteral("S"));
        QCOMPARE(a.value(QStringLiteral("codcli")).toLongLong(), cli);
        QCOMPARE(a.value(QStringLiteral("diasentregapeca")).toInt(), 15);
        // Fields untouched during the edit keep their saved values.
        QCOMPARE(a.value(QStringLiteral("cgc")).toString(), QStringLiteral("11.222.333/0001-81"));
        // After saving, Alterar is disabled again until a supplier is picked.
        QVERIFY(!w.btnAlterar->isEnabled());

        // Cancelar drops what was typed
        escolhe(w, r.value(QStringLiteral("codfornec")));
        w.btnAlterar->click();
        w.edtFornecedor->setText(QStringLiteral("OUTRO"));
        w.btnCancelar->click();
        // Cancelar reloads the stored name and the database row stays unchanged.
        QCOMPARE(w.edtFornecedor->text(), QStringLiteral("ZENITE LTDA"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT fornecedor FROM cadfornec WHERE codfornec=?"),
                            {r.value(QStringLiteral("codfornec"))})
                     .toString(),
                 QStringLiteral("ZENITE LTDA"));
    }

    // An unknown client code offers "Buscar Cliente"; the choice comes back into the field.
    void clienteDaLista()
    {
        // ANA is seeded so the "BI" filter has something to exclude.
        db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('ANA')"));
        const qlonglong bia = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('BIA MOTA')"));
        TfrmCadastroFornecedores w;
        w.show();
        w.btnNovo->click();
        w.rbGarantiaSim->click();
        // An empty code is treated as an unknown client and triggers the question.
        w.edtCodCli->clear();
        // Queues a yes for the question, which leads to the client lookup opening.
        dialogs->answers << true;
        QStringList vistos;
        // Registered before edtCodCliExit because that call blocks while the lookup is modal;
        // Return picks the filtered row.
        quandoAbrir<TfrmBuscaClienteFornec>([&](TfrmBuscaClienteFornec* b) {
            QCOMPARE(b->windowTitle(), QStringLiteral("Buscar Cliente"));
            QTest::keyClicks(b->edtPesquisa, QStringLiteral("BI"));
            vistos = coluna(b->DBGrid1, 1);
            QTest::keyClick(b->DBGrid1, Qt::Key_Return);
        });
        w.edtCodCliExit();
        QCOMPARE(dialogs->shown.first().text,
                 QStringLiteral("Não foi encontrado esse cliente em nossos registros, deseja pesquisá-lo em uma lista?"));
        QCOMPARE(dialogs->shown.first().kind, QStringLiteral("question"));
        QCOMPARE(vistos, QStringList{QStringLiteral("BIA MOTA")});
        QCOMPARE(w.edtCodCli->text(), QString::number(bia));
        QCOMPARE(w.lblCliente->text(), QStringLiteral("BIA MOTA"));
        // Only the question was shown; returning with a choice raises no further dialog.
        QCOMPARE(dialogs->shown.size(), 1);
    }

    // The lookup other windows open: the code goes into the caller's field and
    // the caller's exit check runs; Esc leaves the field alone.
    void pesquisaDeFornecedor()
    {
        fornecedor(QStringLiteral("ALFA"), QStringLiteral("A1"));
        const qlonglong beta = fornecedor(QStringLiteral("BETA PECAS"), QStringLiteral("B1"));
        fornecedor(QStringLiteral("BETINA"), QStringLiteral("B2"));
        QWidget chamador;
        // Owned by chamador and stands as the caller's code field that the lookup fills.
        auto* edtCodFornec = new QLineEdit(&chamador);
        QStringList checados;
        // Records the field text at each call, so the test sees both that the caller's check ran
        // after filling and how many times.
        auto verifica = [&] { checados << edtCodFornec->text(); };

        QStringList vistos;
        quandoAbrir<TfrmPesquisaFornecedores>([&](TfrmPesquisaFornecedores* p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Pesquisa de Fornecedor"));
            QCOMPARE(p->lblPesquisa->text(), QStringLiteral("Digite o nome do fornecedor:"));
            // All three suppliers are listed before any filter.
            QCOMPARE(coluna(p->DBGrid1, 1).size(), 3);
            // "BETA" matches BETA PECAS but not BETINA, so one row remains and column 2 shows its
            // fantasy name B1.
            QTest::keyClicks(p->edtPesquisa, QStringLiteral("BETA"));
            vistos = coluna(p->DBGrid1, 2);
            // Down from the search field moves into the grid, where Return confirms the choice.
            QTest::keyClick(p->edtPesquisa, Qt::Key_Down);
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        TfrmPesquisaFornecedores p1(&chamador);
        // abrePara returns true when a row was chosen, after writing the code and running the
        // check once.
        QVERIFY(p1.abrePara(edtCodFornec, verifica));
        QCOMPARE(vistos, QStringList{QStringLiteral("B1")});
        QCOMPARE(edtCodFornec->text(), QString::number(beta));
        QCOMPARE(checados, QStringList{QString::number(beta)});

        quandoAbrir<TfrmPesquisaFornecedores>([](TfrmPesquisaFornecedores* p) { QTest::keyClick(p, Qt::Key_Escape); });
        TfrmPesquisaFornecedores p2(&chamador);
        // Esc makes abrePara return false, leave the field as it was and skip the check.
        QVERIFY(!p2.abrePara(edtCodFornec, verifica));
        QCOMPARE(edtCodFornec->text(), QString::number(beta));
        QCOMPARE(checados.size(), 1);
    }

    void registradas()
    {
        stock::registraJanelasFornecedores();
        auto& r = shell::WindowRegistry::instance();
        // Windows are created by name from the registry, and the caller owns the returned dialog.
        std::unique_ptr<QDialog> f(r.cria(QStringLiteral("CadForncedor"), nullptr));
        QVERIFY(qobject_cast<TfrmCadastroFornecedores*>(f.get()));
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Fornecedores"));
        // The same registration call also makes the CFOP window available.
        std::unique_ptr<QDialog> c(r.cria(QStringLiteral("CadCFOP"), nullptr));
        QCOMPARE(c->windowTitle(), QStringLiteral("Cadastro de CFOP"));
    }
};

QTEST_MAIN(TestFornecedores)
#include "test_fornecedores.moc"
