#pragma once
#include "db/connectionsettings.h"

#include <QString>

namespace testsupport {

// The private test server started by tools/test.sh (MORVEK_TEST_HOST/PORT/USER/PASSWORD).
db::ConnectionSettings serverSettings(const QString& database = {});

// Creates (or recreates) the database morvek_<name> with the full schema and
// first rows, and opens the program's main connection on it.
void setUpDatabase(const QString& name);
// Empties every table and loads the first rows again; fast enough per test case.
void resetDatabase();
// Drops the database made by setUpDatabase.
void tearDownDatabase();

} // namespace testsupport
