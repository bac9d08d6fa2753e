/*
 * Fills the two payment lists of an OS from their tables; each query names its columns codigo and
 * texto, so one reader turns both into options.
 */
#include "pagamentosos.h"

#include "db/sql.h"

namespace os {

namespace {
// Keeps the query's row order; a null code becomes 0 through toInt.
QList<OpcaoPagamento> opcoes(const QString& sql)
{
    QList<OpcaoPagamento> r;
    for (const QVariantMap& l : db::rows(sql))
        r.append({l.value(QStringLiteral("codigo")).toInt(), l.value(QStringLiteral("texto")).toString()});
    return r;
}
} // namespace

QList<OpcaoPagamento> formasPagamentoOS()
{
    return opcoes(QStringLiteral("SELECT CodForma codigo, Descricao texto FROM cadformapagamento ORDER BY Descricao"));
}

QList<OpcaoPagamento> condicoesPagamentoOS()
{
    // supplier allowances ('VB') are never a client's payment
    return opcoes(QStringLiteral("SELECT codmoeda codigo, moeda texto FROM cadmoeda "
                                 "WHERE COALESCE(tipo,'')<>'VB' ORDER BY moeda"));
}

} // namespace os
