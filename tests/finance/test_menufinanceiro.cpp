/*
 * Drives the main window's finance menu entries against a test database, one data row per entry. A
 * fresh profile with every finance permission is written and loaded into the global session before
 * each test. The entry's action is looked up by name, checked to sit in a menu and be enabled,
 * then triggered while a dialog hook records the class and title of the window it opens. The same
 * action is then checked to grey out once the profile's flags are switched off. A second
 * data-driven test nulls one parameter at a time and expects a warning instead of a window for
 * vales and verbas.
 */
#include "finance/janelas.h"
#include "shell/acoes.h"
#include "shell/session.h"
#include "shell/tfrmpincipal.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using testsupport::ScriptedDialogs;

namespace {
// A profile allowed every finance window, with the user's cash desk.
void entraComTudo()
{
    const int perfil = int(db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('FINANCEIRO')")));
    // Each column set to 'S' is one of the flags the eight finance entries check, so every data
    // row of abreCadaJanela starts enabled.
    db::execute(QStringLiteral("UPDATE cadperfil SET opinccontaspagar='S', opbaixacontaspagar='S', "
                               "OpLancamentoAvulsoContasReceber='S', opincvale='S', opbaixavale='S', opbaixaverba='S', "
                               "relfuxocaixa='S', anresultado='S' WHERE codperfil=?"),
                {perfil});
    shell::Session& s = shell::sessao();
    // Assigning a default-constructed Session wipes fields a previous test may have left in the
    // shared session before the new login is filled in.
    s = shell::Session();
    // The session keeps its own copy of the profile row, and actions are enabled from that copy,
    // so later changes to cadperfil need this row re-read.
    s.QueryLogin = db::row(QStringLiteral("SELECT * FROM cadperfil WHERE codperfil=?"), {perfil});
    s.QueryLogin.insert(QStringLiteral("login"), QStringLiteral("GERENTE"));
    s.UsuarioLogado = QStringLiteral("GERENTE");
    s.CodUsuarioLogado = QStringLiteral("1");
    s.CaixaLogado = QStringLiteral("1");
}

// Searches every QMenu under the window, nested ones included, because an action that exists but
// sits in no menu would be unreachable for the user.
bool noMenu(const shell::TfrmPincipal& w, QAction* acao)
{
    for (QMenu* m : w.findChildren<QMenu*>())
        if (m->actions().contains(acao))
            return true;
    return false;
}
} // namespace

// Each finance entry of the main window is offered, enabled for a profile that
// allows it, and opens its own window.
class TestMenuFinanceiro : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("menufinanceiro"));
        // Windows are registered once for the whole run, before any main window is built in a
        // test.
        finance::registraJanelas();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        // These values satisfy the parameter checks that guard the vale and verba windows, so
        // abreCadaJanela can open them; verificacaoAntesDeAbrir clears one of them per row.
        db::execute(QStringLiteral("UPDATE cadparametos SET contavale=2, moedadinheiro=1, contaverbafornec=1, "
                                   "moedaverba=1, bancorecebeverbafornec=1"));
        entraComTudo();
    }

    void abreCadaJanela_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("contas a pagar") << "OpIncContasPagar" << "TfrmCadastroContasAPagar" << "Contas a Pagar";
        QTest::newRow("baixa a pagar") << "BaixaTituloPagar" << "TfrmBaixaDeTituloAPagar" << "Baixa de Título a Pagar";
        QTest::newRow("receber avulso") << "OpLancAvulsoContasRec" << "TfrmLancamentoAvulsoContasReceber"
                                        << "Lançamento Avulso de Contas a Receber";
        QTest::newRow("inclusão de vales") << "OpIncVale" << "TfrmInclusaoVale" << "Inclusão de Vales";
        QTest::newRow("baixa de vales") << "OpBaixaVale" << "TfrmBaixaVales" << "Baixa de Vales";
        QTest::newRow("baixa de verba") << "OpBaixaVerba" << "TfrmBaixaVerba" << "Baixa de Verba";
        QTest::newRow("fluxo de caixa") << "RelFluxoCaixa" << "TfrmFluxoDeCaixa" << "Fluxo de Caixa";
        QTest::newRow("resultado") << "AnResultado" << "TfrmResultadoEmpresa" << "Resultado da Empresa";
    }
    void abreCadaJanela()
    {
        QFETCH(QString, acao);
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        shell::TfrmPincipal w;
        w.atualizaAcoes();
        QAction* a = w.acaoPorNome(acao);
        QVERIFY(a);
        QVERIFY(noMenu(w, a));
        QVERIFY(a->isEnabled());
        // The title is compared with the action table only when a definition exists for that name;
        // a null result skips the check.
        if (const shell::AcaoDef* def = shell::acao(acao))
            QCOMPARE(def->titulo, titulo);

        QString aberta, legenda;
        // The hook fires when a QDialog opens and captures its class and caption, so the test
        // learns which window the trigger produced.
        testsupport::quandoAbrir<QDialog>([&](QDialog* d) {
            aberta = QString::fromLatin1(d->metaObject()->className());
            legenda = d->windowTitle();
        });
        a->trigger();
        QCOMPARE(aberta, QStringLiteral("finance::") + classe);
        QCOMPARE(legenda, titulo);
        // An empty list means no message box appeared while opening; otherwise the last message's
        // text is printed as the failure reason.
        QVERIFY2(dialogs->shown.isEmpty(), qPrintable(dialogs->lastText()));

        // without the profile's consent the entry is greyed out
        db::execute(QStringLiteral("UPDATE cadperfil SET opinccontaspagar='N', opbaixacontaspagar='N', "
                                   "OpLancamentoAvulsoContasReceber='N', opincvale='N', opbaixavale='N', "
                                   "opbaixaverba='N', relfuxocaixa='N', anresultado='N'"));
        // The update has no WHERE clause because only the one profile exists; re-reading it
        // without a filter gets that same row into the session.
        shell::sessao().QueryLogin = db::row(QStringLiteral("SELECT * FROM cadperfil"));
        w.atualizaAcoes();
        QVERIFY(!a->isEnabled());
    }

    // The advances and allowances need their parameters: without them the
    // window is not opened and the user is told which.
    void verificacaoAntesDeAbrir_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("vale sem conta") << "OpIncVale" << "contavale" << "Por favor, verifique os seguintes parâmetros";
        QTest::newRow("baixa de vale sem moeda") << "OpBaixaVale" << "moedadinheiro"
                                                 << "Por favor, verifique os seguintes parâmetros";
        QTest::newRow("verba sem banco") << "OpBaixaVerba" << "bancorecebeverbafornec"
                                         << "Por favor, verifique os seguintes parâmetros";
    }
    void verificacaoAntesDeAbrir()
    {
        QFETCH(QString, acao);
        QFETCH(QString, parametro);
        QFETCH(QString, inicio);
        // The column name comes from the data row, so it is quoted as an identifier rather than
        // bound as a parameter.
        db::execute(QStringLiteral("UPDATE cadparametos SET `%1`=NULL").arg(parametro));
        shell::TfrmPincipal w;
        w.atualizaAcoes();
        bool aberta = false;
        // Queued before the trigger: if the action runs a modal dialog, this timer fires inside
        // that dialog's event loop, records it and rejects it so the test does not hang.
        QTimer::singleShot(0, this, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                aberta = true;
                d->reject();
            }
        });
        w.acaoPorNome(acao)->trigger();
        // When no modal dialog ran, the queued timer runs here instead, finds no active modal
        // widget and leaves aberta false.
        QCoreApplication::processEvents();
        QVERIFY(!aberta);
        QVERIFY(dialogs->lastText().startsWith(inicio));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
    }
};

QTEST_MAIN(TestMenuFinanceiro)
#include "test_menufinanceiro.moc"
