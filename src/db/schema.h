#pragma once
#include "database.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

// The statements every start runs against an existing database; each one may
// fail (the column is already there) without stopping the others.
QStringList upgradeStatements();
// Runs them all; returns how many succeeded.
int applyUpgrades(const QString& conn = Database::kMain);

bool hasTables(const QString& conn = Database::kMain);
QString schemaScript();
QString seedScript();
// The day-one defaults (payment forms, accounts, parameters): fills only what
// is missing. The same statements reach existing shops as an upgrade step.
QString defaultsScript();
// Creates every table (the upgrade steps included) and the first rows; inSeed
// runs in the same transaction as the first rows. Refuses (throws) when the
// database already holds tables: an existing shop is never touched.
void createSchema(const QString& conn = Database::kMain, const std::function<void()>& inSeed = {});
// Creates the database named in the settings when the server lacks it.
void createDatabaseIfMissing(const ConnectionSettings& settings);

} // namespace db
