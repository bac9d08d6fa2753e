#pragma once
#include "connectionsettings.h"

#include <QSqlDatabase>
#include <QString>

namespace db {

// The workstation's connection to the shop database. One connection serves
// every window; it is opened at start-up and reopened after a lost link.
class Database {
public:
    static inline const QString kMain = QStringLiteral("mySQLDatabase1");

    // Opens (or reopens) a named connection. On failure returns false and a
    // message that names host, port and the server's reason.
    static bool open(const ConnectionSettings& settings, QString* error, const QString& name = kMain);
    static void close(const QString& name = kMain);
    static bool isOpen(const QString& name = kMain);
    static QSqlDatabase connection(const QString& name = kMain);
    static ConnectionSettings settings(const QString& name = kMain);
    // Drops and opens the connection again with the settings it was opened with.
    static bool reconnect(const QString& name = kMain, QString* error = nullptr);

private:
    static bool prepareSession(QSqlDatabase& db, QString* error);
};

} // namespace db
