#include "sql.h"

#include <QHash>
#include <QSqlError>
#include <QSqlRecord>

namespace db {

namespace {

QHash<QString, int>& depth()
{
    static QHash<QString, int> map;
    return map;
}

const QString kLostLink = QStringLiteral(
    "A conexão com o servidor de banco de dados foi perdida e foi restabelecida.\n"
    "A última operação não foi gravada; repita-a.");

Error errorOf(const QSqlError& e, const QString& sql)
{
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return Error(text, e.nativeErrorCode(), sql);
}

bool runOnce(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (params.isEmpty())
        return q.exec(sql);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : params)
        q.addBindValue(v);
    return q.exec();
}

} // namespace

QSqlQuery exec(const QString& sql, const QVariantList& params, const QString& conn)
{
    QSqlQuery q(Database::connection(conn));
    if (runOnce(q, sql, params))
        return q;
    Error err = errorOf(q.lastError(), sql);
    if (!err.isConnectionLost() && Database::isOpen(conn))
        throw err;
    // A lost link: reconnect so that the next action works. Outside a
    // transaction the statement is simply run again on the new link.
    const bool wasInTransaction = inTransaction(conn);
    QString reason;
    if (!Database::reconnect(conn, &reason))
        throw Error(reason.isEmpty() ? err.message() : reason, err.nativeCode(), sql);
    if (wasInTransaction)
        throw Error(kLostLink, err.nativeCode(), sql);
    QSqlQuery again(Database::connection(conn));
    if (!runOnce(again, sql, params))
        throw errorOf(again.lastError(), sql);
    return again;
}

int execute(const QString& sql, const QVariantList& params, const QString& conn)
{
    return exec(sql, params, conn).numRowsAffected();
}

qlonglong insert(const QString& sql, const QVariantList& params, const QString& conn)
{
    return exec(sql, params, conn).lastInsertId().toLongLong();
}

QVariant scalar(const QString& sql, const QVariantList& params, const QString& conn)
{
    QSqlQuery q = exec(sql, params, conn);
    return q.next() ? q.value(0) : QVariant();
}

QVariantMap currentRow(const QSqlQuery& q)
{
    QVariantMap m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), q.value(i));
    return m;
}

QVariantMap row(const QString& sql, const QVariantList& params, const QString& conn)
{
    QSqlQuery q = exec(sql, params, conn);
    return q.next() ? currentRow(q) : QVariantMap();
}

QList<QVariantMap> rows(const QString& sql, const QVariantList& params, const QString& conn)
{
    QSqlQuery q = exec(sql, params, conn);
    QList<QVariantMap> out;
    while (q.next())
        out.append(currentRow(q));
    return out;
}

bool inTransaction(const QString& conn)
{
    return depth().value(conn) > 0;
}

void transaction(const std::function<void()>& work, const QString& conn)
{
    if (inTransaction(conn)) {
        work();
        return;
    }
    constexpr int kAttempts = 4;
    for (int attempt = 1;; ++attempt) {
        exec(QStringLiteral("START TRANSACTION"), {}, conn);
        depth()[conn] = 1;
        try {
            work();
            depth()[conn] = 0;
            exec(QStringLiteral("COMMIT"), {}, conn);
            return;
        } catch (const Error& e) {
            depth()[conn] = 0;
            QSqlQuery(Database::connection(conn)).exec(QStringLiteral("ROLLBACK"));
            if (e.isRetryable() && attempt < kAttempts)
                continue;
            throw;
        } catch (...) {
            depth()[conn] = 0;
            QSqlQuery(Database::connection(conn)).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
}

static QString likeEscaped(const QString& typed)
{
    QString t = typed;
    return t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

QString placeholders(qsizetype n)
{
    QString s;
    s.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

QString likePrefix(const QString& typed)
{
    return likeEscaped(typed) + QLatin1Char('%');
}

QString likeContains(const QString& typed)
{
    return QLatin1Char('%') + likeEscaped(typed) + QLatin1Char('%');
}

QStringList splitScript(const QString& script)
{
    QStringList out;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            QString stmt = current.trimmed();
            stmt.chop(1);
            out.append(stmt);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}

void runScript(const QString& script, const QString& conn)
{
    for (const QString& stmt : splitScript(script))
        exec(stmt, {}, conn);
}

} // namespace db
