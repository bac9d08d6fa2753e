/*
 * Builds the dated "Alterado por" lines and appends them to an order's change log with one UPDATE
 * that adds a separator only when the log already has text.
 */
#include "alteracoesos.h"

#include "db/sql.h"

namespace os {

QString linhaAlteracaoOS(const QString& usuario, const QDateTime& quando, const QString& sufixo)
{
    return QStringLiteral("Alterado por ") + usuario + QStringLiteral(" dia ")
        + quando.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ")
        + quando.time().toString(QStringLiteral("HH:mm:ss")) + sufixo;
}

void RegistraAlteracaoOS(qlonglong numped, const QString& linha)
{
    // The line is bound twice because the IF uses it in both branches; an empty or null log takes
    // it bare, with no leading CR LF.
    db::execute(QStringLiteral("UPDATE pedido SET AlteracoesOS = "
                               "IF(AlteracoesOS IS NULL OR AlteracoesOS = '', ?, CONCAT(AlteracoesOS, '\\r\\n', ?)) "
                               "WHERE numped = ?"),
                {linha, linha, numped});
}

} // namespace os
