/*
 * Runs a bounded list query and builds the warning shown when rows were left out.
 */
#include "listacortada.h"

#include "db/sql.h"
#include "reports/formatacao.h"

namespace os {

QList<QVariantMap> linhasAte(const QString& sql, QVariantList valores, int limite, bool* cortada)
{
    // The limit plus one fills the statement's last "LIMIT ?"; with limite 50 it reads up to 51
    // rows, and 51 rows back means the list is cut to 50 and cortada is set.
    valores << limite + 1;
    QList<QVariantMap> r = db::rows(sql, valores);
    const bool mais = r.size() > limite;
    if (mais)
        r.resize(limite);
    if (cortada)
        *cortada = mais;
    return r;
}

QString avisoListaCortada(int limite, const QString& comoRestringir)
{
    return QStringLiteral("Mostrando só as primeiras %1 linhas: há mais. %2")
        .arg(reports::formatMask(QStringLiteral("#,##0"), qint64(limite)), comoRestringir);
}

} // namespace os
