/*
 * Drives the city registry window through Qt Test against a database reset before each test.
 * Message boxes are replaced by scripted dialogs that record what was shown and answer from a
 * queue. One test takes a city from Novo to a saved edit and checks the buttons at every step,
 * then quote searching and the length refusal of gravaCidade. Another checks that an unknown UF
 * only warns when the field is left. A data-driven test checks that deleting is refused while a
 * client in cadcliente has the same city and UF.
 */
#include "people/cidades.h"
#include "shell/avisos.h"
#include "people/tfrmcadastrocidade.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/janelas.h"

#include "db/sql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QStatusBar>
#include <QtTest>

using testsupport::escolhe;

using namespace people;
using shell::RegistryWindow;
using testsupport::ScriptedDialogs;

// Each slot builds its own window on the stack, so the window is destroyed when the slot returns.
class TestCidades : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("people_cidades")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    // Qt Test calls init before every test function and every data row, so each starts from an
    // empty database; dialogs keeps the pointer the slots read shown boxes and queued answers
    // from.
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    void novaEAlterada()
    {
        TfrmCadastroCidade w;
        w.show();
        QCOMPARE(w.PageControl1->tabText(0), QStringLiteral("Cadastro de Cidades"));
        QCOMPARE(w.PageControl1->tabText(1), QStringLiteral("Listagem das Cidades"));
        // At rest only Novo and Sair are active; the loop below puts the button's text in the
        // failure message so a failing button is named.
        QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled());
        for (QPushButton* b : {w.btnAlterar, w.btnSalvar, w.btnCancelar, w.btnExcluir})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));

        w.btnNovo->click();
        // Novo locks Novo, Sair and Excluir until Salvar or Cancelar ends the edit.
        QVERIFY(!w.btnNovo->isEnabled() && !w.btnSair->isEnabled() && !w.btnExcluir->isEnabled());
        QVERIFY(w.btnSalvar->isEnabled() && w.btnCancelar->isEnabled());
        // Typed in lower case, the name and UF are stored in upper case, as the query below
        // checks.
        testsupport::digita(w.edtCidade, QStringLiteral("são paulo"));
        testsupport::digita(w.edtUf, QStringLiteral("sp"));
        w.btnSalvar->click();
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        // the save says so at the foot of the window, without a box to close
        QCOMPARE(shell::barraDeStatus(&w)->currentMessage(), QStringLiteral("Cidade SÃO PAULO gravada."));
        QVERIFY(dialogs->shown.isEmpty());
        // codigoAberto gives the code of the record just saved; it is used both to read the row
        // back and to pick it in the list.
        const int cod = w.codigoAberto();
        QCOMPARE(db::row(QStringLiteral("SELECT cidade, uf FROM cadcidade WHERE codcidade = ?"), {cod}),
                 (QVariantMap{{QStringLiteral("cidade"), QStringLiteral("SÃO PAULO")}, {QStringLiteral("uf"), QStringLiteral("SP")}}));
        QVERIFY(!w.btnAlterar->isEnabled());  // only after a pick in the list
        QCOMPARE(w.DBGrid1->model()->rowCount(), 1);

        // Picking a row in the listing switches to the details tab and enables Alterar; going back
        // to the listing disables it again, so a second pick is needed before Alterar can be
        // clicked.
        w.PageControl1->setCurrentWidget(w.tabListagem);
        escolhe(w, cod);
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.btnAlterar->isEnabled());
        w.PageControl1->setCurrentWidget(w.tabListagem);
        QVERIFY(!w.btnAlterar->isEnabled());
        escolhe(w, cod);
        w.btnAlterar->click();
        // In Alterar, Excluir becomes available alongside Salvar, unlike in Novo.
        QVERIFY(w.btnExcluir->isEnabled() && w.btnSalvar->isEnabled());
        QVERIFY(!w.btnNovo->isEnabled() && !w.btnAlterar->isEnabled());
        w.edtCidade->setText(QStringLiteral("SANTOS"));
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT cidade FROM cadcidade WHERE codcidade = ?"), {cod}).toString(),
                 QStringLiteral("SANTOS"));
        // The edit updates the row in place, so there is still one city.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcidade")).toInt(), 1);

        // a quote searches as a quote; a name too long is refused plainly
        gravaCidade({0, QStringLiteral("PAU D'ALHO"), QStringLiteral("PE")});
        // Only the quoted name starts with this prefix, so SANTOS stays out and the single row,
        // read from column 1, is PAU D'ALHO.
        w.edtPesquisa->setText(QStringLiteral("PAU D'"));
        QCOMPARE(w.DBGrid1->model()->rowCount(), 1);
        QCOMPARE(w.DBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("PAU D'ALHO"));
        // A 1000-character name makes gravaCidade throw Recusa instead of writing.
        QVERIFY_THROWS_EXCEPTION(Recusa, gravaCidade({0, QString(1000, QLatin1Char('X')), QStringLiteral("SP")}));
    }

    void ufInvalidaSoAvisa()
    {
        TfrmCadastroCidade w;
        w.show();
        // The window must be active, or the focus changes below would not reach edtUf and its exit
        // check would not run.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.btnNovo->click();
        w.edtCidade->setText(QStringLiteral("LUGAR"));
        w.edtUf->setFocus();
        // keyClicks goes through the field's key handling, which upper-cases, so "xx" shows as
        // "XX".
        QTest::keyClicks(w.edtUf, QStringLiteral("xx"));
        // Moving the focus away is what runs the UF check; the warning leaves the typed text in
        // place.
        w.edtCidade->setFocus();
        QCOMPARE(dialogs->last().text, QStringLiteral("Esse código para a UF deseja não existe."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs->last().icon, shell::Icon::Error);
        QCOMPARE(w.edtUf->text(), QStringLiteral("XX"));
        dialogs->clear();
        w.edtUf->setText(QStringLiteral("MG"));
        // No focus left the field after setText, so edtUfExit is called directly; a known UF shows
        // nothing.
        w.edtUfExit();
        QVERIFY(dialogs->shown.isEmpty());
    }

    void exclusao_data()
    {
        QTest::addColumn<QString>("ufDoCliente");
        QTest::addColumn<bool>("apaga");
        // A client in CAMPINAS-SP blocks the delete; a client in a CAMPINAS of MG does not, so the
        // match includes the UF; with no client the city is deleted.
        QTest::newRow("cliente na mesma UF") << "SP" << false;
        QTest::newRow("mesmo nome em outra UF") << "MG" << true;
        QTest::newRow("nenhum cliente") << "" << true;
    }
    void exclusao()
    {
        QFETCH(QString, ufDoCliente);
        QFETCH(bool, apaga);
        const int cod = gravaCidade({0, QStringLiteral("CAMPINAS"), QStringLiteral("SP")});
        // The empty-UF row inserts no client at all.
        if (!ufDoCliente.isEmpty())
            db::exec(QStringLiteral("INSERT INTO cadcliente (cliente, cidade, uf) VALUES ('X', 'CAMPINAS', ?)"), {ufDoCliente});
        TfrmCadastroCidade w;
        w.show();
        escolhe(w, cod);
        w.btnAlterar->click();
        // No: nothing happens
        dialogs->answers << false;
        w.btnExcluir->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Tem certeza de que quer apagar esse registro?"));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção!"));
        // After No the window is still editing the same record.
        QCOMPARE(w.estado(), RegistryWindow::Estado::Alterando);

        // Yes goes on with the delete; success and refusal both end with an Informação box.
        dialogs->answers << true;
        w.btnExcluir->click();
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação"));
        // cadcidade held only this city, so a count of one means it survived.
        const bool existe = db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcidade")).toInt() == 1;
        if (apaga) {
            QCOMPARE(dialogs->last().text, QStringLiteral("Registro apagado com sucesso!"));
            QVERIFY(!existe);
            QCOMPARE(w.DBGrid1->model()->rowCount(), 0);
        } else {
            QVERIFY(dialogs->last().text.startsWith(QStringLiteral("Esse registro não pode ser apagado por conta de estar presente em algum cadastro de cliente")));
            QVERIFY(existe);
        }
        // Whatever the outcome, the window drops back to the idle buttons.
        QVERIFY(!w.btnExcluir->isEnabled() && !w.btnSalvar->isEnabled() && w.btnNovo->isEnabled());
    }
};

QTEST_MAIN(TestCidades)
#include "test_cidades.moc"
