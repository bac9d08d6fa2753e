/*
 * Runs a Qt Test suite against the CFOP registry window TfrmCFOP and the free functions listaCfop
 * and cfopEntradaDoPar, using a test database. Before each test, init resets the database, empties
 * cadcfop and installs scripted dialogs, so the only CFOP rows are the ones that test inserts
 * through the cfop helper. The tests click buttons and type into fields, then check the window's
 * state (Navegando, Incluindo, Alterando), which buttons are enabled, the dialogs ScriptedDialogs
 * recorded and the rows left in cadcfop. The last test covers the supplier-to-entry code pairs
 * edited on the tabPares tab.
 */
#include "stock/cfop.h"
#include "stock/tfrmcfop.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/janelas.h"

#include "db/sql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using testsupport::escolhe;
using testsupport::coluna;

using namespace stock;
using testsupport::ScriptedDialogs;

namespace {
// Inserts a CFOP row with the fixed abbreviation 'X'; in these tests tipo is 'E' for entry codes
// and 'S' for the others.
void cfop(int codigo, const QString& descricao, const QString& tipo)
{
    db::execute(QStringLiteral("INSERT INTO cadcfop (cfop, descricao, abreviatura, tipo) VALUES (?, ?, 'X', ?)"),
                {codigo, descricao, tipo});
}
} // namespace

class TestCfop : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("cfop")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        // Emptying cadcfop after the reset means each count and grid column below sees only the
        // rows this test inserts.
        db::exec(QStringLiteral("DELETE FROM cadcfop"));
        // The returned recorder is kept so tests can queue yes/no answers and read the dialogs
        // that were shown.
        dialogs = ScriptedDialogs::install();
    }

    void novoPesquisaAltera()
    {
        cfop(1102, QStringLiteral("COMPRA PARA COMERCIALIZACAO"), QStringLiteral("E"));
        TfrmCFOP w;
        w.show();
        QCOMPARE(w.PageControl1->currentWidget(), w.tabListagem);
        QCOMPARE(w.PageControl1->tabText(0), QStringLiteral("Detalhes"));
        QVERIFY(!w.btnExcluir->isVisibleTo(&w));
        QVERIFY(!w.btnAlterar->isEnabled());
        QVERIFY(!w.edtCFOP->isEnabled());

        w.btnNovo->click();
        QVERIFY(w.btnSalvar->isEnabled() && w.btnCancelar->isEnabled());
        QVERIFY(!w.btnNovo->isEnabled() && !w.btnAlterar->isEnabled() && !w.btnSair->isEnabled());
        QTest::keyClicks(w.edtCFOP, QStringLiteral("5102"));
        // edtCFOPExit runs the code check directly and returns whether the code was accepted; a
        // free code such as 5102 passes.
        QVERIFY(w.edtCFOPExit());
        QTest::keyClicks(w.edtDescricao, QStringLiteral("venda de mercadoria"));
        QTest::keyClicks(w.edtAbreviatura, QStringLiteral("venda"));
        w.rbSaida->click();
        w.btnSalvar->click();
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Navegando);
        QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled());
        QVERIFY(!w.btnAlterar->isEnabled() && !w.btnSalvar->isEnabled() && !w.btnCancelar->isEnabled());
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM cadcfop WHERE cfop=5102"));
        // Text typed in lower case is stored in upper case.
        QCOMPARE(r.value(QStringLiteral("descricao")).toString(), QStringLiteral("VENDA DE MERCADORIA"));
        QCOMPARE(r.value(QStringLiteral("abreviatura")).toString(), QStringLiteral("VENDA"));
        QCOMPARE(r.value(QStringLiteral("tipo")).toString(), QStringLiteral("S"));

        // The grid lists codes in ascending order, and the search text "ve" keeps only the row
        // whose description contains VE.
        QCOMPARE(coluna(w.DBGrid1, 0), (QStringList{QStringLiteral("1102"), QStringLiteral("5102")}));
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("ve"));
        QCOMPARE(coluna(w.DBGrid1, 0), QStringList{QStringLiteral("5102")});
        QCOMPARE(coluna(w.DBGrid1, 2), QStringList{QStringLiteral("S")});

        // altering keeps its own code without calling it a clash
        escolhe(w, 5102);
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.btnAlterar->isEnabled());
        w.btnAlterar->click();
        // In alteration the row's own code is accepted, so the check does not report its own row
        // as a clash.
        QVERIFY(w.edtCFOPExit());
        w.edtAbreviatura->setText(QStringLiteral("VENDA MERC"));
        w.btnSalvar->click();
        QVERIFY(dialogs->shown.isEmpty());
        QCOMPARE(db::scalar(QStringLiteral("SELECT abreviatura FROM cadcfop WHERE cfop=5102")).toString(),
                 QStringLiteral("VENDA MERC"));
        // Two rows still means the save updated 5102 in place rather than inserting a copy.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcfop")).toInt(), 2);
    }

    // A code taken by another row shows that row's description and is not stored.
    void codigoRepetido()
    {
        cfop(1102, QStringLiteral("COMPRA PARA COMERCIALIZACAO"), QStringLiteral("E"));
        cfop(5102, QStringLiteral("VENDA"), QStringLiteral("S"));
        TfrmCFOP w;
        w.show();
        w.btnNovo->click();
        QTest::keyClicks(w.edtCFOP, QStringLiteral("1102"));
        // The check fails and shows the description of the row that already holds 1102.
        QVERIFY(!w.edtCFOPExit());
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Esse CFOP informado já existe na descrição: \n\nCOMPRA PARA COMERCIALIZACAO"));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        w.btnSalvar->click();
        // Saving a duplicate is refused as well: the window stays in Incluindo and the existing
        // row is untouched.
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Incluindo);
        QCOMPARE(db::scalar(QStringLiteral("SELECT descricao FROM cadcfop WHERE cfop=1102")).toString(),
                 QStringLiteral("COMPRA PARA COMERCIALIZACAO"));

        // altering 5102 into 1102 is refused the same way
        w.btnCancelar->click();
        escolhe(w, 5102);
        w.btnAlterar->click();
        w.edtCFOP->setText(QStringLiteral("1102"));
        w.btnSalvar->click();
        // Saving is refused, so the window stays in Alterando and no row is added or changed.
        QCOMPARE(w.estado(), shell::RegistryWindow::Estado::Alterando);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcfop")).toInt(), 2);
    }

    void codigoVazio_data()
    {
        QTest::addColumn<bool>("resposta");
        QTest::newRow("sim volta ao campo") << true;
        QTest::newRow("nao cancela") << false;
    }
    void codigoVazio()
    {
        QFETCH(bool, resposta);
        TfrmCFOP w;
        w.show();
        w.btnNovo->click();
        // The answer is queued before the check because the empty-code prompt is a yes/no
        // question. Yes keeps the window in Incluindo, no cancels back to Navegando, and nothing
        // is stored either way.
        dialogs->answers << resposta;
        QVERIFY(!w.edtCFOPExit());
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Por favor, digite um valor válido para o campo de CFOP. Deseja fazer agora?"));
        QCOMPARE(dialogs->last().icon, shell::Icon::Information);
        QCOMPARE(w.estado(), resposta ? shell::RegistryWindow::Estado::Incluindo : shell::RegistryWindow::Estado::Navegando);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcfop")).toInt(), 0);
    }

    // The goods entry's lookup lists entry codes only.
    void somenteEntradas()
    {
        cfop(1102, QStringLiteral("COMPRA"), QStringLiteral("E"));
        cfop(2102, QStringLiteral("COMPRA DE FORA"), QStringLiteral("E"));
        cfop(5102, QStringLiteral("COMPRA ESTRANHA"), QStringLiteral("S"));
        QStringList codigos;
        // With the second argument true, only tipo 'E' rows come back, so 5102 is left out even
        // though its description also starts with COMPRA.
        for (const QVariantMap& r : listaCfop(QStringLiteral("COMPRA"), true))
            codigos << r.value(QStringLiteral("cfop")).toString();
        QCOMPARE(codigos, (QStringList{QStringLiteral("1102"), QStringLiteral("2102")}));
        QCOMPARE(listaCfop(QStringLiteral("COMPRA")).size(), 3);
        // Search text containing a quote returns an empty list.
        QCOMPARE(listaCfop(QStringLiteral("C'")).size(), 0);
    }

    // "CFOP do fornecedor → CFOP de entrada": seeded with the usual pairs
    // (never the supplier's code minus 4000), edited in the registry.
    void paresDoFornecedor()
    {
        // Pairs such as 5405→1403 show that the entry code is looked up in the table, not computed
        // from the supplier's code.
        const QList<std::pair<int, int>> usuais{{5102, 1102}, {6102, 2102}, {5405, 1403}, {5655, 1652}, {6404, 2403},
                                                {5949, 1949}, {5915, 1915}};
        for (const auto& [fornecedor, entrada] : usuais)
            QCOMPARE(cfopEntradaDoPar(fornecedor), std::optional<int>(entrada));
        // A supplier code with no pair gives an empty optional.
        QVERIFY(!cfopEntradaDoPar(5120));

        // The registered 1403 row supplies the description that the pairs grid shows in column 2.
        cfop(1403, QStringLiteral("COMPRA PARA COMERCIALIZACAO EM OPERACAO COM ST"), QStringLiteral("E"));
        TfrmCFOP w;
        w.show();
        w.PageControl1->setCurrentWidget(w.tabPares);
        // Returns the pairs grid row whose column 0 holds the supplier code, or -1 when no row
        // does.
        auto linhaDe = [&](const QString& codigo) {
            for (int i = 0; i < w.grdPares->rowCount(); ++i)
                if (w.grdPares->item(i, 0)->text() == codigo)
                    return i;
            return -1;
        };
        int linha5405 = linhaDe(QStringLiteral("5405"));
        QVERIFY(linha5405 >= 0);
        QCOMPARE(w.grdPares->item(linha5405, 2)->text(), QStringLiteral("COMPRA PARA COMERCIALIZACAO EM OPERACAO COM ST"));

        // a new pair, a changed pair, refusals, a removal
        w.edtParFornecedor->setText(QStringLiteral("5120"));
        w.edtParEntrada->setText(QStringLiteral("1120"));
        w.btnGravarPar->click();
        QCOMPARE(cfopEntradaDoPar(5120), std::optional<int>(1120));
        QCOMPARE(w.grdPares->item(linhaDe(QStringLiteral("5120")), 1)->text(), QStringLiteral("1120"));
        // The row is looked up again because adding 5120 may have moved 5405.
        linha5405 = linhaDe(QStringLiteral("5405"));
        w.grdPares->setCurrentCell(linha5405, 0);
        // Selecting a grid row loads that pair into the edit fields, so only the entry code needs
        // to change.
        QCOMPARE(w.edtParFornecedor->text(), QStringLiteral("5405"));
        w.edtParEntrada->setText(QStringLiteral("1102"));
        w.btnGravarPar->click();
        QCOMPARE(cfopEntradaDoPar(5405), std::optional<int>(1102));
        w.edtParEntrada->setText(QStringLiteral("5102"));
        w.btnGravarPar->click();
        // 5102 begins with 5, so it is refused as an entry code and the stored pair stays 1102.
        QCOMPARE(dialogs->lastText(), QStringLiteral("O CFOP de entrada deve ter 4 dígitos e começar por 1, 2 ou 3 (entrada)."));
        QCOMPARE(cfopEntradaDoPar(5405), std::optional<int>(1102));
        // Answers yes to the removal confirmation.
        dialogs->answers = {true};
        w.btnExcluirPar->click();
        QVERIFY(!cfopEntradaDoPar(5405));
    }
};

// Q_OBJECT in a .cpp file needs the moc output included below; QTEST_MAIN creates the application
// and runs every private slot.
QTEST_MAIN(TestCfop)
#include "test_cfop.moc"
