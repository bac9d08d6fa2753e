/*
 * Drives the department register window, its section grid and the department lookup through their
 * widgets against a test database, and checks the rows each action leaves behind. Before every
 * test the database is reset and ScriptedDialogs is installed. Message boxes are then recorded in
 * dialogs->shown, and questions and text prompts take their replies from the queued answers and
 * inputs instead of blocking. Small helpers find a grid row by the key in column 0 and read single
 * values with db::scalar. The product window is also used, to check that it offers a department's
 * sections and fills itself from the department lookup.
 */
#include "stock/departamentos.h"
#include "stock/tfrmcadastrodepartamento.h"
#include "stock/tfrmcadastroprodutos.h"
#include "stock/tfrmpesquisadepartamento.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/windowregistry.h"
#include "stock/janelas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace stock;
using testsupport::ScriptedDialogs;

namespace {

// Scans the model row by row, comparing column 0 as text, so an int key and a string key match
// alike. Returns the first matching row, or -1 when the key is absent or the model is empty.
int linhaDe(QTableView* grid, const QVariant& chave)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 0).data().toString() == chave.toString())
            return r;
    return -1;
}

// Makes the keyed row current, which is what the window reacts to, for example by filling
// edtCodigo. A missing key fails the check with the key as the message. QVERIFY2 returns from this
// helper only, so the calling test keeps running.
void posiciona(QTableView* grid, const QVariant& chave)
{
    const int r = linhaDe(grid, chave);
    QVERIFY2(r >= 0, qPrintable(chave.toString()));
    grid->setCurrentIndex(grid->model()->index(r, 0));
}

// Runs a one-value query and reads it as an int; used both for COUNT(*) and for fetching a single
// code.
int contagem(const QString& sql, const QVariantList& p = {}) { return db::scalar(sql, p).toInt(); }

} // namespace

// QTest runs each private slot as a test case, calling init before every one; init sets dialogs
// again, so answers queued in one test are not seen by the next.
class TestDepartamentos : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    // Creates this suite's database once under the given name; cleanupTestCase removes it after
    // the last test.
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("departamentos")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        // The reset comes first so each test starts on empty tables; the scripted dialogs are
        // installed afterwards for the window code to use.
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    void registradaNaAcao()
    {
        // Registration must happen before the lookup. The window is then created from its
        // registered name with no parent and is owned by the unique_ptr.
        registraJanelasProdutos();
        std::unique_ptr<QDialog> w(shell::WindowRegistry::instance().cria(QStringLiteral("CadDepartamento"), nullptr));
        // qobject_cast gives null for any other class, so this proves the name maps to this
        // window.
        QVERIFY(qobject_cast<TfrmCadastroDepartamento*>(w.get()));
    }

    void criaAlteraEExclui()
    {
        TfrmCadastroDepartamento w;
        w.show();
        // Browsing state: only Novo and Sair are usable and the fields are locked.
        QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled() && !w.btnSalvar->isEnabled());
        QVERIFY(!w.edtCodigo->isEnabled() && !w.edtDepartamento->isEnabled());

        w.btnNovo->click();
        QVERIFY(w.pnlEntrada->isVisible());
        QCOMPARE(w.lblCaption->text(), QStringLiteral("Inclusão de Departamento"));
        QVERIFY(w.btnSalvar->isEnabled() && w.btnCancelar->isEnabled() && !w.btnNovo->isEnabled() && !w.btnSair->isEnabled());
        // The saved name keeps its accent, and the new code is read back by that name.
        testsupport::digita(w.edtNome, QStringLiteral("ÁUDIO"));
        w.btnSalvarPainel->click();
        QVERIFY(!w.pnlEntrada->isVisible());
        const int cod = contagem(QStringLiteral("SELECT coddepto FROM caddepartamento WHERE departamento='ÁUDIO'"));
        QVERIFY(cod > 0);
        // The new row must show in the grid without reopening the window.
        QVERIFY(linhaDe(w.DBGrid1, cod) >= 0);

        // a double click (here Enter) on the row edits it
        posiciona(w.DBGrid1, cod);
        QCOMPARE(w.edtCodigo->text(), QString::number(cod));
        // Enter on the grid stands for the double click that opens editing.
        QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Alterando);
        QCOMPARE(w.lblCaption->text(), QStringLiteral("Alteração de Departamento"));
        QCOMPARE(w.edtNome->text(), QStringLiteral("ÁUDIO"));
        QVERIFY(w.edtDepartamento->isEnabled());
        w.edtNome->clear();
        // edtNome and edtDepartamento mirror each other, so typing in one shows in the other.
        QTest::keyClicks(w.edtNome, QStringLiteral("AUDIO E VIDEO"));
        QCOMPARE(w.edtDepartamento->text(), QStringLiteral("AUDIO E VIDEO"));
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT departamento FROM caddepartamento WHERE coddepto=?"), {cod}).toString(),
                 QStringLiteral("AUDIO E VIDEO"));
        // An edit changes the row in place, so the table still holds one department.
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM caddepartamento")), 1);

        // refused while products use it, by the department or by one of its sections
        const int caixas = gravaSecao(0, cod, QStringLiteral("CAIXAS"));
        const int produto = int(
            db::insert(QStringLiteral("INSERT INTO cadprod (descricao, coddepto) VALUES ('CAIXA SOM', ?)"), {cod}));
        db::exec(QStringLiteral("INSERT INTO cadprod (descricao, codsecao, Excluido) VALUES ('CAIXA VELHA', ?, 'S')"),
                 {caixas});
        posiciona(w.DBGrid1, cod);
        QVERIFY(w.btnExcluir->isEnabled());
        w.btnExcluir->click();
        QCOMPARE(dialogs->last().text, mensagemEmUso(QStringLiteral("Esse departamento"), 2));
        QVERIFY(dialogs->last().text.contains(QStringLiteral(": 2 produtos estão")));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM cadsecao")), 1);
        // The same rule holds below the window: excluiDepartamento throws EmUso, and nothing was
        // removed, the section included.
        QVERIFY_THROWS_EXCEPTION(EmUso, excluiDepartamento(cod));
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM caddepartamento")), 1);
        // Clearing both references frees the department for the delete path below.
        db::exec(QStringLiteral("UPDATE cadprod SET coddepto=NULL, codsecao=NULL"));

        // No keeps it; Yes deletes it with its sections
        dialogs->answers << false;
        w.btnExcluir->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Processo abortado com sucesso."));
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM caddepartamento")), 1);
        dialogs->answers << true;
        w.btnExcluir->click();
        // The dialog before the last is the question; the last is the success notice.
        QCOMPARE(dialogs->shown.at(dialogs->shown.size() - 2).text,
                 QStringLiteral("Tem certeza que quer excluir esse departamento?"));
        QCOMPARE(dialogs->last().text, QStringLiteral("Departamento excluído com sucesso."));
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM caddepartamento")), 0);
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM cadsecao")), 0);
        // The product row survives the delete; only its references were cleared above.
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM cadprod WHERE codprod=?"), {produto}), 1);
        QCOMPARE(w.DBGrid1->model()->rowCount(), 0);
    }

    // The markup over cost that prices the department's new products: typed
    // as any amount, shown on the row, cleared to none.
    void margemDoDepartamento()
    {
        TfrmCadastroDepartamento w;
        w.show();
        w.btnNovo->click();
        testsupport::digita(w.edtNome, QStringLiteral("SOM"));
        // A comma is the decimal mark here: "35,5" is stored with four decimals as 35.5000 and
        // shown back with two as 35,50.
        w.edtMarkup->setText(QStringLiteral("35,5"));
        w.btnSalvarPainel->click();
        const int cod = contagem(QStringLiteral("SELECT coddepto FROM caddepartamento WHERE departamento='SOM'"));
        QVERIFY(cod > 0);
        QCOMPARE(db::scalar(QStringLiteral("SELECT markup FROM caddepartamento WHERE coddepto=?"), {cod}).toString(),
                 QStringLiteral("35.5000"));
        posiciona(w.DBGrid1, cod);
        QCOMPARE(w.edtMarkupAtual->text(), QStringLiteral("35,50"));

        w.btnAlterar->click();
        QCOMPARE(w.edtMarkup->text(), QStringLiteral("35,50"));
        // Five decimals exceed the four the column keeps, so the save is refused with a message
        // and the window stays in Alterando.
        w.edtMarkup->setText(QStringLiteral("12,34567"));
        w.btnSalvarPainel->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("O campo Margem sobre o custo (%) aceita no máximo 4 casas decimais."));
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Alterando);
        // An empty field saves NULL rather than zero.
        w.edtMarkup->clear();
        w.btnSalvarPainel->click();
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Navegando);
        QVERIFY(db::scalar(QStringLiteral("SELECT markup FROM caddepartamento WHERE coddepto=?"), {cod}).isNull());
    }

    void nomeVazioNaoGrava()
    {
        TfrmCadastroDepartamento w;
        w.show();
        w.btnNovo->click();
        // Saving with an empty name is refused with an information box; the window stays in
        // Incluindo with the panel open.
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Por favor, digite o nome do departamento."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QVERIFY(dialogs->last().icon == shell::Icon::Information);
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Incluindo);
        QVERIFY(w.pnlEntrada->isVisible());
        // Cancelling from the panel returns to browsing without writing a row.
        w.btnCancelarPainel->click();
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Navegando);
        QVERIFY(!w.pnlEntrada->isVisible());
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM caddepartamento")), 0);
    }

    void linhasAlternadas()
    {
        // Both departments are written before the window opens, so its model loads them as rows 0
        // and 1.
        gravaDepartamento(0, QStringLiteral("A"));
        gravaDepartamento(0, QStringLiteral("B"));
        TfrmCadastroDepartamento w;
        // The window is never shown: the colors come from the model's data roles, not from
        // painting.
        auto* m = w.DBGrid1->model();
        // Row 0 is gray with white text and row 1 is white with black, read in column 1.
        QCOMPARE(m->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::gray));
        QCOMPARE(m->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
        QCOMPARE(m->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        QCOMPARE(m->index(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    }

    void secoesDoDepartamento()
    {
        // outro gets a section so the product window below can be checked to offer only depto's
        // sections.
        const int outro = gravaDepartamento(0, QStringLiteral("INFORMATICA"));
        const int depto = gravaDepartamento(0, QStringLiteral("ELETRONICA"));
        gravaSecao(0, outro, QStringLiteral("CABOS"));
        TfrmCadastroDepartamento w;
        w.show();
        // Selecting depto loads its sections, and it has none yet.
        posiciona(w.DBGrid1, depto);
        QCOMPARE(w.grdSecoes->model()->rowCount(), 0);
        // inputs queues the text the prompt returns: first the new section's name, then the
        // rename.
        dialogs->inputs << QStringLiteral("TRANSISTORES");
        w.btnNovaSecao->click();
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM cadsecao WHERE coddepto=? AND secao='TRANSISTORES'"), {depto}), 1);
        QCOMPARE(w.grdSecoes->model()->index(0, 1).data().toString(), QStringLiteral("TRANSISTORES"));

        dialogs->inputs << QStringLiteral("SEMICONDUTORES");
        // Renames the section selected in grdSecoes, the only one there.
        w.btnAlterarSecao->click();
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM cadsecao WHERE coddepto=? AND secao='SEMICONDUTORES'"), {depto}), 1);

        // the product window offers the sections of the product's department
        TfrmCadastroProdutos p;
        // Setting edtCodDepto reloads cbSecao from that department. It shows two entries with the
        // renamed section at index 1, and outro's CABOS is not among them.
        p.btnNovo->click();
        p.edtCodDepto->setText(QString::number(depto));
        QCOMPARE(p.cbSecao->count(), 2);
        QCOMPARE(p.cbSecao->itemText(1), QStringLiteral("SEMICONDUTORES"));
        p.cbSecao->setCurrentIndex(1);
        p.edtDescricao->setText(QStringLiteral("BC548"));
        p.rbMercadoria->setChecked(true);
        p.edtCodFornec->setText(QStringLiteral("1"));
        p.btnSalvar->click();
        // The product keeps the chosen section's code, which is compared with depto's only
        // section.
        QCOMPARE(db::scalar(QStringLiteral("SELECT codsecao FROM cadprod")).toInt(),
                 db::scalar(QStringLiteral("SELECT codsecao FROM cadsecao WHERE coddepto=?"), {depto}).toInt());

        // the section holds BC548: refused, naming one product
        const int antes = int(dialogs->shown.size());
        w.btnExcluirSecao->click();
        QCOMPARE(int(dialogs->shown.size()), antes + 1);
        QCOMPARE(dialogs->last().text, mensagemEmUso(QStringLiteral("Essa seção"), 1));
        QVERIFY(dialogs->last().text.contains(QStringLiteral(": 1 produto está")));
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM cadsecao")), 2);

        // Once no product uses it, a Yes to the question deletes the section and its grid empties.
        db::exec(QStringLiteral("UPDATE cadprod SET codsecao=NULL"));
        dialogs->answers << true;
        w.btnExcluirSecao->click();
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM cadsecao")), 1);
        QCOMPARE(w.grdSecoes->model()->rowCount(), 0);
    }

    void pesquisaDepartamentoPreencheOProduto()
    {
        gravaDepartamento(0, QStringLiteral("ELETRONICA"));
        // The apostrophe in this name exercises search text that contains a quote character.
        const int depto = gravaDepartamento(0, QStringLiteral("D'OESTE PECAS"));
        TfrmCadastroProdutos p;
        p.show();
        p.btnNovo->click();
        QStringList vistos;
        QString titulo, rotulo;
        bool viu = false;
        // The lambda runs once the lookup's modal loop has started, because the click below blocks
        // until the dialog closes. Any other modal dialog is closed so the test cannot hang, and
        // viu stays false.
        QTimer::singleShot(0, [&] {
            auto* l = qobject_cast<TfrmPesquisaDepartamento*>(QApplication::activeModalWidget());
            viu = l != nullptr;
            if (!l) {
                if (QApplication::activeModalWidget())
                    QApplication::activeModalWidget()->close();
                return;
            }
            titulo = l->windowTitle();
            rotulo = l->Label1->text();
            // Typing "D'O" filters the grid. The names in column 1 are collected before Enter
            // picks the current row.
            QTest::keyClicks(l->edtPesquisa, QStringLiteral("D'O"));
            for (int r = 0; r < l->DBGrid1->model()->rowCount(); ++r)
                vistos << l->DBGrid1->model()->index(r, 1).data().toString();
            QTest::keyClick(l->DBGrid1, Qt::Key_Return);
            // If Enter did not close the dialog, reject ends the modal loop so the click returns.
            if (l->isVisible())
                l->reject();
        });
        p.btnProcuraDepartamentoProduto->click();
        QVERIFY(viu);
        QCOMPARE(titulo, QStringLiteral("Pesquisa de Departamento"));
        QCOMPARE(rotulo, QStringLiteral("Digite o nome do Departamento:"));
        QCOMPARE(vistos, QStringList{QStringLiteral("D'OESTE PECAS")});
        QCOMPARE(p.edtCodDepto->text(), QString::number(depto));
        QCOMPARE(p.edtDepartamento->text(), QStringLiteral("D'OESTE PECAS"));

        // Sair leaves the field as it was
        QTimer::singleShot(0, [] {
            if (auto* l = qobject_cast<TfrmPesquisaDepartamento*>(QApplication::activeModalWidget()))
                l->btnSair->click();
        });
        p.btnProcuraDepartamentoProduto->click();
        QCOMPARE(p.edtCodDepto->text(), QString::number(depto));
    }
};

// Builds the application object and runs the slots; the moc include compiles the Q_OBJECT class
// declared in this source file.
QTEST_MAIN(TestDepartamentos)
#include "test_departamentos.moc"
