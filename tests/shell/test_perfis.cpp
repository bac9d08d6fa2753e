/*
 * Exercises the user and profile registration windows, TfrmCadastroUsuario and TfrmCadPerfil, on a
 * database reset before each test. Each test shows a window and drives it through Novo or Alterar
 * and then Salvar. It then checks the window's state through estado() and the rows written to
 * cadusuario and cadperfil. Passwords are checked with verificarLogin instead of being read back,
 * because the stored value is an encoded hash. Two helpers select records: escolhe picks a record
 * by key, and linhaDe finds a list row by its first column; ScriptedDialogs records every message
 * box the windows raise.
 */
#include "shell/autenticacao.h"
#include "shell/perfis.h"
#include "shell/session.h"
#include "shell/tfrmcadastrousuario.h"
#include "shell/tfrmcadperfil.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/janelas.h"

#include "db/sql.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using testsupport::escolhe;

using namespace shell;
using testsupport::ScriptedDialogs;

class TestPerfis : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

    // Scans the grid's model from the top and returns the first row whose column 0 text equals the
    // key's text, or -1 if none does; comparing as strings lets an int key match the displayed
    // code.
    static int linhaDe(QTableView* grid, const QVariant& chave)
    {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == chave.toString())
                return r;
        return -1;
    }
private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("perfis")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // One row per required field, by object name; the test fills all four fields and then clears
    // only this one.
    void usuarioCamposObrigatorios_data()
    {
        QTest::addColumn<QString>("vazio");
        QTest::newRow("login") << "edtLogin";
        QTest::newRow("senha") << "edtSenha";
        QTest::newRow("perfil") << "edtPerfil";
        QTest::newRow("depto") << "edtDepto";
    }
    void usuarioCamposObrigatorios()
    {
        QFETCH(QString, vazio);
        TfrmCadastroUsuario w;
        w.show();
        QVERIFY(!w.edtLogin->isEnabled());
        QVERIFY(!w.btnSalvar->isEnabled());
        w.btnNovo->click();
        QVERIFY(w.edtLogin->isEnabled());
        w.edtLogin->setText(QStringLiteral("NOVO"));
        w.edtSenha->setText(QStringLiteral("ABC"));
        w.edtPerfil->setText(QStringLiteral("1"));
        w.edtDepto->setText(QStringLiteral("OFICINA"));
        // findChild looks the field up by object name, so each data row must give a QLineEdit's
        // exact objectName.
        w.findChild<QLineEdit*>(vazio)->clear();
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Existem campos que faltam ser preenchidos, por favor, verifique."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        // A refused save keeps the window in Incluindo with Salvar enabled, so the user can
        // complete the form.
        QCOMPARE(w.estado(), RegistryWindow::Estado::Incluindo);
        QVERIFY(w.btnSalvar->isEnabled());
        // edtDepto is expected to be cyan in every row, whether or not it was the field left
        // empty.
        QCOMPARE(w.edtDepto->palette().color(QPalette::Base), QColor(Qt::cyan));
        // The reset database holds a single user, ADMIN, whom later tests pick as record 1; the
        // count staying at one shows nothing was inserted.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadusuario")).toInt(), 1);
    }

    void usuarioNovoEntraComSenhaProtegida()
    {
        TfrmCadastroUsuario w;
        w.show();
        w.btnNovo->click();
        w.edtLogin->setText(QStringLiteral("TECNICO"));
        w.edtSenha->setText(QStringLiteral("ABC12"));
        w.edtPerfil->setText(QStringLiteral("1"));
        // The description label fills right after setText, with no exit call, so the profile
        // lookup follows text changes.
        QCOMPARE(w.lblDescricaoPerfil->text(), QStringLiteral("ADMINISTRADOR"));
        w.edtDepto->setText(QStringLiteral("OFICINA"));
        w.edtCodCaixa->setText(QStringLiteral("1"));
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Registro salvo com sucesso."));
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        const QVariantMap u = db::row(QStringLiteral("SELECT * FROM cadusuario WHERE login='TECNICO'"));
        // The stored password is an Argon2id encoded string, never the typed text.
        QVERIFY(u.value(QStringLiteral("senha")).toString().startsWith(QLatin1String("$argon2id$")));
        QCOMPARE(u.value(QStringLiteral("status")).toString(), QStringLiteral("S"));
        // The password was typed in upper case, yet verifying its lower-case form succeeds.
        QCOMPARE(verificarLogin(QStringLiteral("TECNICO"), QStringLiteral("abc12")).resultado, ResultadoLogin::Ok);

        // editing without typing a password keeps it
        escolhe(w, u.value(QStringLiteral("codusur")));
        w.btnAlterar->click();
        QCOMPARE(w.estado(), RegistryWindow::Estado::Alterando);
        w.edtDepto->setText(QStringLiteral("BALCAO"));
        // Only the status changes; the password still matches, which is why the result below is
        // Recusado rather than Invalido.
        w.rgpAtivoNao->setChecked(true);
        w.btnSalvar->click();
        QCOMPARE(verificarLogin(QStringLiteral("TECNICO"), QStringLiteral("abc12")).resultado, ResultadoLogin::Recusado);
    }

    // The password typed in the user window is kept whole up to 128 characters;
    // a longer one is refused by name and nothing is written.
    void senhaLongaNaJanela_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("grava");
        QTest::newRow("8") << 8 << true;
        QTest::newRow("128") << 128 << true;
        QTest::newRow("129") << 129 << false;
    }
    void senhaLongaNaJanela()
    {
        QFETCH(int, tamanho);
        QFETCH(bool, grava);
        // Repeats a six-character phrase 30 times, giving 180 characters, then cuts it to the
        // wanted length, e.g. 129 keeps the first 129 characters, spaces included.
        const QString senha = QStringLiteral("FRASE ").repeated(30).left(tamanho);
        TfrmCadastroUsuario w;
        w.show();
        w.btnNovo->click();
        w.edtLogin->setText(QStringLiteral("TECNICO"));
        w.edtSenha->setFocus();
        // Typed key by key, so any length limit on the edit would cut the text; the next check
        // shows the box holds all of it, even at 129.
        QTest::keyClicks(w.edtSenha, senha);
        QCOMPARE(w.edtSenha->text(), senha);
        w.edtPerfil->setText(QStringLiteral("1"));
        w.edtDepto->setText(QStringLiteral("OFICINA"));
        w.btnSalvar->click();
        const QVariant cod = db::scalar(QStringLiteral("SELECT codusur FROM cadusuario WHERE login='TECNICO'"));
        if (grava) {
            QCOMPARE(dialogs->last().text, QStringLiteral("Registro salvo com sucesso."));
            QCOMPARE(verificarLogin(QStringLiteral("TECNICO"), senha.toLower()).resultado, ResultadoLogin::Ok);
            // Dropping only the last character must fail as Invalido, so the whole password is
            // compared, not a prefix of it.
            QCOMPARE(verificarLogin(QStringLiteral("TECNICO"), senha.chopped(1)).resultado, ResultadoLogin::Invalido);
        } else {
            QCOMPARE(dialogs->last().text,
                     QStringLiteral("A senha pode ter no máximo 128 caracteres; foram digitados 129."));
            // A refused length leaves no TECNICO row, and the window stays in Incluindo.
            QVERIFY(!cod.isValid());
            QCOMPARE(w.estado(), RegistryWindow::Estado::Incluindo);
        }
    }

    // Choosing record 1 switches to the details page. Alterar is enabled until clicked; the
    // refusal then disables it, and the fields stay locked while navigating.
    void adminNaoSeAltera()
    {
        TfrmCadastroUsuario w;
        w.show();
        escolhe(w, 1);
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(w.btnAlterar->isEnabled());
        w.btnAlterar->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Não é possível alterar o usuário ADMIN."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção!"));
        QVERIFY(!w.btnAlterar->isEnabled());
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        QVERIFY(!w.edtLogin->isEnabled());
    }

    // ADMIN opened by double click, then another row clicked in the list: the
    // record in "Detalhes" is ADMIN, so Alterar refuses; the operation refuses too.
    void adminDepoisDeClicarOutraLinha()
    {
        // gravaUsuario is called directly to add a second user; its return value is that user's
        // key.
        const int outro = gravaUsuario({0, QStringLiteral("TECNICO"), QStringLiteral("abc"), QStringLiteral("1"),
                                        QStringLiteral("OFICINA"), QStringLiteral("S"), {}});
        TfrmCadastroUsuario w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        escolhe(w, 1);
        QCOMPARE(w.edtLogin->text(), QStringLiteral("ADMIN"));
        w.PageControl1->setCurrentWidget(w.tabListagem);
        QTest::qWait(20);  // the list page laid out before its cell is clicked
        const int r = linhaDe(w.DBGrid1, outro);
        QVERIFY(r >= 0);
        // Clicks the centre of column 1 of that row, which moves the grid's current key to the
        // other user while Detalhes still shows ADMIN.
        const QRect cel = w.DBGrid1->visualRect(w.DBGrid1->model()->index(r, 1));
        QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, cel.center());
        QCOMPARE(w.chaveAtual().toInt(), outro);
        w.btnAlterar->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Não é possível alterar o usuário ADMIN."));
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        QVERIFY(!w.rgpAtivoNao->isEnabled());

        // Saving kCodAdmin directly throws std::runtime_error, and the status check below shows
        // that ADMIN's row kept S.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 gravaUsuario({kCodAdmin, QStringLiteral("ADMIN"), {}, QStringLiteral("1"),
                                               QStringLiteral("X"), QStringLiteral("N"), {}}));
        QCOMPARE(db::scalar(QStringLiteral("SELECT status FROM cadusuario WHERE codusur=1")).toString(),
                 QStringLiteral("S"));
    }

    // The list's headings are captions, not column names.
    void tituloDaLista()
    {
        // The window is never shown; the grid's model carries its header captions from
        // construction.
        TfrmCadastroUsuario w;
        QStringList titulos;
        for (int c = 0; c < w.DBGrid1->model()->columnCount(); ++c)
            titulos << w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Código", "Login", "Perfil", "Ativo", "Departamento"}));
    }

    // The exit slot is called directly. An unknown cash code keeps the typed text and raises the
    // error, an empty box is filled with 0, and a known code puts its bank name in lblBanco.
    void codigoDeCaixa()
    {
        TfrmCadastroUsuario w;
        w.show();
        w.btnNovo->click();
        w.edtCodCaixa->setText(QStringLiteral("77"));
        w.edtCodCaixaExit();
        QVERIFY(dialogs->last().text.startsWith(QStringLiteral("O código do caixa digitado não está correto")));
        QCOMPARE(w.edtCodCaixa->text(), QStringLiteral("77"));
        dialogs->clear();
        w.edtCodCaixa->clear();
        w.edtCodCaixaExit();
        QCOMPARE(w.edtCodCaixa->text(), QStringLiteral("0"));
        w.edtCodCaixa->setText(QStringLiteral("1"));
        w.edtCodCaixaExit();
        QCOMPARE(w.lblBanco->text(), QStringLiteral("CAIXA"));
    }

    // Untouched boxes of a new profile stay NULL; a ticked one writes "S".
    void perfilNovo()
    {
        TfrmCadPerfil w;
        w.show();
        // Before Novo, the name panel is hidden and the permission boxes are disabled.
        QVERIFY(!w.pnlNome->isVisible());
        QVERIFY(!w.caixa(QStringLiteral("cadclient"))->isEnabled());
        w.btnNovo->click();
        QVERIFY(w.pnlNome->isVisible());
        QCOMPARE(w.lblCabecalho->text(), QStringLiteral("Inclusão de Perfil"));
        QVERIFY(!w.btnSair->isEnabled());
        // Typed through the helper, so the field's upper-casing applies to accented letters too.
        testsupport::digita(w.Edit1, QStringLiteral("balcão"));
        QCOMPARE(w.Edit1->text(), QStringLiteral("BALCÃO"));
        // caixa returns the checkbox named by a cadperfil column; a click toggles it.
        w.caixa(QStringLiteral("opvendas"))->click();
        w.caixa(QStringLiteral("cadcidade"))->click();
        w.btnSalvar->click();
        const QVariantMap p = db::row(QStringLiteral("SELECT * FROM cadperfil WHERE perfil=?"), {QStringLiteral("BALCÃO")});
        QCOMPARE(p.value(QStringLiteral("opvendas")).toString(), QStringLiteral("S"));
        QCOMPARE(p.value(QStringLiteral("cadcidade")).toString(), QStringLiteral("S"));
        QVERIFY(p.value(QStringLiteral("cadclient")).isNull());
        QVERIFY(p.value(QStringLiteral("opcaixa")).isNull());

        // Alterar: untick one, the rest unchanged
        escolhe(w, p.value(QStringLiteral("codperfil")));
        w.btnAlterar->click();
        QCOMPARE(w.lblCabecalho->text(), QStringLiteral("Alteração de Perfil"));
        QCOMPARE(w.Edit1->text(), QStringLiteral("BALCÃO"));
        QVERIFY(w.caixa(QStringLiteral("opvendas"))->isChecked());
        w.caixa(QStringLiteral("opvendas"))->click();
        w.btnSalvar->click();
        const QVariantMap q = db::row(QStringLiteral("SELECT * FROM cadperfil WHERE codperfil=?"), {p.value(QStringLiteral("codperfil"))});
        // Unticking a saved box writes N, not NULL, and the box left ticked keeps S.
        QCOMPARE(q.value(QStringLiteral("opvendas")).toString(), QStringLiteral("N"));
        QCOMPARE(q.value(QStringLiteral("cadcidade")).toString(), QStringLiteral("S"));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(TestPerfis)
#include "test_perfis.moc"
