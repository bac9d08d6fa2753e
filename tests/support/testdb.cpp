/*
 * Creates a fresh test database on a server configured by environment variables, and empties it
 * between test cases. setUpDatabase must run first. It uses a separate "test_admin" connection to
 * drop and recreate the database, opens the default connection on it, builds the schema and
 * records its base tables. resetDatabase and tearDownDatabase then work through that default
 * connection and the recorded table list.
 */
#include "testdb.h"

#include "db/database.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QProcessEnvironment>
#include <QtTest>

namespace testsupport {

namespace {
QString g_database;
QStringList g_tables;

// An unset or empty variable both yield the fallback.
QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}
} // namespace

db::ConnectionSettings serverSettings(const QString& database)
{
    db::ConnectionSettings s;
    s.host = env("MORVEK_TEST_HOST", QStringLiteral("127.0.0.1"));
    // A non-numeric value becomes port 0.
    s.port = env("MORVEK_TEST_PORT", QStringLiteral("3407")).toInt();
    s.user = env("MORVEK_TEST_USER", QStringLiteral("root"));
    s.password = qEnvironmentVariable("MORVEK_TEST_PASSWORD");
    s.database = database;
    s.connectTimeout = 5;
    return s;
}

void setUpDatabase(const QString& name)
{
    g_database = QStringLiteral("morvek_") + name;
    const QString admin = QStringLiteral("test_admin");
    QString error;
    // The admin connection has no database name, because the target database may not exist yet.
    if (!db::Database::open(serverSettings(), &error, admin))
        qFatal("test server not reachable (run the tests through tools/test.sh): %s", qPrintable(error));
    db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(g_database), {}, admin);
    db::exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(g_database), {}, admin);
    db::Database::close(admin);

    if (!db::Database::open(serverSettings(g_database), &error))
        qFatal("cannot open test database: %s", qPrintable(error));
    db::createSchema();
    g_tables.clear();
    // schema_version is left out of the list, so resetDatabase never truncates it.
    for (const QVariantMap& r : db::rows(QStringLiteral(
             "SELECT table_name AS t FROM information_schema.tables "
             "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE' AND table_name <> 'schema_version'")))
        g_tables << r.value(QStringLiteral("t")).toString();
}

void resetDatabase()
{
    // Truncating every table costs more than asking which ones hold rows.
    QStringList probes;
    for (const QString& t : std::as_const(g_tables))
        probes << QStringLiteral("EXISTS(SELECT 1 FROM `%1`) AS `%1`").arg(t);
    // Returns one row with one column per table, named after it, e.g. `orders` = 1 when it has
    // rows.
    const QVariantMap cheias = db::row(QStringLiteral("SELECT ") + probes.join(QStringLiteral(", ")));
    // Checks are off so that a table referenced by others can be truncated in any order.
    db::exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    for (auto it = cheias.cbegin(); it != cheias.cend(); ++it)
        if (it.value().toInt() != 0)
            db::exec(QStringLiteral("TRUNCATE TABLE `%1`").arg(it.key()));
    db::exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    // The seed rows load inside one transaction.
    db::transaction([] { db::runScript(db::seedScript()); });
}

void tearDownDatabase()
{
    // Does nothing if setUpDatabase never ran.
    if (g_database.isEmpty())
        return;
    db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(g_database));
    db::Database::close();
}

} // namespace testsupport
