#pragma once
#include "connectionsettings.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace db {

// The workstation's connection to the shop database. One connection serves
// every window; it is opened at start-up and reopened after a lost link.
class Database {
public:
    static inline const QString kMain = QStringLiteral("mySQLDatabase1");

    // Opens (or reopens) a named connection on the host, or else on the first
    // alternate host that answers. On failure returns false and a message that
    // names host, port and the reason.
    static bool open(const ConnectionSettings& settings, QString* error, const QString& name = kMain);
    static void close(const QString& name = kMain);
    static bool isOpen(const QString& name = kMain);
    static QSqlDatabase connection(const QString& name = kMain);
    static ConnectionSettings settings(const QString& name = kMain);
    // Opens the connection again, on the server it was on when that one
    // answers, else on the others. The old session, when its server is still
    // up, is killed and waited for, so that whatever it had under way is
    // finished (kept or rolled back) before this returns.
    static bool reconnect(const QString& name = kMain, QString* error = nullptr);
    // The host the connection is on now.
    static QString currentHost(const QString& name = kMain);
    // The server's ids of every session this program holds open (its own desk's).
    static QList<qlonglong> sessionIds();
    // Called after a reconnect moved a connection to another host.
    static void setHostChangedHandler(std::function<void(const QString& from, const QString& to)> handler);

private:
    static bool openOn(const ConnectionSettings& settings, const QString& host, QString* error, const QString& name);
    static bool prepareSession(QSqlDatabase& db, const QString& name, QString* error);
};

} // namespace db
