#include "cleanup.h"
#include "sql.h"

namespace db {

namespace {

// Commit tokens only matter while a workstation waits for a lost COMMIT's fate.
constexpr int kTokenDays = 2;
// A draft is the header "Novo" stores; its lines stay in the window until "Salvar".
// Yesterday's draft may still be open on a desk left on overnight: only older ones go.
constexpr int kDraftDays = 1;

} // namespace

int cleanUpLeftovers(const QString& conn)
{
    execute(QStringLiteral("DELETE FROM commit_token WHERE criado < NOW() - INTERVAL ? DAY"), {kTokenDays}, conn);
    // The same guard as the save's claim (still unnumbered): a draft saved meanwhile stays.
    return execute(QStringLiteral("DELETE FROM nfentradas WHERE (numnota IS NULL OR numnota = 0) "
                                  "AND dtentrada < CURRENT_DATE - INTERVAL ? DAY "
                                  "AND NOT EXISTS (SELECT 1 FROM nfentradasitens i WHERE i.numtransent = nfentradas.numtransent)"),
                   {kDraftDays}, conn);
}

} // namespace db
