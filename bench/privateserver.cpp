/*
 * Runs the benchmark's private database server through a shell script: start() picks a port,
 * creates the data folder and calls the script's start action, and stop() calls its stop action. A
 * folder created earlier keeps its port, because the port is read first from a port= line in its
 * my.cnf. Only when there is no such line does start() probe loopback ports 34300 to 34399 and
 * take the first one that binds. m_started is set only after the script exits with status 0, so
 * the destructor stops only a server this object started.
 */
#include "privateserver.h"

#include "db/error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {

namespace {

bool portFree(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The probe binds rather than connects: a bind that succeeds means no socket holds this port
    // on 127.0.0.1. The socket is closed before returning either way.
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

QString script() { return QStringLiteral(MORVEK_SOURCE_DIR "/tools/dbserver.sh"); }

} // namespace

PrivateServer::PrivateServer(const QString& dir) : m_dir(dir) {}

PrivateServer::~PrivateServer()
{
    if (m_started)
        stop();
}

QString PrivateServer::defaultDir()
{
    const QString env = qEnvironmentVariable("MORVEK_BENCH_DIR");
    if (!env.isEmpty())
        return env;
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/morvek-bench");
}

void PrivateServer::start()
{
    // dbserver.sh fixes the port in my.cnf when it creates the folder.
    QFile cnf(m_dir + QStringLiteral("/my.cnf"));
    if (cnf.open(QIODevice::ReadOnly)) {
        const auto m = QRegularExpression(QStringLiteral("(?m)^port=(\\d+)")).match(QString::fromUtf8(cnf.readAll()));
        if (m.hasMatch())
            m_port = m.captured(1).toInt();
    }
    // A port taken from my.cnf is used as it is, without a probe.
    if (!m_port) {
        for (int p = 34300; p < 34400 && !m_port; ++p)
            if (portFree(p))
                m_port = p;
        if (!m_port)
            throw db::Error(QStringLiteral("nenhuma porta livre para o servidor do bench"));
    }
    QDir().mkpath(m_dir);
    QProcess proc;
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    proc.start(QStringLiteral("bash"), {script(), QStringLiteral("start"), m_dir, QString::number(m_port)});
    // Waits at most 120 seconds. A timeout or any non-zero exit throws and leaves m_started false.
    if (!proc.waitForFinished(120000) || proc.exitCode() != 0)
        throw db::Error(QStringLiteral("o servidor MariaDB do bench não subiu (%1, porta %2)").arg(m_dir).arg(m_port));
    m_started = true;
}

void PrivateServer::stop()
{
    QProcess::execute(QStringLiteral("bash"), {script(), QStringLiteral("stop"), m_dir});
    m_started = false;
}

} // namespace bench
