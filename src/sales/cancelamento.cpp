/*
 * Cancels an order only while it is unbilled, removing its lines in the same transaction, and
 * lists orders with their client by order date. When nothing was removed, cancelaPedido checks
 * whether the order exists at all to tell the caller why.
 */
#include "cancelamento.h"

#include "db/sql.h"

namespace sales {

Cancelamento cancelaPedido(qlonglong numped)
{
    Cancelamento resultado = Cancelamento::NaoExiste;
    db::transaction([&] {
        if (db::execute(QStringLiteral("DELETE FROM pedido WHERE pedido.dtfatura IS NULL AND numped=?"), {numped}) == 1) {
            db::execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped=?"), {numped});
            resultado = Cancelamento::Cancelado;
            return;
        }
        // Reached only when the guarded DELETE matched no row: an order that is still present must
        // have a billing date, so it is reported as already billed.
        const bool existe = db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped=?"), {numped}).toInt() > 0;
        resultado = existe ? Cancelamento::JaFaturado : Cancelamento::NaoExiste;
    });
    return resultado;
}

QList<QVariantMap> consultaPedidos(const QDate& de, const QDate& ate)
{
    return db::rows(QStringLiteral("SELECT pedido.numped, pedido.dtpedido, cadcliente.codcli, cadcliente.cliente, pedido.vlliquido "
                                   "FROM pedido, cadcliente WHERE pedido.codcli=cadcliente.codcli "
                                   "AND pedido.dtpedido BETWEEN ? AND ? ORDER BY pedido.dtpedido, cadcliente.cliente, pedido.numped"),
                    {de, ate});
}

} // namespace sales
