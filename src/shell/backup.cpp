/*
 * Backs up and restores a MariaDB database through the client tools named in each request. A
 * backup runs the dump tool as a child process, streams its output through zlib into a .partial
 * file and renames it only after a clean exit whose last bytes hold the completion marker; then it
 * copies the photos, checks the disk and prunes old copies. A restore is blocking and throws
 * db::Error: it reads the whole dump first, loads it into a scratch database and upgrades it. Then
 * one RENAME TABLE swaps all tables in, the old ones going to a dated database, and the views are
 * made again.
 */
#include "backup.h"

#include "db/database.h"
#include "db/error.h"
#include "db/schema.h"
#include "db/upgrade.h"
#include "db/sql.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryFile>

#include <algorithm>

#include <zlib.h>

namespace shell {

namespace {

// Both the backup and the restore look for this marker only in the last 256 bytes they read, so it
// must be among the final bytes of the output.
const QByteArray kFimDoDump = QByteArrayLiteral("-- Dump completed");

// A value of a MariaDB option file, quoted, with its backslashes and quotes escaped.
QByteArray valorOpcao(const QString& v)
{
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash added for each quote. Example: a"b\c becomes "a\"b\\c".
    QByteArray b = v.toUtf8();
    b.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return '"' + b + '"';
}

// Doubles backticks so a name can sit inside a backquoted identifier: my`db becomes my``db. The
// callers add the outer backticks.
QString semAspas(QString nome)
{
    return nome.replace(QLatin1Char('`'), QStringLiteral("``"));
}

QString naoAchou(const QString& ferramenta)
{
    return QStringLiteral("Não foi possível executar \"%1\". Instale o pacote mariadb-client nesta estação.").arg(ferramenta);
}

// A name with a slash is taken as a path and must be an executable file; a bare name is searched
// on the PATH.
bool ferramentaExiste(const QString& ferramenta)
{
    if (ferramenta.contains(QLatin1Char('/')))
        return QFileInfo(ferramenta).isExecutable();
    return !QStandardPaths::findExecutable(ferramenta).isEmpty();
}

// The nearest folder of the path that exists (a backup folder not made yet lives on its parent's disk).
QString existente(QString pasta)
{
    // Climbs to parents until one exists or the root is reached; the pai == pasta check stops the
    // loop when path() no longer shortens. Example: /mnt/usb/bk/x with only /mnt/usb present gives
    // /mnt/usb.
    pasta = QDir::cleanPath(QDir(pasta).absolutePath());
    while (!QFileInfo::exists(pasta) && pasta != QDir::rootPath()) {
        const QString pai = QFileInfo(pasta).path();
        if (pai == pasta)
            break;
        pasta = pai;
    }
    return pasta;
}

} // namespace

QString pastaDoDia(const QString& raiz, const QDate& dia)
{
    // The ddMMyyyy form always yields eight digits, the only folder names guardaUltimos looks at.
    return QDir(raiz).filePath(dia.toString(QStringLiteral("ddMMyyyy")));
}

// Removed together with its day folder when guardaUltimos drops that day.
QString pastaFotosDocumentos(const QString& pastaDia)
{
    return QDir(pastaDia).filePath(QStringLiteral("FotosDocumentos"));
}

QString raizBackup(const QStringList& arquivosIni)
{
    // Only the first listed file that exists is read: a blank backup/root there breaks the loop
    // instead of trying later files, and the default under the user's data location is used.
    for (const QString& f : arquivosIni) {
        if (!QFileInfo::exists(f))
            continue;
        const QString raiz = QSettings(f, QSettings::IniFormat).value(QStringLiteral("backup/root")).toString().trimmed();
        if (!raiz.isEmpty())
            return QDir::cleanPath(raiz);
        break;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("morvek/backup"));
}

QString registroPadrao()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("morvek/backup.log"));
}

void registra(const QString& arquivoLog, const QString& texto)
{
    // The folder is made first so the first entry of a fresh install can be written; each entry is
    // one line with a local timestamp and the trimmed text.
    QDir().mkpath(QFileInfo(arquivoLog).path());
    QFile f(arquivoLog);
    // the program's warnings only when the log cannot be written: the user already read it in Portuguese
    if (arquivoLog.isEmpty() || !f.open(QIODevice::Append | QIODevice::Text))
        qWarning("%s", qPrintable(texto));
    else
        f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss ")) + texto.trimmed() + u'\n')
                    .toUtf8());
}

QString mensagemDaFerramenta(const QByteArray& saidaErro, const QString& ferramenta, int codigo, bool interrompida)
{
    const QString t = QString::fromLocal8Bit(saidaErro);
    static const QRegularExpression servidor(QStringLiteral("ERROR (\\d{4}) \\([0-9A-Z]+\\)(?: at line (\\d+))?"));
    static const QRegularExpression conexao(QStringLiteral("[Ee]rror: (\\d{4})"));
    static const QRegularExpression entreParenteses(QStringLiteral("\\((\\d{4})\\)\\s*$"),
                                                    QRegularExpression::MultilineOption);
    QString numero, linha;
    if (const auto m = servidor.match(t); m.hasMatch()) {
        numero = m.captured(1);
        linha = m.captured(2);
    } else if (const auto c = conexao.match(t); c.hasMatch()) {
        numero = c.captured(1);
    } else if (const auto p = entreParenteses.match(t); p.hasMatch()) {
        numero = p.captured(1);
    }
    if (!linha.isEmpty())
        return QStringLiteral("O servidor recusou a linha %1 do arquivo de backup: o arquivo está danificado ou não "
                              "é um backup do Morvek (%2).")
            .arg(linha, db::mensagemErroServidor(numero, t));
    if (!numero.isEmpty())
        return db::mensagemErroServidor(numero, t);
    // With no code in the tool's words, the message tells only whether the tool was interrupted or
    // which exit code it gave.
    if (interrompida)
        return QStringLiteral("A ferramenta %1 foi interrompida antes de terminar.").arg(ferramenta);
    return QStringLiteral("A ferramenta %1 falhou (código de saída %2).").arg(ferramenta).arg(codigo);
}

QString pastaDadosServidorLocal(const QString& host, const QString& conn)
{
    // A trailing :port is cut off before comparing. Only a host judged local is asked for its data
    // folder; for any other host the empty result makes avisoMesmoDisco say nothing.
    static const QRegularExpression comPorta(QStringLiteral("^(.+):(\\d+)$"));
    const auto m = comPorta.match(host);
    const QString h = (m.hasMatch() ? m.captured(1) : host).trimmed().toLower();
    const bool local = h.isEmpty() || h == QLatin1String("localhost") || h.startsWith(QLatin1String("127."))
        || h == QLatin1String("::1") || h == QSysInfo::machineHostName().toLower();
    if (!local)
        return {};
    return db::scalar(QStringLiteral("SELECT @@datadir"), {}, conn).toString();
}

QString avisoMesmoDisco(const QString& pasta, const QString& pastaDadosServidor)
{
    if (pasta.isEmpty() || pastaDadosServidor.isEmpty())
        return {};
    // Each path is replaced by its nearest existing folder, so a backup folder not yet made is
    // judged by the disk it will be made on.
    const QStorageInfo destino(existente(pasta));
    const QStorageInfo dados(existente(pastaDadosServidor));
    // An invalid storage info on either side gives no warning rather than a false one.
    if (!destino.isValid() || !dados.isValid() || destino.device() != dados.device())
        return {};
    return QStringLiteral("A pasta dos backups está no mesmo disco do banco de dados: se o disco falhar, "
                          "perdem-se os dois. Escolha um pendrive, outro disco ou uma pasta de outro computador.");
}

// Keeps the n newest backups of banco across every eight-digit day folder under raiz; n of zero or
// less removes nothing.
QStringList guardaUltimos(const QString& raiz, const QString& banco, int n)
{
    QStringList removidos;
    if (n <= 0)
        return removidos;
    static const QRegularExpression dia(QStringLiteral("^\\d{8}$"));
    // The database name is escaped so characters such as a dot match only themselves. Only
    // finished .sql.gz names match, so a .partial file is never counted or removed.
    const QRegularExpression arquivo(QStringLiteral("^%1_(\\d{8}-\\d{6})\\.sql\\.gz$")
                                         .arg(QRegularExpression::escape(banco)));
    struct Copia {
        QString momento;
        QString caminho;
    };
    QList<Copia> copias;
    const QDir r(raiz);
    const QStringList dias = r.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& d : dias) {
        if (!dia.match(d).hasMatch())
            continue;
        const QDir pasta(r.filePath(d));
        for (const QString& f : pasta.entryList(QDir::Files)) {
            const auto m = arquivo.match(f);
            if (m.hasMatch())
                copias.append({m.captured(1), pasta.filePath(f)});
        }
    }
    // The yyyyMMdd-HHmmss stamp sorts as text in time order, so after a descending sort everything
    // from index n on is older. Example: five copies and n=3 remove the two oldest.
    std::sort(copias.begin(), copias.end(), [](const Copia& a, const Copia& b) { return a.momento > b.momento; });
    // Only files whose removal worked are reported, and only those drive the folder cleanup below.
    for (qsizetype i = n; i < copias.size(); ++i)
        if (QFile::remove(copias[i].caminho))
            removidos << copias[i].caminho;
    // a day without backups of this database left goes with its photo copy; anything else in it stays
    for (const QString& d : dias) {
        if (!dia.match(d).hasMatch())
            continue;
        QDir pasta(r.filePath(d));
        const QStringList resto = pasta.entryList(QDir::Files);
        if (std::any_of(resto.cbegin(), resto.cend(), [&](const QString& f) { return arquivo.match(f).hasMatch(); }))
            continue;
        // A day folder goes only if one of its files was removed just now, so days that never held
        // this database's backups are untouched; rmdir fails and keeps the folder when other files
        // remain.
        bool tinhaBackup = false;
        for (const QString& f : std::as_const(removidos))
            tinhaBackup = tinhaBackup || QFileInfo(f).path() == pasta.path();
        if (!tinhaBackup)
            continue;
        QDir(pastaFotosDocumentos(pasta.path())).removeRecursively();
        r.rmdir(d);
    }
    return removidos;
}

// Writes a [client] option file readable and writable only by its owner, so the password never
// appears among the tool's arguments. The file lasts as long as the returned object, which callers
// keep until the tool ends. On failure it returns null and fills *erro when given.
std::unique_ptr<QTemporaryFile> arquivoCredenciais(const db::ConnectionSettings& s, QString* erro)
{
    auto f = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("morvek-XXXXXX.cnf")));
    if (!f->open() || !f->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar o arquivo temporário de acesso ao banco: %1").arg(f->errorString());
        return nullptr;
    }
    // "host:port" names a server on a port of its own, as in sys.txt
    static const QRegularExpression comPorta(QStringLiteral("^([^:]+):(\\d+)$"));
    const auto m = comPorta.match(s.host);
    // Example: "db1:3307" gives host db1 and port 3307; "db1" keeps s.port; an empty host becomes
    // localhost.
    const QString host = m.hasMatch() ? m.captured(1) : (s.host.isEmpty() ? QStringLiteral("localhost") : s.host);
    const int porta = m.hasMatch() ? m.captured(2).toInt() : s.port;
    QByteArray t = "[client]\n";
    t += "host=" + valorOpcao(host) + '\n';
    t += "port=" + QByteArray::number(porta) + '\n';
    t += "user=" + valorOpcao(s.user) + '\n';
    t += "password=" + valorOpcao(s.password) + '\n';
    if (f->write(t) != t.size() || !f->flush()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo temporário de acesso ao banco: %1").arg(f->errorString());
        return nullptr;
    }
    return f;
}

// ---- backup

Backup::Backup(PedidoBackup pedido, QObject* parent) : QObject(parent), m_pedido(std::move(pedido))
{
    // Output is compressed as it arrives and stderr is gathered for the final message.
    connect(&m_processo, &QProcess::readyReadStandardOutput, this, &Backup::leSaida);
    connect(&m_processo, &QProcess::readyReadStandardError, this, [this] { m_stderr += m_processo.readAllStandardError(); });
    connect(&m_processo, &QProcess::finished, this, &Backup::terminou);
    // Only FailedToStart is handled here: in that case finished() is not emitted, so falha must
    // end the run; a crash still arrives through finished().
    connect(&m_processo, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            registra(m_pedido.registro, QStringLiteral("%1: %2").arg(m_pedido.ferramenta, m_processo.errorString()));
            falha(naoAchou(m_pedido.ferramenta));
        }
    });
}

Backup::~Backup()
{
    // The tool is killed and given up to five seconds, then the gzip handle is closed and the
    // half-written file deleted, so an abandoned run leaves no partial backup.
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    if (m_gz)
        gzclose(static_cast<gzFile>(m_gz));
    if (!m_parcial.isEmpty())
        QFile::remove(m_parcial);
}

// Resets every per-run field so one Backup can run again. The day folder, credential file and
// .partial gzip file come before the tool starts; a failure in any of them calls falha, which
// emits concluido(false) before inicia returns.
void Backup::inicia()
{
    m_rodando = true;
    m_ok = false;
    m_cancelado = false;
    m_erro.clear();
    m_avisos.clear();
    m_removidos.clear();
    m_bytes = 0;
    m_fotos = 0;
    m_cauda.clear();
    m_stderr.clear();
    m_falhouGravar = false;
    if (!QDir().mkpath(m_pedido.pastaDia)) {
        falha(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(m_pedido.pastaDia));
        return;
    }
    QString erro;
    m_credenciais = arquivoCredenciais(m_pedido.conexao, &erro);
    if (!m_credenciais) {
        falha(erro);
        return;
    }
    const QString nome = QStringLiteral("%1_%2.sql.gz")
                             .arg(m_pedido.conexao.database, m_pedido.momento.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    m_arquivo = QDir(m_pedido.pastaDia).filePath(nome);
    // written under another name and renamed only when complete
    m_parcial = m_arquivo + QStringLiteral(".partial");
    // Mode wb1 is write with zlib's fastest compression level.
    m_gz = gzopen(QFile::encodeName(m_parcial).constData(), "wb1");
    if (!m_gz) {
        falha(QStringLiteral("Não foi possível gravar na pasta \"%1\".").arg(m_pedido.pastaDia));
        return;
    }
    m_processo.setProgram(m_pedido.ferramenta);
    // one consistent transaction, no table locks: the other workstations keep writing
    m_processo.setArguments({QStringLiteral("--defaults-extra-file=") + m_credenciais->fileName(),
                             QStringLiteral("--single-transaction"), QStringLiteral("--routines"),
                             QStringLiteral("--triggers"), QStringLiteral("--events"), QStringLiteral("--hex-blob"),
                             QStringLiteral("--default-character-set=utf8mb4"), m_pedido.conexao.database});
    // Starting is asynchronous: the run ends in terminou, or in falha through errorOccurred.
    m_processo.start();
}

void Backup::cancela()
{
    // A second cancel, or a cancel with nothing running, does nothing.
    if (!m_rodando || m_cancelado)
        return;
    m_cancelado = true;
    // a stalled dump never ends by itself: the tool is stopped, the end comes from finished()
    if (m_processo.state() != QProcess::NotRunning)
        m_processo.kill();
}

// Runs on every readyRead and once more from terminou to drain what is left.
void Backup::leSaida()
{
    const QByteArray b = m_processo.readAllStandardOutput();
    if (b.isEmpty())
        return;
    // A short gzwrite marks the write as failed and kills the tool; later output is still counted
    // but not written.
    if (!m_falhouGravar && m_gz && gzwrite(static_cast<gzFile>(m_gz), b.constData(), unsigned(b.size())) != int(b.size())) {
        m_falhouGravar = true;
        m_processo.kill();
    }
    m_bytes += b.size();
    // The last 256 bytes of everything read are kept so the completion marker is found even when
    // it is split across two reads.
    m_cauda = (m_cauda + b).right(256);
    emit progresso(m_bytes);
}

// Drains the output first, then closes the gzip file, whose result shows whether its final flush
// reached the disk, and drops the credential file.
void Backup::terminou(int codigo, QProcess::ExitStatus status)
{
    leSaida();
    m_stderr += m_processo.readAllStandardError();
    const int z = m_gz ? gzclose(static_cast<gzFile>(m_gz)) : Z_OK;
    m_gz = nullptr;
    m_credenciais.reset();
    // Cancel is checked first because the kill ends the tool abnormally, which would otherwise
    // read as a tool failure.
    if (m_cancelado) {
        registra(m_pedido.registro, QStringLiteral("backup cancelado pelo usuário após %1 bytes").arg(m_bytes));
        falha(QStringLiteral("O backup foi cancelado; nenhum arquivo foi gravado."));
        return;
    }
    if (m_falhouGravar || z != Z_OK) {
        falha(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (disco cheio ou sem permissão).").arg(m_parcial));
        return;
    }
    // The tool's full stderr goes to the log; the user gets the translated message and the log's
    // path.
    if (status != QProcess::NormalExit || codigo != 0) {
        registra(m_pedido.registro, QStringLiteral("%1 (código %2): %3")
                                        .arg(m_pedido.ferramenta)
                                        .arg(codigo)
                                        .arg(QString::fromLocal8Bit(m_stderr).trimmed()));
        falha(mensagemDaFerramenta(m_stderr, m_pedido.ferramenta, codigo, status != QProcess::NormalExit)
              + QStringLiteral("\n\nDetalhes em %1.").arg(QDir::toNativeSeparators(m_pedido.registro)));
        return;
    }
    if (!m_cauda.contains(kFimDoDump)) {
        falha(QStringLiteral("O backup terminou sem a linha final do mariadb-dump: o arquivo ficaria incompleto e foi descartado."));
        return;
    }
    // An existing file of the final name is removed first because QFile::rename does not
    // overwrite.
    QFile::remove(m_arquivo);
    if (!QFile::rename(m_parcial, m_arquivo)) {
        falha(QStringLiteral("Não foi possível dar o nome final ao arquivo \"%1\".").arg(m_arquivo));
        return;
    }
    // The file now lives under m_arquivo; the empty m_parcial keeps falha and the destructor from
    // deleting anything.
    m_parcial.clear();
    if (!m_stderr.trimmed().isEmpty()) // warnings of a good dump: for the log only
        registra(m_pedido.registro, QStringLiteral("%1: %2").arg(m_pedido.ferramenta, QString::fromLocal8Bit(m_stderr).trimmed()));
    // Photo and disk problems become notes in m_avisos; the backup still counts as done.
    copiaFotos();
    const QString disco = avisoMesmoDisco(m_pedido.pastaDia, m_pedido.pastaDadosServidor);
    if (!disco.isEmpty())
        m_avisos << disco;
    // the day folders sit under the root the request names
    m_removidos = guardaUltimos(QFileInfo(m_pedido.pastaDia).path(), m_pedido.conexao.database, m_pedido.guardar);
    m_ok = true;
    m_rodando = false;
    emit concluido(true);
}

// The single end of every failed run: it closes and deletes the partial file, forgets the final
// name and the credentials, and emits concluido(false). It also runs before the tool starts, when
// some of these are still empty.
void Backup::falha(const QString& erro)
{
    if (m_gz) {
        gzclose(static_cast<gzFile>(m_gz));
        m_gz = nullptr;
    }
    if (!m_parcial.isEmpty())
        QFile::remove(m_parcial);
    m_parcial.clear();
    m_arquivo.clear();
    m_credenciais.reset();
    m_ok = false;
    m_erro = erro;
    m_rodando = false;
    emit concluido(false);
}

// Copies only the top-level .bmp, .jpg and .pdf files of the photo folder into the day's
// FotosDocumentos; m_fotos counts the copies made.
void Backup::copiaFotos()
{
    if (m_pedido.pastaFotos.trimmed().isEmpty())
        return;
    const QDir origem(m_pedido.pastaFotos.trimmed()); // with or without the closing separator
    if (!origem.exists()) {
        m_avisos << QStringLiteral("A pasta de fotos \"%1\" não existe; nenhuma foto foi copiada.").arg(m_pedido.pastaFotos);
        return;
    }
    const QString destino = pastaFotosDocumentos(m_pedido.pastaDia);
    if (!QDir().mkpath(destino)) {
        m_avisos << QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(destino);
        return;
    }
    // the extensions in any case: FOTO.JPG, laudo.Pdf
    for (const QString& padrao : {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.pdf")}) {
        for (const QString& nome : origem.entryList({padrao}, QDir::Files | QDir::Hidden, QDir::Name)) {
            const QString alvo = QDir(destino).filePath(nome);
            // QFile::copy will not overwrite, so a copy already at the target is removed first.
            QFile::remove(alvo);
            if (QFile::copy(origem.filePath(nome), alvo))
                ++m_fotos;
            else
                m_avisos << QStringLiteral("Não foi possível copiar \"%1\".").arg(origem.filePath(nome));
        }
    }
}

// A blocking form of the run: a local event loop waits for concluido. When inicia fails early,
// concluido was already emitted before exec, so the false m_rodando skips the loop instead of
// waiting forever.
bool Backup::executa()
{
    QEventLoop espera;
    connect(this, &Backup::concluido, &espera, &QEventLoop::quit);
    inicia();
    if (m_rodando)
        espera.exec();
    return m_ok;
}

// ---- restore

namespace {

// What a dump file holds, read to its end before anything is touched.
struct ConteudoDump {
    bool completo = false;
    int tabelas = 0; // CREATE TABLE statements
};

// Reads the whole gzip file in 64 KiB blocks and throws db::Error when it cannot be opened.
ConteudoDump leDump(const QString& arquivo)
{
    gzFile in = gzopen(QFile::encodeName(arquivo).constData(), "rb");
    if (!in)
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
    static const QByteArray criaTabela = QByteArrayLiteral("CREATE TABLE `");
    ConteudoDump c;
    QByteArray buf(1 << 16, Qt::Uninitialized), cauda, inicio;
    int n = 0;
    while ((n = gzread(in, buf.data(), unsigned(buf.size()))) > 0) {
        const QByteArray bloco = buf.left(n);
        cauda = (cauda + bloco).right(256);
        qsizetype pos = 0;
        while (pos < n) {
            const qsizetype nl = bloco.indexOf('\n', pos);
            const qsizetype fim = nl < 0 ? n : nl;
            // Only the first bytes of each line, up to the prefix's length, are kept, even across
            // block boundaries, and they are compared at the newline. Example: "CREATE TABLE
            // `cliente` (" counts one table; a last line without a newline is not counted.
            if (inicio.size() < criaTabela.size())
                inicio += bloco.mid(pos, std::min(fim - pos, criaTabela.size() - inicio.size()));
            if (nl < 0)
                break;
            if (inicio.startsWith(criaTabela))
                ++c.tabelas;
            inicio.clear();
            pos = nl + 1;
        }
    }
    gzclose(in);
    // Complete means gzread ended at zero, since a negative value is a read or data error, and the
    // marker is in the last 256 bytes.
    c.completo = n == 0 && cauda.contains(kFimDoDump);
    return c;
}

QStringList tabelasDe(const QString& banco, const QString& conn)
{
    QStringList t;
    // Only base tables, sorted by name; a database that does not exist gives an empty list.
    for (const QVariantMap& r : db::rows(QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                                        "WHERE table_schema=? AND table_type='BASE TABLE' ORDER BY table_name"),
                                         {banco}, conn))
        t << r.value(QStringLiteral("t")).toString();
    return t;
}

// Other workstations with the database open, by their address; this desk's own sessions aside.
QStringList outrasEstacoes(const QString& banco, const QList<qlonglong>& proprias, const QString& conn)
{
    QStringList nomes;
    for (const QVariantMap& r : db::rows(QStringLiteral("SELECT ID, USER, HOST FROM information_schema.PROCESSLIST "
                                                        "WHERE DB=? AND ID<>CONNECTION_ID() ORDER BY HOST"),
                                         {banco}, conn)) {
        // The query already leaves out this connection; proprias removes the program's other
        // sessions.
        if (proprias.contains(r.value(QStringLiteral("ID")).toLongLong()))
            continue;
        QString host = r.value(QStringLiteral("HOST")).toString();
        const qsizetype doisPontos = host.lastIndexOf(QLatin1Char(':'));
        // The port is cut only when there is one colon, so an IPv6 address stays whole. Two
        // sessions from host:51000 and host:51002 with the same user become one entry.
        if (doisPontos > 0 && host.count(QLatin1Char(':')) == 1)
            host.truncate(doisPontos);
        const QString nome = QStringLiteral("%1 (usuário %2)").arg(host, r.value(QStringLiteral("USER")).toString());
        if (!nomes.contains(nome))
            nomes << nome;
    }
    return nomes;
}

// Views cannot move to another database: their definitions are read where they work (on a
// connection whose default database is theirs, so that the text names its tables without the
// database) and made again where the tables went.
struct Visao {
    QString nome;
    QString sql; // CREATE OR REPLACE VIEW ...
};

// Runs fn on a connection of its own to banco, closed whatever happens.
template <typename Fn>
void noBanco(const db::ConnectionSettings& base, const QString& banco, Fn fn)
{
    db::ConnectionSettings s = base;
    s.database = banco;
    // One fixed connection name, opened and closed around each call of fn.
    const QString conn = QStringLiteral("restauracao_visoes");
    QString erro;
    if (!db::Database::open(s, &erro, conn))
        throw db::Error(erro);
    try {
        fn(conn);
    } catch (...) {
        db::Database::close(conn);
        throw;
    }
    db::Database::close(conn);
}

QList<Visao> visoesDe(const db::ConnectionSettings& base, const QString& banco)
{
    QList<Visao> v;
    noBanco(base, banco, [&](const QString& conn) {
        // Swaps the CREATE [ALGORITHM=x] DEFINER=y header for CREATE OR REPLACE and keeps the
        // algorithm through \1. Example: "CREATE ALGORITHM=UNDEFINED DEFINER=`u`@`h` SQL SECURITY
        // DEFINER VIEW `v` AS ..." becomes "CREATE OR REPLACE ALGORITHM=UNDEFINED SQL SECURITY
        // DEFINER VIEW `v` AS ...".
        static const QRegularExpression cabeca(QStringLiteral("^CREATE\\s+(ALGORITHM=\\S+\\s+)?DEFINER=\\S+\\s+"));
        for (const QVariantMap& r : db::rows(QStringLiteral("SELECT table_name AS t FROM information_schema.views "
                                                            "WHERE table_schema=? ORDER BY table_name"),
                                             {banco}, conn)) {
            const QString nome = r.value(QStringLiteral("t")).toString();
            QSqlQuery q = db::exec(QStringLiteral("SHOW CREATE VIEW `%1`").arg(semAspas(nome)), {}, conn);
            if (!q.next())
                continue;
            // the definer is whoever restores: no privilege over other accounts needed
            QString sql = q.value(1).toString();
            sql.replace(cabeca, QStringLiteral("CREATE OR REPLACE \\1"));
            v.append({nome, sql});
        }
    });
    return v;
}

void criaVisoes(const db::ConnectionSettings& base, const QString& banco, const QList<Visao>& visoes)
{
    // An empty list opens no connection at all. The views are created in list order.
    if (visoes.isEmpty())
        return;
    noBanco(base, banco, [&](const QString& conn) {
        for (const Visao& v : visoes)
            db::exec(v.sql, {}, conn);
    });
}

// Creates a database of the restore; an account with rights on the shop's database alone cannot.
void criaBanco(const QString& nome, const QString& banco, const QString& conn)
{
    try {
        db::exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(semAspas(nome)),
                 {}, conn);
    } catch (const db::Error& e) {
        // Only these two native codes get the message about rights; any other error passes through
        // unchanged. The scratch and previous-tables names both start with banco and an
        // underscore, which is why a grant on banco\_% is the one asked for.
        if (e.nativeCode() != QLatin1String("1044") && e.nativeCode() != QLatin1String("1142"))
            throw;
        throw db::Error(QStringLiteral("A conta de banco de dados desta estação não pode criar o banco \"%1\", que a "
                                       "restauração usa. Peça a quem administra o servidor os mesmos direitos de \"%2\" "
                                       "nos bancos \"%2_...\" (GRANT ... ON `%2\\_%` ...).")
                            .arg(nome, banco),
                        e.nativeCode(), e.sql());
    }
}

QString emUso(const QString& banco, const QStringList& estacoes)
{
    return QStringLiteral("O banco de dados \"%1\" está em uso por outras estações: %2.\n"
                          "Feche o Morvek nelas e tente de novo.")
        .arg(banco, estacoes.join(QStringLiteral(", ")));
}

// Sends the file to the tool's input; the tool's failure in Portuguese (its words to the log).
void carrega(const PedidoRestauracao& p, const db::ConnectionSettings& alvo)
{
    // Feeds the decompressed file to the client tool in 64 KiB blocks and waits until each block
    // is written before reading the next. Progress is reported as the compressed offset against
    // the compressed file size.
    QString erro;
    std::unique_ptr<QTemporaryFile> cred = arquivoCredenciais(alvo, &erro);
    if (!cred)
        throw db::Error(erro);
    QProcess proc;
    proc.setProgram(p.ferramenta);
    proc.setArguments({QStringLiteral("--defaults-extra-file=") + cred->fileName(),
                       QStringLiteral("--default-character-set=utf8mb4"), alvo.database});
    proc.start();
    if (!proc.waitForStarted(30000)) {
        registra(p.registro, QStringLiteral("%1: %2").arg(p.ferramenta, proc.errorString()));
        throw db::Error(naoAchou(p.ferramenta));
    }
    const qint64 total = QFileInfo(p.arquivo).size();
    gzFile in = gzopen(QFile::encodeName(p.arquivo).constData(), "rb");
    QByteArray buf(1 << 16, Qt::Uninitialized);
    int n = 0;
    // A file that cannot be opened counts as a failed write, so the check below reports it.
    bool escreveu = in != nullptr;
    while (in && (n = gzread(in, buf.data(), unsigned(buf.size()))) > 0) {
        if (proc.write(buf.constData(), n) != n) {
            escreveu = false;
            break;
        }
        // The wait stops when the tool exits, so a tool that dies mid-load ends the loop instead
        // of blocking it.
        while (proc.bytesToWrite() > 0 && proc.state() == QProcess::Running)
            proc.waitForBytesWritten(1000);
        if (proc.state() != QProcess::Running) {
            escreveu = false;
            break;
        }
        if (p.progresso)
            p.progresso(gzoffset(in), total);
    }
    if (n < 0)
        escreveu = false;
    if (in)
        gzclose(in);
    // Closing the input gives the tool end of file so it can finish; the wait has no time limit
    // because a large load can take long.
    proc.closeWriteChannel();
    proc.waitForFinished(-1);
    const QByteArray saidaErro = proc.readAllStandardError();
    const bool interrompida = proc.exitStatus() != QProcess::NormalExit;
    if (interrompida || proc.exitCode() != 0 || !escreveu) {
        registra(p.registro, QStringLiteral("%1 (código %2%3): %4")
                                 .arg(p.ferramenta)
                                 .arg(proc.exitCode())
                                 .arg(interrompida ? QStringLiteral(", interrompida") : QString())
                                 .arg(QString::fromLocal8Bit(saidaErro).trimmed()));
        throw db::Error(QStringLiteral("A carga do backup falhou: %1\nDetalhes em %2.")
                            .arg(mensagemDaFerramenta(saidaErro, p.ferramenta, proc.exitCode(),
                                                      interrompida || (!escreveu && proc.exitCode() == 0)),
                                 QDir::toNativeSeparators(p.registro)));
    }
    if (!saidaErro.trimmed().isEmpty())
        registra(p.registro, QStringLiteral("%1: %2").arg(p.ferramenta, QString::fromLocal8Bit(saidaErro).trimmed()));
}

} // namespace

QString bancoAnterior(const QString& banco, const QDateTime& momento)
{
    // Example: banco loja gives loja_anterior_ followed by the yyyyMMdd_HHmmss of momento.
    return QStringLiteral("%1_anterior_%2").arg(banco, momento.toString(QStringLiteral("yyyyMMdd_HHmmss")));
}

// Checks everything it can before touching the server, loads into a scratch database and swaps the
// tables in. It returns the name of the database holding the replaced tables, or an empty string
// when none were replaced.
QString restaura(const PedidoRestauracao& p)
{
    const QString banco = p.destino.database;
    // Appended to each error raised before the swap, including the rethrow in the catch below.
    const QString intacto = QStringLiteral("\n\nNada foi alterado: o banco de dados \"%1\" continua como estava.").arg(banco);
    // Database names cannot be bound: only plain identifiers.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    if (!ident.match(banco).hasMatch())
        throw db::Error(QStringLiteral("Nome de banco de dados inválido: %1").arg(banco) + intacto);
    // the tool and the file before anything is touched
    if (!ferramentaExiste(p.ferramenta))
        throw db::Error(naoAchou(p.ferramenta) + intacto);
    if (!QFileInfo(p.arquivo).isFile())
        throw db::Error(QStringLiteral("O arquivo \"%1\" não existe.").arg(p.arquivo) + intacto);
    // The whole dump is read before any connection is opened; its table count is compared with the
    // load later.
    const ConteudoDump conteudo = leDump(p.arquivo);
    if (!conteudo.completo || conteudo.tabelas == 0)
        throw db::Error(QStringLiteral("\"%1\" não é um backup completo do Morvek.").arg(p.arquivo) + intacto);

    // A fixed name: a scratch database left by an earlier run is dropped before it is made again.
    const QString provisorio = banco + QStringLiteral("_restauracao");
    const QString anterior = bancoAnterior(banco, p.momento);
    const QString admin = QStringLiteral("restauracao_admin");
    db::ConnectionSettings semBanco = p.destino.forLongStatements();
    // No default database, so the connection opens even when banco does not exist yet.
    semBanco.database.clear();
    QString erro;
    if (!db::Database::open(semBanco, &erro, admin))
        throw db::Error(erro + intacto);
    bool criouProvisorio = false;
    bool criouAnterior = false;
    QList<Visao> visoesNovas, visoesAntigas;
    try {
        const QStringList atuais = tabelasDe(banco, admin);
        // An empty or missing database is loaded without asking; one with tables needs substituir,
        // no other stations on it, and a yes from confirma when one is given.
        if (!atuais.isEmpty()) {
            if (!p.substituir)
                throw db::Error(QStringLiteral("O banco de dados \"%1\" já tem tabelas: a restauração só carrega um banco "
                                               "vazio. Use --replace para substituí-lo pelo backup.")
                                    .arg(banco));
            const QStringList outras = outrasEstacoes(banco, p.sessoesProprias, admin);
            if (!outras.isEmpty())
                throw db::Error(emUso(banco, outras));
            if (p.confirma && !p.confirma())
                throw db::Error(QStringLiteral("Restauração cancelada."));
        }

        // a scratch database on the same server: what fails there costs nothing
        db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(semAspas(provisorio)), {}, admin);
        criaBanco(provisorio, banco, admin);
        criouProvisorio = true;
        db::ConnectionSettings alvo = p.destino.forLongStatements();
        alvo.database = provisorio;
        carrega(p, alvo);
        // Only base tables are counted, and they must equal the CREATE TABLE statements counted in
        // the file.
        const int carregadas = tabelasDe(provisorio, admin).size();
        if (carregadas != conteudo.tabelas)
            throw db::Error(QStringLiteral("O backup tem %1 tabelas, mas só %2 foram carregadas.")
                                .arg(conteudo.tabelas)
                                .arg(carregadas));
        // a dump of an earlier version reaches this version's schema before it goes in
        const QString conn = QStringLiteral("restauracao");
        if (!db::Database::open(alvo, &erro, conn))
            throw db::Error(erro);
        try {
            // Upgrades run on the scratch database, so a failure here leaves banco untouched.
            db::applyUpgrades(conn);
            db::upgradeSchema(conn);
        } catch (...) {
            db::Database::close(conn);
            throw;
        }
        db::Database::close(conn);

        // the swap: every table in one statement, so the shop has the old tables or the new ones
        const QStringList antigas = tabelasDe(banco, admin);
        if (!antigas.isEmpty()) {
            const QStringList outras = outrasEstacoes(banco, p.sessoesProprias, admin);
            if (!outras.isEmpty())
                throw db::Error(emUso(banco, outras));
        }
        // View definitions are read while each view still sits with its own tables, before the
        // rename moves them.
        visoesNovas = visoesDe(semBanco, provisorio);
        if (!antigas.isEmpty())
            visoesAntigas = visoesDe(semBanco, banco);
        QStringList pares;
        if (!antigas.isEmpty()) {
            criaBanco(anterior, banco, admin);
            criouAnterior = true;
            for (const QString& t : antigas)
                pares << QStringLiteral("`%1`.`%2` TO `%3`.`%2`").arg(semAspas(banco), semAspas(t), semAspas(anterior));
        } else {
            // With no old tables there is nothing to keep, so no previous-tables database is made;
            // banco is created if missing.
            db::exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                         .arg(semAspas(banco)),
                     {}, admin);
        }
        for (const QString& t : tabelasDe(provisorio, admin))
            pares << QStringLiteral("`%1`.`%2` TO `%3`.`%2`").arg(semAspas(provisorio), semAspas(t), semAspas(banco));
        // A single statement renames every table, so the database holds either all old or all new
        // tables. Example pair: `loja`.`cliente` TO `loja_anterior_...`.`cliente`.
        db::exec(QStringLiteral("RENAME TABLE ") + pares.join(QStringLiteral(", ")), {}, admin);
    } catch (const db::Error& e) {
        try {
            // The previous-tables database is dropped only when empty; one that holds tables is
            // kept. A failed cleanup is logged and the first error still wins.
            if (criouProvisorio)
                db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(semAspas(provisorio)), {}, admin);
            if (criouAnterior && tabelasDe(anterior, admin).isEmpty())
                db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(semAspas(anterior)), {}, admin);
        } catch (const db::Error& limpeza) {
            registra(p.registro, QStringLiteral("limpeza após a falha da restauração: %1").arg(limpeza.message()));
        }
        db::Database::close(admin);
        registra(p.registro, QStringLiteral("restauração de %1 em %2 falhou: %3 %4")
                                 .arg(p.arquivo, banco, e.message(), e.serverText()));
        throw db::Error(e.message() + intacto, e.nativeCode(), e.sql());
    } catch (...) {
        db::Database::close(admin);
        throw;
    }
    // The tables are in place; the views follow them. The old views still name the tables
    // of the database, now the restored ones, so until this is done everything reads right.
    try {
        // View errors after the swap are only logged: the tables are already restored and the call
        // still succeeds.
        criaVisoes(semBanco, banco, visoesNovas);
        QStringList sobram;
        // Old views that the backup lacks are dropped from banco; the old views are also made
        // again in the previous-tables database over the old tables.
        for (const Visao& v : std::as_const(visoesAntigas))
            if (std::none_of(visoesNovas.cbegin(), visoesNovas.cend(), [&](const Visao& n) { return n.nome == v.nome; }))
                sobram << v.nome;
        for (const QString& v : std::as_const(sobram))
            db::exec(QStringLiteral("DROP VIEW IF EXISTS `%1`.`%2`").arg(semAspas(banco), semAspas(v)), {}, admin);
        if (criouAnterior)
            criaVisoes(semBanco, anterior, visoesAntigas);
    } catch (const db::Error& e) {
        registra(p.registro, QStringLiteral("visões depois da restauração de %1: %2 %3").arg(banco, e.message(), e.serverText()));
    }
    try {
        // The scratch database keeps only what was not moved by the rename; a failure to drop it
        // is logged, not thrown.
        db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(semAspas(provisorio)), {}, admin);
    } catch (const db::Error& e) {
        registra(p.registro, QStringLiteral("o banco provisório %1 ficou no servidor: %2").arg(provisorio, e.message()));
    }
    db::Database::close(admin);
    registra(p.registro, QStringLiteral("backup %1 restaurado em %2%3")
                             .arg(p.arquivo, banco,
                                  criouAnterior ? QStringLiteral("; tabelas anteriores em %1").arg(anterior) : QString()));
    return criouAnterior ? anterior : QString();
}

void restaura(const db::ConnectionSettings& destino, const QString& arquivo, bool substituir,
              const std::function<bool()>& confirma, const QString& ferramenta)
{
    PedidoRestauracao p;
    p.destino = destino;
    p.arquivo = arquivo;
    p.substituir = substituir;
    p.confirma = confirma;
    p.ferramenta = ferramenta;
    // The program's own session ids go in the request, so its open connections are not taken for
    // other stations.
    p.sessoesProprias = db::Database::sessionIds();
    restaura(p);
}

} // namespace shell
