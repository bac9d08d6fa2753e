#pragma once
#include "database.h"

#include <QList>
#include <QString>
#include <functional>

namespace db {

// One numbered change of the schema, shipped with the program.
struct UpgradeStep {
    int number = 0;
    QString name;
    QString script;
};

// The steps this program knows, in order.
QList<UpgradeStep> upgradeSteps();

// Tables the statement layer and the upgrade itself rely on; safe to run again.
void createInfrastructureTables(const QString& conn = Database::kMain);

// Brings the database to this program's schema: runs, in order, every step not
// yet applied. Several workstations may start at once: each step is claimed by
// one of them and the others wait for it. Refuses a database changed by a newer
// program. Returns the numbers of the steps this call ran.
// onStep is told of each step before this call runs it (a progress window).
QList<int> upgradeSchema(const QString& conn = Database::kMain,
                         const std::function<void(const UpgradeStep&)>& onStep = {});

// The steps the database has not applied yet (all of them before the first start).
QList<UpgradeStep> pendingSteps(const QString& conn = Database::kMain);

} // namespace db
