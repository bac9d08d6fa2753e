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
#include <QTemporaryFile>

#include <zlib.h>

namespace shell {

namespace {

const QByteArray kFimDoDump = QByteArrayLiteral("-- Dump completed");

// A value of a MariaDB option file, quoted, with its backslashes and quotes escaped.
QByteArray valorOpcao(const QString& v)
{
    QByteArray b = v.toUtf8();
    b.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return '"' + b + '"';
}

QString semAspas(QString nome)
{
    return nome.replace(QLatin1Char('`'), QStringLiteral("``"));
}

QString mensagemFerramenta(const QByteArray& saidaErro, const QString& ferramenta, int codigo)
{
    const QString t = QString::fromLocal8Bit(saidaErro).trimmed();
    return t.isEmpty() ? QStringLiteral("%1 terminou com o código %2.").arg(ferramenta).arg(codigo) : t;
}

QString naoAchou(const QString& ferramenta)
{
    return QStringLiteral("Não foi possível executar \"%1\". Instale o pacote mariadb-client nesta estação.").arg(ferramenta);
}

} // namespace

QString pastaDoDia(const QString& raiz, const QDate& dia)
{
    return QDir(raiz).filePath(dia.toString(QStringLiteral("ddMMyyyy")));
}

QString pastaFotosDocumentos(const QString& pastaDia)
{
    return QDir(pastaDia).filePath(QStringLiteral("FotosDocumentos"));
}

QString raizBackup(const QStringList& arquivosIni)
{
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
    connect(&m_processo, &QProcess::readyReadStandardOutput, this, &Backup::leSaida);
    connect(&m_processo, &QProcess::readyReadStandardError, this, [this] { m_stderr += m_processo.readAllStandardError(); });
    connect(&m_processo, &QProcess::finished, this, &Backup::terminou);
    connect(&m_processo, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            falha(naoAchou(m_pedido.ferramenta));
    });
}

Backup::~Backup()
{
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    if (m_gz)
        gzclose(static_cast<gzFile>(m_gz));
    if (!m_parcial.isEmpty())
        QFile::remove(m_parcial);
}

void Backup::inicia()
{
    m_rodando = true;
    m_ok = false;
    m_erro.clear();
    m_avisos.clear();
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
    m_processo.start();
}

void Backup::leSaida()
{
    const QByteArray b = m_processo.readAllStandardOutput();
    if (b.isEmpty())
        return;
    if (!m_falhouGravar && m_gz && gzwrite(static_cast<gzFile>(m_gz), b.constData(), unsigned(b.size())) != int(b.size())) {
        m_falhouGravar = true;
        m_processo.kill();
    }
    m_bytes += b.size();
    m_cauda = (m_cauda + b).right(256);
    emit progresso(m_bytes);
}

void Backup::terminou(int codigo, QProcess::ExitStatus status)
{
    leSaida();
    m_stderr += m_processo.readAllStandardError();
    const int z = m_gz ? gzclose(static_cast<gzFile>(m_gz)) : Z_OK;
    m_gz = nullptr;
    m_credenciais.reset();
    if (m_falhouGravar || z != Z_OK) {
        falha(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (disco cheio ou sem permissão).").arg(m_parcial));
        return;
    }
    if (status != QProcess::NormalExit || codigo != 0) {
        falha(mensagemFerramenta(m_stderr, m_pedido.ferramenta, codigo));
        return;
    }
    if (!m_cauda.contains(kFimDoDump)) {
        falha(QStringLiteral("O backup terminou sem a linha final do mariadb-dump: o arquivo ficaria incompleto e foi descartado."));
        return;
    }
    QFile::remove(m_arquivo);
    if (!QFile::rename(m_parcial, m_arquivo)) {
        falha(QStringLiteral("Não foi possível dar o nome final ao arquivo \"%1\".").arg(m_arquivo));
        return;
    }
    m_parcial.clear();
    copiaFotos();
    m_ok = true;
    m_rodando = false;
    emit concluido(true);
}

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
            QFile::remove(alvo);
            if (QFile::copy(origem.filePath(nome), alvo))
                ++m_fotos;
            else
                m_avisos << QStringLiteral("Não foi possível copiar \"%1\".").arg(origem.filePath(nome));
        }
    }
}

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

void restaura(const db::ConnectionSettings& destino, const QString& arquivo, bool substituir,
              const std::function<bool()>& confirma, const QString& ferramenta)
{
    if (!QFileInfo(arquivo).isFile())
        throw db::Error(QStringLiteral("O arquivo \"%1\" não existe.").arg(arquivo));
    // the file must be a whole dump before anything is touched
    {
        gzFile in = gzopen(QFile::encodeName(arquivo).constData(), "rb");
        if (!in)
            throw db::Error(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
        QByteArray buf(1 << 16, Qt::Uninitialized), cauda;
        int n = 0;
        while ((n = gzread(in, buf.data(), unsigned(buf.size()))) > 0)
            cauda = (cauda + buf.left(n)).right(256);
        gzclose(in);
        if (n < 0 || !cauda.contains(kFimDoDump))
            throw db::Error(QStringLiteral("\"%1\" não é um backup completo do Morvek; nada foi alterado.").arg(arquivo));
    }

    const QString admin = QStringLiteral("restauracao_admin");
    db::ConnectionSettings semBanco = destino;
    semBanco.database.clear();
    QString erro;
    if (!db::Database::open(semBanco, &erro, admin))
        throw db::Error(erro);
    try {
        const int tabelas = db::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=?"),
                                       {destino.database}, admin)
                                .toInt();
        if (tabelas > 0) {
            if (!substituir)
                throw db::Error(QStringLiteral("O banco de dados \"%1\" já tem tabelas: a restauração só carrega um banco "
                                               "vazio. Use --replace para apagá-lo e carregar o backup no lugar.")
                                    .arg(destino.database));
            if (!confirma || !confirma())
                throw db::Error(QStringLiteral("Restauração cancelada; nada foi alterado."));
            db::exec(QStringLiteral("DROP DATABASE `%1`").arg(semAspas(destino.database)), {}, admin);
        }
    } catch (...) {
        db::Database::close(admin);
        throw;
    }
    db::Database::close(admin);
    db::createDatabaseIfMissing(destino);

    std::unique_ptr<QTemporaryFile> cred = arquivoCredenciais(destino, &erro);
    if (!cred)
        throw db::Error(erro);
    QProcess p;
    p.setProgram(ferramenta);
    p.setArguments({QStringLiteral("--defaults-extra-file=") + cred->fileName(),
                    QStringLiteral("--default-character-set=utf8mb4"), destino.database});
    p.start();
    if (!p.waitForStarted(30000))
        throw db::Error(naoAchou(ferramenta));
    gzFile in = gzopen(QFile::encodeName(arquivo).constData(), "rb");
    QByteArray buf(1 << 16, Qt::Uninitialized);
    int n = 0;
    bool escreveu = true;
    while (in && (n = gzread(in, buf.data(), unsigned(buf.size()))) > 0) {
        if (p.write(buf.constData(), n) != n) {
            escreveu = false;
            break;
        }
        while (p.bytesToWrite() > 0 && p.state() == QProcess::Running)
            p.waitForBytesWritten(1000);
        if (p.state() != QProcess::Running)
            break;
    }
    if (in)
        gzclose(in);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !escreveu)
        throw db::Error(QStringLiteral("A restauração falhou:\n\n%1")
                            .arg(mensagemFerramenta(p.readAllStandardError(), ferramenta, p.exitCode())));

    // a dump of an earlier version reaches this version's schema
    const QString conn = QStringLiteral("restauracao");
    if (!db::Database::open(destino, &erro, conn))
        throw db::Error(erro);
    try {
        db::applyUpgrades(conn);
        db::upgradeSchema(conn);
    } catch (...) {
        db::Database::close(conn);
        throw;
    }
    db::Database::close(conn);
}

} // namespace shell
