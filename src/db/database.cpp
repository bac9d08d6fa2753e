#include "database.h"
#include "error.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace db {

namespace {

// What a session knows of itself, to find and end it after its link fell.
struct Session {
    ConnectionSettings settings;
    QString host;
    qlonglong id = 0;
    QString server;       // host name, port and data folder of the server process
    qlonglong started = 0;  // when that server process started (epoch seconds)
};

// Listings open connections of their own on worker threads: the table is shared.
QMutex& sessionsLock()
{
    static QMutex m;
    return m;
}

QHash<QString, Session>& sessions()
{
    static QHash<QString, Session> map;
    return map;
}

std::function<void(const QString&, const QString&)>& hostChanged()
{
    static std::function<void(const QString&, const QString&)> f;
    return f;
}

QString offsetText()
{
    const int secs = QDateTime::currentDateTime().offsetFromUtc();
    const int abs = secs < 0 ? -secs : secs;
    return QStringLiteral("%1%2:%3")
        .arg(secs < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(abs / 3600, 2, 10, QLatin1Char('0'))
        .arg((abs % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QString serverReason(const QSqlError& e)
{
    return mensagemErroServidor(e.nativeErrorCode(), e.databaseText());
}

// Ends the old session if it still lives on the server this connection now
// reaches, and waits until the server has let it go.
void endOldSession(QSqlDatabase& db, const Session& old, const Session& now)
{
    if (old.id == 0 || old.server != now.server || qAbs(old.started - now.started) > 2)
        return;  // another server, or the same one restarted: the old session is gone
    QSqlQuery q(db);
    // the id is the server's own integer, not typed text
    q.exec(QStringLiteral("KILL CONNECTION %1").arg(old.id));
    QElapsedTimer t;
    t.start();
    QSqlQuery alive(db);
    alive.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"));
    while (t.elapsed() < 10000) {
        alive.bindValue(0, old.id);
        if (!alive.exec() || !alive.next() || alive.value(0).toInt() == 0)
            return;
        QThread::msleep(50);
    }
}

} // namespace

bool Database::open(const ConnectionSettings& s, QString* error, const QString& name)
{
    QStringList hosts{s.host};
    for (const QString& h : s.alternateHosts)
        if (!h.isEmpty() && !hosts.contains(h))
            hosts << h;
    QString first;
    for (const QString& h : hosts) {
        QString e;
        if (openOn(s, h, &e, name))
            return true;
        if (first.isEmpty())
            first = e;
    }
    if (error)
        *error = first;
    return false;
}

bool Database::openOn(const ConnectionSettings& s, const QString& host, QString* error, const QString& name)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // the password never crosses the shop's network in the clear
    const QString refusal = plainLinkRefusal(s, host);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    // "host:port" names a server on a port of its own (several nodes on one machine)
    static const QRegularExpression comPorta(QStringLiteral("^([^:]+):(\\d+)$"));
    const auto m = comPorta.match(host);
    db.setHostName(m.hasMatch() ? m.captured(1) : host);
    db.setPort(m.hasMatch() ? m.captured(2).toInt() : s.port);
    db.setDatabaseName(s.database);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setConnectOptions(s.driverOptions());
    {
        QMutexLocker lock(&sessionsLock());
        Session& session = sessions()[name];
        session.settings = s;
        session.host = host;
        session.id = 0;
    }
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("Não foi possível conectar ao servidor de banco de dados %1, porta %2.\n\n%3")
                         .arg(db.hostName().isEmpty() ? QStringLiteral("(vazio)") : db.hostName())
                         .arg(db.port())
                         .arg(serverReason(db.lastError()));
        return false;
    }
    if (s.usesTls()) {
        // a server without TLS must not get a plain session through a setting that asked for one
        QSqlQuery tls(db);
        if (!tls.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) || !tls.next()
            || tls.value(1).toString().isEmpty()) {
            db.close();
            if (error)
                *error = QStringLiteral("O servidor de banco de dados %1, porta %2, não aceitou uma conexão criptografada.")
                             .arg(db.hostName())
                             .arg(db.port());
            return false;
        }
    }
    return prepareSession(db, name, error);
}

bool Database::prepareSession(QSqlDatabase& db, const QString& name, QString* error)
{
    // The server may keep another zone than the shop (often UTC): CURRENT_DATE and
    // NOW() must be the workstation's local date and time.
    QSqlQuery q(db);
    const QString statements[] = {
        QStringLiteral("SET NAMES utf8mb4"),
        QStringLiteral("SET time_zone = '%1'").arg(offsetText()),
        QStringLiteral("SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"),
    };
    QStringList all(std::begin(statements), std::end(statements));
    int idle = 0;
    {
        QMutexLocker lock(&sessionsLock());
        idle = sessions().value(name).settings.idleTransactionTimeout;
    }
    if (idle > 0)
        all << QStringLiteral("SET SESSION idle_transaction_timeout = %1").arg(idle);
    for (const QString& sql : all) {
        if (!q.exec(sql)) {
            if (error)
                *error = serverReason(q.lastError());
            return false;
        }
    }
    if (q.exec(QStringLiteral("SELECT CONNECTION_ID(), CONCAT(@@hostname, ':', @@port, ':', @@datadir), "
                              "UNIX_TIMESTAMP() - VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                              "WHERE VARIABLE_NAME = 'UPTIME'"))
        && q.next()) {
        QMutexLocker lock(&sessionsLock());
        Session& s = sessions()[name];
        s.id = q.value(0).toLongLong();
        s.server = q.value(1).toString();
        s.started = q.value(2).toLongLong();
    }
    return true;
}

void Database::close(const QString& name)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QMutexLocker lock(&sessionsLock());
    sessions().remove(name);
}

bool Database::isOpen(const QString& name)
{
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

QSqlDatabase Database::connection(const QString& name)
{
    return QSqlDatabase::database(name, false);
}

ConnectionSettings Database::settings(const QString& name)
{
    QMutexLocker lock(&sessionsLock());
    return sessions().value(name).settings;
}

QList<qlonglong> Database::sessionIds()
{
    QMutexLocker lock(&sessionsLock());
    QList<qlonglong> ids;
    for (const Session& s : std::as_const(sessions()))
        if (s.id != 0)
            ids << s.id;
    return ids;
}

QString Database::currentHost(const QString& name)
{
    QMutexLocker lock(&sessionsLock());
    return sessions().value(name).host;
}

void Database::setHostChangedHandler(std::function<void(const QString&, const QString&)> handler)
{
    hostChanged() = std::move(handler);
}

bool Database::reconnect(const QString& name, QString* error)
{
    Session old;
    {
        QMutexLocker lock(&sessionsLock());
        if (!sessions().contains(name))
            return false;
        old = sessions().value(name);
    }
    // The server it was on first, then the others in their order.
    QStringList hosts{old.host};
    for (const QString& h : QStringList{old.settings.host} + old.settings.alternateHosts)
        if (!h.isEmpty() && !hosts.contains(h))
            hosts << h;
    QString first;
    for (const QString& h : hosts) {
        QString e;
        if (!openOn(old.settings, h, &e, name)) {
            if (first.isEmpty())
                first = e;
            continue;
        }
        QSqlDatabase db = connection(name);
        Session now;
        {
            QMutexLocker lock(&sessionsLock());
            now = sessions().value(name);
        }
        endOldSession(db, old, now);
        if (h != old.host && hostChanged())
            hostChanged()(old.host, h);
        return true;
    }
    {
        QMutexLocker lock(&sessionsLock());
        sessions()[name] = old;
    }
    if (error)
        *error = first;
    return false;
}

} // namespace db
