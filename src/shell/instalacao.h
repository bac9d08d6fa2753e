#pragma once
#include "db/connectionsettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Setting up the shop's server and a workstation's settings files. The part that
// needs root (accounts on the system MariaDB, files under /etc) is a separate
// command of the program run through pkexec; everything here is plain
// operations, without windows.
namespace shell {

// What the server's administrator part does, sent to the privileged command as
// "key=value" lines on its standard input (never on the command line).
struct PedidoServidor {
    // The server's administrator account: root through the socket on a shop server.
    QString adminHost = QStringLiteral("localhost");
    int adminPorta = 3306;
    QString adminUsuario = QStringLiteral("root");
    QString adminSenha;

    QString banco = QStringLiteral("dorima");
    // Written into sys.txt: how this computer reaches its own server.
    QString hostServidor = QStringLiteral("localhost");
    int porta = 3306;
    QString conta = QStringLiteral("morvek");
    QString senhaConta;
    QString contaBackup = QStringLiteral("morvek_backup");
    QString senhaBackup;
    // An account for the other workstations of the shop, TLS only; empty: none.
    QString contaRede;
    QString senhaRede;

    QString pastaConfiguracao = QStringLiteral("/etc/morvek");
    QString grupo = QStringLiteral("morvek");
    QString usuarioDesktop;  // added to grupo; empty: nobody
    QString pastaBackup;     // folder of the backups ([backup] root); empty: not set
    bool timerBackup = false; // the nightly backup as a systemd timer (needs usuarioDesktop)
    QString pastaSystemd = QStringLiteral("/etc/systemd/system");
    // Folder of MariaDB's certificates when contaRede is set.
    QString pastaTls = QStringLiteral("/etc/mysql/morvek-tls");
    QString arquivoConfMariadb = QStringLiteral("/etc/mysql/mariadb.conf.d/90-morvek.cnf");

    QByteArray serializa() const;
    // Throws db::Error on a line it does not know or a value it must refuse.
    static PedidoServidor le(const QByteArray& texto);
};

// What the privileged command did, for the assistant to tell.
struct ResultadoServidor {
    QStringList feito;   // one line per step, in Portuguese
    QString arquivoIni;  // the settings file written
    QString certificadoCa; // the CA the other workstations copy; empty without contaRede
};

// The rights the program uses on the shop's database, and those mariadb-dump needs.
extern const QString kDireitosConta;
extern const QString kDireitosBackup;

// Creates the database, the shop's accounts with only those rights, the settings
// files (sys.txt 0644, morvek.ini 0640 root:grupo) and what else the request
// asks. Run as root. Throws db::Error with the reason.
ResultadoServidor configuraServidor(const PedidoServidor& pedido);

// A CA and a server certificate signed by it, made with openssl into pasta
// (ca.pem, ca-key.pem, servidor.pem, servidor-key.pem; keys 0600). nomes: the
// server's host names and addresses. Throws db::Error.
void geraCertificados(const QString& pasta, const QStringList& nomes);

// A random password of letters, digits, '-' and '_' (libsodium's generator).
QString senhaAleatoria(int bytes = 24);

// The settings of a workstation in the morvek.ini format, with a header in Portuguese.
QByteArray textoIni(const db::ConnectionSettings& s, const QString& pastaBackup);

// Writes a file through a temporary one and a rename, with its mode (and group
// when gid >= 0) set before any byte is written. Throws db::Error.
void gravaArquivoProtegido(const QString& caminho, const QByteArray& conteudo, int modo, long gid = -1);

// The warning shown at start when the settings file holding a password can be read
// by users other than its owner and group, naming the command that fixes it; empty
// when it cannot.
QString avisoPermissaoConfiguracao(const QString& arquivo);

// Tests the settings of a workstation before anything is written: the link (TLS
// when remote), the login and the schema version. Empty when good; otherwise
// why not, in Portuguese.
QString testaConexao(const db::ConnectionSettings& s);

} // namespace shell
