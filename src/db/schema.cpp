/*
 * Creates and extends the shop's database. createDatabaseIfMissing works on a temporary connection
 * opened without a database name, creates the database and closes that connection. createSchema
 * refuses a database that already has tables, runs the schema script, then every upgrade step,
 * then the seed and defaults scripts together with an optional callback in one transaction.
 * applyUpgrades sends a fixed list of column additions on each start and ignores the ones that
 * fail.
 */
#include "schema.h"
#include "sql.h"
#include "upgrade.h"

#include <QFile>
#include <QRegularExpression>

namespace db {

QStringList upgradeStatements()
{
    return {
        QStringLiteral("alter table recibo add equipamento varchar(50)"),
        QStringLiteral("alter table reciboitens add maodeobra char(1) DEFAULT 'N'"),
        QStringLiteral("alter table recibo add codos bigint default 0"),
        QStringLiteral("alter table recibo add marca varchar(50)"),
        QStringLiteral("alter table recibo add modelo varchar(50)"),
        QStringLiteral("alter table recibo add numserie varchar(50)"),
        QStringLiteral("alter table recibo add parecertec varchar(1000)"),
    };
}

// Any db::Error is swallowed, not only "column exists", so the count is the only sign of trouble:
// 7 on a fresh run, 0 when every column is already there.
int applyUpgrades(const QString& conn)
{
    int ok = 0;
    for (const QString& sql : upgradeStatements()) {
        try {
            exec(sql, {}, conn);
            ++ok;
        } catch (const Error&) {
            // Expected on every start but the first: the column exists already.
        }
    }
    return ok;
}

bool hasTables(const QString& conn)
{
    // Counts the tables of the connection's current database; a single table of any kind is enough
    // to make it true.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE()"),
                  {}, conn)
               .toInt()
        > 0;
}

static QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Recurso interno ausente: %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

QString schemaScript() { return readResource(QStringLiteral(":/db/schema.sql")); }
QString seedScript() { return readResource(QStringLiteral(":/db/seed.sql")); }
QString defaultsScript() { return readResource(QStringLiteral(":/db/upgrades/0120_padroes_do_primeiro_dia.sql")); }

void createSchema(const QString& conn, const std::function<void()>& inSeed)
{
    // The check comes before any statement runs, so a refused call leaves the database untouched.
    if (hasTables(conn))
        throw Error(QStringLiteral("O banco de dados já possui tabelas; nada foi alterado."));
    runScript(schemaScript(), conn);
    // Runs outside the transaction below. The scripts come from Qt resources, and a missing one
    // throws db::Error.
    upgradeSchema(conn);
    // The first rows and whatever completes them (the administrator's password)
    // are kept together or not at all.
    transaction(
        [&] {
            runScript(seedScript(), conn);
            // the upgrade step found no parameter row yet: the defaults come now
            runScript(defaultsScript(), conn);
            // Should work() hit a deadlock, transaction() rolls back and repeats the whole lambda,
            // so inSeed may run more than once.
            if (inSeed)
                inSeed();
        },
        conn);
}

void createDatabaseIfMissing(const ConnectionSettings& settings)
{
    const QString tmp = QStringLiteral("morvek_admin");
    ConnectionSettings bare = settings;
    // Without the database name the server accepts the login even when that database does not
    // exist yet.
    bare.database.clear();
    QString error;
    if (!Database::open(bare, &error, tmp))
        throw Error(error);
    try {
        // A database name cannot be bound; only plain identifiers are accepted.
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z0-9_]+$"));
        // "loja_1" passes and "loja-1" is refused; the name is then spliced into backquotes as
        // text.
        if (!ident.match(settings.database).hasMatch())
            throw Error(QStringLiteral("Nome de banco de dados inválido: %1").arg(settings.database));
        exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                 .arg(settings.database),
             {}, tmp);
    } catch (...) {
        // Closes the temporary connection on any failure, then rethrows the original exception.
        Database::close(tmp);
        throw;
    }
    Database::close(tmp);
}

} // namespace db
