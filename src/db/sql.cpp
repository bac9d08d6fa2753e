#include "sql.h"

#include <QHash>
#include <QSqlError>
#include <QSqlRecord>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <algorithm>

namespace db {

namespace {

// Per connection: how deep in transaction() we are and whether the current
// transaction has written anything.
struct TxState {
    int depth = 0;
    bool wrote = false;
    bool byHand = false;  // START TRANSACTION sent through exec(), outside transaction()
};

QHash<QString, TxState>& state()
{
    // connections belong to one thread each, and so do their transactions
    thread_local QHash<QString, TxState> map;
    return map;
}

constexpr int kAttempts = 12;

enum class Kind { Read, Write, Control };

Kind kindOf(const QString& sql)
{
    static const QRegularExpression first(QStringLiteral("^\\s*\\(*\\s*([A-Za-z]+)"));
    const QString word = first.match(sql).captured(1).toUpper();
    if (word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE")
        || word == QLatin1String("REPLACE"))
        return Kind::Write;
    // Safe to send again on a new session: they change nothing stored.
    if (word == QLatin1String("SELECT") || word == QLatin1String("SHOW") || word == QLatin1String("SET")
        || word == QLatin1String("WITH") || word == QLatin1String("EXPLAIN") || word == QLatin1String("DESCRIBE")
        || word == QLatin1String("START") || word == QLatin1String("ROLLBACK") || word == QLatin1String("DO"))
        return Kind::Read;
    return Kind::Control;  // DDL, COMMIT and the like: never re-sent blindly
}

Error errorOf(const QSqlError& e, const QString& sql)
{
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    QString code = e.nativeErrorCode();
    // A driver that lost its link sometimes gives no code at all.
    if (code.isEmpty() && e.type() == QSqlError::ConnectionError)
        code = QStringLiteral("2013");
    return Error::fromServer(text, code, sql);
}

bool runOnce(QSqlQuery& q, const QString& sql, const QVariantList& params, bool prepared)
{
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Writes are always prepared: the binary protocol hands back their own row
    // count and insert id, whatever ran before on the session.
    if (params.isEmpty() && !prepared)
        return q.exec(sql);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : params)
        q.addBindValue(v);
    return q.exec();
}

// A transaction a caller opened itself: its writes are not wrapped again.
void markHandTransaction(const QString& sql, const QString& conn)
{
    static const QRegularExpression first(QStringLiteral("^\\s*([A-Za-z]+)"));
    const QString word = first.match(sql).captured(1).toUpper();
    if (word == QLatin1String("START") || word == QLatin1String("BEGIN"))
        state()[conn].byHand = true;
    else if (word == QLatin1String("COMMIT") || word == QLatin1String("ROLLBACK"))
        state()[conn].byHand = false;
}

void rollbackQuietly(const QString& conn)
{
    if (Database::isOpen(conn))
        QSqlQuery(Database::connection(conn)).exec(QStringLiteral("ROLLBACK"));
}

// Randomised so that desks that collided do not collide again in step.
void backOff(int attempt)
{
    const int ceiling = std::min(20 * (1 << std::min(attempt, 5)), 600);
    QThread::msleep(QRandomGenerator::global()->bounded(ceiling / 2, ceiling + 1));
}

// A lost link: reconnects (ending the old session) so that the next statement
// works, and reports what the caller must know.
[[noreturn]] void lostLink(const Error& err, const QString& sql, const QString& conn)
{
    QString reason;
    if (!Database::reconnect(conn, &reason))
        throw Error(reason.isEmpty() ? err.message() : reason, err.nativeCode(), sql);
    throw err;
}

} // namespace

// backgroundsearch.cpp: a worker thread's own connection and its stale-search check
QString threadConnection();
void checkThreadCancelled();

QSqlQuery exec(const QString& sql, const QVariantList& params, const QString& requested)
{
    checkThreadCancelled();
    const QString worker = requested == Database::kMain ? threadConnection() : QString();
    const QString& conn = worker.isEmpty() ? requested : worker;
    const Kind kind = kindOf(sql);
    if (kind == Kind::Write && !inTransaction(conn) && !state().value(conn).byHand) {
        // A write alone is still a transaction of its own, so that a reply lost
        // on the wire is settled by the commit check and never sent twice.
        QSqlQuery result;
        transaction([&] { result = exec(sql, params, conn); }, conn);
        return result;
    }
    QSqlQuery q(Database::connection(conn));
    if (runOnce(q, sql, params, kind == Kind::Write)) {
        // Only a write that touched rows needs its commit checked after a lost
        // link: the desk that lost a race (a guarded UPDATE matching nothing)
        // leaves no commit token behind.
        if (kind == Kind::Write && q.numRowsAffected() != 0)
            state()[conn].wrote = true;
        if (!inTransaction(conn))
            markHandTransaction(sql, conn);
        return q;
    }
    const Error err = errorOf(q.lastError(), sql);
    if (!err.isConnectionLost() && Database::isOpen(conn))
        throw err;
    const bool wasByHand = state().value(conn).byHand;
    state()[conn].byHand = false;  // whatever was open went with the session
    // Inside a transaction the server drops the work with the session: the
    // caller's transaction() runs it all again. A lone read is simply re-run.
    if (inTransaction(conn) || kind != Kind::Read || wasByHand)
        lostLink(err, sql, conn);
    QString reason;
    if (!Database::reconnect(conn, &reason))
        throw Error(reason.isEmpty() ? err.message() : reason, err.nativeCode(), sql);
    QSqlQuery again(Database::connection(conn));
    if (!runOnce(again, sql, params, false))
        throw errorOf(again.lastError(), sql);
    return again;
}

int execute(const QString& sql, const QVariantList& params, const QString& conn)
{
    // Read inside the transaction: a query of a session lost at COMMIT no longer answers.
    if (kindOf(sql) != Kind::Write || inTransaction(conn) || state().value(conn).byHand)
        return exec(sql, params, conn).numRowsAffected();
    int n = 0;
    transaction([&] { n = exec(sql, params, conn).numRowsAffected(); }, conn);
    return n;
}

qlonglong insert(const QString& sql, const QVariantList& params, const QString& conn)
{
    if (kindOf(sql) != Kind::Write || inTransaction(conn) || state().value(conn).byHand)
        return exec(sql, params, conn).lastInsertId().toLongLong();
    qlonglong id = 0;
    transaction([&] { id = exec(sql, params, conn).lastInsertId().toLongLong(); }, conn);
    return id;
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
    // the driver builds the record anew on every call: read the names once
    const QSqlRecord r = q.record();
    QStringList names;
    for (int i = 0; i < r.count(); ++i)
        names << r.fieldName(i);
    QList<QVariantMap> out;
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < names.size(); ++i)
            m.insert(names.at(i), q.value(i));
        out.append(std::move(m));
    }
    return out;
}

Table table(const QString& sql, const QVariantList& params, const QString& conn)
{
    QSqlQuery q = exec(sql, params, conn);
    Table out;
    const QSqlRecord r = q.record();
    const int n = r.count();
    out.columns.reserve(n);
    for (int i = 0; i < n; ++i)
        out.columns.append(r.fieldName(i));
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next())
        for (int i = 0; i < n; ++i)
            out.append(q.value(i));
    return out;
}

bool inTransaction(const QString& conn)
{
    return state().value(conn).depth > 0;
}

namespace {

enum class CommitFate { Kept, Lost, Unknown };

// After a link lost during COMMIT: the old session has been ended (reconnect
// waits for it), so the token row is there exactly when the work was kept.
CommitFate commitFate(const QString& token, const QString& conn)
{
    QString reason;
    if (!Database::reconnect(conn, &reason))
        return CommitFate::Unknown;
    QSqlQuery q(Database::connection(conn));
    // On a cluster, read only after this node has applied what others committed.
    q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM commit_token WHERE token = ?")))
        return CommitFate::Unknown;
    q.addBindValue(token);
    if (!q.exec() || !q.next())
        return CommitFate::Unknown;
    const bool kept = q.value(0).toInt() > 0;
    q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = DEFAULT"));
    return kept ? CommitFate::Kept : CommitFate::Lost;
}

} // namespace

void transaction(const std::function<void()>& work, const QString& conn)
{
    if (inTransaction(conn)) {
        work();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        QString token;
        try {
            exec(QStringLiteral("START TRANSACTION"), {}, conn);
            state()[conn] = {1, false, false};
            work();
            if (state()[conn].wrote) {
                token = QUuid::createUuid().toString(QUuid::WithoutBraces);
                exec(QStringLiteral("INSERT INTO commit_token (token) VALUES (?)"), {token}, conn);
            }
        } catch (const Error& e) {
            state()[conn] = {};
            rollbackQuietly(conn);
            // A lost link before COMMIT: the server dropped the work with the
            // old session, so the whole of it runs again.
            const bool relinked = e.isConnectionLost() && Database::isOpen(conn);
            if ((e.isRetryable() || relinked) && attempt < kAttempts) {
                if (e.isRetryable())
                    backOff(attempt);
                continue;
            }
            if (e.isRetryable())
                throw Error(kMsgOcupado, e.nativeCode(), e.sql());
            throw;
        } catch (...) {
            state()[conn] = {};
            rollbackQuietly(conn);
            throw;
        }
        const bool wrote = state()[conn].wrote;
        state()[conn] = {};
        QSqlQuery q(Database::connection(conn));
        if (q.exec(QStringLiteral("COMMIT")))
            return;
        const Error err = errorOf(q.lastError(), QStringLiteral("COMMIT"));
        if (err.isRetryable() && attempt < kAttempts) {
            // a cluster's certification conflict: nothing was kept
            rollbackQuietly(conn);
            backOff(attempt);
            continue;
        }
        if (err.isRetryable())
            throw Error(kMsgOcupado, err.nativeCode(), err.sql());
        if (!err.isConnectionLost() && Database::isOpen(conn))
            throw err;
        if (!wrote) {
            // nothing to keep: only the link needs mending
            Database::reconnect(conn);
            return;
        }
        switch (commitFate(token, conn)) {
        case CommitFate::Kept:
            return;
        case CommitFate::Lost:
            if (attempt < kAttempts)
                continue;
            throw err;
        case CommitFate::Unknown:
            throw Error::outcomeUnknown(QStringLiteral("COMMIT"));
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
