/*
 * Tests the main window TfrmPincipal, its alert board and the start routine partida against a test
 * database. entraComPerfil fakes a login by inserting a cadperfil row and filling the global
 * sessao(); os inserts pedido rows with a status, a warranty flag, a due date and a kind.
 * WindowRegistry swaps real windows for small QDialogs that record or change data and then accept,
 * so executaAcao returns without user input. Before each test, init resets the database,
 * reinstalls ScriptedDialogs and puts the server clock back to real time, because
 * contagemDeAlertas pins it to a fixed day. The partida tests write sys.txt and an INI file into
 * temporary folders, then check which dialogs appear and what happens to the connection.
 */
#include "shell/alertas.h"
#include "shell/assistenteconfiguracao.h"
#include "shell/backup.h"
#include "shell/partida.h"
#include "shell/session.h"
#include "shell/tfrmpincipal.h"
#include "shell/tlogin.h"
#include "shell/windowregistry.h"
#include "support/scripteddialogs.h"
#include "support/janelas.h"
#include "support/testdb.h"

#include "db/database.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace shell;
using testsupport::ScriptedDialogs;

namespace {
// Logs a profile in without the login window.
void entraComPerfil(const QVariantMap& colunas, const QString& caixa = QStringLiteral("1"))
{
    // Inserts a profile with every other column at its default, then sets only the listed ones;
    // the map key is backquoted so it is taken as a column name.
    const int perfil = int(db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('TESTE')")));
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        db::execute(QStringLiteral("UPDATE cadperfil SET `%1`=? WHERE codperfil=?").arg(it.key()), {it.value(), perfil});
    Session& s = sessao();
    // Replaces the whole session, so nothing from an earlier test's login survives.
    s = Session();
    // Permission checks read this copy rather than the table, which is why habilitacaoPeloPerfil
    // sees no change after an UPDATE until entraComPerfil runs again.
    s.QueryLogin = db::row(QStringLiteral("SELECT * FROM cadperfil WHERE codperfil=?"), {perfil});
    s.QueryLogin.insert(QStringLiteral("login"), QStringLiteral("TESTE"));
    s.UsuarioLogado = QStringLiteral("TESTE");
    s.CaixaLogado = caixa;
    // The financial lines follow this flag; when the map has no mensagensfinanc entry, the flag is
    // an empty string.
    s.MensagensFinanceiras = colunas.value(QStringLiteral("mensagensfinanc")).toString();
}

// Inserts an order with a status, a warranty flag S or N, a due date as ISO text and a kind; kind
// defaults to S, and the test treats kind N as a sale that never counts.
void os(const QString& status, const QString& garantia, const QString& previsao, const QString& tipo = QStringLiteral("S"))
{
    db::insert(QStringLiteral("INSERT INTO pedido (status, osgarantia, dtprevisao, tipoos) VALUES (?,?,?,?)"),
               {status, garantia, previsao, tipo});
}
} // namespace

class TestPrincipal : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("principal")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        // Puts the session's clock back to the server time, undoing a fixed timestamp set by an
        // earlier test.
        db::exec(QStringLiteral("SET timestamp = DEFAULT"));
    }

    // 31/01: today, tomorrow (01/02) and the day after (02/02) across the month's end.
    void contagemDeAlertas()
    {
        // Pins the server's current date to the last day of a month, so the counts based on
        // CURRENT_DATE are reproducible and the two-day window crosses into the next month.
        db::exec(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2026-01-31 10:00:00')"));
        os("A", "N", "2026-01-31");  // hoje
        os("O", "N", "2026-02-01");  // 2 dias + esperando aprovação
        os("R", "N", "2026-02-02");  // 2 dias
        os("A", "N", "2026-02-03");  // fora
        os("P", "N", "2026-01-30");  // vencida
        os("A", "S", "2026-01-31");  // garantia hoje
        os("A", "S", "2026-02-02");  // garantia 2 dias
        os("A", "S", "2026-01-01");  // garantia vencida
        os("F", "N", "2026-01-31");  // fechada: nunca conta
        os("F", "S", "2026-01-01");
        os("O", "N", "2026-01-31", QStringLiteral("N"));  // venda: nunca conta
        // Status F and kind N never count. A non-warranty order due today counts in vencendo, one
        // due in the next two days in vencendoDoisDias and one already late in vencidas, and
        // warranty orders fill the matching three counts. Status O also counts once in
        // esperaCliente.
        const AlertasOS a = contarAlertasOS();
        QCOMPARE(a.vencendo, 1);
        QCOMPARE(a.vencendoDoisDias, 2);
        QCOMPARE(a.vencidas, 1);
        QCOMPARE(a.vencendoGarantia, 1);
        QCOMPARE(a.vencendoGarantiaDoisDias, 1);
        QCOMPARE(a.vencidasGarantia, 1);
        QCOMPARE(a.esperaCliente, 1);
        const QStringList linhas = linhasAlertasOS(a);
        QCOMPARE(linhas.size(), 7);
        QCOMPARE(linhas.first(), QStringLiteral("Existe 1 Ordem de Serviço em Garantia para ser entregue nos próximos 2 dias"));
        QCOMPARE(linhas.at(5), QStringLiteral("Existem 2 Ordens de Serviço Particulares para serem entregues nos próximos 2 dias"));
        QCOMPARE(linhas.last(), QStringLiteral("Existe 1 Ordem de Serviço esperando aprovação de orçamento"));
    }

    void listaDeAlertasEQuadroFinanceiro()
    {
        entraComPerfil({});
        TfrmPincipal w;
        w.FormShow();
        QVERIFY(w.ListBox1->isHidden());  // no alert, no board

        // With the real clock back, one status O order three days late gives two lines: overdue
        // and waiting for approval.
        db::exec(QStringLiteral("SET timestamp = DEFAULT"));
        os("O", "N", QDate::currentDate().addDays(-3).toString(Qt::ISODate));
        w.FormShow();
        QVERIFY(!w.ListBox1->isHidden());
        QCOMPARE(w.ListBox1->count(), 2);

        db::insert(QStringLiteral("INSERT INTO contasreceber (vlliq, dtvencimento) VALUES ('1234.56', CURRENT_DATE - INTERVAL 1 DAY)"));
        // Logging in again with mensagensfinanc S adds the money lines. The receivable due
        // yesterday is summed and written in Brazilian form, 1234.56 becoming R$ 1.234,56.
        entraComPerfil({{QStringLiteral("mensagensfinanc"), QStringLiteral("S")}});
        w.FormShow();
        QStringList itens;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            itens << w.ListBox1->item(i)->text();
        QVERIFY2(itens.contains(QStringLiteral("Existem títulos de clientes vencidos no valor de R$ 1.234,56")),
                 qPrintable(itens.join(QLatin1Char('\n'))));
        QCOMPARE(itens.first(), QStringLiteral("Existe 1 Ordem de Serviço Particular que já deveria ter sido entregue"));  // OS lines first
        // no sum yet reads as zero in the Brazilian form
        QVERIFY2(itens.contains(QStringLiteral("Existem títulos de fornecedores vencidos no valor de R$ 0,00")),
                 qPrintable(itens.join(QLatin1Char('\n'))));

        // an overdue payable of 500,00 paid 200,00 in part owes 300,00
        const qlonglong deb = db::insert(QStringLiteral(
            "INSERT INTO contaspagar (valor, dtvencimento) VALUES ('500.00', CURRENT_DATE - INTERVAL 2 DAY)"));
        db::insert(QStringLiteral("INSERT INTO movpagar (coddebito, tipo, dtmovimento, valor, vlpago) "
                                  "VALUES (?, 'P', CURRENT_DATE, '200.00', '200.00')"),
                   {deb});
        // Each FormShow call reads the sums again, so the new payment changes the supplier line.
        w.FormShow();
        itens.clear();
        for (int i = 0; i < w.ListBox1->count(); ++i)
            itens << w.ListBox1->item(i)->text();
        QVERIFY2(itens.contains(QStringLiteral("Existem títulos de fornecedores vencidos no valor de R$ 300,00")),
                 qPrintable(itens.join(QLatin1Char('\n'))));
    }

    // The board follows by itself: on its timer and after each window closes; a
    // log-off hides it behind the login.
    void quadroSempreAtual()
    {
        // The fake CadCliente window inserts an order due today from a zero-delay timer and then
        // accepts, acting as a window that changes data while it is open.
        WindowRegistry::instance().registra(QStringLiteral("CadCliente"), [](QWidget* p) {
            auto* d = new QDialog(p);
            QTimer::singleShot(0, d, [d] {
                os("O", "N", QDate::currentDate().toString(Qt::ISODate));  // what the window did
                d->accept();
            });
            return d;
        });
        entraComPerfil({{QStringLiteral("cadclient"), QStringLiteral("S")}});
        TfrmPincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.FormShow();
        QVERIFY(w.ListBox1->isHidden());
        // The refresh timer is already running after FormShow, with an interval between one and
        // ten minutes.
        QVERIFY(w.timerAlertas()->isActive());
        QVERIFY(w.timerAlertas()->interval() >= 60 * 1000 && w.timerAlertas()->interval() <= 10 * 60 * 1000);

        // Running the action and letting the dialog close refreshes the board, with no FormShow
        // call.
        w.executaAcao(QStringLiteral("CadCliente"));
        QVERIFY(!w.ListBox1->isHidden());
        QCOMPARE(w.ListBox1->count(), 2);  // "hoje" and the approval line

        os("O", "N", QDate::currentDate().addDays(-3).toString(Qt::ISODate));
        // Shortening the interval lets the timer pick up the late order added directly;
        // QTRY_COMPARE waits until the board shows it.
        w.timerAlertas()->setInterval(10);
        QTRY_COMPARE(w.ListBox1->count(), 3);

        bool escondido = false;
        // quandoAbrir runs this check when the login opens during the log-off; by then the board
        // must already be empty and hidden.
        testsupport::quandoAbrir<TLogin>([&](TLogin* login) {
            escondido = w.ListBox1->isHidden() && w.ListBox1->count() == 0;
            login->reject();
        });
        dialogs->answers << true; // closing the login asks before the program closes
        w.Logoff1Click();
        QVERIFY(escondido);
    }

    // The toolbar's six buttons and every menu entry carry an icon.
    void icones()
    {
        // Toolbar buttons are found by object names starting with btn. Entries that open a submenu
        // are skipped, since that submenu's own actions are checked in turn.
        TfrmPincipal w;
        const QList<QToolButton*> botoes = w.findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^btn")));
        QCOMPARE(botoes.size(), 6);
        for (QToolButton* b : botoes) {
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        }
        for (QMenu* m : w.findChildren<QMenu*>())
            for (QAction* a : m->actions())
                if (!a->isSeparator() && !a->menu())
                    QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
        QVERIFY(!w.btnSair->icon().isNull());
    }

    // An action runs only when its profile column says exactly "S"; windows not built yet stay greyed.
    void habilitacaoPeloPerfil()
    {
        // These factories make the three actions count as built; AnResultado gets no factory, so
        // it must stay disabled with a tooltip about availability.
        WindowRegistry::instance().registra(QStringLiteral("CadCliente"), [](QWidget* p) { return new QDialog(p); });
        WindowRegistry::instance().registra(QStringLiteral("OpBuscaOS"), [](QWidget* p) { return new QDialog(p); });
        WindowRegistry::instance().registra(QStringLiteral("CadProduto"), [](QWidget* p) { return new QDialog(p); });
        entraComPerfil({{QStringLiteral("cadclient"), QStringLiteral("S")}, {QStringLiteral("cadproduto"), QStringLiteral("s")}});
        TfrmPincipal w;
        w.atualizaAcoes();
        QVERIFY(w.acaoPorNome(QStringLiteral("CadCliente"))->isEnabled());
        QVERIFY(!w.acaoPorNome(QStringLiteral("CadProduto"))->isEnabled());  // "s" is not "S"
        QVERIFY(w.acaoPorNome(QStringLiteral("OpBuscaOS"))->isEnabled());    // no profile column
        QVERIFY(!w.acaoPorNome(QStringLiteral("AnResultado"))->isEnabled()); // no window yet
        QVERIFY(w.acaoPorNome(QStringLiteral("AnResultado"))->toolTip().contains(QStringLiteral("disponível")));

        // changing the profile does nothing until the next login
        db::execute(QStringLiteral("UPDATE cadperfil SET cadclient='N'"));
        w.atualizaAcoes();
        QVERIFY(w.acaoPorNome(QStringLiteral("CadCliente"))->isEnabled());

        // the payment of payables has a profile column but no action of its own
        WindowRegistry::instance().registra(QStringLiteral("BaixaTituloPagar"), [](QWidget* p) { return new QDialog(p); });
        w.atualizaAcoes();
        // BaixaTituloPagar can be found by name but stays off while the session profile lacks
        // opbaixacontaspagar; a new login with that column set to S turns it on.
        QVERIFY(!w.acaoPorNome(QStringLiteral("BaixaTituloPagar"))->isEnabled());
        entraComPerfil({{QStringLiteral("opbaixacontaspagar"), QStringLiteral("S")}});
        w.atualizaAcoes();
        QVERIFY(w.acaoPorNome(QStringLiteral("BaixaTituloPagar"))->isEnabled());
    }

    // A database as the installation creates it opens the cash desk and every
    // window that needs the money parameters; an existing shop gets only what
    // it lacks.
    void bancoNovoJaTemOsPadroesDoCaixa()
    {
        testsupport::setUpDatabase(QStringLiteral("principal")); // created, not emptied
        // outlives the test: the registry keeps the factories
        auto abertas = std::make_shared<QStringList>();
        const QStringList acoes = {QStringLiteral("OpCaixa"), QStringLiteral("OpBaixaVerba"), QStringLiteral("OpIncVale"),
                                   QStringLiteral("OpBaixaVale"), QStringLiteral("OpConsultComissao"),
                                   QStringLiteral("OpControleCartoes")};
        // Each fake window appends its action name and then closes on the next event-loop turn, so
        // executaAcao returns and the list records the opening order.
        for (const QString& acao : acoes)
            WindowRegistry::instance().registra(acao, [abertas, acao](QWidget* p) {
                *abertas << acao;
                auto* d = new QDialog(p);
                QTimer::singleShot(0, d, &QDialog::accept);
                return d;
            });
        entraComPerfil({{QStringLiteral("opcaixa"), QStringLiteral("S")}, {QStringLiteral("opbaixaverba"), QStringLiteral("S")},
                        {QStringLiteral("opincvale"), QStringLiteral("S")}, {QStringLiteral("opbaixavale"), QStringLiteral("S")},
                        {QStringLiteral("opconsultcomissao"), QStringLiteral("S")},
                        {QStringLiteral("opcontrolecartoes"), QStringLiteral("S")}});
        {
            // The window lives in a block, so it is destroyed before the database is inspected.
            TfrmPincipal w;
            for (const QString& acao : acoes)
                w.executaAcao(acao);
        }
        // All six windows opened in order with no dialog, so the parameters they check were
        // already filled in by the database setup.
        QCOMPARE(*abertas, acoes);
        QVERIFY2(dialogs->shown.isEmpty(), qPrintable(dialogs->lastText()));
        QStringList formas;
        // The default payment forms in key order, each written as name/kind.
        for (const QVariantMap& r : db::rows(QStringLiteral("SELECT CONCAT(moeda, '/', tipo) AS f FROM cadmoeda ORDER BY codmoeda")))
            formas << r.value(QStringLiteral("f")).toString();
        QCOMPARE(formas, QStringList({QStringLiteral("DINHEIRO/D"), QStringLiteral("CARTÃO DE DÉBITO/CC"),
                                      QStringLiteral("CARTÃO DE CRÉDITO/CC"), QStringLiteral("CHEQUE/CH"),
                                      QStringLiteral("PIX/D"), QStringLiteral("VERBA FORNECEDOR/VB")}));
        const QVariantMap par = db::row(QStringLiteral("SELECT * FROM cadparametos"));
        QCOMPARE(par.value(QStringLiteral("moedadinheiro")).toInt(), 1);
        QCOMPARE(par.value(QStringLiteral("contavendamerc")).toInt(), 1);
        QCOMPARE(par.value(QStringLiteral("contavale")).toInt(), 2);
        QCOMPARE(db::scalar(QStringLiteral("SELECT descricao FROM cadcontagerencial WHERE codconta=?"),
                            {par.value(QStringLiteral("contaadmcartao"))})
                     .toString(),
                 QStringLiteral("TAXAS DE ADMINISTRAÇÃO DE CARTÃO"));

        // an existing shop: its own card form and sales account stay, the rest comes
        testsupport::resetDatabase();
        db::insert(QStringLiteral("INSERT INTO cadmoeda (moeda, tipo) VALUES ('VISA', 'CC')"));
        db::insert(QStringLiteral("INSERT INTO cadcontagerencial (descricao) VALUES ('MINHAS VENDAS')"));
        db::execute(QStringLiteral("UPDATE cadparametos SET contavendamerc=3"));
        // Runs the defaults script twice over an existing shop. The second run must add nothing
        // (COMISSÕES stays at one row), and existing data such as VISA at key position two and
        // contavendamerc 3 must be kept.
        for (int vez = 0; vez < 2; ++vez)
            db::runScript(db::defaultsScript());
        QCOMPARE(db::scalar(QStringLiteral("SELECT GROUP_CONCAT(moeda ORDER BY codmoeda) FROM cadmoeda")).toString(),
                 QStringLiteral("DINHEIRO,VISA,CHEQUE,PIX,VERBA FORNECEDOR"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT contavendamerc FROM cadparametos")).toInt(), 3);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcontagerencial WHERE descricao='COMISSÕES'")).toInt(), 1);
        // moedaverba must end up set by the script.
        QVERIFY(!db::scalar(QStringLiteral("SELECT moedaverba FROM cadparametos")).isNull());
    }

    void verificacaoAntesDoCaixa()
    {
        bool aberto = false;
        WindowRegistry::instance().registra(QStringLiteral("OpCaixa"), [&aberto](QWidget* p) {
            aberto = true;
            auto* d = new QDialog(p);
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
        entraComPerfil({{QStringLiteral("opcaixa"), QStringLiteral("S")}});
        TfrmPincipal w;
        // The reset parameters lack the cash desk's settings, so the action lists them in one
        // error dialog and never creates the window.
        w.executaAcao(QStringLiteral("OpCaixa"));
        QVERIFY(!aberto);
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs->last().icon, Icon::Error);
        QVERIFY(dialogs->last().text.startsWith(QStringLiteral("Por favor, verifique os seguintes parâmetros:\n\n- Código da Conta Gerencial")));

        // Once the four parameters named here are filled in, the same action opens the window with
        // no dialog.
        db::execute(QStringLiteral("UPDATE cadparametos SET contavendamerc=1, moedadinheiro=1, contaverbafornec=1, moedaverba=1"));
        dialogs->clear();
        w.executaAcao(QStringLiteral("OpCaixa"));
        QVERIFY(aberto);
        QVERIFY(dialogs->shown.isEmpty());
    }

    // Esc at the login after a log-off asks; "Não" brings the login back.
    void escNoLoginDepoisDoLogoffPergunta()
    {
        entraComPerfil({});
        TfrmPincipal w;
        w.show();
        int logins = 0;
        // The handler arms itself once more, so the second login, opened after answering Não, also
        // gets an Esc.
        std::function<void(TLogin*)> esc = [&](TLogin* login) {
            ++logins;
            QTest::keyClick(login->ValorNome, Qt::Key_Escape);
            if (logins == 1)
                testsupport::quandoAbrir<TLogin>(esc);
        };
        testsupport::quandoAbrir<TLogin>(esc);
        // Answers are consumed in order: Não to the first close question, then Sim to the second,
        // which hides the main window.
        dialogs->answers << false << true;
        w.Logoff1Click();
        QCOMPARE(logins, 2);
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->last().text, QStringLiteral("Deseja fechar o sistema?"));
        QVERIFY(!w.isVisible());
    }

    // Esc on the main window asks before closing, and Não keeps it open; the Sair menu action
    // closes it without asking.
    void sairPerguntaESairDoMenuNao()
    {
        entraComPerfil({});
        {
            TfrmPincipal w;
            w.show();
            dialogs->answers << false;
            QTest::keyClick(&w, Qt::Key_Escape);
            QCOMPARE(dialogs->last().text, QStringLiteral("Deseja fechar o sistema?"));
            QCOMPARE(dialogs->last().caption, QStringLiteral("Pergunta"));
            QVERIFY(w.isVisible());
            dialogs->answers << true;
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(!w.isVisible());
        }
        dialogs->clear();
        TfrmPincipal w;
        w.show();
        w.acaoSair->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(dialogs->shown.isEmpty());
    }

    // The title carries the program version, status panel 1 the date and Label1 the update time;
    // panel 1 must not contain a space before a comma.
    void legendaEStatus()
    {
        TfrmPincipal w;
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Morvek - Gerenciamento de Autorizada - Versão: ")));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("7.3.9.0")));
        QVERIFY(w.painel(1)->text().startsWith(QStringLiteral(" Hoje é ")));
        QVERIFY2(!w.painel(1)->text().contains(QStringLiteral(" ,")), qPrintable(w.painel(1)->text()));
        QVERIFY(w.Label1->text().startsWith(QStringLiteral("Atualizado em ")));
    }

    // There is no sys.txt in either folder, so partida stops with its message before any
    // connection attempt, and the test connection stays open on the same database.
    void partidaSemSysTxt()
    {
        QTemporaryDir exe, fixo;
        const db::ConnectionSettings antes = db::Database::settings();
        QVERIFY(!partida({exe.path(), fixo.path()}));
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Está faltando o arquivo de configuração do sistema procure o responsável pelo sistema"));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção!"));
        QVERIFY(db::Database::isOpen());  // no connection was attempted
        QCOMPARE(db::Database::settings().database, antes.database);
    }

    void partidaComServidorForaDoAr()
    {
        // sys.txt names a local host and the INI sets port 1, where nothing listens, so partida
        // fails and the message must name the host and port.
        QTemporaryDir exe;
        QFile sys(exe.filePath(QStringLiteral("sys.txt")));
        QVERIFY(sys.open(QIODevice::WriteOnly));
        sys.write("127.0.0.1\n");
        sys.close();
        QSettings ini(exe.filePath(QStringLiteral("morvek.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/port"), 1);
        ini.sync();
        const db::ConnectionSettings antes = db::Database::settings();
        QVERIFY(!partida({exe.path(), exe.path()}));
        QVERIFY2(dialogs->last().text.contains(QStringLiteral("127.0.0.1, porta 1")), qPrintable(dialogs->last().text));
        QString erro;
        // Reopens the connection with the saved settings, so later tests have it back.
        QVERIFY(db::Database::open(antes, &erro));
    }

    // A start with the test server's own settings succeeds, and a second run must also succeed
    // without showing anything, so the upgrade steps can be repeated.
    void partidaCompleta()
    {
        QTemporaryDir exe;
        const db::ConnectionSettings s = db::Database::settings();
        QFile sys(exe.filePath(QStringLiteral("sys.txt")));
        QVERIFY(sys.open(QIODevice::WriteOnly));
        sys.write(s.host.toUtf8());
        sys.close();
        QSettings ini(exe.filePath(QStringLiteral("morvek.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/name"), s.database);
        ini.setValue(QStringLiteral("database/port"), s.port);
        ini.setValue(QStringLiteral("database/user"), s.user);
        ini.setValue(QStringLiteral("database/password"), s.password);
        ini.sync();
        QVERIFY(partida({exe.path(), exe.path()}));
        QVERIFY(partida({exe.path(), exe.path()}));  // the upgrades again, silently
        QVERIFY(dialogs->shown.isEmpty());
    }

    // An installed program: without settings the assistant opens with the reason, and cancelling it ends the start.
    void partidaSemConfiguracaoAbreOAssistente()
    {
        // With no configuration, the assistant opens; its labels are collected to find the reason,
        // and rejecting it makes partida return false with no message box.
        QTemporaryDir exe, fixo, usuario;
        QString problema;
        testsupport::quandoAbrir<AssistenteConfiguracao>([&](AssistenteConfiguracao* a) {
            for (QLabel* l : a->findChildren<QLabel*>())
                problema += l->text();
            a->reject();
        });
        QVERIFY(!partida({exe.path(), fixo.path(), usuario.path(), true}));
        QVERIFY2(problema.contains(kMsgFaltaConfiguracao), qPrintable(problema));
        QVERIFY(dialogs->shown.isEmpty());
    }

    // The password file readable by everyone is named with its fix; a schema step this version
    // brings runs after a backup of the shop into the configured folder.
    void partidaAvisaEFazBackupAntesDaAtualizacao()
    {
        // Writes an INI readable by group and others, with a backup root, and deletes the newest
        // recorded schema version, so this start has exactly one step to apply.
        QTemporaryDir exe, usuario, backups;
        const db::ConnectionSettings s = db::Database::settings();
        QFile sys(exe.filePath(QStringLiteral("sys.txt")));
        QVERIFY(sys.open(QIODevice::WriteOnly));
        sys.write(s.host.toUtf8());
        sys.close();
        const QString arquivo = exe.filePath(QStringLiteral("morvek.ini"));
        {
            QSettings ini(arquivo, QSettings::IniFormat);
            ini.setValue(QStringLiteral("database/name"), s.database);
            ini.setValue(QStringLiteral("database/port"), s.port);
            ini.setValue(QStringLiteral("database/user"), s.user);
            ini.setValue(QStringLiteral("database/password"), s.password);
            ini.setValue(QStringLiteral("backup/root"), backups.path());
        }
        QVERIFY(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                   | QFileDevice::ReadOther));
        const int ultima = db::scalar(QStringLiteral("SELECT MAX(versao) FROM schema_version")).toInt();
        db::execute(QStringLiteral("DELETE FROM schema_version WHERE versao = ?"), {ultima});

        QVERIFY(partida({exe.path(), exe.path(), usuario.path(), true}));
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY2(dialogs->lastText().contains(QStringLiteral("chmod 600 ") + arquivo), qPrintable(dialogs->lastText()));
        // The reapplied version is recorded again with estado A.
        QCOMPARE(db::scalar(QStringLiteral("SELECT estado FROM schema_version WHERE versao = ?"), {ultima}).toString(),
                 QStringLiteral("A"));
        // pastaDoDia gives today's folder under the backup root; it must hold exactly one gzipped
        // SQL dump.
        const QDir dia(pastaDoDia(backups.path(), QDate::currentDate()));
        QCOMPARE(dia.entryList({QStringLiteral("*.sql.gz")}, QDir::Files).size(), 1);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(TestPrincipal)
#include "test_principal.moc"
