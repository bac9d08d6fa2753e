#pragma once
#include "database.h"
#include "error.h"
#include "table.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

// The thin statement layer: every value goes in bound, every failure comes out
// as db::Error. Decimal columns come back as exact text ("1234.56").
namespace db {

QSqlQuery exec(const QString& sql, const QVariantList& params = {}, const QString& conn = Database::kMain);
// Rows changed (matched, with CLIENT_FOUND_ROWS) by an INSERT/UPDATE/DELETE.
int execute(const QString& sql, const QVariantList& params = {}, const QString& conn = Database::kMain);
// Runs an INSERT and returns the auto-increment key it produced.
qlonglong insert(const QString& sql, const QVariantList& params = {}, const QString& conn = Database::kMain);
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& params = {}, const QString& conn = Database::kMain);
QVariantMap row(const QString& sql, const QVariantList& params = {}, const QString& conn = Database::kMain);
QList<QVariantMap> rows(const QString& sql, const QVariantList& params = {}, const QString& conn = Database::kMain);
QVariantMap currentRow(const QSqlQuery& q);

// A large result without a map per row (see table.h). Runs like rows() (a read is re-run
// after a lost link).
Table table(const QString& sql, const QVariantList& params = {}, const QString& conn = Database::kMain);

// Runs work in one transaction; rolls back on any exception and runs the whole
// work again on deadlock or lock-wait timeout. Nested calls join the outer one.
void transaction(const std::function<void()>& work, const QString& conn = Database::kMain);
bool inTransaction(const QString& conn = Database::kMain);

// LIKE patterns for a typed search text. A backslash typed by the user is
// matched literally; "%" and "_" keep working as wildcards.
QString likePrefix(const QString& typed);
QString likeContains(const QString& typed);
// "?,?,?" for an IN list of n bound values.
QString placeholders(qsizetype n);

// Splits a script on statement-ending semicolons and runs each statement.
void runScript(const QString& script, const QString& conn = Database::kMain);
QStringList splitScript(const QString& script);

} // namespace db
