/*
 * Drives the parameters window TfrmParametros against a test database to check four things: how
 * each numbered code field resolves its name label, when a lookup raises an error dialog, and how
 * saving and cancelling treat the cadparametos and paramgerais rows. Before every test, init
 * resets the database and installs ScriptedDialogs, so message boxes are recorded in
 * dialogs->shown instead of appearing. It also adds a VB currency that the verba cases look up.
 * Most tests follow the same order: show, click btnEditar (the fields stay disabled until then),
 * edit, then click save or cancel or call a field's exit slot. The last table checks the free
 * function caminhoFoto, which joins a photo folder and a file name.
 */
#include "shell/parametros.h"
#include "shell/tfrmparametros.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace shell;
using testsupport::ScriptedDialogs;

namespace {
// Expected texts of the not-found error for accounts, banks and currencies; the data-driven exit
// test compares the recorded dialog text against these exactly.
const QString kConta = QStringLiteral(
    "Não foi encontrada a conta desejada, por favor, verifique se digitou o código correto e tente de novo.");
const QString kBanco = QStringLiteral(
    "Não foi encontrado o banco desejado, por favor, verifique se digitou o código correto e tente de novo.");
const QString kMoeda = QStringLiteral(
    "Não foi encontrada a moeda desejada, por favor, verifique se digitou o código correto e tente de novo.");
}

// The tests read recorded dialogs through dialogs, which init sets again before each test.
class TestParametros : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    // setUpDatabase creates this suite's database once; cleanupTestCase removes it after the last
    // test.
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("parametros")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        // Currency 2 has kind VB. The verba field accepts it while the dinheiro field rejects it,
        // and currency 1, of kind D, gives the opposite results in the exit table.
        db::execute(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo, parcela) VALUES (2, 'VERBA FORNECEDOR', 'VB', 'N')"));
    }

    void aberturaMostraNomes()
    {
        // contacomissao=77 points at no account, yet the checks below expect opening to raise no
        // dialog, so the lookups run while loading must stay silent.
        db::execute(QStringLiteral("UPDATE cadparametos SET contavale=2, moedaverba=1, bancorecebimentocartao=1, "
                                   "contacomissao=77"));
        TfrmParametros w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Parâmetros"));
        // Field 2 shows the account name for contavale=2; the save test confirms that the same
        // field writes contavale.
        QCOMPARE(w.nome(2)->text(), QStringLiteral("VALES DE FUNCIONÁRIOS"));
        // at opening the payment mean is looked up without its kind
        QCOMPARE(w.nome(14)->text(), QStringLiteral("DINHEIRO"));
        QCOMPARE(w.nome(12)->text(), QStringLiteral("CAIXA"));
        // Fields without a stored code show an empty name rather than an error.
        QCOMPARE(w.nome(1)->text(), QString());
        QCOMPARE(w.nome(3)->text(), QString());
        QVERIFY(dialogs->shown.isEmpty());
        // Viewing mode: code fields and the delivery-days box are disabled, edtFotos stays enabled
        // but read-only (checked in the save test), and only Editar and Sair can be clicked.
        QVERIFY(!w.edt(1)->isEnabled());
        QVERIFY(!w.edtQtDiasEntrega->isEnabled());
        QVERIFY(w.edtFotos->isEnabled());
        QVERIFY(!w.btnSalvar->isEnabled());
        QVERIFY(!w.btnCancelar->isEnabled());
        QVERIFY(w.btnEditar->isEnabled());
        QVERIFY(w.btnSair->isEnabled());
    }

    // Each row gives a field number, the code typed, the name expected in that field's label and
    // the expected error text; an empty message means no dialog at all. The currency rows also
    // check the currency kind, not only that the code exists.
    void saidaDoCodigo_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("conta achada") << 1 << "1" << "VENDAS DE MERCADORIAS E SERVIÇOS" << "";
        QTest::newRow("conta venda achada") << 10 << "2" << "VALES DE FUNCIONÁRIOS" << "";
        QTest::newRow("conta inexistente") << 13 << "99" << "" << kConta;
        QTest::newRow("conta vazia") << 5 << "" << "" << "";
        QTest::newRow("banco achado") << 15 << "1" << "CAIXA" << "";
        QTest::newRow("banco inexistente") << 12 << "5" << "" << kBanco;
        QTest::newRow("banco vazio") << 12 << "" << "" << "";
        QTest::newRow("dinheiro D") << 11 << "1" << "DINHEIRO" << "";
        QTest::newRow("dinheiro de outro tipo") << 11 << "2" << "" << kMoeda;
        QTest::newRow("verba VB") << 14 << "2" << "VERBA FORNECEDOR" << "";
        QTest::newRow("verba de outro tipo") << 14 << "1" << "" << kMoeda;
        QTest::newRow("moeda vazia") << 14 << "" << "" << "";
    }
    void saidaDoCodigo()
    {
        QFETCH(int, campo);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        TfrmParametros w;
        w.show();
        w.btnEditar->click();
        QVERIFY(w.edt(campo)->isEnabled());
        w.edt(campo)->clear();
        QTest::keyClicks(w.edt(campo), codigo);
        // Calls the exit slot by a name built from the field number, e.g. campo 13 gives
        // edt13Exit. If a slot is renamed, invokeMethod returns false without running the lookup.
        QMetaObject::invokeMethod(&w, qPrintable(QStringLiteral("edt%1Exit").arg(campo)));
        QCOMPARE(w.nome(campo)->text(), nome);
        if (mensagem.isEmpty()) {
            QVERIFY(dialogs->shown.isEmpty());
        } else {
            // A bad code gives exactly one dialog, with the warning caption and the error icon.
            QCOMPARE(dialogs->shown.size(), 1);
            QCOMPARE(dialogs->last().text, mensagem);
            QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção!"));
            QCOMPARE(dialogs->last().icon, Icon::Error);
            QCOMPARE(w.edt(campo)->text(), codigo); // the typed code stays
        }
    }

    // Leaving a field by Tab runs its lookup.
    void saidaPorTab()
    {
        TfrmParametros w;
        w.show();
        // Keyboard focus moves only within the active window, so the test waits for activation
        // before typing and tabbing.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.btnEditar->click();
        w.edt(1)->setFocus();
        QTest::keyClicks(w.edt(1), QStringLiteral("2"));
        QTest::keyClick(w.edt(1), Qt::Key_Tab);
        QCOMPARE(w.nome(1)->text(), QStringLiteral("VALES DE FUNCIONÁRIOS"));
    }

    // Tabbing through empty codes (a new shop) says nothing: empty means none.
    void codigosVaziosSemMensagem()
    {
        TfrmParametros w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.btnEditar->click();
        // Clears every code field, numbered 1 to kCampos.
        for (int i = 1; i <= TfrmParametros::kCampos; ++i)
            w.edt(i)->clear();
        w.edt(1)->setFocus();
        // One Tab more than there are fields, so that, following the tab order from field 1, focus
        // also leaves the last code field with an empty code.
        for (int i = 1; i <= TfrmParametros::kCampos + 1; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(dialogs->shown.isEmpty());
    }

    // One click saves both tables; each kind of input is checked for how it is stored.
    void salvaOsDoisRegistros()
    {
        TfrmParametros w;
        w.show();
        QVERIFY(w.edtFotos->isReadOnly());
        w.btnEditar->click();
        QVERIFY(!w.btnEditar->isEnabled());
        QVERIFY(!w.btnSair->isEnabled());
        w.edt(2)->setText(QStringLiteral("2"));
        w.edt(11)->setText(QStringLiteral("1"));
        w.edt(9)->setText(QStringLiteral("99")); // reported, but kept
        w.edtQtDiasEntrega->clear();
        w.edtFotos->clear();
        // Typed through the helper; the quote, space and backslashes must reach the fotos column
        // unchanged.
        testsupport::digita(w.edtFotos, QStringLiteral("C:\\fotos d'água"));
        w.rbUsaChassiSim->setChecked(true);
        w.rbVenderAbaixoSim->setChecked(true);
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Alterações salvas com sucesso."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação"));
        QCOMPARE(dialogs->last().icon, Icon::Information);
        QVERIFY(!w.edt(2)->isEnabled());
        QVERIFY(w.btnEditar->isEnabled());
        const QVariantMap p = db::row(QStringLiteral("SELECT * FROM cadparametos"));
        QCOMPARE(p.value(QStringLiteral("contavale")).toInt(), 2);
        QCOMPARE(p.value(QStringLiteral("moedadinheiro")).toInt(), 1);
        QCOMPARE(p.value(QStringLiteral("contcompramercadoria")).toInt(), 99);
        // Empty codes and empty counts are stored differently: contacomissao must stay NULL, while
        // the cleared delivery-days box must come back as 0, not NULL.
        QVERIFY(p.value(QStringLiteral("contacomissao")).isNull());
        QCOMPARE(p.value(QStringLiteral("qtdediasentregaservico")).toInt(), 0);
        QVERIFY(!p.value(QStringLiteral("qtdediasentregaservico")).isNull());
        QCOMPARE(p.value(QStringLiteral("fotos")).toString(), QStringLiteral("C:\\fotos d'água"));
        QCOMPARE(p.value(QStringLiteral("permitevenderqqpreco")).toString(), QStringLiteral("S"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT UsaChassi FROM paramgerais")).toString(), QStringLiteral("S"));
        // The save updates the single parameters row; a count of two would mean it inserted a new
        // one.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadparametos")).toInt(), 1);
        QCOMPARE(w.nome(2)->text(), QStringLiteral("VALES DE FUNCIONÁRIOS"));
    }

    // Cancel reloads the form from the stored row, radio buttons included, locks the fields again
    // and writes nothing.
    void cancelarDesfaz()
    {
        TfrmParametros w;
        w.show();
        w.btnEditar->click();
        w.edt(3)->setText(QStringLiteral("1"));
        w.rbUsaChassiSim->setChecked(true);
        w.btnCancelar->click();
        QCOMPARE(w.edt(3)->text(), QString());
        QVERIFY(w.rbUsaChassiNao->isChecked());
        QVERIFY(!w.edt(3)->isEnabled());
        QVERIFY(db::scalar(QStringLiteral("SELECT contaadmcartao FROM cadparametos")).isNull());
    }

    // A database without the rows gets them at the first save.
    void semLinhasCriaAoSalvar()
    {
        // Both tables are emptied, so the save below has no row to update and must insert one.
        db::execute(QStringLiteral("DELETE FROM cadparametos"));
        db::execute(QStringLiteral("DELETE FROM paramgerais"));
        TfrmParametros w;
        w.show();
        w.btnEditar->click();
        w.edtQtDiasEntrega->setText(QStringLiteral("5"));
        w.rbUsaChassiNao->setChecked(true);
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT qtdediasentregaservico FROM cadparametos")).toInt(), 5);
        QCOMPARE(db::scalar(QStringLiteral("SELECT UsaChassi FROM paramgerais")).toString(), QStringLiteral("N"));
    }

    // The separator added follows the folder's style, and a forward slash is added after a plain
    // relative name, e.g. C:\fotos plus 123.jpg gives C:\fotos\123.jpg and fotos plus a.bmp gives
    // fotos/a.bmp. A trailing separator is not doubled, a wildcard name passes through, and an
    // empty folder yields the file name alone.
    void caminhoDaFoto_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("caminho");
        QTest::newRow("windows com barra") << "C:\\fotos\\" << "123.jpg" << "C:\\fotos\\123.jpg";
        QTest::newRow("windows sem barra") << "C:\\fotos" << "123.jpg" << "C:\\fotos\\123.jpg";
        QTest::newRow("unix com barra") << "/srv/fotos/" << "123.jpg" << "/srv/fotos/123.jpg";
        QTest::newRow("unix sem barra") << "/srv/fotos" << "123.jpg" << "/srv/fotos/123.jpg";
        QTest::newRow("padrao do backup") << "C:\\fotos" << "*.*" << "C:\\fotos\\*.*";
        QTest::newRow("pasta relativa") << "fotos" << "a.bmp" << "fotos/a.bmp";
        QTest::newRow("sem pasta") << "" << "a.bmp" << "a.bmp";
    }
    void caminhoDaFoto()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, arquivo);
        QFETCH(QString, caminho);
        QCOMPARE(caminhoFoto(pasta, arquivo), caminho);
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs each private slot as a
// test.
QTEST_MAIN(TestParametros)
#include "test_parametros.moc"
