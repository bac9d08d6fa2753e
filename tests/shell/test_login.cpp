/*
 * Tests login: verificarLogin against users inserted into cadusuario, and the TLogin window driven
 * by keys and clicks. Each test starts from a reset database, a freshly installed ScriptedDialogs
 * that records the messages, and an empty Session. The table-driven test covers hashes, letter
 * case, refused and empty status, an unknown profile, quotes, empty passwords and passwords kept
 * in clear. It also checks that an accepted password kept in clear is replaced by a value starting
 * with $argon2id$. The window tests follow the focus, the recorded messages and the session that
 * is filled in after a successful login.
 */
#include "shell/autenticacao.h"
#include "shell/session.h"
#include "shell/tlogin.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QLineEdit>
#include <QtTest>

using namespace shell;
using testsupport::ScriptedDialogs;

class TestLogin : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

    // Inserts an active-by-default user with depto BALCAO and codcaixa 1. The value db::insert
    // returns is used below as the user's codusur. The password is stored exactly as given, hashed
    // or not.
    int criaUsuario(const QString& login, const QString& senhaGuardada, const QString& status = QStringLiteral("S"),
                    const QString& perfil = QStringLiteral("1"))
    {
        return int(db::insert(QStringLiteral("INSERT INTO cadusuario (login, senha, perfil, status, depto, codcaixa) "
                                             "VALUES (?,?,?,?, 'BALCAO', 1)"),
                              {login, senhaGuardada, perfil, status}));
    }

private slots:
    // One database, named login, serves the whole class and is torn down at the end.
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("login")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        // Resetting the database, the dialog recorder and the session before each test keeps users
        // and a logged-in session from leaking between tests.
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        sessao() = Session();
    }

    void verificacao_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("guardada");  // "#x" = hash of x
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QString>("digitaLogin");
        QTest::addColumn<QString>("digitaSenha");
        QTest::addColumn<int>("esperado");
        const int ok = int(ResultadoLogin::Ok), inv = int(ResultadoLogin::Invalido), rec = int(ResultadoLogin::Recusado);
        QTest::newRow("hash certo") << "MARIA" << "#abc123" << "S" << "1" << "MARIA" << "abc123" << ok;
        QTest::newRow("hash, senha errada") << "MARIA" << "#abc123" << "S" << "1" << "MARIA" << "abc124" << inv;
        // A hash of the upper-cased password still matches the same password typed in lower case.
        QTest::newRow("senha do cadastro em maiusculas") << "JOAO" << "#SEGREDO" << "S" << "1" << "JOAO" << "segredo" << ok;
        // Status N is refused, while an empty status enters just as S does.
        QTest::newRow("usuario recusado") << "PEDRO" << "#x" << "N" << "1" << "PEDRO" << "x" << rec;
        QTest::newRow("status vazio entra") << "ANA" << "#x" << "" << "1" << "ANA" << "x" << ok;
        // A profile number with no matching profile does not log in.
        QTest::newRow("perfil inexistente") << "LUIS" << "#x" << "S" << "99" << "LUIS" << "x" << inv;
        QTest::newRow("aspas no nome") << "O'HARA" << "#x" << "S" << "1" << "O'HARA" << "x" << ok;
        // Quotes in the typed name and password match no user and give Invalido.
        QTest::newRow("injecao nao entra") << "MARIA" << "#abc123" << "S" << "1" << "X' OR '1'='1" << "' OR '1'='1" << inv;
        // An empty stored password never matches, not even when an empty one is typed.
        QTest::newRow("senha vazia guardada nao entra") << "VAZIO" << "" << "S" << "1" << "VAZIO" << "" << inv;
        // A password kept in clear and stored in upper case still enters with the lower-case text.
        QTest::newRow("texto em claro antigo") << "VELHO" << "SENHA1" << "S" << "1" << "VELHO" << "senha1" << ok;
    }
    void verificacao()
    {
        QFETCH(QString, login);
        QFETCH(QString, guardada);
        QFETCH(QString, status);
        QFETCH(QString, perfil);
        QFETCH(QString, digitaLogin);
        QFETCH(QString, digitaSenha);
        QFETCH(int, esperado);
        // Rows starting with # are hashed here; all others are stored as written.
        const QString senha = guardada.startsWith(QLatin1Char('#')) ? hashSenha(guardada.mid(1)) : guardada;
        const int cod = criaUsuario(login, senha, status, perfil);
        const Login r = verificarLogin(digitaLogin, digitaSenha);
        QCOMPARE(int(r.resultado), esperado);
        // Only a found user, Ok or Recusado, has a row whose codusur can be compared with the
        // inserted one.
        if (esperado != int(ResultadoLogin::Invalido))
            QCOMPARE(r.linha.value(QStringLiteral("codusur")).toInt(), cod);
        const QString depois = db::scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur=?"), {cod}).toString();
        // Any login that found the user must leave a value starting with $argon2id$; rows that
        // were stored hashed already satisfy this.
        QVERIFY2(depois.startsWith(QLatin1String("$argon2id$")) || esperado == int(ResultadoLogin::Invalido),
                 "a password kept in clear is replaced by its hash at the first login");
    }

    void senhaAntigaSoEntraUmaVezEmClaro()
    {
        const int cod = criaUsuario(QStringLiteral("VELHO"), QStringLiteral("SENHA1"));
        QCOMPARE(verificarLogin(QStringLiteral("VELHO"), QStringLiteral("senha1")).resultado, ResultadoLogin::Ok);
        const QString hash = db::scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur=?"), {cod}).toString();
        // The replacing hash contains neither case of the clear text.
        QVERIFY(!hash.contains(QLatin1String("SENHA1")) && !hash.contains(QLatin1String("senha1")));
        // The second login is checked against the new hash.
        QCOMPARE(verificarLogin(QStringLiteral("VELHO"), QStringLiteral("senha1")).resultado, ResultadoLogin::Ok);
        // Typing the stored hash as the password is refused, so clear-text comparison no longer
        // applies to this user.
        QCOMPARE(verificarLogin(QStringLiteral("VELHO"), hash).resultado, ResultadoLogin::Invalido);
    }

    // The window: lower case typed becomes upper case, Enter on the password checks,
    // a wrong password keeps the name, empties the password and stays open.
    void janela()
    {
        criaUsuario(QStringLiteral("CAIXA1"), hashSenha(QStringLiteral("pw")));
        TLogin w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The name field takes the focus by itself once the window is shown.
        QTRY_VERIFY(w.ValorNome->hasFocus());
        QTest::keyClicks(w.ValorNome, QStringLiteral("caixa1"));
        QCOMPARE(w.ValorNome->text(), QStringLiteral("CAIXA1"));
        QTest::keyClick(w.ValorNome, Qt::Key_Return);
        QVERIFY(w.ValorSenha->hasFocus());
        QTest::keyClicks(w.ValorSenha, QStringLiteral("PWXXXXXXXX"));
        QCOMPARE(w.ValorSenha->text(), QStringLiteral("pwxxxxxxxx"));  // lower case, never cut
        QTest::keyClick(w.ValorSenha, Qt::Key_Return);
        // The message, its caption and its Warning icon are read from the recorded dialog.
        QCOMPARE(dialogs->last().text, QStringLiteral("Senha ou login errado."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação"));
        QCOMPARE(dialogs->last().icon, Icon::Warning);
        QVERIFY(w.isVisible());
        QCOMPARE(w.ValorNome->text(), QStringLiteral("CAIXA1"));
        QVERIFY(w.ValorSenha->text().isEmpty());
        // After a wrong password the name is kept, the password is emptied and the focus goes back
        // to the name.
        QVERIFY(w.ValorNome->hasFocus());

        QTest::keyClick(w.ValorNome, Qt::Key_Return);
        QTest::keyClicks(w.ValorSenha, QStringLiteral("pw"));
        QTest::keyClick(w.ValorSenha, Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(sessao().UsuarioLogado, QStringLiteral("CAIXA1"));
        // CaixaLogado comes from codcaixa 1, and the CadClient permission from profile 1, both set
        // by criaUsuario.
        QCOMPARE(sessao().CaixaLogado, QStringLiteral("1"));
        QVERIFY(sessao().permite(QStringLiteral("CadClient")));
    }

    // A mistyped name: after the refusal the clerk clicks back into the name,
    // corrects it and logs in; leaving the emptied password checks nothing.
    void nomeErradoCorrigido()
    {
        criaUsuario(QStringLiteral("CAIXA1"), hashSenha(QStringLiteral("pw")));
        TLogin w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClicks(w.ValorNome, QStringLiteral("caixa2"));
        QTest::keyClick(w.ValorNome, Qt::Key_Return);
        QTest::keyClicks(w.ValorSenha, QStringLiteral("pw"));
        QTest::keyClick(w.ValorSenha, Qt::Key_Return);
        // caixa2 does not exist, so exactly one message is recorded.
        QCOMPARE(dialogs->shown.size(), 1);
        QTRY_VERIFY(w.ValorNome->hasFocus());

        // the empty password is left by mouse and by Enter without a new check
        w.ValorSenha->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(w.ValorNome, Qt::LeftButton);
        QTRY_VERIFY(w.ValorNome->hasFocus());
        // Reaching the empty password by Tab and pressing Enter also shows nothing and keeps the
        // window open.
        w.ValorSenha->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.ValorSenha, Qt::Key_Return);
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY(w.isVisible());

        w.ValorNome->setFocus(Qt::MouseFocusReason);
        // selectAll makes the newly typed name replace caixa2.
        w.ValorNome->selectAll();
        QTest::keyClicks(w.ValorNome, QStringLiteral("caixa1"));
        QTest::keyClick(w.ValorNome, Qt::Key_Return);
        QVERIFY(w.ValorSenha->hasFocus());
        QTest::keyClicks(w.ValorSenha, QStringLiteral("pw"));
        // Leaving the filled password by Tab checks it just as Enter does; the login succeeds with
        // no further message.
        QTest::keyClick(w.ValorSenha, Qt::Key_Tab);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(sessao().UsuarioLogado, QStringLiteral("CAIXA1"));
        QCOMPARE(dialogs->shown.size(), 1);
    }

    // A passphrase as long as the hash allows is typed whole and opens the session;
    // one character short of it does not.
    void fraseSenhaInteira()
    {
        // The fixed prefix is 36 characters long, so the x padding makes the phrase exactly
        // kSenhaMaxima characters, which the next line confirms.
        const QString frase = QStringLiteral("a minha senha comprida da loja 2026 ") + QString(kSenhaMaxima - 36, u'x');
        QCOMPARE(frase.size(), kSenhaMaxima);
        criaUsuario(QStringLiteral("LONGA"), hashSenha(frase));
        TLogin w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ValorNome->setText(QStringLiteral("LONGA"));
        w.ValorSenha->setFocus();
        // All but the last character is typed and kept whole, showing the box does not cut it, yet
        // it does not match the hash.
        QTest::keyClicks(w.ValorSenha, frase.chopped(1));
        QCOMPARE(w.ValorSenha->text(), frase.chopped(1));
        QTest::keyClick(w.ValorSenha, Qt::Key_Return);
        QCOMPARE(dialogs->last().text, QStringLiteral("Senha ou login errado."));
        // After the refusal the focus must be put back on the password before the full phrase is
        // typed.
        w.ValorSenha->setFocus();
        QTest::keyClicks(w.ValorSenha, frase);
        QTest::keyClick(w.ValorSenha, Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(sessao().UsuarioLogado, QStringLiteral("LONGA"));
    }

    void janelaRecusado()
    {
        criaUsuario(QStringLiteral("BLOQ"), hashSenha(QStringLiteral("pw")), QStringLiteral("N"));
        TLogin w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ValorNome->setText(QStringLiteral("BLOQ"));
        w.ValorSenha->setText(QStringLiteral("pw"));
        // Calls the button's handler directly instead of sending keys.
        w.BitBtn1Click();
        // A refused user ends the dialog with TLogin::Recusado and an Error message whose text
        // begins with the line checked below.
        QCOMPARE(w.result(), TLogin::Recusado);
        QCOMPARE(dialogs->last().caption, QStringLiteral("Login não autorizado"));
        QCOMPARE(dialogs->last().icon, Icon::Error);
        QVERIFY(dialogs->last().text.startsWith(QStringLiteral("Você está cadastrado no sistema, mas, não \npossui")));
    }

    void escCancela()
    {
        TLogin w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Esc in the name field rejects and hides the window; no user needs to exist for this.
        QTest::keyClick(w.ValorNome, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestLogin)
#include "test_login.moc"
