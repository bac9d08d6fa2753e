#pragma once
#include "database.h"

namespace db {

// Removes what workstations that died or were killed left behind: commit tokens
// nobody will read again and goods-entry drafts opened by "Novo" that never got
// a line. Runs at start-up; returns how many drafts went.
int cleanUpLeftovers(const QString& conn = Database::kMain);

} // namespace db
