#pragma once
#include "db/connectionsettings.h"

#include <QDate>
#include <QObject>
#include <QProcess>
#include <QStringList>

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

// Option file for the MariaDB tools: the credentials never go on a command line. The file
// is private to the user (mode 600) and removed with the object.
std::unique_ptr<QTemporaryFile> arquivoCredenciais(const db::ConnectionSettings& s, QString* erro);

struct PedidoBackup {
    db::ConnectionSettings conexao;
    QString pastaDia;                               // created when missing
    QString pastaFotos;                             // the parameters' photo folder; empty: none
    QString ferramenta = QStringLiteral("mariadb-dump");
    QDateTime momento = QDateTime::currentDateTime(); // names the file
};

class Backup : public QObject {
    Q_OBJECT
public:
    explicit Backup(PedidoBackup pedido, QObject* parent = nullptr);
    ~Backup() override;

    // Starts the dump; progress and the end come as signals.
    void inicia();
    bool rodando() const { return m_rodando; }
    bool ok() const { return m_ok; }
    // The failure in the tool's own words, or ours.
    QString erro() const { return m_erro; }
    // Photos that could not be copied, a missing photo folder...: the backup itself is good.
    QStringList avisos() const { return m_avisos; }
    QString arquivo() const { return m_arquivo; } // the complete dump, once ok
    qint64 bytes() const { return m_bytes; }      // dump bytes written so far
    int fotosCopiadas() const { return m_fotos; }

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
    QString m_erro;
    QStringList m_avisos;
};

// Loads a dump (.sql or .sql.gz) into the database of the settings, which must be empty or
// missing; with substituir the database is dropped and made again, after confirma() says so.
// Then the start-up upgrade statements run on it. Throws db::Error with the reason.
void restaura(const db::ConnectionSettings& destino, const QString& arquivo, bool substituir,
              const std::function<bool()>& confirma, const QString& ferramenta = QStringLiteral("mariadb"));

} // namespace shell
