#include "database.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
QHash<QString, ConnectionSettings>& openedWith()
{
    static QHash<QString, ConnectionSettings> map;
    return map;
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
} // namespace

bool Database::open(const ConnectionSettings& s, QString* error, const QString& name)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setDatabaseName(s.database);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setConnectOptions(s.driverOptions());
    openedWith().insert(name, s);
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("Não foi possível conectar ao servidor de banco de dados %1, porta %2.\n\n%3")
                         .arg(s.host.isEmpty() ? QStringLiteral("(vazio)") : s.host)
                         .arg(s.port)
                         .arg(db.lastError().databaseText().isEmpty() ? db.lastError().text()
                                                                      : db.lastError().databaseText());
        return false;
    }
    return prepareSession(db, error);
}

bool Database::prepareSession(QSqlDatabase& db, QString* error)
{
    // The server may keep another zone than the shop (often UTC): CURRENT_DATE and
    // NOW() must be the workstation's local date and time.
    QSqlQuery q(db);
    const QString statements[] = {
        QStringLiteral("SET NAMES utf8mb4"),
        QStringLiteral("SET time_zone = '%1'").arg(offsetText()),
        QStringLiteral("SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"),
    };
    for (const QString& sql : statements) {
        if (!q.exec(sql)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

void Database::close(const QString& name)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    openedWith().remove(name);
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
    return openedWith().value(name);
}

bool Database::reconnect(const QString& name, QString* error)
{
    if (!openedWith().contains(name))
        return false;
    const ConnectionSettings s = openedWith().value(name);
    return open(s, error, name);
}

} // namespace db
