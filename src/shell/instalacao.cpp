/*
 * Sets up the shop's server on the computer that runs MariaDB, and checks a workstation's
 * connection to it. A PedidoServidor travels as text, one key=percent-encoded value per line, and
 * le rebuilds it. configuraServidor validates the request, creates the database and its accounts
 * through one admin connection, and writes the configuration files through gravaArquivoProtegido.
 * As the request asks, it then adds TLS certificates, group membership and a nightly systemd
 * backup. Failures are thrown as db::Error with a Portuguese message, and steps already done stay
 * done.
 */
#include "instalacao.h"

#include "db/database.h"
#include "db/error.h"
#include "db/schema.h"
#include "db/sql.h"
#include "db/upgrade.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

// TRIGGER and EVENT: the Backup window dumps the triggers and events with the workstation's account
const QString kDireitosConta = QStringLiteral("SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, INDEX, REFERENCES, "
                                              "LOCK TABLES, CREATE VIEW, SHOW VIEW, TRIGGER, EVENT");
// The backup account can read, lock tables and see views, triggers and events, but cannot change
// data or structure.
const QString kDireitosBackup = QStringLiteral("SELECT, SHOW VIEW, TRIGGER, LOCK TABLES, EVENT");

namespace {

// Every check in this file reports through this one exception type.
[[noreturn]] void falha(const QString& texto)
{
    throw db::Error(texto);
}

// Names that go into statements (they cannot be bound) are plain identifiers only.
void confereNome(const QString& nome, const QString& oQue)
{
    // The pattern is anchored: 1 to 32 ASCII letters, digits or underscores. "loja_1" passes;
    // "loja-1", "loja 1" and an empty name do not.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
    if (!ident.match(nome).hasMatch())
        falha(QStringLiteral("Nome inválido para %1: \"%2\" (use letras sem acento, números e _).").arg(oQue, nome));
}

QString aspas(QString valor)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added in front of a
    // quote is not doubled again: a"b\c becomes a\"b\\c.
    return valor.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
}

void roda(const QString& programa, const QStringList& argumentos, const QString& oQue)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    // The program gets 30 s to start and 120 s to run. A crash or a nonzero exit code becomes a
    // db::Error whose text includes the program's output, with stderr merged in.
    if (!p.waitForStarted(30000))
        falha(QStringLiteral("Não foi possível executar \"%1\" (%2).").arg(programa, oQue));
    p.waitForFinished(120000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        falha(QStringLiteral("Falhou: %1.\n\n%2").arg(oQue, QString::fromLocal8Bit(p.readAll()).trimmed()));
}

long gidDoGrupo(const QString& grupo)
{
    const struct group* g = getgrnam(grupo.toLocal8Bit().constData());
    if (!g)
        falha(QStringLiteral("O grupo \"%1\" não existe neste computador (o pacote morvek o cria ao ser instalado).")
                  .arg(grupo));
    return long(g->gr_gid);
}

// Creates (or makes again, on a second run) one account with its rights on the shop's database.
void criaConta(const QString& conn, const QString& banco, const QString& conta, const QString& host,
               const QString& senha, const QString& direitos, bool soTls)
{
    // The host may be up to 60 letters, digits and _ . % : -, which covers a name, an IP address
    // or the % wildcard. conta and banco go into the statements as given, so they must already
    // have passed confereNome, as configuraServidor does.
    static const QRegularExpression hostValido(QStringLiteral("^[A-Za-z0-9_.%:-]{1,60}$"));
    if (!hostValido.match(host).hasMatch())
        falha(QStringLiteral("Origem inválida para a conta: %1").arg(host));
    // The length counts QString characters; a password from senhaAleatoria with 6 bytes or more (8
    // base64 characters) passes.
    if (senha.size() < 8)
        falha(QStringLiteral("A senha da conta %1 precisa ter pelo menos 8 caracteres.").arg(conta));
    // CREATE USER takes no bound password: the server hashes the bound value and
    // only the hash (hexadecimal digits) goes into the statement.
    const QString hash = db::scalar(QStringLiteral("SELECT PASSWORD(?)"), {senha}, conn).toString();
    // Only a value shaped as * followed by 40 uppercase hex digits is pasted into the statement.
    // An empty or NULL result fails here.
    static const QRegularExpression hashValido(QStringLiteral("^\\*[0-9A-F]{40}$"));
    if (!hashValido.match(hash).hasMatch())
        falha(QStringLiteral("O servidor não gerou a senha da conta %1.").arg(conta));
    const QString quem = QStringLiteral("'%1'@'%2'").arg(conta, host);
    // CREATE OR REPLACE recreates an existing account with the same name and host, so its old
    // password and rights are dropped. REQUIRE SSL refuses plain connections to the account.
    db::exec(QStringLiteral("CREATE OR REPLACE USER %1 IDENTIFIED BY PASSWORD '%2'%3")
                 .arg(quem, hash, soTls ? QStringLiteral(" REQUIRE SSL") : QString()),
             {}, conn);
    db::exec(QStringLiteral("GRANT %1 ON `%2`.* TO %3").arg(direitos, banco, quem), {}, conn);
}

bool membroDoGrupo(const QString& usuario, gid_t gid)
{
    const QByteArray nome = usuario.toLocal8Bit();
    const struct passwd* pw = getpwnam(nome.constData());
    if (!pw)
        falha(QStringLiteral("O usuário \"%1\" não existe neste computador.").arg(usuario));
    // With 64 slots too few, getgrouplist returns -1 and sets n to the count it needs, so the list
    // is resized and the call made again. On success n holds the real count, and mid(0, n) drops
    // the unused slots. The primary group is included.
    int n = 64;
    QList<gid_t> grupos(n);
    if (getgrouplist(nome.constData(), pw->pw_gid, grupos.data(), &n) < 0) {
        grupos.resize(n);
        getgrouplist(nome.constData(), pw->pw_gid, grupos.data(), &n);
    }
    return grupos.mid(0, n).contains(gid);
}

QByteArray textoUnidadesBackup(const QString& usuario, const QString& pasta)
{
    QByteArray t;
    // A oneshot service that runs as the desktop user. The backup folder is quoted with aspas, so
    // spaces or quotes in it survive in ExecStart.
    t += "[Unit]\nDescription=Backup noturno do Morvek\n\n[Service]\nType=oneshot\n";
    t += "User=" + usuario.toUtf8() + "\n";
    t += "ExecStart=/usr/bin/morvek --backup \"" + aspas(pasta).toUtf8() + "\"\n";
    return t;
}

} // namespace

// ---- request

QByteArray PedidoServidor::serializa() const
{
    // Percent-encoding turns newlines, '=' and non-ASCII bytes into %XX, so each field stays on
    // one line and the first '=' ends the key. le does not depend on the key order. Ports go as
    // decimal text and timerBackup as 1 or 0; passwords are included.
    const QList<std::pair<const char*, QString>> campos = {
        {"admin_host", adminHost},     {"admin_porta", QString::number(adminPorta)},
        {"admin_usuario", adminUsuario}, {"admin_senha", adminSenha},
        {"banco", banco},              {"host_servidor", hostServidor},
        {"porta", QString::number(porta)}, {"conta", conta},
        {"senha_conta", senhaConta},   {"conta_backup", contaBackup},
        {"senha_backup", senhaBackup}, {"conta_rede", contaRede},
        {"senha_rede", senhaRede},     {"pasta_configuracao", pastaConfiguracao},
        {"grupo", grupo},              {"usuario_desktop", usuarioDesktop},
        {"pasta_backup", pastaBackup}, {"timer_backup", timerBackup ? QStringLiteral("1") : QStringLiteral("0")},
        {"pasta_systemd", pastaSystemd}, {"pasta_tls", pastaTls},
        {"conf_mariadb", arquivoConfMariadb},
    };
    QByteArray t;
    for (const auto& [chave, valor] : campos)
        t += QByteArray(chave) + '=' + valor.toUtf8().toPercentEncoding() + '\n';
    return t;
}

PedidoServidor PedidoServidor::le(const QByteArray& texto)
{
    PedidoServidor p;
    QHash<QByteArray, QString*> textos = {
        {"admin_host", &p.adminHost},   {"admin_usuario", &p.adminUsuario}, {"admin_senha", &p.adminSenha},
        {"banco", &p.banco},            {"host_servidor", &p.hostServidor}, {"conta", &p.conta},
        {"senha_conta", &p.senhaConta}, {"conta_backup", &p.contaBackup},   {"senha_backup", &p.senhaBackup},
        {"conta_rede", &p.contaRede},   {"senha_rede", &p.senhaRede},       {"pasta_configuracao", &p.pastaConfiguracao},
        {"grupo", &p.grupo},            {"usuario_desktop", &p.usuarioDesktop}, {"pasta_backup", &p.pastaBackup},
        {"pasta_systemd", &p.pastaSystemd}, {"pasta_tls", &p.pastaTls},     {"conf_mariadb", &p.arquivoConfMariadb},
    };
    for (const QByteArray& linha : texto.split('\n')) {
        // Blank lines are skipped. A key absent from the text keeps PedidoServidor's default, and
        // a repeated key overwrites its earlier value.
        if (linha.trimmed().isEmpty())
            continue;
        const int igual = linha.indexOf('=');
        const QByteArray chave = linha.left(igual);
        const QString valor = QString::fromUtf8(QByteArray::fromPercentEncoding(linha.mid(igual + 1)));
        // A line without '=' (igual -1) or starting with it (igual 0) is refused. The value
        // decoded just above goes unused in that case.
        if (igual <= 0)
            falha(QStringLiteral("Pedido de configuração ilegível."));
        // Decoding can bring back a line break, which would split a line in the files these values
        // end up in, so such a value is refused.
        if (valor.contains(QLatin1Char('\n')) || valor.contains(QLatin1Char('\r')))
            falha(QStringLiteral("Valor com quebra de linha no pedido de configuração: %1").arg(QString::fromUtf8(chave)));
        // An unknown key stops the parse. A port that is not a number becomes 0 through toInt.
        if (QString* campo = textos.value(chave))
            *campo = valor;
        else if (chave == "admin_porta")
            p.adminPorta = valor.toInt();
        else if (chave == "porta")
            p.porta = valor.toInt();
        else if (chave == "timer_backup")
            p.timerBackup = valor == QLatin1String("1");
        else
            falha(QStringLiteral("Item desconhecido no pedido de configuração: %1").arg(QString::fromUtf8(chave)));
    }
    return p;
}

// ---- files

QString senhaAleatoria(int bytes)
{
    if (sodium_init() < 0)
        falha(QStringLiteral("O gerador de números aleatórios não está disponível."));
    QByteArray b(bytes, Qt::Uninitialized);
    randombytes_buf(b.data(), size_t(b.size()));
    // URL-safe base64 without padding contains only letters, digits, - and _. For example, 16
    // bytes give 22 characters.
    return QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray textoIni(const db::ConnectionSettings& s, const QString& pastaBackup)
{
    // String values are written in double quotes, escaped by aspas; the database name and numbers
    // are written bare. The server host is not in this file.
    auto valor = [](const QString& v) { return QByteArray("\"") + aspas(v).toUtf8() + '"'; };
    QByteArray t;
    t += "; Configuração desta estação do Morvek, gravada pelo assistente de configuração.\n";
    t += "; O servidor é a primeira linha do sys.txt. Este arquivo guarda senhas: só o dono\n";
    t += "; e o grupo morvek podem lê-lo (ou só o dono, na pasta do usuário).\n";
    t += "[database]\n";
    t += "name=" + s.database.toUtf8() + '\n';
    t += "user=" + valor(s.user) + '\n';
    t += "password=" + valor(s.password) + '\n';
    t += "port=" + QByteArray::number(s.port) + '\n';
    t += "connect_timeout=" + QByteArray::number(s.connectTimeout) + '\n';
    t += QByteArray("compress=") + (s.compress ? "true" : "false") + '\n';
    if (!s.sslCa.isEmpty()) {
        t += "; certificado da autoridade que assinou o do servidor (conexão criptografada)\n";
        t += "ssl_ca=" + valor(s.sslCa) + '\n';
    }
    if (!s.sslCert.isEmpty())
        t += "ssl_cert=" + valor(s.sslCert) + "\nssl_key=" + valor(s.sslKey) + '\n';
    if (s.allowPlain)
        t += "; conexão sem criptografia com um servidor em outro computador, aceita de propósito\nallow_plain=true\n";
    t += "\n[backup]\n";
    // The [backup] section is written even when it is empty; without a backup folder it carries a
    // commented example.
    if (!s.backupUser.isEmpty())
        t += "user=" + valor(s.backupUser) + "\npassword=" + valor(s.backupPassword) + '\n';
    if (!pastaBackup.isEmpty())
        t += "root=" + valor(pastaBackup) + '\n';
    else
        t += "; pasta que recebe as pastas diárias (ddmmaaaa) dos backups\n;root=/srv/backup-morvek\n";
    return t;
}

void gravaArquivoProtegido(const QString& caminho, const QByteArray& conteudo, int modo, long gid)
{
    const QByteArray destino = QFile::encodeName(caminho);
    // The new content goes to path.novo and then replaces the file by rename, so a reader sees
    // either the old file or the whole new one.
    const QByteArray temp = destino + ".novo";
    ::unlink(temp.constData());
    // Any leftover temp file is unlinked first. O_EXCL with O_NOFOLLOW then fails on a file or
    // symlink that appears in between, instead of writing through it. The file starts at mode 0600
    // at most.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        falha(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, QString::fromLocal8Bit(strerror(errno))));
    // A negative gid keeps the group. fchmod sets the mode exactly, without the umask, and only
    // after the group change, so a group-readable mode never applies to the wrong group.
    bool ok = (gid < 0 || ::fchown(fd, uid_t(-1), gid_t(gid)) == 0) && ::fchmod(fd, mode_t(modo)) == 0;
    qsizetype escrito = 0;
    // A short write continues from where it stopped; a zero or negative return ends the loop as a
    // failure.
    while (ok && escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.constData() + escrito, size_t(conteudo.size() - escrito));
        if (n <= 0)
            ok = false;
        else
            escrito += n;
    }
    // fsync runs before the rename, so the renamed file already has its content on disk. errno is
    // saved first because close may overwrite it.
    ok = ok && ::fsync(fd) == 0;
    const int erro = errno;
    ::close(fd);
    if (!ok || ::rename(temp.constData(), destino.constData()) != 0) {
        // When writing succeeded but rename failed, the error is rename's own; otherwise it is the
        // saved errno. The temp file is removed in both cases.
        const int e = ok ? errno : erro;
        ::unlink(temp.constData());
        falha(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, QString::fromLocal8Bit(strerror(e))));
    }
}

QString avisoPermissaoConfiguracao(const QString& arquivo)
{
    struct stat st {};
    // No warning is given when the name is empty, stat fails, others cannot read the file, or the
    // file holds neither password.
    if (arquivo.isEmpty() || ::stat(QFile::encodeName(arquivo).constData(), &st) != 0 || !(st.st_mode & S_IROTH))
        return {};
    const db::ConnectionSettings s = db::ConnectionSettings::load(QString(), {arquivo});
    if (s.password.isEmpty() && s.backupPassword.isEmpty())
        return {};
    // the machine's file is for the group of the shop's users; any other, for its owner only
    const QString comando =
        QFileInfo(arquivo).absoluteFilePath().startsWith(QLatin1String("/etc/"))
            ? QStringLiteral("sudo chgrp morvek %1 && sudo chmod 640 %1").arg(arquivo)
            : QStringLiteral("%1chmod 600 %2").arg(st.st_uid == getuid() ? QString() : QStringLiteral("sudo "), arquivo);
    return QStringLiteral("O arquivo %1 guarda a senha do banco de dados e pode ser lido por qualquer usuário deste "
                          "computador: com ela é possível entrar no banco sem passar pelos perfis e acessos do Morvek.\n\n"
                          "Corrija com o comando:\n%2")
        .arg(arquivo, comando);
}

// ---- certificates

void geraCertificados(const QString& pasta, const QStringList& nomes)
{
    if (!QDir().mkpath(pasta))
        falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    const QDir d(pasta);
    QStringList alt;
    for (const QString& n : nomes) {
        static const QRegularExpression ip(QStringLiteral("^[0-9.]+$|:"));
        static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9.:-]+$"));
        if (!nome.match(n).hasMatch())
            falha(QStringLiteral("Nome de servidor inválido para o certificado: %1").arg(n));
        alt << (ip.match(n).hasMatch() ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + n;
    }
    // The first name becomes the server certificate's common name and also names the authority;
    // with no names, localhost is used.
    const QString cn = nomes.value(0, QStringLiteral("localhost"));
    QFile ext(d.filePath(QStringLiteral("servidor.ext")));
    if (!ext.open(QIODevice::WriteOnly | QIODevice::Truncate))
        falha(QStringLiteral("Não foi possível gravar %1.").arg(ext.fileName()));
    ext.write(QStringLiteral("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                             "extendedKeyUsage=serverAuth\nsubjectAltName=%1\n")
                  .arg(alt.join(QLatin1Char(',')))
                  .toUtf8());
    ext.close();
    const mode_t antes = ::umask(077);  // the keys are born private
    // If openssl throws, the previous umask is restored before the exception goes on.
    try {
        // Step one creates a self-signed authority valid for 3650 days that may sign certificates
        // and revocation lists. -nodes writes its key without a passphrase.
        roda(QStringLiteral("openssl"),
             {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
              QStringLiteral("-nodes"), QStringLiteral("-sha256"), QStringLiteral("-days"), QStringLiteral("3650"),
              QStringLiteral("-subj"), QStringLiteral("/O=Morvek/CN=Autoridade da loja %1").arg(cn),
              QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
              QStringLiteral("keyUsage=critical,keyCertSign,cRLSign"), QStringLiteral("-keyout"),
              d.filePath(QStringLiteral("ca-key.pem")), QStringLiteral("-out"), d.filePath(QStringLiteral("ca.pem"))},
             QStringLiteral("criar a autoridade certificadora"));
        roda(QStringLiteral("openssl"),
             {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
              QStringLiteral("-subj"), QStringLiteral("/O=Morvek/CN=%1").arg(cn), QStringLiteral("-keyout"),
              d.filePath(QStringLiteral("servidor-key.pem")), QStringLiteral("-out"),
              d.filePath(QStringLiteral("servidor.csr"))},
             QStringLiteral("criar a chave do servidor"));
        // Step three has the authority sign the server's request using the extension file.
        // -CAcreateserial leaves a serial file in the folder.
        roda(QStringLiteral("openssl"),
             {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-sha256"), QStringLiteral("-days"),
              QStringLiteral("3650"), QStringLiteral("-in"), d.filePath(QStringLiteral("servidor.csr")),
              QStringLiteral("-CA"), d.filePath(QStringLiteral("ca.pem")), QStringLiteral("-CAkey"),
              d.filePath(QStringLiteral("ca-key.pem")), QStringLiteral("-CAcreateserial"), QStringLiteral("-extfile"),
              ext.fileName(), QStringLiteral("-out"), d.filePath(QStringLiteral("servidor.pem"))},
             QStringLiteral("assinar o certificado do servidor"));
    } catch (...) {
        ::umask(antes);
        throw;
    }
    ::umask(antes);
    // The request and the extension file are only needed for signing. Both certificates become
    // readable by everyone, while the two keys keep the private mode from the umask.
    QFile::remove(d.filePath(QStringLiteral("servidor.csr")));
    QFile::remove(ext.fileName());
    QFile::setPermissions(d.filePath(QStringLiteral("ca.pem")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(d.filePath(QStringLiteral("servidor.pem")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// ---- the server

ResultadoServidor configuraServidor(const PedidoServidor& p)
{
    // Every name is checked before anything changes, since these names are pasted into SQL
    // statements.
    confereNome(p.banco, QStringLiteral("o banco de dados"));
    confereNome(p.conta, QStringLiteral("a conta"));
    confereNome(p.contaBackup, QStringLiteral("a conta do backup"));
    if (!p.contaRede.isEmpty())
        confereNome(p.contaRede, QStringLiteral("a conta das outras estações"));
    static const QRegularExpression usuarioValido(QStringLiteral("^[a-z_][a-z0-9_-]{0,31}$"));
    if (!p.usuarioDesktop.isEmpty() && !usuarioValido.match(p.usuarioDesktop).hasMatch())
        falha(QStringLiteral("Nome de usuário inválido: %1").arg(p.usuarioDesktop));
    if (p.timerBackup && (p.usuarioDesktop.isEmpty() || p.pastaBackup.isEmpty()))
        falha(QStringLiteral("O backup noturno precisa do usuário que o roda e da pasta dos backups."));
    // A missing group stops the setup here, before the database is touched.
    const long gid = gidDoGrupo(p.grupo);
    if (!QDir().mkpath(p.pastaConfiguracao))
        falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(p.pastaConfiguracao));

    ResultadoServidor r;
    db::ConnectionSettings admin;
    admin.host = p.adminHost;
    admin.port = p.adminPorta;
    admin.user = p.adminUsuario;
    admin.password = p.adminSenha;
    // The connection selects no database, because the one to use may not exist yet.
    admin.database.clear();
    admin.compress = false;
    admin.connectTimeout = 10;
    const QString conn = QStringLiteral("morvek_instalacao");
    QString erro;
    if (!db::Database::open(admin, &erro, conn))
        falha(QStringLiteral("Não foi possível entrar como administrador no MariaDB deste computador.\n\n%1").arg(erro));
    // The admin connection is closed on any exception before the exception is rethrown, and right
    // after the last account otherwise.
    try {
        // IF NOT EXISTS keeps an existing database and its data on a second run.
        db::exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                     .arg(p.banco),
                 {}, conn);
        r.feito << QStringLiteral("Banco de dados %1 criado.").arg(p.banco);
        // the socket arrives as localhost; a TCP link to the loopback as 127.0.0.1 when names are not resolved
        for (const QString& origem : {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}) {
            // Each account is created once per origin, four accounts in all, with the same
            // password at both origins.
            criaConta(conn, p.banco, p.conta, origem, p.senhaConta, kDireitosConta, false);
            criaConta(conn, p.banco, p.contaBackup, origem, p.senhaBackup, kDireitosBackup, false);
        }
        r.feito << QStringLiteral("Contas %1 (programa) e %2 (backup) criadas, só com direitos no banco %3.")
                       .arg(p.conta, p.contaBackup, p.banco);
        if (!p.contaRede.isEmpty()) {
            // The network account accepts any origin (%), but only over TLS.
            criaConta(conn, p.banco, p.contaRede, QStringLiteral("%"), p.senhaRede, kDireitosConta, true);
            r.feito << QStringLiteral("Conta %1 criada para as outras estações (só com conexão criptografada).")
                           .arg(p.contaRede);
        }
    } catch (...) {
        db::Database::close(conn);
        throw;
    }
    db::Database::close(conn);

    // Fields not set here keep ConnectionSettings' defaults. The server host is not set; it goes
    // to sys.txt instead.
    db::ConnectionSettings estacao;
    estacao.database = p.banco;
    estacao.user = p.conta;
    estacao.password = p.senhaConta;
    estacao.port = p.porta;
    estacao.compress = false;  // the server is on this computer
    estacao.backupUser = p.contaBackup;
    estacao.backupPassword = p.senhaBackup;
    const QDir conf(p.pastaConfiguracao);
    // sys.txt holds only the host and is readable by everyone. morvek.ini holds the passwords, so
    // it gets mode 0640 with the shop's group.
    gravaArquivoProtegido(conf.filePath(QStringLiteral("sys.txt")), p.hostServidor.toUtf8() + '\n', 0644);
    r.arquivoIni = conf.filePath(QStringLiteral("morvek.ini"));
    gravaArquivoProtegido(r.arquivoIni, textoIni(estacao, p.pastaBackup), 0640, gid);
    r.feito << QStringLiteral("Configuração gravada em %1 (legível só pelo grupo %2).").arg(r.arquivoIni, p.grupo);

    if (!p.contaRede.isEmpty()) {
        geraCertificados(p.pastaTls, {QSysInfo::machineHostName(), QStringLiteral("localhost")});
        // When the system has a mysql account, the server key is handed to it so MariaDB can read
        // it despite its 0600 mode. Without that account, the key keeps its current owner.
        if (const struct passwd* mysql = getpwnam("mysql"))
            if (::chown(QFile::encodeName(QDir(p.pastaTls).filePath(QStringLiteral("servidor-key.pem"))).constData(),
                        mysql->pw_uid, gid_t(-1))
                != 0)
                falha(QStringLiteral("Não foi possível entregar a chave do servidor ao MariaDB."));
        const QDir tls(p.pastaTls);
        QByteArray cnf = "# Gravado pelo assistente do Morvek: conexões criptografadas das outras estações.\n"
                         "[mariadbd]\nbind-address=0.0.0.0\n";
        cnf += "ssl_ca=" + QFile::encodeName(tls.filePath(QStringLiteral("ca.pem"))) + '\n';
        cnf += "ssl_cert=" + QFile::encodeName(tls.filePath(QStringLiteral("servidor.pem"))) + '\n';
        cnf += "ssl_key=" + QFile::encodeName(tls.filePath(QStringLiteral("servidor-key.pem"))) + '\n';
        gravaArquivoProtegido(p.arquivoConfMariadb, cnf, 0644);
        // The authority certificate is copied into the configuration folder, readable by everyone,
        // for the other stations to use as their ssl_ca.
        r.certificadoCa = conf.filePath(QStringLiteral("ca-servidor.pem"));
        QFile ca(tls.filePath(QStringLiteral("ca.pem")));
        if (!ca.open(QIODevice::ReadOnly))
            falha(QStringLiteral("Não foi possível ler %1.").arg(ca.fileName()));
        gravaArquivoProtegido(r.certificadoCa, ca.readAll(), 0644);
        // The restart applies the new address and certificates. If it fails, the files already
        // written stay in place.
        roda(QStringLiteral("systemctl"), {QStringLiteral("restart"), QStringLiteral("mariadb")},
             QStringLiteral("reiniciar o MariaDB com os certificados"));
        r.feito << QStringLiteral("Certificados do MariaDB criados; copie %1 para as outras estações.").arg(r.certificadoCa);
    }
    // usermod -a -G adds the group without removing the user's other groups. It is skipped when
    // the user already belongs to the group.
    if (!p.usuarioDesktop.isEmpty() && !membroDoGrupo(p.usuarioDesktop, gid_t(gid))) {
        roda(QStringLiteral("usermod"), {QStringLiteral("-a"), QStringLiteral("-G"), p.grupo, p.usuarioDesktop},
             QStringLiteral("pôr o usuário %1 no grupo %2").arg(p.usuarioDesktop, p.grupo));
        r.feito << QStringLiteral("Usuário %1 incluído no grupo %2 (vale a partir da próxima entrada na sessão).")
                       .arg(p.usuarioDesktop, p.grupo);
    }
    if (!p.pastaBackup.isEmpty() && !p.usuarioDesktop.isEmpty()) {
        if (!QDir().mkpath(p.pastaBackup))
            falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(p.pastaBackup));
        // The backup folder is given to the desktop user and the shop's group.
        if (const struct passwd* u = getpwnam(p.usuarioDesktop.toLocal8Bit().constData()))
            if (::chown(QFile::encodeName(p.pastaBackup).constData(), u->pw_uid, gid_t(gid)) != 0)
                falha(QStringLiteral("Não foi possível entregar a pasta %1 ao usuário %2.").arg(p.pastaBackup, p.usuarioDesktop));
    }
    if (p.timerBackup) {
        const QDir sd(p.pastaSystemd);
        gravaArquivoProtegido(sd.filePath(QStringLiteral("morvek-backup.service")),
                              textoUnidadesBackup(p.usuarioDesktop, p.pastaBackup), 0644);
        // The timer fires daily at 23:30. Persistent=true makes systemd run a missed backup when
        // the timer is next activated.
        gravaArquivoProtegido(sd.filePath(QStringLiteral("morvek-backup.timer")),
                              "[Unit]\nDescription=Backup noturno do Morvek\n\n[Timer]\nOnCalendar=*-*-* 23:30\n"
                              "Persistent=true\n\n[Install]\nWantedBy=timers.target\n",
                              0644);
        // Units are reloaded and the timer enabled only when the units went to the default systemd
        // folder; written anywhere else, they are only written.
        if (p.pastaSystemd == PedidoServidor().pastaSystemd) {
            roda(QStringLiteral("systemctl"), {QStringLiteral("daemon-reload")}, QStringLiteral("recarregar o systemd"));
            roda(QStringLiteral("systemctl"),
                 {QStringLiteral("enable"), QStringLiteral("--now"), QStringLiteral("morvek-backup.timer")},
                 QStringLiteral("ativar o backup noturno"));
        }
        r.feito << QStringLiteral("Backup noturno às 23h30 em %1.").arg(p.pastaBackup);
    }
    return r;
}

// ---- a workstation

QString testaConexao(const db::ConnectionSettings& s)
{
    // Returns an empty string when the database is usable, otherwise the message to show.
    const QString conn = QStringLiteral("morvek_teste_conexao");
    QString erro;
    if (!db::Database::open(s, &erro, conn))
        return erro;
    QString r;
    try {
        const bool temTabelas =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE()"),
                       {}, conn)
                .toInt()
            > 0;
        if (!temTabelas) {
            r = QStringLiteral("O banco de dados %1 do servidor está vazio. Configure primeiro o servidor da loja "
                               "(ou restaure nele um backup) e depois esta estação.")
                    .arg(s.database);
        } else {
            const QList<db::UpgradeStep> passos = db::upgradeSteps();
            // The newest change this build knows is the number of the last upgrade step, or 0 when
            // there are none. A database without schema_version counts as version 0.
            const int conhecida = passos.isEmpty() ? 0 : passos.constLast().number;
            const bool temVersao =
                db::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                          "WHERE table_schema = DATABASE() AND table_name = 'schema_version'"),
                           {}, conn)
                    .toInt()
                > 0;
            const int versao =
                temVersao ? db::scalar(QStringLiteral("SELECT COALESCE(MAX(versao), 0) FROM schema_version"), {}, conn).toInt()
                          : 0;
            // Only a newer database is refused; an older one passes. For example, version 12
            // against 14 known returns an empty string.
            if (versao > conhecida)
                r = QStringLiteral("O banco de dados foi atualizado por uma versão mais nova do Morvek (alteração %1; "
                                   "esta conhece até a %2). Instale a versão nova nesta estação.")
                        .arg(versao)
                        .arg(conhecida);
        }
    } catch (const db::Error& e) {
        // A db::Error from any of the queries becomes the returned message, and the connection is
        // then closed.
        r = e.message();
    }
    db::Database::close(conn);
    return r;
}

} // namespace shell
