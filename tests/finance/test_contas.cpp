/*
 * Exercises the finance registry windows the way a user does, clicking their buttons and typing
 * into their fields. It then checks button states, grid contents, message boxes and the rows left
 * in the database. ScriptedDialogs records each message box shown and hands out queued answers for
 * confirmations, so a test queues true or false before clicking Excluir and then reads the last
 * texts or captions. init resets the database and installs the dialogs before each test and each
 * data row, so fixed codes such as 3, 4 and 5 can be inserted again. Two data-driven tests cover
 * the account deletion rules and how taxaDigitada parses typed rates.
 */
#include "finance/contas.h"
#include "finance/janelas.h"
#include "shell/windowregistry.h"
#include "finance/tfrmcadastogrupocontas.h"
#include "finance/tfrmcadastrobanco.h"
#include "finance/tfrmcadastrocontagerencial.h"
#include "finance/tfrmcadastromoeda.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/janelas.h"

#include "db/sql.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using testsupport::coluna;
using testsupport::escolhe;

using namespace finance;
using shell::RegistryWindow;
using testsupport::ScriptedDialogs;

class TestContas : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

    // Finds the grid row whose first column has the key's text. It compares as strings, so an int
    // key and a QVariant key both match; -1 means the key is not listed.
    static int linhaDe(QTableView* grid, const QVariant& chave)
    {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == chave.toString())
                return r;
        return -1;
    }
    // Header texts of every column, left to right, as the model reports them.
    static QStringList titulos(QTableView* grid)
    {
        QStringList l;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            l << grid->model()->headerData(c, Qt::Horizontal).toString();
        return l;
    }
    // Only Novo and Sair: the state at opening and after Salvar or Cancelar.
    static bool soNovoESair(RegistryWindow& w)
    {
        return w.btnNovo->isEnabled() && w.btnSair->isEnabled() && !w.btnAlterar->isEnabled()
            && !w.btnSalvar->isEnabled() && !w.btnCancelar->isEnabled() && !w.btnExcluir->isEnabled();
    }

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("contas")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        // Installed again before every test; the field keeps the returned pointer for the checks.
        dialogs = ScriptedDialogs::install();
    }

    // The main window opens the four registries by their action names.
    void registradasNasAcoes()
    {
        // Registers the finance windows so the registry can build each one from its action name.
        registraJanelasContas();
        const QList<QPair<QString, QString>> acoes = {
            {"CadGrupoConta", "TfrmCadastoGrupoContas"}, {"CadContaGerencial", "TfrmCadastroContaGerencial"},
            {"CadMoedas", "TfrmCadastroMoeda"}, {"CadBanco", "TfrmCadastroBanco"}};
        for (const auto& [acao, classe] : acoes) {
            // Each window is created without a parent and owned by unique_ptr, so it is destroyed
            // at the end of each iteration.
            std::unique_ptr<QDialog> w(shell::WindowRegistry::instance().cria(acao, nullptr));
            QVERIFY(w);
            // className includes the namespace, hence the 'finance::' prefix on the expected name.
            QCOMPARE(QString::fromLatin1(w->metaObject()->className()), QStringLiteral("finance::") + classe);
        }
    }

    void grupoIncluiAlteraExclui()
    {
        TfrmCadastoGrupoContas w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Grupo de Contas Gerencial"));
        QCOMPARE(titulos(w.DBGrid1), (QStringList{"Código", "Descrição"}));
        QVERIFY(soNovoESair(w));
        QVERIFY(!w.edtDescricao->isEnabled());
        // odd records white on grey, even black on white
        QCOMPARE(w.DBGrid1->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::gray));
        QCOMPARE(w.DBGrid1->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(w.DBGrid1->model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

        // Novo enables only Salvar and Cancelar; Novo, Excluir and Sair are disabled while
        // editing.
        w.btnNovo->click();
        QVERIFY(w.btnSalvar->isEnabled() && w.btnCancelar->isEnabled());
        QVERIFY(!w.btnExcluir->isEnabled() && !w.btnNovo->isEnabled() && !w.btnSair->isEnabled());
        // The apostrophe checks that the description reaches the database intact; the row is then
        // found by that same text.
        testsupport::digita(w.edtDescricao, QStringLiteral("Investimentos d'água"));
        w.btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Registro salvo com sucesso."));
        QVERIFY(soNovoESair(w));
        const QVariant cod = db::scalar(QStringLiteral("SELECT codgrupoconta FROM cadgrupoconta WHERE descricao=?"),
                                        {QStringLiteral("Investimentos d'água")});
        QVERIFY(cod.isValid());

        // escolhe selects the record by key; afterwards the details tab must be current and
        // Alterar enabled.
        escolhe(w, cod);
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.btnAlterar->isEnabled());
        w.btnAlterar->click();
        QVERIFY(w.btnExcluir->isEnabled());
        w.edtDescricao->setText(QStringLiteral("INVESTIMENTOS"));
        // Cancelar discards the edit: the field shows the stored description again, not
        // INVESTIMENTOS.
        w.btnCancelar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Operação cancelada com sucesso."));
        QVERIFY(soNovoESair(w));
        QCOMPARE(w.edtDescricao->text(), QStringLiteral("Investimentos d'água"));

        escolhe(w, cod);
        w.btnAlterar->click();
        // false answers the confirmation with no. The question is then the second-to-last box, the
        // abort notice is the last, and the row remains.
        dialogs->answers << false;
        w.btnExcluir->click();
        QCOMPARE(dialogs->shown.at(dialogs->shown.size() - 2).text,
                 QStringLiteral("Tem certeza de que quer excluir esse registro?"));
        QCOMPARE(dialogs->lastText(), QStringLiteral("Operação abortada com sucesso."));
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadgrupoconta WHERE codgrupoconta=?"), {cod}).toInt(), 1);

        escolhe(w, cod);
        w.btnAlterar->click();
        // With true queued, the record leaves both the table and the grid, and the window returns
        // to its opening buttons.
        dialogs->answers << true;
        w.btnExcluir->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Registro excluído com sucesso."));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadgrupoconta WHERE codgrupoconta=?"), {cod}).toInt(), 0);
        QCOMPARE(linhaDe(w.DBGrid1, cod), -1);
        QVERIFY(soNovoESair(w));
    }

    void grupoComContasNaoSaiDaLista()
    {
        TfrmCadastoGrupoContas w;
        w.show();
        // Group 1 is not deleted even with yes queued: an Atenção box is shown and the row stays.
        escolhe(w, 1);
        w.btnAlterar->click();
        dialogs->answers << true;
        w.btnExcluir->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadgrupoconta WHERE codgrupoconta=1")).toInt(), 1);
    }

    void contaIncluiPesquisaTrocaGrupo()
    {
        TfrmCadastroContaGerencial w;
        w.show();
        QCOMPARE(titulos(w.DBGrid1), (QStringList{"Código", "Descrição", "Grupo", "Despesa"}));
        QVERIFY(soNovoESair(w));
        w.btnNovo->click();
        // A new account starts as not an expense.
        QVERIFY(w.rbDespesaNao->isChecked());
        // Picking a group by name fills its code field: DESPESAS gives '2', and RECEITAS gives '1'
        // further down.
        w.cbGrupo->setCurrentIndex(w.cbGrupo->findText(QStringLiteral("DESPESAS")));
        QCOMPARE(w.edtCodGrupo->text(), QStringLiteral("2"));
        testsupport::digita(w.edtDescricao, QStringLiteral("ALUGUEL D'OESTE"));
        w.rbDespesaSim->setChecked(true);
        w.btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Registro salvo com sucesso."));
        const QVariantMap c = db::row(QStringLiteral("SELECT * FROM cadcontagerencial WHERE descricao=?"),
                                      {QStringLiteral("ALUGUEL D'OESTE")});
        QCOMPARE(c.value(QStringLiteral("codgrupoconta")).toInt(), 2);
        QCOMPARE(c.value(QStringLiteral("despesa")).toString(), QStringLiteral("S"));

        // the list is ordered by description and filtered per keystroke; a quote finds the quote
        QCOMPARE(coluna(w.DBGrid1, 1),
                 (QStringList{"ALUGUEL D'OESTE", "VALES DE FUNCIONÁRIOS", "VENDAS DE MERCADORIAS E SERVIÇOS"}));
        // The grid filters on each keystroke: 'V' keeps the two V descriptions in order and drops
        // ALUGUEL D'OESTE.
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("V"));
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{"VALES DE FUNCIONÁRIOS", "VENDAS DE MERCADORIAS E SERVIÇOS"}));
        w.edtPesquisa->clear();
        // A filter text containing an apostrophe still narrows the grid to the one matching row.
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("ALUGUEL D'"));
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{"ALUGUEL D'OESTE"}));

        // choosing another group changes the account's group code
        escolhe(w, c.value(QStringLiteral("codconta")));
        // Opening the saved account shows its group code and group name in step.
        QCOMPARE(w.edtCodGrupo->text(), QStringLiteral("2"));
        QCOMPARE(w.cbGrupo->currentText(), QStringLiteral("DESPESAS"));
        w.btnAlterar->click();
        w.cbGrupo->setCurrentIndex(w.cbGrupo->findText(QStringLiteral("RECEITAS")));
        QCOMPARE(w.edtCodGrupo->text(), QStringLiteral("1"));
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT codgrupoconta FROM cadcontagerencial WHERE codconta=?"),
                            {c.value(QStringLiteral("codconta"))}).toInt(), 1);
    }

    // Columns: the account to delete, the answer to the confirmation, the last message expected
    // (empty means a refusal with an Atenção caption), and whether the row must remain. Account 4
    // is tied to cadparametos, 5 to a payable, and 1 and 2 are kept even with yes.
    void contaExclusao_data()
    {
        QTest::addColumn<int>("codconta");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<bool>("fica");
        QTest::newRow("livre, sim") << 3 << true << "Registro excluído com sucesso." << false;
        QTest::newRow("livre, não") << 3 << false << "Operação cancelada com sucesso." << true;
        QTest::newRow("nos parâmetros") << 4 << true << "" << true;
        QTest::newRow("em conta a pagar") << 5 << true << "" << true;
        QTest::newRow("fixa 1") << 1 << true << "" << true;
        QTest::newRow("fixa 2") << 2 << true << "" << true;
    }
    void contaExclusao()
    {
        QFETCH(int, codconta);
        QFETCH(bool, sim);
        QFETCH(QString, ultima);
        QFETCH(bool, fica);
        // Accounts 3 to 5 are inserted for each data row, which init's reset allows. 4 becomes
        // contajurospagos and 5 is used by a contaspagar row, while 3 stays unreferenced.
        db::execute(QStringLiteral("INSERT INTO cadcontagerencial (codconta, descricao, codgrupoconta, despesa) VALUES "
                                   "(3, 'LIVRE', 2, 'S'), (4, 'JUROS', 2, 'S'), (5, 'LUZ', 2, 'S')"));
        db::execute(QStringLiteral("UPDATE cadparametos SET contajurospagos=4"));
        db::execute(QStringLiteral("INSERT INTO contaspagar (codconta) VALUES (5)"));
        TfrmCadastroContaGerencial w;
        w.show();
        escolhe(w, codconta);
        w.btnAlterar->click();
        dialogs->answers << sim;
        w.btnExcluir->click();
        // An empty expected text means the deletion was refused, so only the caption is checked.
        if (ultima.isEmpty())
            QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        else
            QCOMPARE(dialogs->lastText(), ultima);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcontagerencial WHERE codconta=?"), {codconta}).toInt(),
                 fica ? 1 : 0);
        // Whether the record was deleted, declined or refused, the window ends in
        // Estado::Navegando.
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
    }

    void bancoSemMensagens()
    {
        TfrmCadastroBanco w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Banco"));
        QCOMPARE(titulos(w.DBGrid1), (QStringList{"Código", "Banco / Caixa", "Agencia", "Num. Conta", "Num. Banco"}));
        w.btnNovo->click();
        testsupport::digita(w.edtBanco, QStringLiteral("BANCO D'OURO"));
        w.edtAgencia->setText(QStringLiteral("0001-9"));
        w.edtContaCorrente->setText(QStringLiteral("12345-6"));
        w.edtNumBanco->setText(QStringLiteral("341"));
        w.btnSalvar->click();
        // The bank window saves without any message box, unlike the group window.
        QVERIFY(dialogs->shown.isEmpty());
        QVERIFY(soNovoESair(w));
        const QVariantMap b = db::row(QStringLiteral("SELECT * FROM cadbanco WHERE banco=?"), {QStringLiteral("BANCO D'OURO")});
        QCOMPARE(b.value(QStringLiteral("agencia")).toString(), QStringLiteral("0001-9"));
        QCOMPARE(b.value(QStringLiteral("numbanco")).toString(), QStringLiteral("341"));
        // The grid is ordered by name, so the new bank comes before CAIXA.
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{"BANCO D'OURO", "CAIXA"}));

        // the cash desk stays; a free bank goes
        escolhe(w, 1);
        w.btnAlterar->click();
        // No answer is queued: bank 1 must be refused with an Atenção box and remain.
        w.btnExcluir->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadbanco WHERE codbanco=1")).toInt(), 1);
        escolhe(w, b.value(QStringLiteral("codbanco")));
        w.btnAlterar->click();
        dialogs->answers << true;
        // The new bank is deleted, leaving only bank 1.
        w.btnExcluir->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadbanco")).toInt(), 1);
    }

    void bancoEmUsoFica()
    {
        // excluiBanco returns EmUso while a user's codcaixa points at the bank, and Excluido once
        // that user points back at bank 1.
        const int cod = db::insert(QStringLiteral("INSERT INTO cadbanco (banco) VALUES ('CAIXA 2')"));
        db::execute(QStringLiteral("UPDATE cadusuario SET codcaixa=? WHERE codusur=1"), {cod});
        QCOMPARE(excluiBanco(cod), Exclusao::EmUso);
        db::execute(QStringLiteral("UPDATE cadusuario SET codcaixa=1 WHERE codusur=1"));
        QCOMPARE(excluiBanco(cod), Exclusao::Excluido);
    }

    void moedaInclusaoEAlteracao()
    {
        TfrmCadastroMoeda w;
        w.show();
        QCOMPARE(titulos(w.DBGrid1), (QStringList{"Código", "Moeda", "Taxa", "Prazo", "Parcela"}));
        // The currency window offers no deletion and six type choices.
        QVERIFY(!w.btnExcluir->isVisible());
        QCOMPARE(w.rbTipo.size(), 6);
        w.btnNovo->click();
        testsupport::digita(w.edtMoeda, QStringLiteral("CARTÃO D'OURO"));
        // The rate is typed with a decimal comma; the database keeps it with four places,
        // '3.5000', and the grid shows two, '3,50'.
        QTest::keyClicks(w.edtTaxa, QStringLiteral("3,5"));
        QTest::keyClicks(w.edtPrazo, QStringLiteral("30"));
        w.rbParcelaSim->setChecked(true);
        w.findChild<QRadioButton*>(QStringLiteral("rbTipoCC"))->setChecked(true);
        w.btnSalvar->click();
        QVERIFY(dialogs->shown.isEmpty());
        const QVariantMap m = db::row(QStringLiteral("SELECT * FROM cadmoeda WHERE moeda=?"), {QStringLiteral("CARTÃO D'OURO")});
        QCOMPARE(m.value(QStringLiteral("txadministrativa")).toString(), QStringLiteral("3.5000"));
        QCOMPARE(m.value(QStringLiteral("prazo")).toInt(), 30);
        QCOMPARE(m.value(QStringLiteral("parcela")).toString(), QStringLiteral("S"));
        QCOMPARE(m.value(QStringLiteral("tipo")).toString(), QStringLiteral("CC"));
        const int r = linhaDe(w.DBGrid1, m.value(QStringLiteral("codmoeda")));
        QCOMPARE(w.DBGrid1->model()->index(r, 2).data().toString(), QStringLiteral("3,50"));

        // a double click shows the details and enables Alterar
        QVERIFY(!w.btnAlterar->isEnabled());
        const QModelIndex i = w.DBGrid1->model()->index(r, 1);
        w.DBGrid1->setCurrentIndex(i);
        // The signal is emitted directly, as a real double click on the row would emit it.
        emit w.DBGrid1->doubleClicked(i);
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.btnAlterar->isEnabled());
        QCOMPARE(w.edtTaxa->text(), QStringLiteral("3,50"));
        w.btnAlterar->click();
        // 150 is above 100 and is refused with an Atenção box; the window stays in
        // Estado::Alterando so the value can be corrected.
        w.edtTaxa->setText(QStringLiteral("150"));
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(w.estado(), RegistryWindow::Estado::Alterando);
        // The rate and the type are corrected in the same edit: 2,125 is stored as 2.1250 and the
        // type becomes CH.
        w.edtTaxa->setText(QStringLiteral("2,125"));
        w.findChild<QRadioButton*>(QStringLiteral("rbTipoCH"))->setChecked(true);
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT txadministrativa FROM cadmoeda WHERE codmoeda=?"),
                            {m.value(QStringLiteral("codmoeda"))}).toString(), QStringLiteral("2.1250"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT tipo FROM cadmoeda WHERE codmoeda=?"),
                            {m.value(QStringLiteral("codmoeda"))}).toString(), QStringLiteral("CH"));
        QVERIFY(soNovoESair(w));
    }

    void taxas_data()
    {
        // digitada is what the user types; gravada is what taxaDigitada must return, with an empty
        // string meaning the text is rejected.
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("gravada");
        // A comma or a point both come out as a point, and up to four decimals pass. 100 passes,
        // while 100,01 and letters give an empty result.
        QTest::newRow("inteira") << "3" << "3";
        QTest::newRow("virgula") << "3,5" << "3.5";
        QTest::newRow("quatro casas") << "0,1234" << "0.1234";
        QTest::newRow("cem") << "100" << "100";
        QTest::newRow("acima de cem") << "100,01" << "";
        QTest::newRow("ponto") << "3.5" << "3.5";
        QTest::newRow("letras") << "abc" << "";
    }
    void taxas()
    {
        QFETCH(QString, digitada);
        QFETCH(QString, gravada);
        QCOMPARE(taxaDigitada(digitada), gravada);
    }
};

// Creates the application object the widget tests need before running them.
QTEST_MAIN(TestContas)
#include "test_contas.moc"
