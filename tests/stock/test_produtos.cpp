/*
 * Tests the product register, its delete and reactivate rules, and the two lookup dialogs against
 * a reset test database, mostly by clicking and typing into real windows. The helpers insert
 * suppliers, departments and products, read grid columns and pick a grid row with Return. Each
 * test can therefore check both what the window shows and what reached cadprod. Modal lookups are
 * driven by naJanelaModal, which must be called before the call that opens the dialog, because it
 * queues its check to run inside that dialog's own event loop. init resets the database and
 * reinstalls ScriptedDialogs before every test.
 */
#include "stock/produtos.h"
#include "stock/tfrmcadastroprodutos.h"
#include "stock/tfrmpesquisafornecprodut.h"
#include "stock/tfrmpesquisaprodutos.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/windowregistry.h"
#include "stock/janelas.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace stock;
using testsupport::ScriptedDialogs;

namespace {

// Inserts a supplier whose fantasia is the first ten characters of its name, and returns its key.
int fornecedor(const QString& nome)
{
    return int(db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia) VALUES (?, ?)"),
                          {nome, nome.left(10)}));
}

int departamento(const QString& nome)
{
    return int(db::insert(QStringLiteral("INSERT INTO caddepartamento (departamento) VALUES (?)"), {nome}));
}

// Saves through gravaProduto, with department and supplier 1 given as text, and returns the new
// code. revenda S is listed under goods and N under services, as the lookup test relies on.
int produto(const QString& descricao, const QString& revenda = QStringLiteral("S"))
{
    Produto p;
    p.descricao = descricao;
    p.revenda = revenda;
    p.coddepto = QStringLiteral("1");
    p.codfornec = QStringLiteral("1");
    return gravaProduto(p);
}

// Reads column c of any grid's model as text, row by row.
QStringList coluna(QTableView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// Runs f on the modal lookup that the next exec() opens; anything else is closed.
template <class T>
void naJanelaModal(std::function<void(T*)> f, bool* viu)
{
    // A zero-delay timer fires only when the event loop runs, which happens inside the exec() of
    // the dialog opened right after this call. The check then finds that dialog as the active
    // modal widget.
    QTimer::singleShot(0, [f, viu] {
        QWidget* m = QApplication::activeModalWidget();
        auto* w = qobject_cast<T*>(m);
        *viu = w != nullptr;
        // If a different modal is open, it is closed instead, and viu stays false so the test can
        // fail on it.
        if (w) {
            f(w);
            if (w->isVisible())  // a failed check must not leave the test waiting
                w->reject();
        } else if (m)
            m->close();
    });
}

// Selects the row whose column 0 equals codigo and presses Return, the same path a user takes to
// open or pick a row.
void escolheLinha(QTableView* grid, const QString& codigo)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        if (grid->model()->index(r, 0).data().toString() == codigo) {
            grid->setCurrentIndex(grid->model()->index(r, 0));
            QTest::keyClick(grid, Qt::Key_Return);
            return;
        }
    }
    // QFAIL records the failure and returns from this helper only.
    QFAIL(qPrintable(QStringLiteral("linha %1 não está na grade").arg(codigo)));
}

} // namespace

class TestProdutos : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("produtos")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    void registradaNaAcao()
    {
        registraJanelasProdutos();
        // Once registraJanelasProdutos has run, the registry name CadProduto must produce this
        // register window.
        std::unique_ptr<QDialog> w(shell::WindowRegistry::instance().cria(QStringLiteral("CadProduto"), nullptr));
        QVERIFY(qobject_cast<TfrmCadastroProdutos*>(w.get()));
    }

    void novoProdutoComecaZerado()
    {
        const int depto = departamento(QStringLiteral("ELETRÔNICA"));
        const int forn = fornecedor(QStringLiteral("SEMP DISTRIBUIDORA"));
        TfrmCadastroProdutos w;
        w.show();
        // A fresh window opens on the details tab with only Novo and Sair usable and the fields
        // locked.
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled());
        QVERIFY(!w.btnAlterar->isEnabled() && !w.btnSalvar->isEnabled() && !w.btnExcluir->isEnabled());
        QVERIFY(!w.edtDescricao->isEnabled() && !w.rdRevenda->isEnabled());

        // F1 starts a new product. While including, Sair is disabled and Salvar enabled.
        QTest::keyClick(&w, Qt::Key_F1);
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Incluindo);
        QVERIFY(!w.btnSair->isEnabled() && w.btnSalvar->isEnabled());
        QTest::keyClicks(w.edtDescricao, QStringLiteral("capacitor 10uf"));
        // Typed text is upper-cased as it is entered.
        QCOMPARE(w.edtDescricao->text(), QStringLiteral("CAPACITOR 10UF"));
        w.rbMercadoria->setChecked(true);
        // Typing a department or supplier code fills the matching name field straight away.
        QTest::keyClicks(w.edtCodDepto, QString::number(depto));
        QCOMPARE(w.edtDepartamento->text(), QStringLiteral("ELETRÔNICA"));
        QTest::keyClicks(w.edtCodFornec, QString::number(forn));
        QCOMPARE(w.edtFornecedor->text(), QStringLiteral("SEMP DISTRIBUIDORA"));
        QTest::keyClicks(w.edtModelo, QStringLiteral("tv 29"));
        // F5 saves even with focus in a field, and returns the window to browsing.
        QTest::keyClick(w.edtModelo, Qt::Key_F5);

        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Navegando);
        QVERIFY(w.btnNovo->isEnabled() && !w.btnAlterar->isEnabled() && !w.btnSalvar->isEnabled());
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM cadprod"));
        QCOMPARE(r.value("descricao").toString(), QStringLiteral("CAPACITOR 10UF"));
        QCOMPARE(r.value("revenda").toString(), QStringLiteral("S"));
        QCOMPARE(r.value("coddepto").toInt(), depto);
        QCOMPARE(r.value("codfornec").toInt(), forn);
        QCOMPARE(r.value("modelo").toString(), QStringLiteral("TV 29"));
        QCOMPARE(r.value("dtcadastro").toDate(), QDate::currentDate());
        // The money and percentage columns are stored as 0, not NULL, for a product saved without
        // them.
        for (const char* c : {"iss", "comissao", "pcompra", "percomis", "pcusto", "punit", "percustoop", "perlucro"})
            QVERIFY2(r.value(c).toDouble() == 0 && !r.value(c).isNull(), c);
        // The window shows the key the database gave and today's date in dd/MM/yyyy.
        QCOMPARE(w.edtCodigo->text(), r.value("codprod").toString());
        QCOMPARE(w.edtDtCadastro->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }

    void camposObrigatorios_data()
    {
        QTest::addColumn<QString>("vazio");
        QTest::newRow("descrição") << "edtDescricao";
        QTest::newRow("departamento") << "edtCodDepto";
        QTest::newRow("fornecedor") << "edtCodFornec";
        QTest::newRow("tipo") << "rdRevenda";
    }
    void camposObrigatorios()
    {
        QFETCH(QString, vazio);
        TfrmCadastroProdutos w;
        w.show();
        w.btnNovo->click();
        w.edtDescricao->setText(QStringLiteral("RESISTOR"));
        w.rbServico->setChecked(true);
        w.edtCodDepto->setText(QStringLiteral("1"));
        w.edtCodFornec->setText(QStringLiteral("1"));
        // An auto-exclusive radio button ignores setChecked(false) while it is the checked one.
        // Exclusivity is therefore turned off first, leaving the kind unset.
        if (vazio == QLatin1String("rdRevenda")) {
            w.rbServico->setAutoExclusive(false);
            w.rbServico->setChecked(false);
        } else {
            w.findChild<QLineEdit*>(vazio)->clear();
        }
        w.btnSalvar->click();
        // the missing kind is named; otherwise only the empty field is highlighted
        const bool tipo = vazio == QLatin1String("rdRevenda");
        QCOMPARE(dialogs->last().text,
                 tipo ? QStringLiteral("Escolha o \"Tipo:\" do produto: \"Serviço\" ou \"Mercadoria\".")
                      : QStringLiteral("Existem campos que não foram preenchidos, por favor, confira os campos em destaques."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QVERIFY(dialogs->last().icon == shell::Icon::Error);
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Incluindo);
        // Only the emptied field has a cyan background; in the tipo case none of the three is
        // cyan.
        for (QLineEdit* e : {w.edtDescricao, w.edtCodDepto, w.edtCodFornec})
            QCOMPARE(e->palette().color(QPalette::Base) == QColor(Qt::cyan), e->objectName() == vazio);
        // The save is refused: nothing is written and the window stays in including mode.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadprod")).toInt(), 0);
    }

    void editaEExcluiPelaListagem()
    {
        const int cod = produto(QStringLiteral("FLYBACK TV"));
        produto(QStringLiteral("FUSIVEL 2A"));
        TfrmCadastroProdutos w;
        w.show();
        // The search box filters as each key is typed, and fly matches only FLYBACK TV.
        QTest::keyClicks(w.edtLocalizaProduto, QStringLiteral("fly"));
        QCOMPARE(coluna(w.DBGrid1, 1), QStringList{QStringLiteral("FLYBACK TV")});
        // Picking the row opens it on the details tab, ready to change.
        escolheLinha(w.DBGrid1, QString::number(cod));
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.btnAlterar->isEnabled());

        // F2 enters change mode. The F5 below writes both edited fields to the same row and adds
        // no row.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Alterando);
        w.edtDescricao->setText(QStringLiteral("FLYBACK TV 20"));
        w.edtPosicao->setText(QStringLiteral("A3"));
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(db::scalar(QStringLiteral("SELECT descricao FROM cadprod WHERE codprod=?"), {cod}).toString(),
                 QStringLiteral("FLYBACK TV 20"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT posicao FROM cadprod WHERE codprod=?"), {cod}).toString(),
                 QStringLiteral("A3"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadprod")).toInt(), 2);

        // No keeps the product
        w.PageControl1->setCurrentWidget(w.tabListagem);
        escolheLinha(w.DBGrid1, QString::number(cod));
        // A queued false answers no to the delete question.
        dialogs->answers << false;
        QTest::keyClick(&w, Qt::Key_F8);
        // Answering no reports the abort and disables Excluir until a row is picked again.
        QCOMPARE(dialogs->last().text, QStringLiteral("Processo abortado com sucesso."));
        QVERIFY(!w.btnExcluir->isEnabled());
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadprod WHERE codprod=?"), {cod}).toInt(), 1);

        // Yes deletes a product nothing names
        escolheLinha(w.DBGrid1, QString::number(cod));
        dialogs->answers << true;
        w.btnExcluir->click();
        // The question is the second-to-last dialog and the success message is the last.
        QCOMPARE(dialogs->shown.at(dialogs->shown.size() - 2).text, QStringLiteral("Tem certeza de que quer excluir esse produto?"));
        QCOMPARE(dialogs->last().text, QStringLiteral("Produto excluído com sucesso."));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadprod WHERE codprod=?"), {cod}).toInt(), 0);
        // The deleted product also leaves the grid.
        QVERIFY(!coluna(w.DBGrid1, 0).contains(QString::number(cod)));
    }

    void cancelarDesfazEdicao()
    {
        const int cod = produto(QStringLiteral("TRAFO"));
        TfrmCadastroProdutos w;
        w.show();
        escolheLinha(w.DBGrid1, QString::number(cod));
        w.btnAlterar->click();
        w.edtDescricao->setText(QStringLiteral("OUTRO"));
        QTest::keyClick(w.edtDescricao, Qt::Key_Escape);  // no way out while editing
        QVERIFY(w.isVisible());
        // F6 cancels: the field returns to the stored TRAFO, which the database still holds.
        QTest::keyClick(&w, Qt::Key_F6);
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Navegando);
        QCOMPARE(w.edtDescricao->text(), QStringLiteral("TRAFO"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT descricao FROM cadprod WHERE codprod=?"), {cod}).toString(),
                 QStringLiteral("TRAFO"));
    }

    void produtoUsadoERetiradoESomeDasPesquisas()
    {
        const int usado = produto(QStringLiteral("CABO FLAT"));
        const int livre = produto(QStringLiteral("CABO RCA"));
        // An order item that refers to usado turns its delete into a retirement.
        db::insert(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt) VALUES (1, ?, 1)"), {usado});
        // A retired product keeps its row with Excluido = S, while a free product is removed, so a
        // second call on it finds nothing.
        QCOMPARE(excluiProduto(usado), Exclusao::Retirado);
        QCOMPARE(excluiProduto(livre), Exclusao::Excluido);
        QCOMPARE(excluiProduto(livre), Exclusao::NaoEncontrado);
        QCOMPARE(db::scalar(QStringLiteral("SELECT Excluido FROM cadprod WHERE codprod=?"), {usado}).toString(),
                 QStringLiteral("S"));
        // With usado retired and livre gone, this third CABO product is the only one the searches
        // should return.
        produto(QStringLiteral("CABO P2"));

        QCOMPARE(listaProdutos(FiltroProduto::Nome, QStringLiteral("CABO")).size(), 1);
        QCOMPARE(pesquisaProdutos(QStringLiteral("CABO"), QStringLiteral("S")).size(), 1);
        TfrmCadastroProdutos w;
        // The grid is filled when the window is constructed, before show().
        QCOMPARE(coluna(w.DBGrid1, 1), QStringList{QStringLiteral("CABO P2")});
        TfrmPesquisaProdutos p;
        p.rbMercadorias->setChecked(true);
        QCOMPARE(coluna(p.DBGrid1, 1), QStringList{QStringLiteral("CABO P2")});

        // "Mostrar excluídos" finds it again, and "Reativar" puts it back in the searches
        w.show();
        // Reativar stays hidden until retired products are shown.
        QVERIFY(!w.btnReativar->isVisible());
        w.chkExcluidos->setChecked(true);
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{QStringLiteral("CABO FLAT"), QStringLiteral("CABO P2")}));
        // Column 10 marks retired rows with Sim and leaves active rows empty.
        QCOMPARE(w.DBGrid1->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Excluído"));
        QCOMPARE(coluna(w.DBGrid1, 10), (QStringList{QStringLiteral("Sim"), QString()}));
        escolheLinha(w.DBGrid1, QString::number(usado));
        // A retired row shows the retired label and enables Reativar.
        QVERIFY(w.lblExcluido->isVisible());
        QVERIFY(w.btnReativar->isEnabled());
        dialogs->answers << true;
        w.btnReativar->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Produto reativado com sucesso."));
        QCOMPARE(db::scalar(QStringLiteral("SELECT Excluido FROM cadprod WHERE codprod=?"), {usado}).toString(),
                 QStringLiteral("N"));
        // Once the product is reactivated, the label hides and the button disables.
        QVERIFY(!w.lblExcluido->isVisible());
        QVERIFY(!w.btnReativar->isEnabled());
        // Reactivating a product that is already active returns false.
        QVERIFY(!reativaProduto(usado));
        // Both active CABO products are found again.
        QCOMPARE(pesquisaProdutos(QStringLiteral("CABO"), QStringLiteral("S")).size(), 2);
    }

    void filtrosDaListagem_data()
    {
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("nome") << 0 << "PLACA" << QStringList{"PLACA FONTE", "PLACA MAE"};
        QTest::newRow("nome com aspa") << 0 << "D'AG" << QStringList{"D'AGUA SELO"};
        QTest::newRow("modelo") << 1 << "LG" << QStringList{"PARAFUSO", "PLACA MAE"};
        QTest::newRow("código fabricante") << 2 << "X9" << QStringList{"PLACA FONTE"};
        // The internal code matches by prefix: 12 finds 12, 120 and 1234 but not 3.
        QTest::newRow("código interno por prefixo") << 3 << "12" << QStringList{"D'AGUA SELO", "PLACA FONTE", "PLACA MAE"};
        QTest::newRow("posição") << 4 << "B" << QStringList{"D'AGUA SELO"};
        QTest::newRow("sem texto lista até sem modelo") << 1 << "" << QStringList{"D'AGUA SELO", "PARAFUSO", "PLACA FONTE", "PLACA MAE"};
    }
    void filtrosDaListagem()
    {
        QFETCH(int, filtro);
        QFETCH(QString, texto);
        QFETCH(QStringList, achados);
        // Products are inserted by SQL with fixed codes, so the code filter has known keys.
        auto cria = [](int cod, const char* d, const char* modelo, const char* fab, const char* pos) {
            db::exec(QStringLiteral("INSERT INTO cadprod (codprod, descricao, revenda, modelo, codfabricante, posicao) "
                                    "VALUES (?, ?, 'S', ?, ?, ?)"),
                     {cod, QString::fromUtf8(d), QString::fromUtf8(modelo), QString::fromUtf8(fab), QString::fromUtf8(pos)});
        };
        cria(12, "PLACA FONTE", "SAMSUNG", "X9-1", "A1");
        cria(120, "PLACA MAE", "LG 32", "Y1", "A2");
        cria(1234, "D'AGUA SELO", "", "", "B7");
        cria(3, "PARAFUSO", "LGX", "X8", "C1");
        // The model of 1234 is made NULL, not empty, so the emptied search must still list a NULL
        // model.
        db::exec(QStringLiteral("UPDATE cadprod SET modelo=NULL WHERE codprod=1234"));

        TfrmCadastroProdutos w;
        w.show();
        w.PageControl1->setCurrentWidget(w.tabListagem);
        // rgItens is indexed by the filter number in the data rows: 0 name, 1 model, 2
        // manufacturer code, 3 internal code and 4 position.
        w.rgItens[filtro]->click();
        // An empty search is reached by typing Z and erasing it, so the text really changes to
        // empty and the filter runs again.
        QTest::keyClicks(w.edtLocalizaProduto, texto.isEmpty() ? QStringLiteral("Z") : texto);
        if (texto.isEmpty())
            QTest::keyClick(w.edtLocalizaProduto, Qt::Key_Backspace);
        // Results come back in description order, as each expected list is written.
        QCOMPARE(coluna(w.DBGrid1, 1), achados);
    }

    void rotulosDosFiltros()
    {
        TfrmCadastroProdutos w;
        // The initial label ends with a space that none of the filter labels has, so the last
        // click, on item 0, must still replace it.
        QCOMPARE(w.Label6->text(), QStringLiteral("Digite o nome do produto desejado: "));
        const QStringList esperados{QStringLiteral("Digite o nome do produto desejado:"),
                                    QStringLiteral("Digite o modelo do produto desejado:"),
                                    QStringLiteral("Digite o código do fabricante do produto:"),
                                    QStringLiteral("Digite o código interno do produto desejado:"),
                                    QStringLiteral("Digite a posição do produto desejado:")};
        // Walking backwards from the last item makes every click select a different button, so
        // each click changes the label.
        for (int i = esperados.size() - 1; i >= 0; --i) {
            w.rgItens[i]->click();
            QCOMPARE(w.Label6->text(), esperados[i]);
        }
    }

    void pesquisaProdutosDevolveCodigo()
    {
        const int servico = produto(QStringLiteral("MAO DE OBRA TV"), QStringLiteral("N"));
        const int peca = produto(QStringLiteral("MAO FRANCESA"), QStringLiteral("S"));
        produto(QStringLiteral("O'BRIEN CONECTOR"), QStringLiteral("S"));

        // starts on services; the kind switches the list
        bool viu = false;
        QStringList vistos, mercadorias;
        // Queued before escolhe, whose exec() then runs the callback inside the open dialog.
        naJanelaModal<TfrmPesquisaProdutos>([&](TfrmPesquisaProdutos* p) {
            vistos = coluna(p->DBGrid1, 1);
            p->rbMercadorias->click();
            mercadorias = coluna(p->DBGrid1, 1);
            p->rbServicos->click();
            escolheLinha(p->DBGrid1, QString::number(servico));
        }, &viu);
        // Opened with MAO and no third argument, the dialog starts on services and returns the
        // code picked with Return.
        std::optional<int> c = TfrmPesquisaProdutos::escolhe(nullptr, QStringLiteral("MAO"));
        QVERIFY(viu);
        QCOMPARE(vistos, QStringList{QStringLiteral("MAO DE OBRA TV")});
        QCOMPARE(mercadorias, QStringList{QStringLiteral("MAO FRANCESA")});
        QCOMPARE(c, std::optional<int>(servico));

        // double click on goods, a quote typed in the text
        naJanelaModal<TfrmPesquisaProdutos>([&](TfrmPesquisaProdutos* p) {
            QTest::keyClicks(p->edtPesquisa, QStringLiteral("O'B"));
            vistos = coluna(p->DBGrid1, 1);
            const QModelIndex i = p->DBGrid1->model()->index(0, 1);
            p->DBGrid1->setCurrentIndex(i);
            const QPoint ponto = p->DBGrid1->visualRect(i).center();
            // A single click first, then a double click on the same cell; the double click chooses
            // the row.
            QTest::mouseClick(p->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
            QTest::mouseDClick(p->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
        }, &viu);
        // With true as the third argument the dialog starts on goods, where the O'B search finds
        // the quoted name.
        c = TfrmPesquisaProdutos::escolhe(nullptr, {}, true);
        QCOMPARE(vistos, QStringList{QStringLiteral("O'BRIEN CONECTOR")});
        // The code returned is the third product's, the only one that is neither of the other two.
        QVERIFY(c.has_value() && *c != peca && *c != servico);

        // Esc closes without a choice
        naJanelaModal<TfrmPesquisaProdutos>([&](TfrmPesquisaProdutos* p) { QTest::keyClick(p->edtPesquisa, Qt::Key_Escape); },
                                            &viu);
        // Escape returns no value.
        QVERIFY(!TfrmPesquisaProdutos::escolhe(nullptr, QStringLiteral("MAO")).has_value());
        QVERIFY(viu);
    }

    void fornecedorEscolhidoVaiParaOProduto()
    {
        // A second supplier that the SEMP filter must leave out.
        fornecedor(QStringLiteral("PHILCO PECAS"));
        const int forn = fornecedor(QStringLiteral("SEMP TOSHIBA"));
        TfrmCadastroProdutos w;
        w.show();
        w.btnNovo->click();
        bool viu = false;
        QStringList titulos;
        naJanelaModal<TfrmPesquisaFornecProdut>([&](TfrmPesquisaFornecProdut* p) {
            // Typing SEMP filters the list, Down moves from the search box into the grid, and
            // Return there picks the row.
            QTest::keyClicks(p->edtPesquisa, QStringLiteral("SEMP"));
            for (int c = 0; c < p->DBGrid1->model()->columnCount(); ++c)
                titulos << p->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
            QTest::keyClick(p->edtPesquisa, Qt::Key_Down);
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        }, &viu);
        // The lookup opens from this button while a new product is being included.
        w.btnProcuraFornecedor->click();
        QVERIFY(viu);
        // The grid headers are the three labelled columns, in this order.
        QCOMPARE(titulos, (QStringList{QStringLiteral("Código:"), QStringLiteral("Fornecedor:"), QStringLiteral("Fantasia:")}));
        // The chosen supplier's code and name fill the product's fields.
        QCOMPARE(w.edtCodFornec->text(), QString::number(forn));
        QCOMPARE(w.edtFornecedor->text(), QStringLiteral("SEMP TOSHIBA"));
    }
};

QTEST_MAIN(TestProdutos)
#include "test_produtos.moc"
