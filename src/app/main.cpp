/*
 * Program entry point: main parses the command line inside a short-lived QCoreApplication and
 * either runs one console task and exits, or leaves that scope and builds the graphical
 * application. The console tasks are creating the database, the day's backup, a restore and the
 * root-only server configuration. They load the workstation's connection from sys.txt and the ini
 * files, report problems on standard error and return a nonzero exit status on failure. The
 * graphical path needs a display, registers every module's windows and may show the configuration
 * assistant. It then runs the start-up checks and opens the main window, asking for the login once
 * the event loop is running.
 */
#include "finance/janelas.h"
#include "listagens/janelas.h"
#include "os/janelas.h"
#include "people/janelas.h"
#include "sales/janelas.h"
#include "shell/aplicacao.h"
#include "shell/backup.h"
#include "shell/assistenteconfiguracao.h"
#include "shell/autenticacao.h"
#include "shell/instalacao.h"
#include "shell/janelas.h"
#include "shell/partida.h"
#include "shell/startup.h"
#include "shell/tfrmpincipal.h"
#include "stock/janelas.h"

#include "db/database.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

// One stream on stderr is shared by every message in this file and created on first use. Messages
// end with Qt::endl, so each is flushed at once.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Creates the database, its tables and first rows on an empty server and sets
// the administrator's password (read from standard input, never from the
// command line where other users could see it).
int criaBanco()
{
    const shell::StartupPaths paths = shell::StartupPaths::forApplication();
    const std::optional<QString> host = shell::leHostSysTxt(shell::caminhoSysTxt(paths));
    // Without a host in sys.txt there is nothing to connect to: the missing-configuration message
    // is printed and the exit status is 1.
    if (!host) {
        err() << shell::kMsgFaltaConfiguracao << Qt::endl;
        return 1;
    }
    const db::ConnectionSettings s = db::ConnectionSettings::load(*host, shell::arquivosConfiguracao(paths));
    QTextStream in(stdin);
    // Only the first line of standard input is read, then trimmed. A password that
    // shell::problemaSenha rejects ends with status 2, before any server is contacted.
    const QString senha = in.readLine().trimmed();
    if (const QString problema = shell::problemaSenha(senha); !problema.isEmpty()) {
        err() << "Senha do administrador (lida da entrada padrão): " << problema << Qt::endl;
        return 2;
    }
    try {
        db::createDatabaseIfMissing(s);
        QString erro;
        if (!db::Database::open(s, &erro)) {
            err() << erro << Qt::endl;
            return 1;
        }
        // The schema is created on the main connection opened just above, and the callback sets
        // the password of user 1 through shell::definirSenha.
        db::createSchema(db::Database::kMain, [&] { shell::definirSenha(1, senha); });
    } catch (const db::Error& e) {
        err() << e.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Banco de dados " << s.database << " criado em " << s.host << ":" << s.port << Qt::endl;
    return 0;
}

// The connection of this workstation, as the program itself would open it.
std::optional<db::ConnectionSettings> conexaoDaEstacao()
{
    const shell::StartupPaths paths = shell::StartupPaths::forApplication();
    const std::optional<QString> host = shell::leHostSysTxt(shell::caminhoSysTxt(paths));
    if (!host) {
        err() << shell::kMsgFaltaConfiguracao << Qt::endl;
        return std::nullopt;
    }
    db::ConnectionSettings s = db::ConnectionSettings::load(*host, shell::arquivosConfiguracao(paths));
    // The alternate hosts of sys.txt are added here, which criaBanco does not do.
    s.alternateHosts = shell::leHostsAlternativosSysTxt(shell::caminhoSysTxt(paths));
    return s;
}

// The day's backup from the command line (a nightly timer): same dump and photo copy as the window.
int fazBackup(const QString& raizPedida)
{
    const std::optional<db::ConnectionSettings> s = conexaoDaEstacao();
    if (!s)
        return 1;
    shell::PedidoBackup pedido;
    pedido.conexao = s->forBackup();
    // An empty or missing positional argument means the backup root configured in the ini files.
    const QString raiz = raizPedida.isEmpty()
                             ? shell::raizBackup(shell::arquivosConfiguracao(shell::StartupPaths::forApplication()))
                             : raizPedida;
    pedido.pastaDia = shell::pastaDoDia(raiz, QDate::currentDate());
    QString erro;
    if (!db::Database::open(*s, &erro)) {
        err() << erro << Qt::endl;
        return 1;
    }
    try {
        // Only the first parameters row by id is read. It gives the photo folder and how many
        // backups to keep.
        const QVariantMap par = db::row(QStringLiteral("SELECT fotos, backupsguardados FROM cadparametos ORDER BY id LIMIT 1"));
        pedido.pastaFotos = par.value(QStringLiteral("fotos")).toString();
        pedido.guardar = par.value(QStringLiteral("backupsguardados")).toInt();
        // Read while the connection is still open, before the close below. With alternate hosts
        // the answering server can differ from the configured one, and the server data folder is
        // looked up for the host that answered.
        pedido.conexao.host = db::Database::currentHost(); // the server that answered
        pedido.pastaDadosServidor = shell::pastaDadosServidorLocal(pedido.conexao.host, db::Database::kMain);
    } catch (const db::Error& e) {
        err() << e.message() << Qt::endl;
        return 1;
    }
    // The database connection is closed before shell::Backup runs with the request filled above.
    db::Database::close();
    shell::Backup backup(pedido);
    qint64 mostrado = 0;
    QObject::connect(&backup, &shell::Backup::progresso, [&](qint64 bytes) {
        // A line is printed only after at least 50 MB more than the last line shown. With progress
        // reported every 10 MB, a 120 MB dump prints lines at 50 and 100 MB.
        if (bytes - mostrado >= 50 * 1024 * 1024) {
            mostrado = bytes;
            err() << "  " << bytes / (1024 * 1024) << " MB" << Qt::endl;
        }
    });
    if (!backup.executa()) {
        err() << "O backup não foi feito: " << backup.erro() << Qt::endl;
        return 1;
    }
    // Warnings do not fail the backup, and the exit status stays 0.
    for (const QString& a : backup.avisos())
        err() << "Atenção: " << a << Qt::endl;
    QTextStream(stdout) << "Backup gravado em " << backup.arquivo() << " (" << backup.fotosCopiadas() << " fotos e documentos)"
                        << Qt::endl;
    for (const QString& r : backup.removidos())
        QTextStream(stdout) << "Backup antigo apagado (guardados os últimos " << pedido.guardar << "): " << r << Qt::endl;
    return 0;
}

// Loads a backup into this workstation's database: into a scratch database first, checked,
// and only then in place of the current tables (kept aside), after a typed confirmation.
int fazRestauracao(const QString& arquivo, bool substituir)
{
    const std::optional<db::ConnectionSettings> s = conexaoDaEstacao();
    if (!s)
        return 1;
    shell::PedidoRestauracao p;
    p.destino = *s;
    p.arquivo = arquivo;
    p.substituir = substituir;
    p.confirma = [&]() -> bool {
        // Confirmation needs a terminal on standard input, so piped input declines the replacement
        // rather than reading an answer from the pipe.
        if (!isatty(STDIN_FILENO)) {
            err() << "--replace pede confirmação num terminal." << Qt::endl;
            return false;
        }
        err() << "As tabelas do banco de dados \"" << s->database << "\" em " << s->host
              << " serão substituídas pelas do backup, depois que ele for carregado e conferido num banco provisório." << Qt::endl
              << "As tabelas atuais ficam guardadas no banco \"" << shell::bancoAnterior(s->database, p.momento)
              << "\" até que você o apague." << Qt::endl
              << "Digite SIM para confirmar: " << Qt::flush;
        QTextStream in(stdin);
        // Only the exact word SIM, after trimming, confirms; lowercase or anything else declines.
        return in.readLine().trimmed() == QLatin1String("SIM");
    };
    int mostrado = -1;
    p.progresso = [&](qint64 lidos, qint64 total) {
        // Percent is 0 while the total is unknown. mostrado starts at -1, and -1/10 is 0 in
        // integer division, so 0% to 9% print nothing; the first line is at 10%, then one line
        // each time the tens digit changes.
        const int pct = total > 0 ? int(lidos * 100 / total) : 0;
        if (pct / 10 != mostrado / 10) {
            mostrado = pct;
            err() << "  carregando: " << pct << "%" << Qt::endl;
        }
    };
    QString anterior;
    try {
        // The returned name is the database that now holds the previous tables. When it is empty,
        // the message about dropping that database is left out.
        anterior = shell::restaura(p);
    } catch (const db::Error& e) {
        err() << "A restauração falhou: " << e.message() << Qt::endl;
        return 1;
    }
    QTextStream out(stdout);
    out << "Backup " << arquivo << " carregado no banco " << s->database << " em " << s->host << Qt::endl;
    if (!anterior.isEmpty())
        out << "As tabelas anteriores estão guardadas no banco " << anterior
            << "; apague-o (DROP DATABASE) quando não precisar mais delas." << Qt::endl;
    return 0;
}

// The privileged part of the configuration assistant, run as root through
// pkexec: the request comes on standard input (it holds passwords), the steps
// done go to standard output for the assistant.
int configuraServidor()
{
    if (geteuid() != 0) {
        err() << "--configura-servidor precisa rodar como root (o assistente o chama pelo pkexec)." << Qt::endl;
        return 1;
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        err() << "Não foi possível ler o pedido de configuração." << Qt::endl;
        return 1;
    }
    try {
        shell::PedidoServidor pedido = shell::PedidoServidor::le(in.readAll());
        // the user who asked is the one pkexec authenticated, whatever the request says
        bool ok = false;
        // pkexec sets PKEXEC_UID to the caller's uid, and that user replaces any desktop user
        // named in the request. Root or a uid with no passwd entry gives an empty user. Without
        // the variable, the request's own value stays.
        const uint uid = qEnvironmentVariable("PKEXEC_UID").toUInt(&ok);
        if (ok) {
            const struct passwd* pw = getpwuid(uid);
            pedido.usuarioDesktop = pw && uid != 0 ? QString::fromLocal8Bit(pw->pw_name) : QString();
        }
        const shell::ResultadoServidor r = shell::configuraServidor(pedido);
        QTextStream out(stdout);
        // The answer is key=value lines: one feito= line per step done, then ini=, and ca= only
        // when a CA certificate path came back.
        for (const QString& f : r.feito)
            out << "feito=" << f << '\n';
        out << "ini=" << r.arquivoIni << '\n';
        if (!r.certificadoCa.isEmpty())
            out << "ca=" << r.certificadoCa << '\n';
    } catch (const db::Error& e) {
        err() << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}

bool temTela()
{
    // Any one of the three variables is enough, so an explicitly chosen Qt platform plugin passes
    // even without X11 or Wayland.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv)
{
    bool abreAssistente = false;
    {
        // This QCoreApplication lives only in this block and is destroyed before shell::Aplicacao
        // is built below, because Qt allows one application object at a time.
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("morvek"));
        QCoreApplication::setApplicationVersion(shell::versaoPrograma());
        shell::instalaTraducoes(); // before the parser: --help reads Qt's texts as the options are added
        QCommandLineParser p;
        p.setApplicationDescription(QStringLiteral("Morvek - Gerenciamento de Autorizada"));
        p.addHelpOption();
        p.addVersionOption();
        QCommandLineOption criar(QStringLiteral("create-database"),
                                 QStringLiteral("Cria o banco de dados, as tabelas e os primeiros registros num servidor "
                                                "vazio; a senha do ADMIN é lida da entrada padrão."));
        p.addOption(criar);
        QCommandLineOption backup(QStringLiteral("backup"),
                                  QStringLiteral("Faz o backup do dia (na pasta indicada, senão na configurada em morvek.ini) e sai."));
        p.addOption(backup);
        QCommandLineOption restaurar(QStringLiteral("restore"),
                                     QStringLiteral("Carrega um backup num banco vazio (conferido antes num banco provisório) e "
                                                    "atualiza sua estrutura."),
                                     QStringLiteral("arquivo"));
        p.addOption(restaurar);
        QCommandLineOption substituir(QStringLiteral("replace"),
                                      QStringLiteral("Com --restore: substitui as tabelas de um banco existente, guardando as "
                                                     "atuais num banco com a data (pede confirmação no terminal)."));
        p.addOption(substituir);
        QCommandLineOption admin(QStringLiteral("admin"),
                                 QStringLiteral("Permite rodar como root, para tarefas de administração."));
        p.addOption(admin);
        QCommandLineOption assistente(QStringLiteral("assistente"),
                                      QStringLiteral("Abre o assistente de configuração deste computador."));
        p.addOption(assistente);
        QCommandLineOption servidor(QStringLiteral("configura-servidor"),
                                    QStringLiteral("Parte do assistente que roda como root (pelo pkexec); lê o pedido da "
                                                   "entrada padrão."));
        p.addOption(servidor);
        p.addPositionalArgument(QStringLiteral("pasta"), QStringLiteral("Com --backup: a pasta dos backups."), QStringLiteral("[pasta]"));
        p.process(core);
        // Checked before the root refusal below, because this task must run as root and does not
        // need --admin.
        if (p.isSet(servidor))
            return configuraServidor();
        // as root every profile and file permission is moot: only on purpose
        if (geteuid() == 0 && !p.isSet(admin)) {
            err() << "O Morvek não roda como root. Entre com o usuário da loja, ou use --admin para uma tarefa de "
                     "administração."
                  << Qt::endl;
            return 1;
        }
        // Saved outside the block because the parser is gone once the block closes.
        abreAssistente = p.isSet(assistente);
        // Console tasks are checked in this order and only the first one set runs. --replace takes
        // effect only together with --restore.
        if (p.isSet(criar))
            return criaBanco();
        if (p.isSet(backup))
            return fazBackup(p.positionalArguments().value(0));
        if (p.isSet(restaurar))
            return fazRestauracao(p.value(restaurar), p.isSet(substituir));
    }
    // Checked before the graphical application object is created, since that object needs a
    // display platform to start.
    if (!temTela()) {
        std::fprintf(stderr, "O Morvek precisa de um ambiente gráfico: defina DISPLAY (X11) ou WAYLAND_DISPLAY, "
                             "ou rode-o dentro de uma sessão gráfica (por exemplo com xvfb-run).\n");
        return 1;
    }

    shell::Aplicacao app(argc, argv);
    shell::registraJanelas();
    people::registraJanelas();
    stock::registraJanelas();
    os::registraJanelas();
    sales::registraJanelas();
    finance::registraJanelas();
    listagens::registraJanelas();
    if (abreAssistente) {
        shell::AssistenteConfiguracao a(shell::StartupPaths::forApplication());
        if (a.exec() != QDialog::Accepted)
            return 1;
    }
    // When shell::partida fails, the program exits with status 1 before any main window exists.
    if (!shell::partida(shell::StartupPaths::forApplication()))
        return 1;

    shell::TfrmPincipal principal;
    principal.showMaximized();
    // The login waits for the first turn of the event loop, so the maximized window is already
    // shown. A failed login closes that window.
    QTimer::singleShot(0, &principal, [&principal] {
        if (!principal.fazLogin())
            principal.close();
    });
    const int rc = app.exec();
    // The main connection is closed after the event loop returns and before the application object
    // is destroyed.
    db::Database::close();
    return rc;
}
