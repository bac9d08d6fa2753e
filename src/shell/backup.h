#pragma once
#include "db/connectionsettings.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryFile;

// A consistent logical dump of the shop database taken with the server's own tool
// (one transaction: the other workstations keep working), compressed, plus a copy of
// the photo and document files, in a folder named after the day.
namespace shell {

// root + "ddmmyyyy"
QString pastaDoDia(const QString& raiz, const QDate& dia);
// The sub-folder for the photos and documents.
QString pastaFotosDocumentos(const QString& pastaDia);
// "[backup] root" of the first settings file that exists; otherwise a folder in the user's data folder.
QString raizBackup(const QStringList& arquivosIni);
// Where the tools' own words go (the user reads Portuguese; whoever mends it reads this).
QString registroPadrao();
// Appends a dated line to the log file (and to the program's warnings).
void registra(const QString& arquivoLog, const QString& texto);

// Option file for the MariaDB tools: the credentials never go on a command line. The file
// is private to the user (mode 600) and removed with the object.
std::unique_ptr<QTemporaryFile> arquivoCredenciais(const db::ConnectionSettings& s, QString* erro);

// What a MariaDB tool wrote on failure, said in Portuguese for the user.
QString mensagemDaFerramenta(const QByteArray& saidaErro, const QString& ferramenta, int codigo, bool interrompida);

// The server's data folder when the server runs on this machine (the backup folder can
// then share its disk); empty for a server elsewhere.
QString pastaDadosServidorLocal(const QString& host, const QString& conn);
// The warning for a backup folder on the same disk as the database; empty when not.
QString avisoMesmoDisco(const QString& pasta, const QString& pastaDadosServidor);
// Keeps the newest n backups of the database under raiz (n <= 0 keeps all); a day's
// folder goes, photos included, with its last backup. Returns the files removed.
QStringList guardaUltimos(const QString& raiz, const QString& banco, int n);

struct PedidoBackup {
    db::ConnectionSettings conexao;
    QString pastaDia;                               // created when missing
    QString pastaFotos;                             // the parameters' photo folder; empty: none
    QString ferramenta = QStringLiteral("mariadb-dump");
    QDateTime momento = QDateTime::currentDateTime(); // names the file
    QString registro = registroPadrao();            // the tool's own words
    QString pastaDadosServidor;                     // pastaDadosServidorLocal(), for the disk warning
    int guardar = 0;                                // backups kept under the root (0: all)
};

class Backup : public QObject {
    Q_OBJECT
public:
    explicit Backup(PedidoBackup pedido, QObject* parent = nullptr);
    ~Backup() override;

    // Starts the dump; progress and the end come as signals.
    void inicia();
    // Stops the tool; the end comes as concluido(false) and no file is left.
    void cancela();
    bool rodando() const { return m_rodando; }
    bool ok() const { return m_ok; }
    bool cancelado() const { return m_cancelado; }
    // The failure, in Portuguese; the tool's own words went to the log.
    QString erro() const { return m_erro; }
    // Photos that could not be copied, a missing photo folder, a folder on the database's
    // disk...: the backup itself is good.
    QStringList avisos() const { return m_avisos; }
    QString arquivo() const { return m_arquivo; } // the complete dump, once ok
    qint64 bytes() const { return m_bytes; }      // dump bytes written so far
    int fotosCopiadas() const { return m_fotos; }
    QStringList removidos() const { return m_removidos; } // older backups beyond the number kept

    // Runs the whole backup before returning (command line).
    bool executa();

signals:
    void progresso(qint64 bytes);
    void concluido(bool ok);

private:
    void leSaida();
    void terminou(int codigo, QProcess::ExitStatus status);
    void falha(const QString& erro);
    void copiaFotos();

    PedidoBackup m_pedido;
    QProcess m_processo;
    std::unique_ptr<QTemporaryFile> m_credenciais;
    void* m_gz = nullptr; // gzFile
    QString m_parcial;
    QString m_arquivo;
    QByteArray m_cauda;   // the last bytes of the dump: it must end with the tool's completion line
    QByteArray m_stderr;
    qint64 m_bytes = 0;
    int m_fotos = 0;
    bool m_rodando = false;
    bool m_ok = false;
    bool m_falhouGravar = false;
    bool m_cancelado = false;
    QString m_erro;
    QStringList m_avisos;
    QStringList m_removidos;
};

struct PedidoRestauracao {
    db::ConnectionSettings destino;
    QString arquivo;                      // .sql.gz or .sql
    bool substituir = false;              // a database with tables is replaced (its tables kept aside)
    std::function<bool()> confirma;       // asked before replacing; none: already asked
    QString ferramenta = QStringLiteral("mariadb");
    QString registro = registroPadrao();
    QList<qlonglong> sessoesProprias;     // this desk's own sessions on the database
    QDateTime momento = QDateTime::currentDateTime(); // names the database that keeps the old tables
    std::function<void(qint64 lidos, qint64 total)> progresso;
};

// The database that keeps the replaced tables: "<banco>_anterior_aaaammdd_hhmmss".
QString bancoAnterior(const QString& banco, const QDateTime& momento);

// Loads a dump into a scratch database on the same server, checks it (the tool's exit,
// every table of the file, the upgrade steps) and only then moves its tables in, in one
// statement; the tables it replaces are kept in bancoAnterior(). Refuses a database with
// tables unless substituir, and while other workstations use it (naming them). Throws
// db::Error whose text says the reason and that the database was not changed. Returns
// the database that keeps the old tables (empty when there were none).
QString restaura(const PedidoRestauracao& pedido);
// The same with the usual tool.
void restaura(const db::ConnectionSettings& destino, const QString& arquivo, bool substituir,
              const std::function<bool()>& confirma, const QString& ferramenta = QStringLiteral("mariadb"));

} // namespace shell
