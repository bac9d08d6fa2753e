/*
 * Tests the first-run setup wizard and the server-configuration routines against a live test
 * database server, driving wizard pages offscreen while ScriptedDialogs records every message box.
 * The privileged server step is replaced through AssistenteConfiguracao::defineExecutor by a
 * lambda that points the request at the test server and test account names, round-trips it through
 * serializa/le and calls configuraServidor in-process. QtTest runs the private slots in
 * declaration order, and later tests depend on earlier ones: servidorDesteComputador fills m_loja
 * and m_backup, which the station and restore tests check before use. initTestCase and
 * cleanupTestCase drop the test databases and accounts, so each run starts and ends with none of
 * them.
 */
#include "shell/assistenteconfiguracao.h"
#include "shell/autenticacao.h"
#include "shell/backup.h"
#include "shell/instalacao.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/database.h"
#include "db/error.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace shell;
using testsupport::ScriptedDialogs;

namespace {

// Names of every database and account the tests create; apagaTudo drops exactly these, so any new
// name must also be added there.
const QString kBanco = QStringLiteral("morvek_assistente");
const QString kConta = QStringLiteral("mvk_t_conta");
const QString kBackup = QStringLiteral("mvk_t_backup");
const QString kRestaurado = QStringLiteral("morvek_assistente_rest");

// Returns the file's stat data, or stops the whole run with qFatal when the path is missing, so
// permission checks never compare against an empty struct.
struct stat estado(const QString& arquivo)
{
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0)
        qFatal("%s não existe", qPrintable(arquivo));
    return st;
}

// The server's administrator, to set up and to clean.
void comoAdmin(const std::function<void()>& f)
{
    // A separately named connection, so the admin session never replaces the default connection
    // the tests log in with; if opening fails, QVERIFY2 returns early and f is not run.
    const QString conn = QStringLiteral("teste_admin");
    QString erro;
    QVERIFY2(db::Database::open(testsupport::serverSettings(), &erro, conn), qPrintable(erro));
    f();
    db::Database::close(conn);
}

// IF EXISTS lets this run before anything was created, as initTestCase does, and again after a
// failed test left only part of the objects behind.
void apagaTudo()
{
    comoAdmin([] {
        const QString conn = QStringLiteral("teste_admin");
        for (const QString& b : {kBanco, kRestaurado})
            db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b), {}, conn);
        for (const QString& c : {kConta, kBackup})
            for (const QString& h : {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")})
                db::exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(c, h), {}, conn);
    });
}

// Passes only when the statement throws db::Error; if the server accepts it, the failure message
// carries the SQL text.
void recusado(const QString& sql, const QString& conn)
{
    bool falhou = false;
    try {
        db::exec(sql, {}, conn);
    } catch (const db::Error&) {
        falhou = true;
    }
    QVERIFY2(falhou, qPrintable(QStringLiteral("o servidor aceitou: ") + sql));
}

} // namespace

// Wizard, backup and connection-security tests, sharing one temporary folder and the results of
// the first server setup.
class TestInstalacao : public QObject {
    Q_OBJECT

    ScriptedDialogs* dialogs = nullptr;
    // Holds every file the tests write (etc, usuario, estacao, backup, etc-timer, systemd), and is
    // removed with the test object.
    QTemporaryDir pasta;
    db::ConnectionSettings m_loja;  // what the server page wrote
    QString m_backup;               // a dump of the shop it made
    // Counted by the executor, so the password-mismatch step can prove the privileged part was
    // never reached.
    int chamadas = 0;               // runs of the privileged part

private slots:
    void initTestCase()
    {
        // Installed before any wizard runs, so every message box is captured instead of blocking
        // the offscreen run.
        dialogs = ScriptedDialogs::install();
        apagaTudo();
        // The executor overwrites the wizard's request: admin login and host/port come from the
        // test server, account names are fixed and the config folder is moved under the temp dir.
        // banco is replaced only when it is "dorima", so a name typed on the restore page
        // (kRestaurado) passes through unchanged.
        AssistenteConfiguracao::defineExecutor([this](const PedidoServidor& pedido) {
            ++chamadas;
            PedidoServidor p = pedido;
            const db::ConnectionSettings t = testsupport::serverSettings();
            p.adminHost = t.host;
            p.adminPorta = t.port;
            p.adminUsuario = t.user;
            p.adminSenha = t.password;
            p.hostServidor = t.host;
            p.porta = t.port;
            if (p.banco == QLatin1String("dorima"))
                p.banco = kBanco;
            p.conta = kConta;
            p.contaBackup = kBackup;
            p.pastaConfiguracao = pasta.filePath(QStringLiteral("etc"));
            p.grupo = QStringLiteral("root");
            p.usuarioDesktop.clear();
            // what the privileged command does with the request it reads, run here as root
            return configuraServidor(PedidoServidor::le(p.serializa()));
        });
    }
    // Closes the default connection, drops everything the tests created and clears the executor so
    // no later code reaches the lambda holding this.
    void cleanupTestCase()
    {
        db::Database::close();
        apagaTudo();
        AssistenteConfiguracao::defineExecutor({});
    }

    // The "this computer is the server" page offscreen against the test server,
    // its privileged part run as root in the test.
    void servidorDesteComputador()
    {
        // etc matches the executor's pastaConfiguracao, so the system-wide files land here;
        // usuario is the per-user folder that must stay empty for a server setup.
        const QString etc = pasta.filePath(QStringLiteral("etc"));
        const QString usuario = pasta.filePath(QStringLiteral("usuario"));

        // The same paths are later given to caminhoSysTxt and arquivosConfiguracao, so the test
        // reads the files the way the program's start-up does.
        StartupPaths paths{pasta.filePath(QStringLiteral("exe")), etc, usuario, true};
        AssistenteConfiguracao a(paths, QStringLiteral("Não foi possível conectar ao servidor"));
        a.show();
        // Checking the button in grpEscolha picks the page that next() goes to; the page id
        // doubles as the button id.
        a.grpEscolha->button(AssistenteConfiguracao::PgServidor)->setChecked(true);
        a.next();
        QCOMPARE(a.currentId(), int(AssistenteConfiguracao::PgServidor));
        // Kept off so configuraServidor writes no systemd units here; the nightly timer is tested
        // by itself in temporizadorDoBackup.
        a.chkBackupNoturno->setChecked(false);

        // two different passwords: nothing is asked of root
        a.edtSenhaAdmin->setText(QStringLiteral("abc123"));
        // Passwords differ by one character: the page must stay, show a "não conferem" message and
        // leave chamadas at 0.
        a.edtSenhaAdmin2->setText(QStringLiteral("abc124"));
        a.next();
        QCOMPARE(a.currentId(), int(AssistenteConfiguracao::PgServidor));
        QVERIFY(dialogs->lastText().contains(QStringLiteral("não conferem")));
        QCOMPARE(chamadas, 0);

        a.edtSenhaAdmin->setText(QStringLiteral("abc123"));
        a.edtSenhaAdmin2->setText(QStringLiteral("abc123"));
        // Cleared so the empty-list check below sees only dialogs raised by this step.
        dialogs->clear();
        a.next();
        QVERIFY2(dialogs->shown.isEmpty(), qPrintable(dialogs->lastText()));
        QCOMPARE(a.currentId(), int(AssistenteConfiguracao::PgFim));
        // Exactly one executor run for one successful next().
        QCOMPARE(chamadas, 1);

        // the settings: only root and its group read the password; nothing in the user's folder
        const QString ini = QDir(etc).filePath(QStringLiteral("morvek.ini"));
        QCOMPARE(a.arquivoIni(), ini);
        // 0640 with group 0: owner reads and writes, group root reads, others nothing; the group
        // is root because the executor sets p.grupo to root.
        QCOMPARE(estado(ini).st_mode & 0777, mode_t(0640));
        QCOMPARE(estado(ini).st_gid, gid_t(0));
        // sys.txt stays readable by all (0644); it is where leHostSysTxt finds the host, and no
        // password is expected in it.
        QCOMPARE(estado(QDir(etc).filePath(QStringLiteral("sys.txt"))).st_mode & 0777, mode_t(0644));
        QVERIFY(!QFile::exists(QDir(usuario).filePath(QStringLiteral("morvek.ini"))));
        // An empty warning confirms that 0640 satisfies avisoPermissaoConfiguracao, as
        // avisoDePermissao also checks.
        QVERIFY(avisoPermissaoConfiguracao(ini).isEmpty());

        // the program's own start-up reads them and the ADMIN logs in
        const QString host = *leHostSysTxt(caminhoSysTxt(paths));
        const db::ConnectionSettings s = db::ConnectionSettings::load(host, arquivosConfiguracao(paths));
        QCOMPARE(s.user, kConta);
        QCOMPARE(s.database, kBanco);
        // The shop account's password is generated by configuraServidor, not typed; at least 30
        // characters is expected.
        QVERIFY(s.password.size() >= 30);
        QString erro;
        QVERIFY2(db::Database::open(s, &erro), qPrintable(erro));
        QVERIFY(db::hasTables());
        // ADMIN is the program's own login, created with the password typed on the page.
        QVERIFY(verificarLogin(QStringLiteral("ADMIN"), QStringLiteral("abc123")).resultado == ResultadoLogin::Ok);

        // outside the shop's database the account has no rights
        const QString m = db::Database::kMain;
        // Each statement tests a separate right the shop account must lack: reading account
        // tables, creating databases, granting, writing server files, changing globals and
        // creating users.
        recusado(QStringLiteral("SELECT COUNT(*) FROM mysql.user"), m);
        recusado(QStringLiteral("CREATE DATABASE mvk_t_outro"), m);
        recusado(QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'localhost'").arg(kBanco, kBackup), m);
        recusado(QStringLiteral("SELECT 1 INTO OUTFILE '/tmp/mvk_t_saida'"), m);
        recusado(QStringLiteral("SET GLOBAL max_connections = 300"), m);
        recusado(QStringLiteral("CREATE USER 'mvk_t_intruso'@'%'"), m);

        // the Backup window dumps with the workstation's account
        {
            // The shop account's settings s are used as they are, the way the Backup window would
            // dump.
            PedidoBackup janela;
            janela.conexao = s;
            janela.pastaDia = pasta.filePath(QStringLiteral("backup-janela"));
            Backup b(janela);
            QVERIFY2(b.executa(), qPrintable(b.erro()));
        }
        // the backup account dumps the database and writes nothing
        const QString b = QStringLiteral("teste_backup");
        // The backup account gets its own named connection; refused DELETE and DROP show it only
        // reads.
        QVERIFY2(db::Database::open(s.forBackup(), &erro, b), qPrintable(erro));
        recusado(QStringLiteral("DELETE FROM cadusuario"), b);
        recusado(QStringLiteral("DROP TABLE cadusuario"), b);
        db::Database::close(b);
        PedidoBackup pedido;
        pedido.conexao = s.forBackup();
        pedido.pastaDia = pasta.filePath(QStringLiteral("backup"));
        Backup backup(pedido);
        QVERIFY2(backup.executa(), qPrintable(backup.erro()));
        // Over 1000 bytes rules out an empty or header-only dump of a database that has tables.
        QVERIFY(QFileInfo(backup.arquivo()).size() > 1000);
        // Kept for restauraBackupNumBancoNovo, which restores this file.
        m_backup = backup.arquivo();

        // run again on a shop that has its data: accounts renewed, nothing erased
        db::Database::close();
        // Built without a choice: the fields are filled after one next() without checking
        // currentId, so this relies on that next() reaching the server page.
        AssistenteConfiguracao outra(paths);
        outra.show();
        outra.next();
        outra.chkBackupNoturno->setChecked(false);
        // ADMIN is still checked with abc123 below, so a rerun on a database with data keeps the
        // existing ADMIN rather than applying "zzz".
        outra.edtSenhaAdmin->setText(QStringLiteral("zzz"));
        outra.edtSenhaAdmin2->setText(QStringLiteral("zzz"));
        outra.next();
        QCOMPARE(outra.currentId(), int(AssistenteConfiguracao::PgFim));
        QVERIFY(outra.txtResumo->toPlainText().contains(QStringLiteral("já tinha tabelas")));
        const db::ConnectionSettings s2 = db::ConnectionSettings::load(host, arquivosConfiguracao(paths));
        // A different password shows the accounts were recreated while the data stayed.
        QVERIFY(s2.password != s.password);
        QVERIFY2(db::Database::open(s2, &erro), qPrintable(erro));
        QVERIFY(verificarLogin(QStringLiteral("ADMIN"), QStringLiteral("abc123")).resultado == ResultadoLogin::Ok);
        db::Database::close();
        // Stores the renewed settings, because the password in s no longer works.
        m_loja = s2;
    }

    // Another computer's server: nothing is written before the link and the schema were tested.
    void estacaoDeOutroServidor()
    {
        // Depends on servidorDesteComputador having stored the shop settings.
        QVERIFY(!m_loja.password.isEmpty());
        const QString usuario = pasta.filePath(QStringLiteral("estacao"));
        // The system config folder "nada" is never created, so only the per-user folder can supply
        // settings.
        StartupPaths paths{pasta.filePath(QStringLiteral("exe")), pasta.filePath(QStringLiteral("nada")), usuario, true};
        AssistenteConfiguracao a(paths);
        a.show();
        a.grpEscolha->button(AssistenteConfiguracao::PgEstacao)->setChecked(true);
        a.next();
        QCOMPARE(a.currentId(), int(AssistenteConfiguracao::PgEstacao));
        a.edtHosts->setText(m_loja.host);
        a.spnPorta->setValue(m_loja.port);
        a.edtBancoEstacao->setText(m_loja.database);
        a.edtConta->setText(m_loja.user);
        // A wrong password must give one dialog, stay on the page and not even create the user
        // folder: nothing is written before the link is tested.
        a.edtSenhaConta->setText(QStringLiteral("errada"));
        dialogs->clear();
        a.next();
        QCOMPARE(a.currentId(), int(AssistenteConfiguracao::PgEstacao));
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY(!QFile::exists(usuario));

        a.edtSenhaConta->setText(m_loja.password);
        dialogs->clear();
        a.next();
        QVERIFY2(dialogs->shown.isEmpty(), qPrintable(dialogs->lastText()));
        QCOMPARE(a.currentId(), int(AssistenteConfiguracao::PgFim));
        const QString ini = QDir(usuario).filePath(QStringLiteral("morvek.ini"));
        // A station's settings live in the user's folder, readable only by that user (0600).
        QCOMPARE(estado(ini).st_mode & 0777, mode_t(0600));
        const db::ConnectionSettings s =
            db::ConnectionSettings::load(*leHostSysTxt(caminhoSysTxt(paths)), arquivosConfiguracao(paths));
        QCOMPARE(s.password, m_loja.password);
        QCOMPARE(s.port, m_loja.port);
        QString erro;
        QVERIFY2(db::Database::open(s, &erro), qPrintable(erro));
        db::Database::close();
    }

    // A backup into a new database; a database with tables is never overwritten.
    void restauraBackupNumBancoNovo()
    {
        // Depends on the dump made in servidorDesteComputador.
        QVERIFY(!m_backup.isEmpty());
        const QString etc = pasta.filePath(QStringLiteral("etc"));
        StartupPaths paths{pasta.filePath(QStringLiteral("exe")), etc, pasta.filePath(QStringLiteral("usuario")), true};
        // Each call builds a fresh wizard and reports whether it reached PgFim; kRestaurado passes
        // the executor unchanged because it is not "dorima".
        auto restaura = [&](const QString& banco) {
            AssistenteConfiguracao a(paths);
            a.show();
            a.grpEscolha->button(AssistenteConfiguracao::PgRestaurar)->setChecked(true);
            a.next();
            a.edtArquivoBackup->setText(m_backup);
            a.edtBancoRestaurar->setText(banco);
            dialogs->clear();
            a.next();
            return a.currentId() == AssistenteConfiguracao::PgFim;
        };
        QVERIFY2(restaura(kRestaurado), qPrintable(dialogs->lastText()));
        const db::ConnectionSettings s = db::ConnectionSettings::load(m_loja.host, arquivosConfiguracao(paths));
        QCOMPARE(s.database, kRestaurado);
        QString erro;
        QVERIFY2(db::Database::open(s, &erro), qPrintable(erro));
        QVERIFY(verificarLogin(QStringLiteral("ADMIN"), QStringLiteral("abc123")).resultado == ResultadoLogin::Ok);
        // Marks the restored data so the refused second restore can be shown to have left it
        // alone.
        db::exec(QStringLiteral("UPDATE cadempresa SET fantasia = 'LOJA RESTAURADA'"));
        db::Database::close();

        // Restoring into the same, now populated, database must fail with a "já tem tabelas"
        // message.
        QVERIFY(!restaura(kRestaurado));
        QVERIFY2(dialogs->lastText().contains(QStringLiteral("já tem tabelas")), qPrintable(dialogs->lastText()));
        // the accounts were made again, with new passwords
        QVERIFY2(db::Database::open(db::ConnectionSettings::load(m_loja.host, arquivosConfiguracao(paths)), &erro),
                 qPrintable(erro));
        // The marker survives, so the refused restore did not overwrite the database even though
        // the accounts were renewed.
        QCOMPARE(db::scalar(QStringLiteral("SELECT fantasia FROM cadempresa")).toString(), QStringLiteral("LOJA RESTAURADA"));
        db::Database::close();
    }

    // A server on another computer only over TLS, its certificate checked against the shop's CA.
    void conexaoCriptografada()
    {
        QTemporaryDir d;
        // Two separate CAs: "tls" signs the server certificate for both loopback names, "outra" is
        // an unrelated CA used to prove rejection.
        geraCertificados(d.filePath(QStringLiteral("tls")), {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")});
        geraCertificados(d.filePath(QStringLiteral("outra")), {QStringLiteral("127.0.0.1")});
        // The server's private key must have no group or other permission bits.
        QCOMPARE(estado(d.filePath(QStringLiteral("tls/servidor-key.pem"))).st_mode & 0077, mode_t(0));

        // a private server with those certificates, on a free port
        QTcpServer livre;
        // Asks the system for a free loopback port, then releases it so mariadbd can bind it.
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        const int porta = livre.serverPort();
        livre.close();
        const QString srv = d.filePath(QStringLiteral("srv"));
        QVERIFY(QDir().mkpath(srv));
        const QString tls = d.filePath(QStringLiteral("tls"));
        QByteArray cnf = "[mariadbd]\ndatadir=" + QFile::encodeName(srv) + "/data\nsocket=" + QFile::encodeName(srv)
                         + "/mariadb.sock\nport=" + QByteArray::number(porta) + "\nbind-address=127.0.0.1\npid-file="
                         + QFile::encodeName(srv) + "/mariadb.pid\nlog-error=" + QFile::encodeName(srv)
                         + "/mariadb.err\nuser=" + QByteArray(getpwuid(getuid())->pw_name) + "\nskip-name-resolve\n"
                         + "innodb_buffer_pool_size=32M\ninnodb_log_file_size=16M\n";
        // Server-side TLS: the CA, certificate and key from the "tls" set.
        cnf += "ssl_ca=" + QFile::encodeName(tls) + "/ca.pem\nssl_cert=" + QFile::encodeName(tls)
               + "/servidor.pem\nssl_key=" + QFile::encodeName(tls) + "/servidor-key.pem\n";
        gravaArquivoProtegido(srv + QStringLiteral("/my.cnf"), cnf, 0644);
        const QString senha = senhaAleatoria();
        // The root password file is written with 0600 and given to dbserver.sh start.
        gravaArquivoProtegido(d.filePath(QStringLiteral("rootpw")), senha.toUtf8() + '\n', 0600);
        const QString dbserver = QStringLiteral(MORVEK_SOURCE_DIR "/tools/dbserver.sh");
        // The guard stops the private server on every exit path, including a QVERIFY or QCOMPARE
        // returning early.
        const auto para = qScopeGuard([&] { QProcess::execute(dbserver, {QStringLiteral("stop"), srv}); });
        QCOMPARE(QProcess::execute(dbserver, {QStringLiteral("start"), srv, QString::number(porta),
                                              d.filePath(QStringLiteral("rootpw"))}),
                 0);

        db::ConnectionSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = porta;
        s.user = QStringLiteral("root");
        s.password = senha;
        s.database.clear();
        // Connection timeout of 5 so a failed handshake doesn't stall the test.
        s.connectTimeout = 5;
        // With sslCa set the client verifies the server's certificate against this CA.
        s.sslCa = d.filePath(QStringLiteral("tls/ca.pem"));
        const QString conn = QStringLiteral("teste_tls");
        QString erro;
        QVERIFY2(db::Database::open(s, &erro, conn), qPrintable(erro));
        // A non-empty Ssl_cipher for the session proves the link is encrypted, not just connected.
        QVERIFY(!db::row(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"), {}, conn)
                     .value(QStringLiteral("Value"))
                     .toString()
                     .isEmpty());
        db::Database::close(conn);

        // a certificate the shop's CA did not sign is refused
        db::ConnectionSettings outra = s;
        outra.sslCa = d.filePath(QStringLiteral("outra/ca.pem"));
        // Same server, but a CA that did not sign its certificate: the connection must fail.
        QVERIFY(!db::Database::open(outra, &erro, conn));
        // a server without TLS does not get a plain session from settings that ask for TLS
        db::ConnectionSettings semTls = testsupport::serverSettings();
        semTls.sslCa = s.sslCa;
        // The ordinary test server offers no TLS; settings asking for it must fail rather than
        // fall back to plain text.
        QVERIFY(!db::Database::open(semTls, &erro, conn));
        db::Database::close(conn);
    }

    // recusa is expected only for a non-loopback host (address, name, with or without port) when
    // neither a CA nor allowPlain is set.
    void linkSemCriptografia_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("comCa");
        QTest::addColumn<bool>("permitido");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("socket") << "localhost" << false << false << false;
        QTest::newRow("loopback") << "127.0.0.1" << false << false << false;
        QTest::newRow("loopback com porta") << "127.0.0.1:3407" << false << false << false;
        QTest::newRow("ipv6 loopback") << "::1" << false << false << false;
        QTest::newRow("rede") << "192.168.0.10" << false << false << true;
        QTest::newRow("nome") << "servidor-loja" << false << false << true;
        QTest::newRow("rede com porta") << "192.168.0.10:3306" << false << false << true;
        QTest::newRow("rede com CA") << "192.168.0.10" << true << false << false;
        QTest::newRow("rede permitida") << "192.168.0.10" << false << true << false;
    }
    void linkSemCriptografia()
    {
        QFETCH(QString, host);
        QFETCH(bool, comCa);
        QFETCH(bool, permitido);
        QFETCH(bool, recusa);
        db::ConnectionSettings s;
        s.host = host;
        s.allowPlain = permitido;
        if (comCa)
            s.sslCa = QStringLiteral("/etc/morvek/ca-servidor.pem");
        // plainLinkRefusal returns a non-empty reason exactly when the row expects refusal; the
        // host is passed as written, port included.
        QCOMPARE(!db::plainLinkRefusal(s, host).isEmpty(), recusa);
        if (recusa) {
            // refused before any packet leaves this computer
            QString erro;
            QVERIFY(!db::Database::open(s, &erro, QStringLiteral("teste_plano")));
            // The refusal text names ssl_ca, pointing to the setting that allows the link.
            QVERIFY2(erro.contains(QStringLiteral("ssl_ca")), qPrintable(erro));
            db::Database::close(QStringLiteral("teste_plano"));
        }
    }

    // The nightly backup: a systemd service run by the shop's user, and its timer.
    void temporizadorDoBackup()
    {
        // Calls configuraServidor directly, outside the wizard, with the timer enabled.
        const db::ConnectionSettings t = testsupport::serverSettings();
        PedidoServidor p;
        p.adminHost = t.host;
        p.adminPorta = t.port;
        p.adminUsuario = t.user;
        p.adminSenha = t.password;
        p.banco = kBanco;
        p.conta = kConta;
        p.contaBackup = kBackup;
        p.senhaConta = senhaAleatoria();
        p.senhaBackup = senhaAleatoria();
        p.pastaConfiguracao = pasta.filePath(QStringLiteral("etc-timer"));
        p.grupo = QStringLiteral("root");
        p.usuarioDesktop = QStringLiteral("root");  // already in the group: nothing to change on this machine
        p.pastaBackup = pasta.filePath(QStringLiteral("backups noturnos"));
        p.timerBackup = true;
        // The systemd folder is under the temp dir, so the units are written here and read back
        // below.
        p.pastaSystemd = pasta.filePath(QStringLiteral("systemd"));
        QVERIFY(QDir().mkpath(p.pastaSystemd));
        configuraServidor(p);
        QFile servico(QDir(p.pastaSystemd).filePath(QStringLiteral("morvek-backup.service")));
        QVERIFY(servico.open(QIODevice::ReadOnly));
        const QString unidade = QString::fromUtf8(servico.readAll());
        // The service runs as usuarioDesktop, root here.
        QVERIFY(unidade.contains(QStringLiteral("\nUser=root\n")));
        // The backup folder name contains a space ("backups noturnos"), so ExecStart must quote
        // it.
        QVERIFY2(unidade.contains(QStringLiteral("ExecStart=/usr/bin/morvek --backup \"%1\"\n").arg(p.pastaBackup)),
                 qPrintable(unidade));
        QFile timer(QDir(p.pastaSystemd).filePath(QStringLiteral("morvek-backup.timer")));
        QVERIFY(timer.open(QIODevice::ReadOnly));
        // The timer fires every day at 23:30.
        QVERIFY(timer.readAll().contains("OnCalendar=*-*-* 23:30"));
        QVERIFY(QFileInfo(p.pastaBackup).isDir());
        const db::ConnectionSettings s =
            db::ConnectionSettings::load(t.host, {QDir(p.pastaConfiguracao).filePath(QStringLiteral("morvek.ini"))});
        // Reading the written ini back gives the backup folder and the backup account name.
        QCOMPARE(raizBackup({s.sourceFile}), p.pastaBackup);
        QCOMPARE(s.backupUser, kBackup);
    }

    // A warning names the fix when the file with a password is readable by all.
    void avisoDePermissao()
    {
        const QString f = pasta.filePath(QStringLiteral("aviso.ini"));
        // Removes the file first so each case starts from a newly created file with exactly the
        // given mode.
        auto escreve = [&](const QByteArray& texto, int modo) {
            QFile::remove(f);
            gravaArquivoProtegido(f, texto, modo);
        };
        // World-readable with a password: the warning must name chmod and the file.
        escreve("[database]\npassword=segredo\n", 0644);
        const QString aviso = avisoPermissaoConfiguracao(f);
        QVERIFY2(aviso.contains(QStringLiteral("chmod")) && aviso.contains(f), qPrintable(aviso));
        escreve("[database]\npassword=segredo\n", 0640);
        QVERIFY(avisoPermissaoConfiguracao(f).isEmpty());
        // World-readable without a password gives no warning; only a password makes the mode
        // matter.
        escreve("[database]\nname=dorima\n", 0644);
        QVERIFY(avisoPermissaoConfiguracao(f).isEmpty());
    }

    // The request to the privileged command keeps every character of a password.
    void pedidoIdaEVolta()
    {
        PedidoServidor p;
        // Characters that could break a key=value or quoted format: =, %, space, both quotes,
        // semicolon, backslash and non-ASCII letters.
        p.senhaConta = QStringLiteral("a=b%c d\"e'f;g\\h çã");
        p.timerBackup = true;
        p.adminPorta = 3407;
        const PedidoServidor v = PedidoServidor::le(p.serializa());
        QCOMPARE(v.senhaConta, p.senhaConta);
        QVERIFY(v.timerBackup);
        QCOMPARE(v.adminPorta, 3407);
        // Text without the expected fields must throw db::Error, not yield an empty request.
        QVERIFY_THROWS_EXCEPTION(db::Error, PedidoServidor::le("outra_coisa=1\n"));
    }
};

// Creates the application object and runs the private slots in declaration order, which the shared
// state relies on.
QTEST_MAIN(TestInstalacao)
#include "test_instalacao.moc"
