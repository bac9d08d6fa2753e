/*
 * Applies the numbered SQL scripts found in the resource directory once per database, with several
 * workstations coordinating through schema_version. A row with estado 'E' marks a step that one
 * workstation has claimed, and 'A' marks a step that is done. upgradeSchema creates the
 * infrastructure tables and refuses a database that holds a step newer than any it knows. It then
 * goes through the steps in file-name order: claim, run, mark applied. When a step fails, its
 * claim is deleted. pendingSteps reads which steps have not been applied and claims nothing.
 */
#include "upgrade.h"
#include "sql.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

namespace db {

namespace {

// A claim older than this belongs to a workstation that died while upgrading.
constexpr int kStaleClaimSeconds = 600;

QString workstation()
{
    // Cut to 100 characters to fit the estacao column.
    return QSysInfo::machineHostName().left(100);
}

} // namespace

QList<UpgradeStep> upgradeSteps()
{
    // For example, "0120_padroes_do_primeiro_dia.sql" gives step 120 named
    // "padroes_do_primeiro_dia". Files that do not match are skipped, and because of the four
    // digits, name order is also number order.
    static const QRegularExpression fileName(QStringLiteral("^(\\d{4})_(.+)\\.sql$"));
    QList<UpgradeStep> steps;
    const QDir dir(QStringLiteral(":/db/upgrades"));
    for (const QString& entry : dir.entryList(QDir::Files, QDir::Name)) {
        const auto m = fileName.match(entry);
        if (!m.hasMatch())
            continue;
        QFile f(dir.filePath(entry));
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Recurso interno ausente: %1").arg(entry));
        steps.append({m.captured(1).toInt(), m.captured(2), QString::fromUtf8(f.readAll())});
    }
    return steps;
}

void createInfrastructureTables(const QString& conn)
{
    // Both statements use IF NOT EXISTS, so they can run on every start.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version ("
                        " versao INT NOT NULL,"
                        " nome VARCHAR(100) NOT NULL,"
                        " estado CHAR(1) NOT NULL DEFAULT 'E',"  // E = em execução, A = aplicada
                        " estacao VARCHAR(100),"
                        " iniciada DATETIME NOT NULL,"
                        " concluida DATETIME NULL,"
                        " PRIMARY KEY (versao)"
                        ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"),
         {}, conn);
    // A row written inside a transaction just before COMMIT: after a link lost
    // during COMMIT its presence tells whether the work was kept.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS commit_token ("
                        " token CHAR(36) NOT NULL,"
                        " criado DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,"
                        " PRIMARY KEY (token),"
                        " KEY idx_commit_token_criado (criado)"
                        ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"),
         {}, conn);
}

// Returns true once this workstation owns the step and false when the step is already applied. It
// loops until one of the two holds.
static bool claimStep(const UpgradeStep& step, const QString& conn)
{
    for (;;) {
        const QVariantMap r = row(QStringLiteral("SELECT estado, TIMESTAMPDIFF(SECOND, iniciada, NOW()) AS idade, "
                                                 "iniciada FROM schema_version WHERE versao = ?"),
                                  {step.number}, conn);
        if (r.isEmpty()) {
            try {
                execute(QStringLiteral("INSERT INTO schema_version (versao, nome, estado, estacao, iniciada) "
                                       "VALUES (?, ?, 'E', ?, NOW())"),
                        {step.number, step.name.left(100), workstation()}, conn);
                return true;
            } catch (const Error& e) {
                // Error 1062 is a duplicate key: a rival inserted its claim between the read and
                // this insert, so the loop reads the row again.
                if (e.nativeCode() != QLatin1String("1062"))
                    throw;
                continue;  // another workstation claimed it first
            }
        }
        if (r.value(QStringLiteral("estado")).toString() == QLatin1String("A"))
            return false;
        // A claim older than 600 s is taken over only if iniciada still holds the value just read.
        // A rival that got there first leaves 0 rows matched, and the loop starts over.
        if (r.value(QStringLiteral("idade")).toInt() > kStaleClaimSeconds) {
            const int taken = execute(QStringLiteral("UPDATE schema_version SET iniciada = NOW(), estacao = ? "
                                                     "WHERE versao = ? AND estado = 'E' AND iniciada = ?"),
                                      {workstation(), step.number, r.value(QStringLiteral("iniciada"))}, conn);
            if (taken == 1)
                return true;
            continue;
        }
        // A fresh claim by another workstation is polled every 300 ms until it turns 'A', goes
        // stale, or is deleted after a failure and can be claimed anew.
        QThread::msleep(300);
    }
}

QList<UpgradeStep> pendingSteps(const QString& conn)
{
    QList<UpgradeStep> pending = upgradeSteps();
    // If schema_version does not exist yet, every step is pending.
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                              "WHERE table_schema = DATABASE() AND table_name = 'schema_version'"),
               {}, conn)
            .toInt()
        == 0)
        return pending;
    QSet<int> applied;
    for (const QVariantMap& r : rows(QStringLiteral("SELECT versao FROM schema_version WHERE estado = 'A'"), {}, conn))
        applied.insert(r.value(QStringLiteral("versao")).toInt());
    // Steps still marked 'E' stay in the list.
    pending.removeIf([&](const UpgradeStep& s) { return applied.contains(s.number); });
    return pending;
}

QList<int> upgradeSchema(const QString& conn, const std::function<void(const UpgradeStep&)>& onStep)
{
    createInfrastructureTables(conn);
    const QList<UpgradeStep> steps = upgradeSteps();
    // The list is sorted, so the last step has the highest number. A database that records step
    // 125 when the known steps end at 120 is refused.
    const int known = steps.isEmpty() ? 0 : steps.constLast().number;
    // COALESCE yields 0 for an empty table. Rows still marked 'E' count as well.
    const int newest = scalar(QStringLiteral("SELECT COALESCE(MAX(versao), 0) FROM schema_version"), {}, conn).toInt();
    if (newest > known)
        throw Error(QStringLiteral("Este banco de dados foi atualizado por uma versão mais nova do Morvek "
                                   "(alteração %1; este programa conhece até a %2).\n"
                                   "Instale a versão nova nesta estação antes de usá-la.")
                        .arg(newest)
                        .arg(known));
    QList<int> ran;
    for (const UpgradeStep& step : steps) {
        if (!claimStep(step, conn))
            continue;
        if (onStep)
            onStep(step);
        try {
            // Each statement of the script runs on its own, so after a failure the earlier
            // statements stay done and the rerun starts over them.
            runScript(step.script, conn);
        } catch (...) {
            // Leave the step for the next start, which runs it again from the beginning.
            try {
                // The estado = 'E' guard never removes an applied row. Errors here are swallowed
                // so that the original failure is the one rethrown; a claim left behind is taken
                // over once it goes stale.
                execute(QStringLiteral("DELETE FROM schema_version WHERE versao = ? AND estado = 'E'"), {step.number},
                        conn);
            } catch (const Error&) {
            }
            throw;
        }
        execute(QStringLiteral("UPDATE schema_version SET estado = 'A', concluida = NOW() WHERE versao = ?"),
                {step.number}, conn);
        // Holds only the steps this workstation ran; the list is empty when everything was already
        // applied.
        ran.append(step.number);
    }
    return ran;
}

} // namespace db
